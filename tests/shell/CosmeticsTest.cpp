/*
 * Tests buying skins and choosing helmets and backpacks, together with the loaders that show a
 * stored choice in another scene. A purchase goes from the price list through the wallet to the
 * store and the lock icons; a choice goes from the screen's index to a stored id and from there to
 * the loader. Visibility is read from the active flag of the objects. The store survives
 * newWorld(), but objects do not, so lists of pointers are cleared and filled again.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioSynth.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "shell/CarregarCapacetes.hpp"
#include "shell/CarregarMochilas.hpp"
#include "shell/DinheiroCarteira.hpp"
#include "shell/SelectCapacetes.hpp"
#include "shell/SelectMochilas.hpp"
#include "shell/SelectSkin.hpp"
#include "shell/ShellFixture.hpp"

namespace shell_test {
namespace {

struct CosmeticsTest : ShellTest {
  // Returns the list for the component and appends the same objects to out for the test to
  // inspect. Since it appends, a vector used again for a new world has to be cleared first.
  ObjectList list(const char* name, int n, std::vector<platform::GameObject*>& out) {
    ObjectList l;
    for (int i = 0; i < n; ++i) {
      out.push_back(&scene().createObject(name + std::to_string(i)));
      l.push_back(out.back());
    }
    return l;
  }
  // Gives the index of the one active object, or -2 when none or several are active, so comparing
  // with an index also proves that the rest are hidden.
  static int shown(const std::vector<platform::GameObject*>& objects) {
    int index = -1, count = 0;
    for (size_t i = 0; i < objects.size(); ++i)
      if (objects[i]->activeSelf()) index = static_cast<int>(i), ++count;
    return count == 1 ? index : -2;
  }
};

struct SkinShop : CosmeticsTest {
  std::vector<platform::GameObject*> locks;
  DinheiroCarteira* wallet = nullptr;
  platform::GameObject* offer = nullptr;
  SelectSkin* shop = nullptr;

  // Lays out a shop with four skins. The money is written to the store before the wallet exists,
  // and the closing frame lets the components start with it, so the locks already match the store
  // on return.
  SelectSkin& open(int money) {
    locks.clear();
    store->setInt("money", money);
    wallet = &scene().createObject("Carteira").addComponent<DinheiroCarteira>();
    shop = &scene().createObject("Loja").addComponent<SelectSkin>();
    shop->skins = list("Cadeado", 4, locks);
    // The position in the list is the skin's id: id 0 costs 100 and id 3 costs 1000.
    shop->custodointem = {100, 250, 500, 1000};
    offer = &scene().createObject("Anuncio");
    offer->setActive(false);
    shop->buttoAds = offer;
    frames();
    return *shop;
  }
  std::vector<bool> lockShown() const {
    std::vector<bool> v;
    for (auto* l : locks) v.push_back(l->activeSelf());
    return v;
  }
};

TEST_F(SkinShop, FreshStoreShowsEveryLock) {
  open(0);
  EXPECT_EQ(lockShown(), (std::vector<bool>{true, true, true, true}));
}

TEST_F(SkinShop, BuyingWithEnoughMoney) {
  // The audio system is put into the world before the source is created. The source is silent
  // until saveSkin, so its playing afterwards comes from the purchase.
  world->ensure<platform::AudioSystem>(platform::AudioOptions{platform::AudioMode::Loopback, "", 44100, 1, 8});
  auto& sound = scene().createObject("Comprei").addComponent<platform::AudioSource>();
  sound.setClip(platform::AudioSynth::sineTone(880.0f, 0.25f));
  SelectSkin& s = open(800);
  s.comprei = &sound;
  EXPECT_FALSE(sound.isPlaying());
  s.saveSkin(2);
  EXPECT_TRUE(sound.isPlaying());
  // Skin 2 costs 500, and 800 - 500 leaves 300, both in the wallet and in the store.
  EXPECT_EQ(wallet->money, 300);
  EXPECT_EQ(state().read(keys::money), 300);
  EXPECT_EQ(state().read(keys::skin, 2), "active");
  EXPECT_EQ(lockShown(), (std::vector<bool>{true, true, false, true}));
  EXPECT_TRUE(logged("comprou foi gasto dinheiro500"));
  EXPECT_FALSE(offer->activeSelf());
}

TEST_F(SkinShop, ShortOfMoneyOffersTheAdvertAndNotesTheSkin) {
  // One short of the price of 500: nothing is charged and the lock stays, but the id is stored
  // together with the kind of reward.
  SelectSkin& s = open(499);
  s.saveSkin(2);
  EXPECT_TRUE(logged("nao tem dinheiro"));
  EXPECT_TRUE(offer->activeSelf());
  EXPECT_EQ(state().read(keys::skinID), 2);
  EXPECT_EQ(state().read(keys::recompensa), "liberItem");
  EXPECT_EQ(wallet->money, 499);
  EXPECT_EQ(state().read(keys::skin, 2), "");
  EXPECT_TRUE(locks[2]->activeSelf());
}

TEST_F(SkinShop, ABoughtSkinIsNotChargedAgain) {
  SelectSkin& s = open(1000);
  s.saveSkin(1);
  s.saveSkin(1);
  // 1000 - 250 = 750; a second charge would have left 500.
  EXPECT_EQ(wallet->money, 750);
  EXPECT_EQ(state().read(keys::money), 750);
  EXPECT_EQ(state().read(keys::skin, 1), "active");
  EXPECT_FALSE(locks[1]->activeSelf());
}

TEST_F(SkinShop, ClearingMarksEverySkinAndTheNextVisitShowsTheLocks) {
  SelectSkin& s = open(2000);
  s.saveSkin(0);
  s.saveSkin(3);
  s.DeletarSaveSkin();
  // Skins 1 and 2 were never bought and still receive the mark, so clearing writes all four keys
  // rather than just the bought ones.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(state().read(keys::skin, i), "desativado") << i;
  EXPECT_TRUE(logged("skin ID:3 Foi Deletado"));
  // Not refreshed until the next visit.
  EXPECT_FALSE(locks[0]->activeSelf());
  newWorld();
  open(0);
  EXPECT_EQ(lockShown(), (std::vector<bool>{true, true, true, true}));
}

TEST_F(SkinShop, AnIdWithoutAPriceBuysNothing) {
  // 5000 would pay for any skin, so the refusal comes from the id: the prices cover 0 to 3, and 4
  // and -1 lie just outside.
  SelectSkin& s = open(5000);
  s.saveSkin(4);
  s.saveSkin(-1);
  EXPECT_EQ(wallet->money, 5000);
  EXPECT_TRUE(logged("has no price"));
}

TEST_F(SkinShop, ForeignSkinStatesReadAsNotBought) {
  // Just the exact text "active" counts as bought: a capital letter, a number in place of text and
  // the missing skin3 all leave the lock on.
  store->setString("skin0", "Active");
  store->setInt("skin1", 1);
  store->setString("skin2", "active");
  open(0);
  EXPECT_EQ(lockShown(), (std::vector<bool>{true, true, false, true}));
}

TEST_F(CosmeticsTest, HelmetScreenMovesStoresAndComesBack) {
  std::vector<platform::GameObject*> helmets;
  auto& screen = scene().createObject("Capacetes").addComponent<SelectCapacetes>();
  screen.Capacetes = list("Capacete", 4, helmets);
  frames();
  EXPECT_EQ(shown(helmets), 0);
  // Neither end wraps round: going left from 0 stays at 0, and five steps right among four helmets
  // stop at 3.
  screen.LeftArrowVoltar();
  EXPECT_EQ(screen.selectedCapacetesIndex, 0);
  for (int i = 0; i < 5; ++i) screen.RightArrowProximo();
  EXPECT_EQ(shown(helmets), 3);
  // The arrow key does the same as the button, one step from 3 to 2, but takes effect when a frame
  // runs.
  input->injectKey("Left", true);
  frames();
  EXPECT_EQ(shown(helmets), 2);
  screen.SelectIdCapacetes();
  EXPECT_EQ(state().read(keys::IdCapacetes), 2);

  newWorld();
  // The pointers belong to the world just replaced; without this the new helmets would follow the
  // old ones in the vector.
  helmets.clear();
  auto& loader = scene().createObject("CarregarCapacetes").addComponent<CarregarCapacetes>();
  loader.Capacetes = list("Capacete", 4, helmets);
  frames();
  EXPECT_EQ(shown(helmets), 2);
}

TEST_F(CosmeticsTest, BackpackScreenSwapsItsButtonsByIndex) {
  std::vector<platform::GameObject*> packs;
  auto& screen = scene().createObject("Mochilas").addComponent<SelectMochilas>();
  screen.Mochilas = list("Mochila", 5, packs);
  auto* reward = &scene().createObject("Recompensa");
  auto* choose = &scene().createObject("Escolher");
  screen.buttonReward = reward;
  screen.buttonSelect = choose;
  struct Case {
    int index;
    bool rewardShown, chooseShown;
  };
  // Index 3 and above leave both as index 2 left them.
  for (const Case& c : {Case{0, false, true}, Case{1, true, false}, Case{2, true, false}, Case{3, true, false},
                        Case{4, true, false}}) {
    // The index is set directly, and the following frame brings the packs and both buttons into
    // line with it.
    screen.selectedMochilasIndex = c.index;
    frames();
    EXPECT_EQ(reward->activeSelf(), c.rewardShown) << c.index;
    EXPECT_EQ(choose->activeSelf(), c.chooseShown) << c.index;
    EXPECT_EQ(shown(packs), c.index);
  }
  screen.SelectIdMochilas();
  EXPECT_EQ(state().read(keys::IdMochilas), 4);
}

TEST_F(CosmeticsTest, LoadersShowTheFirstWhenNothingOrNonsenseIsStored) {
  // -100 means that nothing is stored. It has to come first, because newWorld() keeps the store
  // and a value written by a later round would still be there.
  for (int stored : {-100, 0, 3, 4}) {
    newWorld();
    if (stored != -100) store->setInt("IdMochilas", stored);
    std::vector<platform::GameObject*> packs, helmets;
    auto& loader = scene().createObject("CarregarMochilas").addComponent<CarregarMochilas>();
    loader.Mochilas = list("Mochila", 3, packs);
    auto& helmetLoader = scene().createObject("CarregarCapacetes").addComponent<CarregarCapacetes>();
    helmetLoader.Capacetes = list("Capacete", 4, helmets);
    frames();
    // With three packs the valid ids are 0 to 2, so 3, the first beyond the end, and 4 fall back
    // to 0. The helmets have their own key, which is never written here.
    EXPECT_EQ(shown(packs), stored == 3 || stored == 4 ? 0 : std::max(stored, 0)) << stored;
    EXPECT_EQ(shown(helmets), 0);
  }
}

}  // namespace
}  // namespace shell_test
