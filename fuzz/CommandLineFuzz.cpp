// The command line: the input is the argument list, split at NUL bytes. Any list is either
// refused with a message, answered with the help text, or read into options within their ranges.
#include <string>
#include <vector>

#include "FuzzTarget.hpp"
#include "QuietLog.hpp"
#include "platform/app/CommandLine.hpp"

using platform::CommandLine;

EMPINA_FUZZ_TARGET(command_line) {
  const fuzz::QuietLog quiet;
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) args.emplace_back();
    else args.back() += static_cast<char>(data[i]);
  }
  if (size == 0) args.clear();
  const CommandLine cl = CommandLine::parse(args);
  if (!cl.error.empty() || cl.helpRequested) return 0;
  const auto& o = cl.options;
  FUZZ_EXPECT(o.fixedFrameTime >= float(CommandLine::kMinFrameTime) && o.fixedFrameTime <= float(CommandLine::kMaxFrameTime),
              "--dt in range");
  FUZZ_EXPECT(!o.seconds || (*o.seconds > 0 && *o.seconds <= CommandLine::kMaxSeconds), "--seconds in range");
  FUZZ_EXPECT(!o.frames || (*o.frames >= 1 && *o.frames <= CommandLine::kMaxFrames), "--frames in range");
  FUZZ_EXPECT(!(o.seconds && o.frames), "--seconds and --frames together");
  FUZZ_EXPECT(o.width >= CommandLine::kMinSize && o.width <= CommandLine::kMaxSize, "--width in range");
  FUZZ_EXPECT(o.height >= CommandLine::kMinSize && o.height <= CommandLine::kMaxSize, "--height in range");
  FUZZ_EXPECT(!o.quality || (*o.quality >= 0 && *o.quality <= 5), "--quality in range");
  FUZZ_EXPECT(o.screenshotAt >= 0 && o.screenshotAt <= CommandLine::kMaxSeconds, "--at in range");
  FUZZ_EXPECT(o.screenshotFile.empty() || !o.headless, "a headless screenshot");
  platform::log::Level level;
  FUZZ_EXPECT(platform::log::parseLevel(o.logLevel, level), "--log-level known");
  return 0;
}
