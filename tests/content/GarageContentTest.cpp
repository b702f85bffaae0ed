// The garage's content: its bikes ride differently, the riding track shows the stored choices,
// and every shell scene opens by name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <utility>

#include "content/Catalog.hpp"
#include "content/PistaTeste.hpp"
#include "content/Scenes.hpp"
#include "platform/core/Assets.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/store/Store.hpp"
#include "shell/CarregarCapacetes.hpp"
#include "shell/CarregarMoto.hpp"
#include "shell/SelectMoto.hpp"
#include "shell/PersistentState.hpp"
#include "shell/oficinamoto.hpp"
#include "platform/core/Screen.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "sim/MotoController.hpp"
#include "support/TestWorld.hpp"

namespace {

// A store of its own for a test world (a fresh folder, removed afterwards).
struct TempStore {
  std::filesystem::path dir;
  std::unique_ptr<platform::Store> store;
  TempStore() {
    // The process id and this counter together make the folder name: in process 4321 the first
    // store gets empina-content-4321-0 and the second empina-content-4321-1, so two stores alive
    // at once share no keys.
    static std::atomic<int> n{0};
    dir = std::filesystem::temp_directory_path() /
          ("empina-content-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    // Process ids get reused, so a folder left by a run that died could bear this name, and its
    // old values would leak into the test.
    std::filesystem::remove_all(dir);
    store = platform::Store::openInDir(dir);
  }
  ~TempStore() {
    // The member would otherwise outlive the destructor's body, so the store is closed by hand
    // before its folder is deleted.
    store.reset();
    std::filesystem::remove_all(dir);
  }
};

TEST(Catalog, GarageAndWardrobeHoldWhatTheScreensShow) {
  const auto bikes = content::loadGarage();
  // Lower bounds let the lists here grow, but tests further down expect exactly five bikes in the
  // garage and in the out-of-range message. The assert also guards the index on the next line.
  ASSERT_GE(bikes.size(), 5u);
  EXPECT_EQ(bikes[0].locked, 0) << "the first bike is free";
  const auto& wear = content::cosmetics();
  EXPECT_GE(wear.skins.size(), 4u);
  EXPECT_GE(wear.helmets.size(), 4u);
  EXPECT_GE(wear.backpacks.size(), 3u);
}

// Each list has its own styles: a helmet given a backpack's style (or the other way round)
// would be drawn as some other helmet, so the file is refused naming the field.
TEST(Catalog, AStyleFromTheOtherListRefusesTheCosmeticsFile) {
  std::ifstream in(platform::assetPath("cosmetics/cosmetics.json"));
  const std::string shipped{std::istreambuf_iterator<char>(in), {}};
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("empina-cosmetics-" + std::to_string(::getpid()) + ".json");
  const struct {
    const char *from, *to, *field;
  } cases[] = {{"\"style\": \"integral\"", "\"style\": \"escolar\"", "helmets.0.style"},
               {"\"style\": \"entregador\"", "\"style\": \"cross\"", "backpacks.2.style"}};
  // The unedited file has to load with helmets in it; otherwise the empty lists expected below
  // would prove nothing about the swapped style.
  ASSERT_FALSE(content::loadCosmetics(platform::assetPath("cosmetics/cosmetics.json")).helmets.empty());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    std::string text = shipped;
    // Only the first match is replaced, which is why each case names one exact entry such as
    // helmets.0.style. Reordering the shipped file so that another entry has the style first would
    // change the field reported.
    const size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::strlen(c.from), c.to);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before loadCosmetics reads it.
    std::ofstream(file) << text;
    platform::log::memory().clear();
    const content::Cosmetics wear = content::loadCosmetics(file.string());
    // One bad field empties all three lists, including the skins, which neither case touches.
    EXPECT_TRUE(wear.helmets.empty() && wear.backpacks.empty() && wear.skins.empty());
    EXPECT_TRUE(platform::log::memory().contains(c.field)) << "the fault names the field";
  }
  std::filesystem::remove(file);
}

TEST(Catalog, RiderWearsTheLastBoughtSkinOrThePlainOutfit) {
  TempStore temp;
  PersistentState state(temp.store.get());
  const auto& wear = content::cosmetics();
  EXPECT_EQ(content::wornSkin(state).name, wear.plain.name);
  temp.store->setString("skin1", "active");
  // A stored value is not enough, it must be the active one: skin3 has the higher index but is
  // passed over, and skins[1] is worn.
  temp.store->setString("skin3", "desativado");
  EXPECT_EQ(content::wornSkin(state).name, wear.skins[1].name);
  // Now skin1 and skin2 are both active, and the outfit moves on to skins[2].
  temp.store->setString("skin2", "active");
  EXPECT_EQ(content::wornSkin(state).name, wear.skins[2].name);
}

// Full throttle down the long run-up to the track (the scripted top-speed ride): every garage
// bike stays finite and upright and has a top speed and a pull of its own.
TEST(GarageBikes, EachRidesTheThrottleRideWithItsOwnTopSpeed) {
  struct Result {
    std::string file;
    float top = 0, at3s = 0;
  };
  std::vector<Result> results;
  for (const auto& b : content::loadGarage()) {
    SCOPED_TRACE(b.file);
    testing_support::TestWorld w;
    TarvoScripts::MotoController* m = w.makeTrack(b.file);
    ASSERT_NE(m, nullptr);
    const auto& scenario = *testing_support::findRideScenario("topspeed");
    w.ride(scenario);
    Result r{b.file};
    // The ride's length in seconds becomes a step count, rounded down. Each bike gets a world of
    // its own, so nothing carries over from the ride before.
    for (int i = 0; i < static_cast<int>(scenario.seconds / w.dt()); ++i) {
      w.step();
      const platform::Vec3 p = m->transform().position();
      // This check has to come before the maximum: std::max(top, NaN) returns top, so a speed gone
      // bad would otherwise leave no trace in the result.
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(m->currentSpeed));
      r.top = std::max(r.top, m->currentSpeed);
      // Index 150 is the 151st step, so the moment sampled depends on dt: at 0.02 s a step it is
      // 3.02 s into the ride. A change of step length moves it.
      if (i == 150) r.at3s = m->currentSpeed;
    }
    // Upright and on the ground at the end.
    EXPECT_GT(m->transform().up().y, 0.9f);
    results.push_back(r);
  }
  // Starting j at i + 1 compares each pair once and no bike with itself; five bikes make ten
  // pairs.
  for (size_t i = 0; i < results.size(); ++i)
    for (size_t j = i + 1; j < results.size(); ++j) {
      // The bound is strict, so top speeds of 20.0 and 21.5 would still count as too close.
      EXPECT_GT(std::fabs(results[i].top - results[j].top), 1.5f) << results[i].file << " and " << results[j].file;
    }
  std::set<int> pulls;
  // Speeds are cut to whole numbers and the set drops repeats: 12.1 and 12.9 count as one pull,
  // 12.9 and 13.1 as two.
  for (const auto& r : results) pulls.insert(static_cast<int>(r.at3s));
  EXPECT_GE(pulls.size(), 4u) << "speeds after 3 s should mostly differ";
}

// The store is declared before the world and so outlives it. Tests write their keys first and
// build the track afterwards, since the build and the first steps are what pick the stored choices
// up.
struct RidingTrack : ::testing::Test {
  TempStore temp;
  testing_support::TestWorld w;
  RidingTrack() { w.world().provide(temp.store.get()); }
  ~RidingTrack() override {
    // The scene's objects go while the store is still provided; only then is it withdrawn from the
    // world.
    w.scene().clear();
    w.world().withdraw(temp.store.get());
  }
  std::vector<TarvoScripts::MotoController*> activeBikes() { return w.scene().findObjectsOfType<TarvoScripts::MotoController>(); }
};

TEST_F(RidingTrack, ShowsTheStoredBikeEvenWhenLockedWithTheStoredHelmetAndPaint) {
  // Indexes count from zero, so 3 is the fourth bike. IdUnlock3 = 1 marks it as locked (a purchase
  // writes 0), and the track must show it all the same.
  temp.store->setInt("IdBike", 3);
  temp.store->setInt("IdUnlock.Length", 5);
  temp.store->setInt("IdUnlock3", 1);
  temp.store->setInt("IdCapacetes", 2);
  // Red, green, blue and alpha in hex: full green, opaque, which the material check below expects
  // as the colour 0, 1, 0, 1.
  temp.store->setString("FCP_sc_PinturaMoto", "#00FF00FF");
  content::buildPistaTeste(w.scene(), "");
  w.step(3);
  auto bikes = activeBikes();
  ASSERT_EQ(bikes.size(), 1u);
  EXPECT_EQ(bikes[0]->engineSettings.numOfGears, 6) << "the sport bike, fourth in the garage";
  auto* loader = w.scene().findObjectOfType<CarregarMoto>();
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(loader->selectedBikeIndex, 3);
  auto* helmets = bikes[0]->gameObject().getComponentInChildren<CarregarCapacetes>();
  ASSERT_NE(helmets, nullptr);
  EXPECT_EQ(helmets->selectedCapacetesIndex, 2);
  // Exactly the helmet at index 2 may be switched on; a second one left active would be drawn over
  // it.
  for (size_t i = 0; i < helmets->Capacetes.size(); ++i) EXPECT_EQ(helmets->Capacetes[i]->activeSelf(), i == 2);
  // The tank wears the saved paint.
  bool painted = false;
  // One renderer in the saved colour is enough. Renderers without a material are skipped by the
  // null check.
  for (auto* r : bikes[0]->gameObject().getComponentsInChildren<platform::MeshRenderer>())
    painted |= r->material && r->material->color == platform::Color{0, 1, 0, 1};
  EXPECT_TRUE(painted);
  // It rides: full throttle moves it forward.
  w.press("Up");
  w.stepSeconds(2);
  EXPECT_GT(bikes[0]->currentSpeed, 3.0f);
}

TEST_F(RidingTrack, StoredBikeOutsideTheListRidesTheFirst) {
  // With five bikes the valid indexes are 0 to 4, so 9 must fall back to index 0 and leave a
  // message in the log.
  temp.store->setInt("IdBike", 9);
  platform::log::memory().clear();
  content::buildPistaTeste(w.scene(), "");
  w.step(2);
  auto bikes = activeBikes();
  ASSERT_EQ(bikes.size(), 1u);
  // The gear count tells which bike was built: five gears for the first, six for the one at index
  // 3 in the test above.
  EXPECT_EQ(bikes[0]->engineSettings.numOfGears, 5);
  EXPECT_TRUE(platform::log::memory().contains("'IdBike' = 9 is outside the list of 5"));
}

TEST(ShellScenes, EachOpensByNameAndRuns) {
  for (const char* name : {"garagem", "capacetes", "mochilas", "skins", "oficina", "PistaTeste"}) {
    SCOPED_TRACE(name);
    TempStore temp;
    // Declared after the store, so it is destroyed first. The store and the input are in place
    // before a scene loads, because the scene's objects may ask for them as they start.
    platform::World world;
    world.provide(temp.store.get());
    world.ensure<platform::Input>();
    content::registerScenes(world);
    const int index = world.scenes().indexOf(name);
    ASSERT_GE(index, 0);
    // Cleared after registration, so the lines judged below come from loading this scene and
    // running it for five frames, 0.1 s in all.
    platform::log::memory().clear();
    ASSERT_TRUE(world.scenes().loadNow(index));
    for (int i = 0; i < 5; ++i) world.frame(0.02f);
    // Information lines may pass; a single line at Warn or above fails the scene and is printed.
    for (const auto& line : platform::log::memory().lines()) EXPECT_LT(line.level, platform::log::Level::Warn) << line.text;
    world.scene().clear();
    world.withdraw(temp.store.get());
  }
}

// The workshop screen opens on its panel; the test track's workshop waits for its button.
TEST(ShellScenes, TheWorkshopScreenOpensOnItsPanel) {
  for (const auto& [name, open] : {std::pair{"oficina", true}, std::pair{"PistaTeste", false}}) {
    SCOPED_TRACE(name);
    TempStore temp;
    platform::World world;
    world.provide(temp.store.get());
    world.ensure<platform::Input>();
    content::registerScenes(world);
    ASSERT_TRUE(world.scenes().loadNow(world.scenes().indexOf(name)));
    for (int i = 0; i < 3; ++i) world.frame(0.02f);
    auto* shop = world.scene().findObjectOfType<oficinamoto>();
    ASSERT_NE(shop, nullptr);
    platform::GameObject* panel = shop->painel.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name, "Painel oficina");
    EXPECT_EQ(panel->activeInHierarchy(), open);
    ASSERT_TRUE(shop->openButton);
    // Panel and button are opposites in both scenes: oficina starts with the panel open and the
    // button hidden, PistaTeste the other way round.
    EXPECT_EQ(shop->openButton->activeSelf(), !open) << "the OFICINA button shows only while the panel is closed";
    // Closed with its X, it opens again from the OFICINA button.
    shop->FecharPainel();
    // On PistaTeste the panel was closed already, so this also covers closing it twice: it stays
    // closed and the button stays visible.
    world.frame(0.02f);
    EXPECT_FALSE(panel->activeInHierarchy());
    EXPECT_TRUE(shop->openButton->activeSelf());
    shop->openButton->getComponent<platform::Button>()->onClick.invoke();
    world.frame(0.02f);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_FALSE(shop->openButton->activeSelf());
    world.scene().clear();
    world.withdraw(temp.store.get());
  }
}

// Without a back key (a phone that has none, a mouse) each screen below the menu is left by
// its VOLTAR, tapped with a finger, to the menu, as the back key does.
TEST(ShellScenes, VoltarTakesEveryScreenBelowTheMenuBackToIt) {
  for (const char* name : {"garagem", "capacetes", "mochilas", "skins", "oficina"}) {
    SCOPED_TRACE(name);
    TempStore temp;
    platform::Screen phone{2400, 1080, 400.0f};
    platform::World world;
    // The screen is provided before the scene loads, so the layout is worked out for the phone's
    // size from the first frame.
    world.provide(&phone);
    world.provide(temp.store.get());
    platform::Input& input = world.ensure<platform::Input>();
    content::registerScenes(world);
    ASSERT_TRUE(world.scenes().loadNow(world.scenes().indexOf(name)));
    world.frame(0.02f);
    platform::GameObject* back = nullptr;
    // The button is found by the label a player reads, not by its object's name, so renaming the
    // object does no harm while changing the word VOLTAR does.
    for (auto* b : world.scene().findObjectsOfType<platform::Button>())
      for (auto* t : b->gameObject().getComponentsInChildren<platform::Text>())
        if (t->text == "VOLTAR") back = &b->gameObject();
    ASSERT_NE(back, nullptr) << "a VOLTAR button on the screen";
    const platform::Rect r = back->getComponent<platform::RectTransform>()->rect();
    // Press and release go in before separate frames with the same finger id, so the input sees a
    // finger land and then lift, as in a real tap.
    input.injectFingerPixels(1, platform::TouchPhase::Began, r.center());
    world.frame(0.02f);
    input.injectFingerPixels(1, platform::TouchPhase::Ended, r.center());
    // The scene change need not be finished in the frame of the release, so a few more run before
    // the active name is read.
    for (int i = 0; i < 3; ++i) world.frame(0.02f);
    EXPECT_EQ(world.scenes().activeName(), "Menu");
    world.scene().clear();
    world.withdraw(temp.store.get());
    world.withdraw(&phone);
  }
}

// On the reference phone (2400 x 1080 at 400 dpi) every label's capitals are 3 mm or more and
// every button is a fingertip's size; a finger on the arrow turns the garage's carousel.
TEST(ShellScenes, ReadableAndUsableByTouchOnAPhone) {
  // Millimetres to pixels by way of inches: 3 / 25.4 * 400 is about 47.2 px for a capital, and 9 /
  // 25.4 * 400 about 141.7 px for a button.
  const float minCapitalPx = 3.0f / 25.4f * 400.0f;
  const float minTargetPx = 9.0f / 25.4f * 400.0f;
  for (const char* name : {"garagem", "capacetes", "mochilas", "skins", "oficina"}) {
    SCOPED_TRACE(name);
    TempStore temp;
    platform::Screen phone{2400, 1080, 400.0f};
    platform::World world;
    world.provide(&phone);
    world.provide(temp.store.get());
    platform::Input& input = world.ensure<platform::Input>();
    content::registerScenes(world);
    ASSERT_TRUE(world.scenes().loadNow(world.scenes().indexOf(name)));
    world.frame(0.02f);
    // The workshop's panel (open from the start on its own screen).
    if (auto* shop = world.scene().findObjectOfType<oficinamoto>()) shop->AbrirPainel();
    world.frame(0.02f);
    int texts = 0;
    for (auto* t : world.scene().findObjectsOfType<platform::Text>()) {
      if (t->text.empty()) continue;
      ++texts;
      // A capital is taken as 0.72 of the font size. At a pixel scale of 1 a label therefore needs
      // a size of about 65.6 or more to reach 47.2 px.
      EXPECT_GE(t->fontSize * t->pixelScale() * 0.72f, minCapitalPx) << t->gameObject().name << ": " << t->text;
    }
    // Guards the loop above, which would pass without checking anything if no label were found.
    EXPECT_GT(texts, 3);
    for (auto* b : world.scene().findObjectsOfType<platform::Button>()) {
      const platform::Rect r = b->gameObject().getComponent<platform::RectTransform>()->rect();
      // The shorter side is what counts: a button 400 px wide but 100 px high is still too small.
      EXPECT_GE(std::min(r.width, r.height), minTargetPx) << b->gameObject().name;
    }
    // Wrapped in a string so that the text is compared and not the pointers.
    if (std::string(name) == "garagem") {
      auto* garage = world.scene().findObjectOfType<SelectMoto>();
      ASSERT_NE(garage, nullptr);
      const platform::Rect arrow = world.scene().find("Direita")->getComponent<platform::RectTransform>()->rect();
      input.injectFingerPixels(1, platform::TouchPhase::Began, arrow.center());
      world.frame(0.02f);
      input.injectFingerPixels(1, platform::TouchPhase::Ended, arrow.center());
      world.frame(0.02f);
      // The carousel starts on index 0 with an empty store, so one tap on the right arrow must
      // land on 1, neither skipping a bike nor missing the tap.
      EXPECT_EQ(garage->selectedBikeIndex, 1);
    }
    world.scene().clear();
    world.withdraw(temp.store.get());
    world.withdraw(&phone);
  }
}

TEST(ShellScenes, GarageBuildsEveryBikeAndSellsTheLockedOnes) {
  TempStore temp;
  temp.store->setInt("money", 600);
  platform::World world;
  world.provide(temp.store.get());
  world.ensure<platform::Input>();
  content::registerScenes(world);
  ASSERT_TRUE(world.scenes().loadNow(world.scenes().indexOf("garagem")));
  world.frame(0.02f);
  auto* garage = world.scene().findObjectOfType<SelectMoto>();
  ASSERT_NE(garage, nullptr);
  ASSERT_EQ(garage->bike.size(), 5u);
  for (auto& slot : garage->bike) EXPECT_GT(slot->transform().childCount(), 0) << "a model on each slot";
  // 0 stands for owned and 1 for locked, so with nothing stored only the first bike is free.
  EXPECT_EQ(garage->IdUnlocked, (std::vector<int32_t>{0, 1, 1, 1, 1}));
  // Moves to the bike at index 1, which is locked; the purchase below applies to the bike selected
  // here.
  garage->RightArrowButton();
  world.frame(0.02f);
  ASSERT_TRUE(garage->buttonReward);
  EXPECT_TRUE(garage->buttonReward->activeSelf());
  garage->ButtonComprar(500);
  EXPECT_EQ(temp.store->getInt("money"), 100);
  // The default of -1 tells a key that was never written from the 0 that a purchase stores. The
  // price of 500 leaves 100 of the 600.
  EXPECT_EQ(temp.store->getInt("IdUnlock1", -1), 0);
  // The next scene gets the outdoor air back, not the room's darkness.
  ASSERT_TRUE(world.scenes().loadNow(world.scenes().indexOf("demo")));
  world.frame(0.02f);
  // Render settings belong to the world and outlast a scene, so the check compares the sky with a
  // freshly constructed default after the garage has been left.
  EXPECT_EQ(platform::RenderSettings::of(world).skyTop, platform::RenderSettings{}.skyTop);
  world.scene().clear();
  world.withdraw(temp.store.get());
}

}  // namespace
