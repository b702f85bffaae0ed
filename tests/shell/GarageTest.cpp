/*
 * Drives the garage carousel with its lock flags, purchases and stored choice, and the loader that
 * shows the stored bike elsewhere. garage() seeds the store, wires a SelectMoto to fresh bike
 * objects, a wallet and a reward object, then runs frames so it has started. Tests move the
 * carousel by method or key, and shown() reads the result from the active flags of the bikes. What
 * has to outlast a scene goes through the store, so those tests seed or save first and then build
 * a new world.
 */
#include <gtest/gtest.h>

#include "shell/CarregarMoto.hpp"
#include "shell/SelectMoto.hpp"
#include "shell/ShellFixture.hpp"

namespace shell_test {
namespace {

// The pointers own nothing and refer to objects of the current scene. After newWorld() they are
// stale until garage() or makeBikes() sets them again.
struct GarageTest : ShellTest {
  std::vector<platform::GameObject*> bikes;
  platform::GameObject* reward = nullptr;
  DinheiroCarteira* wallet = nullptr;

  ObjectList makeBikes(int n) {
    // Pointers from an earlier world are dropped first; otherwise shown() would go on to read
    // objects of a scene that is gone.
    bikes.clear();
    ObjectList list;
    for (int i = 0; i < n; ++i) {
      bikes.push_back(&scene().createObject("Moto" + std::to_string(i)));
      list.push_back(bikes.back());
    }
    return list;
  }
  // The garage with five bikes, 3 and 4 locked in the scene.
  SelectMoto& garage(int money = 0, std::vector<int32_t> flags = {0, 0, 1, 1, 1}) {
    if (money) store->setInt("money", money);
    wallet = &scene().createObject("Carteira").addComponent<DinheiroCarteira>();
    auto& g = scene().createObject("Garagem").addComponent<SelectMoto>();
    // The size is read here, before the next line moves the vector away. There is one bike for
    // each flag.
    g.bike = makeBikes(static_cast<int>(flags.size()));
    // A flag of 1 marks a locked bike and 0 a free one, so the default list locks indices 2, 3 and
    // 4.
    g.IdUnlocked = std::move(flags);
    reward = &scene().createObject("Recompensa");
    g.buttonReward = reward;
    g.dinheiroCarteira = wallet;
    frames();
    return g;
  }
  // Gives the index of the shown bike only when exactly one is active. With none or several it
  // returns -2, which is no valid index, so comparing with an index also proves that the other
  // bikes are hidden.
  int shown() const {
    int index = -1, count = 0;
    for (size_t i = 0; i < bikes.size(); ++i)
      if (bikes[i]->activeSelf()) index = static_cast<int>(i), ++count;
    return count == 1 ? index : -2;
  }
  // The key is down while the frames run and is released afterwards without a further frame, so
  // the component notices the release only when frames run again.
  void press(const char* key) {
    input->injectKey(key, true);
    frames();
    input->injectKey(key, false);
  }
};

TEST_F(GarageTest, CarouselStopsAtBothEnds) {
  SelectMoto& g = garage();
  EXPECT_EQ(shown(), 0);
  g.LeftArrowButton();
  EXPECT_EQ(g.selectedBikeIndex, 0);
  // Four steps reach the last of the five bikes and the other two must do nothing. shown() is
  // checked before any frame runs, so the button itself has to switch the objects.
  for (int i = 0; i < 6; ++i) g.RightArrowButton();
  EXPECT_EQ(g.selectedBikeIndex, 4);
  EXPECT_EQ(shown(), 4);
  frames();
  EXPECT_EQ(shown(), 4);
}

TEST_F(GarageTest, KeyboardArrowsMoveAndRightWinsATie) {
  SelectMoto& g = garage();
  press("Right");
  EXPECT_EQ(g.selectedBikeIndex, 1);
  EXPECT_EQ(shown(), 1);
  input->injectKey("Left", true);
  input->injectKey("Right", true);
  // Both keys go down for the same frames, and the index goes from 1 to 2. If Left won it would be
  // 0, and if both counted it would stay at 1.
  frames();
  EXPECT_EQ(g.selectedBikeIndex, 2);
  input->injectKey("Left", false);
  input->injectKey("Right", false);
  // Runs with both keys up, so that the Left press below counts as a new one.
  frames();
  press("Left");
  EXPECT_EQ(g.selectedBikeIndex, 1);
}

TEST_F(GarageTest, RewardButtonFollowsTheShownBikesLock) {
  SelectMoto& g = garage();
  EXPECT_FALSE(reward->activeSelf());
  g.RightArrowButton();
  g.RightArrowButton();
  // Two steps lead to bike 2, the first locked one, and the reward button is checked after frames
  // have run.
  frames();
  EXPECT_TRUE(reward->activeSelf());
}

TEST_F(GarageTest, BuyingAtExactlyThePriceAndOneShort) {
  SelectMoto& g = garage(1000);
  // Setting the index directly picks a locked bike without going through the carousel.
  g.selectedBikeIndex = 2;
  g.ButtonComprar(1001);
  EXPECT_TRUE(logged("Não Pode Comprar"));
  EXPECT_EQ(wallet->money, 1000);
  // A refused purchase must not write the lock list, and the missing length key shows that it did
  // not.
  EXPECT_FALSE(state().has("IdUnlock.Length"));
  g.ButtonComprar(1000);
  EXPECT_TRUE(logged("Pode Comprar"));
  EXPECT_TRUE(logged("Salvou Compra: 0"));
  EXPECT_EQ(wallet->money, 0);
  EXPECT_EQ(g.IdUnlocked[2], 0);
  EXPECT_EQ(state().read(keys::money), 0);
  EXPECT_EQ(state().read(keys::IdUnlock, 2), 0);
}

TEST_F(GarageTest, UnlockWritesTheWholeListEvenWhenNothingChanges) {
  SelectMoto& g = garage();
  g.selectedBikeIndex = 2;
  g.UnlockedMoto();
  EXPECT_EQ(state().read(keys::IdUnlockLength), 5);
  std::vector<int32_t> stored;
  for (int i = 0; i < 5; ++i) stored.push_back(state().read(keys::IdUnlock, i));
  // Only the selected entry changes: {0, 0, 1, 1, 1} becomes {0, 0, 0, 1, 1}.
  EXPECT_EQ(stored, (std::vector<int32_t>{0, 0, 0, 1, 1}));
  EXPECT_FALSE(reward->activeSelf());
  // An unlocked bike: no flag changes, the list is still written whole.
  store->deleteAll();
  g.selectedBikeIndex = 0;
  g.UnlockedMoto();
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(state().has(keys::IdUnlock(i))) << i;
  EXPECT_EQ(state().read(keys::IdUnlock, 3), 1);
}

// Stored flags replace the scene's flags index by index, up to the shorter of the two lengths.
// With 3 stored, {1, 0, 0} covers the first three and the scene's 1, 1 remain; with 7 stored, the
// last two are ignored and the list keeps its five entries.
TEST_F(GarageTest, StoredLockListIsReadToTheShorterLength) {
  struct Case {
    int storedLength;
    std::vector<int32_t> stored;
    std::vector<int32_t> expected;
  };
  for (const Case& c : {Case{0, {}, {0, 0, 1, 1, 1}},                     // never stored: the scene's flags
                        Case{5, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
                        Case{3, {1, 0, 0}, {1, 0, 0, 1, 1}},              // shorter list stored
                        Case{7, {0, 1, 0, 1, 0, 0, 0}, {0, 1, 0, 1, 0}}}) {  // longer list stored
    SCOPED_TRACE(c.storedLength);
    store->deleteAll();
    newWorld();
    // A length of 0 leaves the key out altogether, which is the state of a store that has no saved
    // list.
    if (c.storedLength) store->setInt("IdUnlock.Length", c.storedLength);
    for (size_t i = 0; i < c.stored.size(); ++i) store->setInt(keys::IdUnlock(static_cast<int>(i)), c.stored[i]);
    EXPECT_EQ(garage().IdUnlocked, c.expected);
  }
}

TEST_F(GarageTest, ChoiceIsStoredAndARestartShowsIt) {
  SelectMoto& g = garage();
  g.RightArrowButton();
  g.RightArrowButton();
  g.RightArrowButton();  // a locked bike may be chosen
  g.SelectMotoButton();
  EXPECT_EQ(state().read(keys::IdBike), 3);
  // The new world drops the old component, so the index 3 below can only come from the store.
  newWorld();
  EXPECT_EQ(garage().selectedBikeIndex, 3);
  EXPECT_EQ(shown(), 3);
}

TEST_F(GarageTest, StoredBikeOutsideTheListShowsTheFirst) {
  // With five bikes the valid indices are 0 to 4, so 5 is the first one past the end.
  for (int stored : {5, -1, 99}) {
    newWorld();
    // Clearing the log makes sure the warning found below belongs to this stored value and not to
    // the one before.
    platform::log::memory().clear();
    store->setInt("IdBike", stored);
    EXPECT_EQ(garage().selectedBikeIndex, 0) << stored;
    EXPECT_EQ(shown(), 0);
    EXPECT_TRUE(logged("'IdBike'"));
  }
}

TEST_F(GarageTest, LoaderShowsTheStoredBikeEvenWhenLocked) {
  struct Case {
    bool stored;
    int value;
    int expected;
  };
  for (const Case& c : {Case{false, 0, 0}, Case{true, 4, 4}, Case{true, 7, 0}}) {
    newWorld();
    // Removes the IdBike of the previous case, so that a case with stored set to false really has
    // no key.
    store->deleteAll();
    store->setInt("IdUnlock.Length", 5);
    // Bike 4 is marked as locked, yet the second case expects the loader to show it: the lock does
    // not matter here. The third case stores 7, outside the five bikes, and falls back to 0.
    store->setInt("IdUnlock4", 1);
    if (c.stored) store->setInt("IdBike", c.value);
    auto& loader = scene().createObject("Carregar").addComponent<CarregarMoto>();
    loader.bike = makeBikes(5);
    frames();
    EXPECT_EQ(loader.selectedBikeIndex, c.expected);
    EXPECT_EQ(shown(), c.expected);
  }
}

TEST_F(GarageTest, ShownBikeKeepsRunningFromFrameToFrame) {
  // The carousel runs every frame; its shown object must not be switched off and on.
  struct EnableCount : platform::Component {
    int enables = 0;
    void onEnable() override { ++enables; }
  };
  SelectMoto& g = garage();
  auto& counter = bikes[0]->addComponent<EnableCount>();
  // Bike 0 is already shown, so the counter reaches 1 and has to stay there over five frames.
  // Stepping right hides the bike and stepping left shows it again, which makes 2.
  frames(5);
  EXPECT_EQ(counter.enables, 1);
  g.RightArrowButton();
  g.LeftArrowButton();
  EXPECT_EQ(counter.enables, 2);
}

TEST_F(GarageTest, ScenesLoadByIndexAndName) {
  SelectMoto& g = garage();
  std::vector<std::string> built;
  // The order of adding sets the index, counted from 0, so "Mapa" is scene 2, where PlayGame() has
  // to arrive.
  for (const char* name : {"Carregando", "Menu", "Mapa", "CenaCITY", "CenaPISTA"})
    world->scenes().add(name, [&built, name](platform::Scene&) { built.push_back(name); });
  g.PlayGame();
  frames();
  EXPECT_EQ(world->scenes().activeName(), "Mapa");
  // The scene change took the first SelectMoto with it, so a new one is made in the current scene.
  // It gets no bikes or wallet, and PISTA() has to work without them.
  auto& again = scene().createObject("Garagem").addComponent<SelectMoto>();
  frames();
  again.PISTA();
  frames();
  EXPECT_EQ(world->scenes().activeName(), "CenaPISTA");
}

}  // namespace
}  // namespace shell_test
