// Loading a bike's tuning: the merge over the base, the values that reach the bike, and the
// refusal, naming file and field, of every kind of bad input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/BikeTuning.hpp"
#include "content/PistaTeste.hpp"
#include "content/TuningReader.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/Text.hpp"
#include "sim/MotoController.hpp"
#include "support/TestWorld.hpp"

namespace {

namespace fs = std::filesystem;

std::string readAsset(const std::string& name) {
  std::ifstream in(content::bikeTuningPath(name));
  // The whole file is read through the iterator pair, line breaks included. A file that cannot be
  // opened gives an empty text.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder holding a copy of the real base file and a bike file of the test's own.
class TuningFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is named after the test and is not removed afterwards; a later run writes over
    // its files by name.
    dir_ = fs::path(::testing::TempDir()) / ("tuning_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(dir_);
    // A bike file's "extends" is looked up beside the bike file, so the base has to be copied
    // here. Tests can then change the copy and leave the asset alone.
    write("base.json", readAsset("base.json"));
    // The log memory is shared by the whole process, and lines left by an earlier test could
    // satisfy a contains() check in this one.
    platform::log::memory().clear();
  }
  // An existing file of that name is replaced. The full path is returned because the loader takes
  // it and the error lines are matched against it.
  std::string write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
    return (dir_ / name).string();
  }
  fs::path dir_;
};

TEST(BikeTuning, StreetBikeMergesOverItsBase) {
  auto t = content::loadBikeTuning(content::bikeTuningPath("street.json"));
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(t->name, "Empina Street 250");
  EXPECT_EQ(t->engine.numOfGears, 5);
  // Both colours sit in the same section, so the merge has to go field by field: the bike gives
  // the body, and the frame must survive from the base.
  EXPECT_EQ(t->look.body, platform::Color(0.1f, 0.36f, 0.78f, 1)) << "the bike's own colour";
  EXPECT_EQ(t->look.frame, platform::Color(0.12f, 0.12f, 0.13f, 1)) << "the base's";
  EXPECT_GT(t->chassis.mass, 0);
  EXPECT_FALSE(t->controller.steerAngle.empty());
  EXPECT_GT(t->controller.steerAngle.evaluate(0), t->controller.steerAngle.evaluate(20)) << "tighter when slower";
  EXPECT_EQ(t->crashBoxes.size(), 3u);
}

TEST_F(TuningFiles, TwoNumberKeysMakeStraightSegments) {
  // Keys are [time, value]. At -0.5, halfway from 100 to 300, the value is 200. At 1, halfway from
  // 300 down to 100, it is 200 again.
  const std::string path =
      write("bike.json", R"({"extends": "base.json", "engine": {"accelerationCurve": [[-1, 100], [0, 300], [2, 100]]}})");
  auto t = content::loadBikeTuning(path);
  ASSERT_TRUE(t.has_value());
  const auto& c = t->engine.accelerationCurve;
  EXPECT_FLOAT_EQ(c.evaluate(-0.5f), 200);
  EXPECT_FLOAT_EQ(c.evaluate(1), 200);
  EXPECT_FLOAT_EQ(c.evaluate(-3), 100) << "held before the first key";
}

TEST_F(TuningFiles, FaultsAreRefusedNamingFileAndField) {
  struct Case {
    const char* what;
    std::string bike;       // the bike file's text
    std::string file;       // the file the error must name
    std::string mentions;   // and this text
  };
  // Some cases turn on how the merge works. A number or list in place of a section replaces the
  // base's whole section, so the complaint is about the first field then missing.
  // 18446744073709551615 is the largest unsigned 64-bit number and would turn into -1 if read as
  // signed, so the message has to show it in full. 1e309 lies beyond the largest double, about
  // 1.8e308. The 100000 brackets must be stopped by the depth limit and not exhaust the stack.
  const Case cases[] = {
      {"a mistyped value", R"({"extends": "base.json", "engine": {"torque": "strong"}})", "bike.json",
       "field 'engine.torque' must be a number"},
      {"a misspelt field", R"({"extends": "base.json", "engine": {"torqe": 50}})", "bike.json",
       "field 'engine.torqe' is not a known field"},
      {"out of range", R"({"extends": "base.json", "engine": {"numOfGears": 0}})", "bike.json",
       "field 'engine.numOfGears' is 0, outside its range 1..10"},
      {"a whole number wanted", R"({"extends": "base.json", "engine": {"numOfGears": 4.5}})", "bike.json",
       "field 'engine.numOfGears' must be a whole number"},
      {"a short vector", R"({"extends": "base.json", "wheels": {"front": [0, 1]}})", "bike.json",
       "field 'wheels.front' must be a list of 3 numbers"},
      {"keys out of order", R"({"extends": "base.json", "controller": {"leanCurve": [[1, 30], [0, 0]]}})", "bike.json",
       "field 'controller.leanCurve.1' has a time before the previous key's"},
      {"an empty curve", R"({"extends": "base.json", "controller": {"steerAngle": []}})", "bike.json",
       "field 'controller.steerAngle' must be a list of at least one key"},
      {"a bad crash box", R"({"extends": "base.json", "crash": {"boxes": [{"center": [0, 0, 0]}]}})", "bike.json",
       "field 'crash.boxes.0.size' is missing"},
      {"not JSON", R"({"extends": "base.json", "engine": {)", "bike.json", "not valid JSON"},
      {"a missing base", R"({"extends": "nowhere.json"})", "nowhere.json", "the file cannot be opened"},
      {"a base that loops", R"({"extends": "bike.json"})", "bike.json", "loops back"},
      {"no base at all", R"({"name": "bare"})", "bike.json", "field 'chassis.mass' is missing"},
      // Keys and numbers that the JSON library itself throws on.
      {"a key holding a tilde", R"({"extends": "base.json", "engine": {"to~rque": 1}})", "bike.json",
       "field 'engine.to~rque' is not a known field"},
      {"a key holding a slash", R"({"extends": "base.json", "a/b~1": 1})", "bike.json",
       "field 'a/b~1' is not a known field"},
      {"a number too large for a double", R"({"extends": "base.json", "engine": {"torque": 1e309}})", "bike.json",
       "a number too large for a double: 1e309, at field 'engine.torque'"},
      {"a negative one", R"({"extends": "base.json", "wheels": {"front": [0, -1e400, 1]}})", "bike.json",
       "at field 'wheels.front.1'"},
      {"a whole number beyond 64 bits' sign", R"({"extends": "base.json", "engine": {"numOfGears": 18446744073709551615}})",
       "bike.json", "field 'engine.numOfGears' is 18446744073709551615, outside its range 1..10"},
      {"deep nesting", R"({"extends": "base.json", "x": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
       "bike.json", "lists or objects nested deeper than 32 levels, at field 'x.0.0.0"},
      {"a section of the wrong type", R"({"extends": "base.json", "engine": 5})", "bike.json",
       "field 'engine.torque' is missing"},
      {"a list where a section goes", R"({"extends": "base.json", "crash": [1, 2]})", "bike.json",
       "field 'crash.boxes' is missing"},
      {"bytes that are not UTF-8", "{\"extends\": \"base.json\", \"name\": \"\xff\xfe\"}", "bike.json", "not valid JSON"},
      {"a base that is a device", R"({"extends": "/dev/zero"})", "/dev/zero", "not a regular file"},
      {"a base that is a folder", R"({"extends": "."})", "/.:", "is a folder, not a file"},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so an error from the previous one cannot pass for this one's.
    platform::log::memory().clear();
    // Only the bike file is rewritten. The base stays as SetUp copied it, and the looping case
    // points the bike file at itself.
    const std::string path = write("bike.json", c.bike);
    EXPECT_FALSE(content::loadBikeTuning(path).has_value()) << c.what;
    bool named = false;
    // File and field must stand in the same error line. Two contains() calls would also accept
    // them from two unrelated lines.
    for (const auto& line : platform::log::memory().lines())
      if (line.level == platform::log::Level::Error && line.text.find(c.file) != std::string::npos &&
          line.text.find(c.mentions) != std::string::npos)
        named = true;
    EXPECT_TRUE(named) << c.what << ": no error line naming " << c.file << " and \"" << c.mentions << "\"";
    // Besides the error itself, the log must tell what follows from it.
    EXPECT_TRUE(platform::log::memory().contains("the bike is not built")) << c.what;
  }
}

TEST_F(TuningFiles, AFileBeyondTheSizeLimitIsRefusedUnread) {
  const std::string path = write("bike.json", R"({"extends": "base.json"})");
  // Growing the file fills it with zero bytes up to one byte past the limit, the smallest size
  // that must be refused. The message checked below has to be about size, not about those bytes
  // being bad JSON.
  fs::resize_file(path, content::TuningReader::kMaxFileBytes + 1);
  EXPECT_FALSE(content::loadBikeTuning(path).has_value());
  EXPECT_TRUE(platform::log::memory().contains(path + ": the file is larger than the 1 MB limit"));
}

TEST_F(TuningFiles, AFaultInTheBaseNamesTheBase) {
  std::string base = readAsset("base.json");
  // This depends on the exact spelling and value in the asset. The check below reports a changed
  // asset plainly, where replace() with npos would throw.
  const std::string from = "\"torque\": 40";
  ASSERT_NE(base.find(from), std::string::npos);
  base.replace(base.find(from), from.size(), "\"torque\": -1");
  write("base.json", base);
  const std::string path = write("bike.json", R"({"extends": "base.json"})");
  EXPECT_FALSE(content::loadBikeTuning(path).has_value());
  // The loader was given bike.json, yet the error has to name the base, where the bad value
  // stands.
  EXPECT_TRUE(platform::log::memory().contains((dir_ / "base.json").string() + ": field 'engine.torque' is -1"));
}

TEST_F(TuningFiles, TheTrackShowsNoBikeButAMessageWhenTheTuningIsRefused) {
  const std::string path = write("broken.json", R"({"extends": "base.json", "engine": {"torque": null}})");
  testing_support::TestWorld w;
  EXPECT_EQ(w.makeTrack(path), nullptr) << "no bike rides on a refused tuning";
  // Stepping first also catches a bike that would be added only once the scene runs.
  w.step(3);
  EXPECT_EQ(w.scene().findObjectOfType<TarvoScripts::MotoController>(true), nullptr);
  bool message = false;
  for (auto* t : w.scene().findObjectsOfType<platform::Text>())
    message = message || t->text.find("broken.json") != std::string::npos;
  EXPECT_TRUE(message);
  // A null counts as a value of the wrong type, not as a missing field or as a wish to keep the
  // base's value.
  EXPECT_TRUE(platform::log::memory().contains("field 'engine.torque' must be a number"));
}

}  // namespace
