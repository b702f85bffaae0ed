/*
 * Tests input scripts, text files with one JSON event per line, from parsing and loading to replay
 * and recording. The parse and load tests compare error texts and the resulting events. The replay
 * tests hand a parsed script to the Input of an InputWorld and then step the world, since events
 * take effect frame by frame. The recording test closes the circle: it injects input while
 * recording, stops so that the file can be loaded, replays it in a second world with the same
 * frame lengths and compares a text snapshot of each frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/input/InputFixture.hpp"
#include "platform/input/InputScript.hpp"

namespace platform::test {
namespace {

// The process id keeps test runs side by side from writing to the same file.
std::string tempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()) + ".jsonl")).string();
}

TEST(InputScriptParse, MalformedLinesNameTheFileLineAndReason) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"{\"t\": 0, \"key\": \"Up\", \"down\": true}\n{\"t\": 1, \"key\": \"Up\"", "s.txt:2: not valid JSON"},
      {"[1, 2]", "s.txt:1: expected a JSON object"},
      {"\n# note\n{\"key\": \"Up\", \"down\": true}", "s.txt:3: missing \"t\""},
      {"{\"t\": -1, \"key\": \"Up\", \"down\": true}", "s.txt:1: \"t\" must be a number of seconds, 0 or more"},
      {"{\"t\": \"soon\", \"key\": \"Up\", \"down\": true}", "\"t\" must be a number"},
      {"{\"t\": 0, \"down\": true}", "s.txt:1: needs one of \"key\", \"finger\""},
      {"{\"t\": 0, \"key\": \"Up\", \"finger\": 1, \"down\": true}", "has more than one of"},
      {"{\"t\": 0, \"key\": \"Upp\", \"down\": true}", "s.txt:1: unknown key name \"Upp\""},
      {"{\"t\": 0, \"key\": 38, \"down\": true}", "\"key\" must be a key name in quotes"},
      {"{\"t\": 0, \"key\": \"Up\"}", "missing \"down\" (true or false)"},
      {"{\"t\": 0, \"key\": \"Up\", \"down\": 1}", "\"down\" must be true or false, not 1"},
      {"{\"t\": 0, \"key\": \"Up\", \"down\": true, \"dwn\": false}", "unknown field \"dwn\""},
      {"{\"t\": 0, \"finger\": 1, \"phase\": \"press\", \"x\": 0.5, \"y\": 0.5}", "\"phase\" must be \"down\", \"move\""},
      {"{\"t\": 0, \"finger\": 1, \"x\": 0.5, \"y\": 0.5}", "missing \"phase\""},
      {"{\"t\": 0, \"finger\": 1, \"phase\": \"down\", \"y\": 0.5}", "missing \"x\" (a number from 0 to 1)"},
      {"{\"t\": 0, \"finger\": 1, \"phase\": \"move\", \"x\": 1.5, \"y\": 0.5}", "\"x\" must be a number from 0 to 1, not 1.5"},
      {"{\"t\": 0, \"finger\": 1.5, \"phase\": \"down\", \"x\": 0.5, \"y\": 0.5}", "\"finger\" must be a whole number"},
      {"{\"t\": 0, \"finger\": -3, \"phase\": \"down\", \"x\": 0.5, \"y\": 0.5}", "\"finger\" must be a whole number"},
      {"{\"t\": 0, \"finger\": 18446744073709551615, \"phase\": \"down\", \"x\": 0.5, \"y\": 0.5}",
       "s.txt:1: \"finger\" must be a whole number from -1 (the mouse) to 1000, not 18446744073709551615"},
      {"{\"t\": 0, \"finger\": 1001, \"phase\": \"down\", \"x\": 0.5, \"y\": 0.5}", "\"finger\" must be a whole number"},
      {"{\"t\": 0, \"key\": \"Up\\u0000garbage\", \"down\": true}",
       "s.txt:1: \"key\" has a control character (code 0) in its name"},
      {"{\"t\": 0, \"key\": \"Up\\u001b\", \"down\": true}", "s.txt:1: \"key\" has a control character (code 27)"},
      {"{\"t\": 0, \"gamepadButton\": \"a\\u0000x\", \"down\": true}", "\"gamepadButton\" has a control character"},
      {"{\"t\": 0, \"gamepadAxis\": \"leftx\\n\", \"value\": 0}", "\"gamepadAxis\" has a control character"},
      {"{\"t\": 1e309, \"key\": \"Up\", \"down\": true}", "s.txt:1: a number too large for a double: 1e309 (at \"t\")"},
      {"{\"t\": 0, \"key\": \"Up\", \"down\": true, \"x\": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}",
       "s.txt:1: lists or objects nested deeper than"},
      {"{\"t\": 0, \"gamepadButton\": \"turbo\", \"down\": true}", "unknown gamepad button \"turbo\""},
      {"{\"t\": 0, \"gamepadAxis\": \"leftx\", \"value\": 2}", "\"value\" must be a number from -1 to 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    InputScript s;
    std::string error;
    // The text is passed in directly; "s.txt" is the name the messages should carry.
    EXPECT_FALSE(InputScript::parse(c.text, "s.txt", s, error));
    // A case holds just a part of the message, so the test looks for it inside the error and the
    // rest of the wording may change.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(InputScriptParse, CommentsBlankLinesAndEventKinds) {
  const char* text =
      "# a ride\n"
      "\n"
      "   \r\n"
      "{\"t\": 1.0, \"finger\": 1, \"phase\": \"down\", \"x\": 0.9, \"y\": 0.8}\n"
      "{\"t\": 0.0, \"key\": \"left shift\", \"down\": true}\r\n"
      "{\"t\": 1.0, \"finger\": 1, \"phase\": \"up\"}\n"
      "{\"t\": 2, \"gamepadAxis\": \"LeftX\", \"value\": -0.5}";
  InputScript s;
  std::string error;
  ASSERT_TRUE(InputScript::parse(text, "ride.txt", s, error)) << error;
  // Of the seven lines the comment, the empty one and the one with just spaces and a carriage
  // return give no event, which leaves four.
  ASSERT_EQ(s.events().size(), 4u);
  // Sorted by time, file order kept for equal times.
  EXPECT_EQ(s.events()[0].kind, InputEvent::Kind::Key);
  // Names match in either case and are stored in one spelling: "left shift" becomes "Left Shift",
  // and "LeftX" below becomes "leftx".
  EXPECT_EQ(s.events()[0].name, "Left Shift");
  // Down and up share t = 1.0. If sorting could swap them, the finger would lift before it
  // touched.
  EXPECT_EQ(s.events()[1].phase, TouchPhase::Began);
  EXPECT_DOUBLE_EQ(s.events()[1].x, 0.9);
  EXPECT_EQ(s.events()[2].phase, TouchPhase::Ended);
  // An "up" may leave out x and y, and hasPosition tells that apart from a finger lifted at 0, 0.
  EXPECT_FALSE(s.events()[2].hasPosition);
  EXPECT_EQ(s.events()[3].name, "leftx");
}

TEST(InputScriptLoad, WhatIsNotAReadableScriptFileIsRefused) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("empina-scripts-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string fifo = (dir / "pipe").string();
  // A plain open of a pipe for reading waits for a writer, so a loader that opened it that way
  // would hang the test here.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Sparse: the size is what counts, nothing is written.
  const std::string big = (dir / "big.jsonl").string();
  std::ofstream(big) << "{\"t\": 0, \"key\": \"Up\", \"down\": true}\n";
  // One byte over the limit is the smallest size that must be refused.
  std::filesystem::resize_file(big, InputScript::kMaxFileBytes + 1);
  const std::string fits = (dir / "fits.jsonl").string();
  std::ofstream(fits) << "{\"t\": 0, \"key\": \"Up\", \"down\": true}\n";
  struct Case {
    std::string path;
    const char* error;
  };
  // /dev/zero can be opened but never ends, so reading it to the end would not return.
  const Case cases[] = {
      {"/nonexistent/dir/script.jsonl", "/nonexistent/dir/script.jsonl: the input script cannot be opened"},
      {dir.string(), "the input script is a folder, not a file"},
      {"/dev/zero", "/dev/zero: the input script is not a regular file"},
      {fifo, "pipe: the input script is not a regular file"},
      {big, "big.jsonl: the input script is larger than the 64 MB limit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    InputScript s;
    std::string error;
    EXPECT_FALSE(InputScript::load(c.path, s, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  InputScript s;
  std::string error;
  // The same line that begins the oversized file loads here, so the text itself is a valid script.
  EXPECT_TRUE(InputScript::load(fits, s, error)) << error;
  EXPECT_EQ(s.events().size(), 1u);
  std::filesystem::remove_all(dir);
}

TEST(InputScriptReplay, EventsApplyAtTheFirstFrameAtOrAfterTheirTime) {
  // Frames of 0.02 s; frame n (from 1) starts at game time (n - 1) * 0.02.
  struct Case {
    double t;
    int frame;
  };
  // An event waits for the first frame that starts no earlier than its time. For example 0.01
  // misses frame 1 at 0 and lands in frame 2 at 0.02, 0.021 just misses frame 2 and lands in frame
  // 3 at 0.04, and 1.0 is 50 frames in, so frame 51.
  const Case cases[] = {{0.0, 1}, {0.01, 2}, {0.02, 2}, {0.021, 3}, {1.0, 51}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    // A new world for each case, so that its game time starts at 0 again.
    InputWorld w;
    InputScript s;
    std::string error;
    ASSERT_TRUE(InputScript::parse("{\"t\": " + std::to_string(c.t) + ", \"key\": \"R\", \"down\": true}", "s", s,
                                   error));
    w.input.play(std::move(s));
    // 0 means not seen yet, which also ends the loop at the first hit. The limit of 60 frames
    // leaves room after the latest expected frame, 51.
    int downFrame = 0;
    for (int f = 1; f <= 60 && !downFrame; ++f) {
      w.frame(0.02f);
      if (w.input.getKeyDown("R")) downFrame = f;
    }
    EXPECT_EQ(downFrame, c.frame);
    // Playing ends in the same frame that applies the last event, not one frame later.
    EXPECT_FALSE(w.input.isPlaying());
  }
}

TEST(InputScriptReplay, FingerPositionsAreFractionsOfTheScreen) {
  InputWorld w;
  InputScript s;
  std::string error;
  ASSERT_TRUE(InputScript::parse("{\"t\": 0, \"finger\": 1, \"phase\": \"down\", \"x\": 0.9, \"y\": 0.8}", "s", s, error));
  w.input.play(std::move(s));
  w.frame();
  ASSERT_EQ(w.input.touchCount(), 1);
  EXPECT_EQ(w.input.getTouch(0).fingerId, 1);
  // On the 1000 x 800 screen 0.9 of the width is 900 and 0.8 of the height is 640.
  EXPECT_NEAR(w.input.getTouch(0).position.x, 900, 1e-3);
  EXPECT_NEAR(w.input.getTouch(0).position.y, 640, 1e-3);
}

// Everything a frame of Input shows, as text, so two runs can be compared frame by frame.
std::string snapshot(const Input& in) {
  // The stream prints floats with six significant digits, so positions such as 123.25 and 130.125
  // are compared in full.
  std::ostringstream o;
  for (const char* k : {"Up", "Left Shift", "Escape", "R"})
    o << k << in.getKey(k) << in.getKeyDown(k) << in.getKeyUp(k) << ' ';
  o << "h" << in.getAxis("Horizontal") << " v" << in.getAxis("Vertical") << " pad" << in.gamepadButton("a");
  for (const Touch& t : in.touches())
    o << " [" << t.fingerId << ' ' << int(t.phase) << ' ' << t.position.x << ',' << t.position.y << ' '
      << t.deltaPosition.x << ',' << t.deltaPosition.y << ']';
  o << " mouse" << in.getMouseButton(0) << in.getMouseButtonDown(0) << in.getMouseButtonUp(0);
  for (const PointerAction& a : in.pointerActions())
    o << " {" << int(a.kind) << ' ' << a.pointerId << ' ' << a.position.x << ',' << a.position.y << '}';
  return o.str();
}

TEST(InputScriptReplay, ReplayingARecordingReproducesTheInputExactly) {
  const std::string path = tempPath("empina-record");
  std::vector<std::string> played;
  {
    // The recording world lives in its own block, so it is gone before the replay and the two
    // share nothing but the file and the played snapshots.
    InputWorld w;
    std::string error;
    ASSERT_TRUE(w.input.startRecording(path, error)) << error;
    // What a player might do, frame by frame (odd pixel positions, a one-frame tap, the mouse).
    for (int f = 0; f < 40; ++f) {
      // Input is injected before the frame runs, so the snapshot taken after frame f already shows
      // it.
      if (f == 1) w.input.injectKey("Up", true);
      if (f == 3) w.input.injectFingerPixels(0, TouchPhase::Began, {123.25f, 456.75f});
      if (f == 4) w.input.injectFingerPixels(0, TouchPhase::Moved, {130.125f, 440.5f});
      if (f == 4) w.input.injectKey("Left Shift", true);
      if (f == 5) w.input.injectFingerPixels(1, TouchPhase::Began, {900.3f, 700.7f});
      if (f == 6) w.input.injectFingerPixels(0, TouchPhase::Ended, {131.f, 441.f});
      if (f == 7) {
        // Press and release reach the same frame, so the replay must keep both and their order or
        // the snapshots differ.
        w.input.injectFingerPixels(2, TouchPhase::Began, {10, 10});  // a tap within one frame
        w.input.injectFingerPixels(2, TouchPhase::Ended, {10, 10});
      }
      if (f == 9) w.input.injectKey("AC Back", true);
      if (f == 10) w.input.injectKey("AC Back", false);
      // Finger -1 is the mouse, which the snapshot also reads through the mouse button calls.
      if (f == 12) w.input.injectFingerPixels(-1, TouchPhase::Began, {333.3f, 222.2f});
      if (f == 13) w.input.injectFingerPixels(-1, TouchPhase::Moved, {340.f, 230.f});
      if (f == 14) w.input.injectFingerPixels(-1, TouchPhase::Ended, {341.f, 231.f});
      if (f == 15) w.input.injectGamepadButton("a", true);
      if (f == 16) w.input.injectGamepadAxis("lefty", -0.7f);
      if (f == 20) w.input.injectKey("Up", false);
      // Left Shift, finger 1, gamepad button "a" and the "lefty" axis are still held at this
      // point, so the replay has to let go of them in this frame too.
      if (f == 22) w.input.releaseAll();
      w.frame(f % 3 ? 0.02f : 0.0137f);  // uneven frames, as a window gives
      played.push_back(snapshot(w.input));
    }
    // Recording stops before the file is loaded below, so that the load sees all of it.
    w.input.stopRecording();
  }
  InputScript s;
  std::string error;
  ASSERT_TRUE(InputScript::load(path, s, error)) << error;
  // The loop makes 16 inject calls besides releaseAll, so 15 events or fewer would mean that some
  // were lost.
  EXPECT_GT(s.events().size(), 15u);
  InputWorld w;
  w.input.play(std::move(s));
  for (int f = 0; f < 40; ++f) {
    // The frame lengths must repeat those of the recording. Events are placed by game time, so
    // other steps would move them into other frames.
    w.frame(f % 3 ? 0.02f : 0.0137f);
    EXPECT_EQ(snapshot(w.input), played[static_cast<size_t>(f)]) << "frame " << f;
  }
  std::filesystem::remove(path);
}

// The folder does not exist, so the file cannot be created. The caller must learn this from
// startRecording itself, with the path in the message, before any input is played.
TEST(InputScriptRecord, UnwritableFileIsAnError) {
  InputWorld w;
  std::string error;
  EXPECT_FALSE(w.input.startRecording("/nonexistent/dir/rec.jsonl", error));
  EXPECT_NE(error.find("/nonexistent/dir/rec.jsonl: cannot write"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform::test
