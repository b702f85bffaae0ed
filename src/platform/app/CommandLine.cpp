/*
 * Turns the argument list into launch options, an error text or a help request. Two tables drive
 * it: one maps the options that take a value to setters that check and store it, the other maps
 * plain switches to the bools they turn on. A single loop looks each argument up and returns at
 * the first problem; the checks that span several options come after it, so the order of the
 * arguments does not matter to them. Options read before an error stay set, so a caller must look
 * at the error and the help request before using them.
 */
#include "platform/app/CommandLine.hpp"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include <fmt/format.h>

#include "platform/core/Log.hpp"

namespace platform {

const char* CommandLine::usage() {
  return "Usage: empina [options]\n"
         "  --scene NAME|INDEX     scene to start (default: build index 0)\n"
         "  --headless             no window, no sound; a fixed frame time (--dt)\n"
         "  --seconds S            stop after S seconds of game time (up to 86400)\n"
         "  --frames N             stop after N frames (up to 100000000)\n"
         "  --dt D                 headless frame time, 0.001 to 1 seconds (default 0.02)\n"
         "  --input FILE           replay timed input events (JSON lines)\n"
         "  --record FILE          write what the player did as JSON lines\n"
         "  --telemetry FILE.csv   write one row per physics step of the ridden bike\n"
         "  --screenshot FILE.png  save the frame at game time --at S, then exit (needs a window)\n"
         "  --at S                 game time of the screenshot (default 0)\n"
         "  --data-dir DIR         folder of the saved game (default: XDG data home)\n"
         "  --log-level L          trace, debug, info, warn, error or off\n"
         "  --gles                 use an OpenGL ES 3.0 context\n"
         "  --no-touch-controls    ride by the keyboard alone, without on-screen controls\n"
         "  --width W --height H   window size, 64 to 8192 pixels (default 1280 x 720)\n"
         "  --fullscreen           start in full screen\n"
         "  --dev                  developer shortcuts (H in the menu clears the saved game)\n"
         "  --frame-times FILE.csv one row per presented frame: swap times for benchmarks\n"
         "  --uncapped             a window does not pace frames to real time\n"
         "  --quality 0..5         graphics quality level to start at (default: by the GPU)\n"
         "  --help                 this text\n";
}

namespace {
// The whole text has to be a number: "12x" stops before its end and is refused, as is an empty
// string. The parser also accepts "inf" and "nan", which is why the result must be finite. It
// ignores the locale, so the decimal separator is a dot everywhere.
bool toDouble(const std::string& s, double& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e && std::isfinite(out);
}
// "1.5" stops at the dot and is refused, and a number too large for a long comes back as an error
// instead of wrapping.
bool toLong(const std::string& s, long& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e;
}
}  // namespace

CommandLine CommandLine::parse(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return parse(args);
}

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
  CommandLine cl;
  LaunchOptions& o = cl.options;
  using Setter = std::function<std::string(const std::string&)>;
  // Each setter returns an empty string on success, or the end of an error sentence that the loop
  // puts after the option's name. The setters hold references into cl.options, so they must not be
  // used once this call has returned.
  auto text = [](std::string& field) -> Setter {
    return [&field](const std::string& v) -> std::string {
      if (v.empty()) return "needs a non-empty value";
      field = v;
      return {};
    };
  };
  // Ranges are checked on the value as it will be used: 1e-50 is a positive double but a zero
  // float frame time, and a run that never advances.
  auto seconds = [](auto assign, double min, double max, bool allowZero, const char* what) -> Setter {
    return [assign, min, max, allowZero, what](const std::string& v) -> std::string {
      double d;
      if (!toDouble(v, d) || d < 0 || (!allowZero && d == 0)) return "needs a positive number, got '" + v + "'";
      if (d < min || d > max) return fmt::format("needs {} from {:g} to {:g} seconds, got '{}'", what, min, max, v);
      assign(d);
      return {};
    };
  };
  // The bounds passed for width, height and quality all fit an int, so the narrowing casts in
  // their assign functions lose nothing; a wider range would need another look at them.
  auto whole = [](auto assign, long min, long max, const char* what) -> Setter {
    return [assign, min, max, what](const std::string& v) -> std::string {
      long n;
      if (!toLong(v, n) || n < min || n > max) return fmt::format("needs {} of {} to {}, got '{}'", what, min, max, v);
      assign(n);
      return {};
    };
  };
  std::map<std::string, Setter> valued = {
      {"--scene", text(o.scene)},
      {"--input", text(o.inputFile)},
      {"--record", text(o.recordFile)},
      {"--telemetry", text(o.telemetryFile)},
      {"--screenshot", text(o.screenshotFile)},
      {"--data-dir", text(o.dataDir)},
      {"--seconds", seconds([&o](double d) { o.seconds = d; }, 0, kMaxSeconds, false, "a game time")},
      {"--at", seconds([&o](double d) { o.screenshotAt = d; }, 0, kMaxSeconds, true, "a game time")},
      {"--dt", seconds([&o](double d) { o.fixedFrameTime = static_cast<float>(d); }, kMinFrameTime, kMaxFrameTime,
                       false, "a frame time")},
      {"--frames", whole([&o](long n) { o.frames = n; }, 1, kMaxFrames, "a whole number")},
      {"--width", whole([&o](long n) { o.width = static_cast<int>(n); }, kMinSize, kMaxSize, "a width in pixels")},
      {"--height", whole([&o](long n) { o.height = static_cast<int>(n); }, kMinSize, kMaxSize, "a height in pixels")},
      {"--frame-times", text(o.frameTimesFile)},
      {"--quality", whole([&o](long n) { o.quality = static_cast<int>(n); }, 0, 5, "a level")},
      {"--log-level",
       [&o](const std::string& v) -> std::string {
         log::Level l;
         // The parsed level is only a check; the option keeps the text.
         if (!log::parseLevel(v, l)) return "must be trace, debug, info, warn, error or off, got '" + v + "'";
         o.logLevel = v;
         return {};
       }},
  };
  std::map<std::string, bool*> flags = {{"--headless", &o.headless},
                                        {"--gles", &o.gles},
                                        {"--no-touch-controls", &o.noTouchControls},
                                        {"--fullscreen", &o.fullscreen},
                                        {"--dev", &o.dev},
                                        {"--uncapped", &o.uncapped}};

  for (size_t i = 0; i < args.size(); ++i) {
    std::string a = args[i];
    std::string value;
    bool inlineValue = false;
    // Only the first '=' splits, so "--scene=a=b" gives the value "a=b".
    if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = a.substr(eq + 1);
      a = a.substr(0, eq);
      inlineValue = true;
    }
    // Arguments after this one are not looked at, but a mistake before it has already returned its
    // error.
    if (a == "--help" || a == "-h") {
      cl.helpRequested = true;
      return cl;
    }
    if (auto f = flags.find(a); f != flags.end()) {
      if (inlineValue) {
        cl.error = a + " takes no value";
        return cl;
      }
      *f->second = true;
      continue;
    }
    auto s = valued.find(a);
    if (s == valued.end()) {
      // Quotes the argument as typed, since a has lost any "=value" part by now.
      cl.error = "unknown option '" + args[i] + "' (see --help)";
      return cl;
    }
    // A value that itself begins with "--" can still be given in the "--scene=--x" form. A single
    // dash is let through, so "--seconds -5" reaches the setter and is refused there as a number.
    if (!inlineValue) {
      // "--seconds --headless" is a forgotten value, not a value of "--headless".
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        cl.error = a + " needs a value";
        return cl;
      }
      // Moves past the value so that the loop does not read it as an option.
      value = args[++i];
    }
    // A setter stores only what it accepts, and an option given twice keeps the last value.
    if (std::string err = s->second(value); !err.empty()) {
      cl.error = a + " " + err;
      return cl;
    }
  }
  if (o.seconds && o.frames) {
    cl.error = "--seconds and --frames cannot be used together";
    return cl;
  }
  if (!o.screenshotFile.empty()) {
    // A headless run has no frame to save; it would run to its limit (or for ever) for nothing.
    if (o.headless) {
      cl.error = "--screenshot needs a window; leave out --headless (with no display, run under "
                 "SDL_VIDEODRIVER=offscreen)";
      return cl;
    }
    // The end of the run in game seconds, or -1 when it has no limit and any --at will do. With
    // --frames 100 and the default frame time it is about 2 s, so --at 1 is accepted and --at 3
    // refused. It is worked out after the loop because --dt may follow --frames.
    const double end = o.seconds ? *o.seconds : o.frames ? double(*o.frames) * o.fixedFrameTime : -1;
    if (end >= 0 && o.screenshotAt > end + 1e-9) {
      cl.error = fmt::format("--at {:g} lies after the end of the run ({:g} s); no screenshot would be taken",
                             o.screenshotAt, end);
      return cl;
    }
  }
  return cl;
}

}  // namespace platform
