/*
 * Exercises the wallet component, whose coin and diamond balances come from the store, change
 * through its methods and are written back at once. The fixture's wallet() seeds the store, builds
 * the component with its scene objects and runs frames before returning it. The tests then compare
 * the fields in memory with what state() reads from the store, because the two differ for negative
 * balances. newWorld() stands for a scene change that keeps the store, and restart() for a new
 * launch.
 */
#include <gtest/gtest.h>

#include "shell/DinheiroCarteira.hpp"
#include "shell/ShellFixture.hpp"

namespace shell_test {
namespace {

struct WalletTest : ShellTest {
  // An amount of 0 writes no key, so wallet() with no arguments starts from whatever the store
  // already holds. Seeding comes before the component is added, since the wallet takes its
  // balances from the store when it starts.
  DinheiroCarteira& wallet(int money = 0, int diamonds = 0, int ista = 0) {
    if (money) store->setInt("money", money);
    if (diamonds) store->setInt("diamantes", diamonds);
    if (ista) store->setInt("ista", ista);
    auto& g = scene().createObject("Carteira");
    auto& label = scene().createObject("Dinheiro", &g).addComponent<platform::Text>();
    auto& w = g.addComponent<DinheiroCarteira>();
    w.dinheirotxt = &label;
    w.ISTAPAINEL = &scene().createObject("PainelIsta", &g);
    w.btn_bloquarParaUsarSkins = &scene().createObject("Bloqueio", &g);
    // The label, panel and blocker must be assigned before these frames, which fill the text and
    // set the panel's visibility that tests check right after the call.
    frames();
    return w;
  }
};

TEST_F(WalletTest, StartsFromTheStoreAndBecomesTheSharedWallet) {
  DinheiroCarteira& w = wallet(120, 4);
  EXPECT_EQ(DinheiroCarteira::dinheiro.get(), &w);
  EXPECT_EQ(w.money, 120);
  EXPECT_EQ(w.diamantes, 4);
  EXPECT_TRUE(logged("Carregar Money: 120"));
  // A fresh store, next scene: a new wallet takes over; the old reference dies with its scene.
  store->deleteAll();
  newWorld();
  // The shared handle tests false once the wallet's scene is gone, so a caller between scenes has
  // to check it before use.
  EXPECT_FALSE(DinheiroCarteira::dinheiro);
  DinheiroCarteira& fresh = wallet();
  EXPECT_EQ(DinheiroCarteira::dinheiro.get(), &fresh);
  EXPECT_EQ(fresh.money, 0);
  EXPECT_EQ(fresh.diamantes, 0);
}

TEST_F(WalletTest, EarningAndPayingStoreAtOnce) {
  DinheiroCarteira& w = wallet(50);
  w.Dinheiro(100);
  EXPECT_TRUE(logged("comprou100"));
  w.Dinheiro(-30);
  EXPECT_TRUE(logged("comprou-30"));
  w.Diamantes(3);
  // 50 + 100 - 30 = 120, where a payment is just a negative amount passed to the same method.
  EXPECT_EQ(w.money, 120);
  restart();
  EXPECT_EQ(state().read(keys::money), 120);
  EXPECT_EQ(state().read(keys::diamantes), 3);
}

TEST_F(WalletTest, ExchangingDiamonds) {
  struct Case {
    int diamonds, money, count;
    int diamondsAfter, moneyAfter;
    bool refused;
  };
  // One diamond buys 10 coins: 7 - 5 leaves 2 and 20 + 5 * 10 gives 70. With 4 diamonds an
  // exchange of 5 is refused and changes nothing, while exactly 5 is accepted and leaves 0.
  for (const Case& c : {Case{7, 20, 5, 2, 70, false}, Case{4, 20, 5, 4, 20, true}, Case{5, 0, 5, 0, 50, false}}) {
    SCOPED_TRACE(testing::Message() << c.count << " of " << c.diamonds);
    store->deleteAll();
    newWorld();
    // Without this the "comprou;" line of the first case would still be found in the second, which
    // expects a refusal.
    platform::log::memory().clear();
    DinheiroCarteira& w = wallet(c.money, c.diamonds);
    w.trocadiamantes(c.count);
    EXPECT_EQ(w.diamantes, c.diamondsAfter);
    EXPECT_EQ(w.money, c.moneyAfter);
    EXPECT_EQ(logged("nao tem dimaantes"), c.refused);
    EXPECT_EQ(logged("comprou;"), !c.refused);
    EXPECT_EQ(state().read(keys::diamantes), c.refused ? c.diamonds : c.diamondsAfter);
    EXPECT_EQ(state().read(keys::money), c.refused ? c.money : c.moneyAfter);
  }
}

TEST_F(WalletTest, UnlockingTheSkinsWithDiamonds) {
  DinheiroCarteira& w = wallet(0, 3);
  // With 3 diamonds a price of 4 is refused, and the blocker has to stay up.
  w.LiberarSkin(4);
  EXPECT_TRUE(logged("nao tem dimaantes"));
  EXPECT_TRUE(w.btn_bloquarParaUsarSkins->activeSelf());
  w.LiberarSkin(3);  // exactly enough
  EXPECT_TRUE(logged("comprou skins;"));
  EXPECT_FALSE(w.btn_bloquarParaUsarSkins->activeSelf());
  EXPECT_EQ(w.diamantes, 0);
  EXPECT_EQ(state().read(keys::diamantes), 0);
  // Not stored: the next visit shows the blocker again.
  newWorld();
  EXPECT_TRUE(wallet().btn_bloquarParaUsarSkins->activeSelf());
}

TEST_F(WalletTest, ChecksCompareAtLeast) {
  DinheiroCarteira& w = wallet(500, 2, 1);
  EXPECT_TRUE(w.VerificarSeTemDinheiro(500));
  EXPECT_FALSE(w.VerificarSeTemDinheiro(501));
  EXPECT_TRUE(w.VerificarSeTemDiamantes(2));
  EXPECT_FALSE(w.VerificarSeTemDiamantes(3));
  EXPECT_TRUE(w.VerificarSeTemista(1));
  EXPECT_FALSE(w.VerificarSeTemista(2));
}

TEST_F(WalletTest, LabelShowsReaisInTheBrazilianFormat) {
  DinheiroCarteira& w = wallet(1500);
  // "R$", a no-break space (U+00A0), "." between thousands, "," before the cents.
  EXPECT_EQ(w.dinheirotxt->text, "R$\xC2\xA0" "1.500,00");
  // Adding the difference brings the balance to exactly 1234567, which needs two thousands
  // separators.
  w.Dinheiro(1234567 - 1500);
  frames();
  // The literal is split after \xA0 because a hex escape takes in all hex digits that follow, so
  // the "1" would become part of it.
  EXPECT_EQ(w.dinheirotxt->text, "R$\xC2\xA0" "1.234.567,00");
  // The field is set directly, without Dinheiro(), so the label has to pick up the new value from
  // the field on a later frame.
  w.money = 0;
  frames();
  EXPECT_EQ(w.dinheirotxt->text, "R$\xC2\xA0" "0,00");
}

TEST_F(WalletTest, PhotoChannelPanelHiddenOnTheFirstFrameOnceRewarded) {
  EXPECT_FALSE(wallet(0, 0, 1).ISTAPAINEL->activeSelf());
  newWorld();
  // Clearing the store removes the "ista" value left by the first wallet, and wallet() without
  // arguments does not write it again.
  store->deleteAll();
  EXPECT_TRUE(wallet().ISTAPAINEL->activeSelf());
}

TEST_F(WalletTest, NegativeBalancesClampInMemoryOnly) {
  DinheiroCarteira& w = wallet(10, 1);
  w.Dinheiro(-40);
  w.Diamantes(-5);
  // 10 - 40 = -30 is read from the store before any frame runs; the fields are checked for 0 only
  // after frames().
  EXPECT_EQ(state().read(keys::money), -30);  // the store keeps what was written
  frames();
  EXPECT_EQ(w.money, 0);
  EXPECT_EQ(w.diamantes, 0);
  // An older build's negative balance reads as 0 with a warning.
  restart();
  // No amount is passed, so the stored -30 is left in place and is what this wallet loads.
  DinheiroCarteira& again = wallet();
  EXPECT_EQ(again.money, 0);
  EXPECT_TRUE(logged("'money' = -30 is negative"));
}

TEST_F(WalletTest, BalancesSaturateInsteadOfWrapping) {
  DinheiroCarteira& w = wallet(2147483600);
  // The true sum, 2147483700, is 53 above the largest 32-bit int, so the balance stops at
  // 2147483647. The exchange below would add 50 more and has to leave it there.
  w.Dinheiro(100);
  EXPECT_EQ(w.money, 2147483647);
  w.Diamantes(5);
  w.trocadiamantes(5);
  EXPECT_EQ(w.money, 2147483647);
}

}  // namespace
}  // namespace shell_test
