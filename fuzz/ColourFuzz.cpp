// Colours as the game stores them: a colour picker's store value ("FCP_sc_" + save name,
// "#RRGGBBAA" or a colour name) and the colour file "FCP_SavedColors.txt" (one save name and
// colour a line). Any text either gives channels in 0..1 that are written back and read again
// unchanged, or is skipped.
#include <cmath>
#include <fstream>
#include <string>
#include <string_view>

#include "FuzzTarget.hpp"
#include "QuietLog.hpp"
#include "platform/ui/HtmlColor.hpp"
#include "platform/ui/SavedColors.hpp"

using platform::Color;

namespace {
bool same(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool unit(float v) { return std::isfinite(v) && v >= 0 && v <= 1; }
}  // namespace

EMPINA_FUZZ_TARGET(colour) {
  const fuzz::QuietLog quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Color c;
  if (platform::parseHtmlColor(text, c)) {
    FUZZ_EXPECT(unit(c.r) && unit(c.g) && unit(c.b) && unit(c.a), "channels in 0..1");
    const std::string written = platform::toHtmlRgba(c);
    FUZZ_EXPECT(written.size() == 9 && written[0] == '#', "written as #RRGGBBAA: " + written);
    Color again;
    FUZZ_EXPECT(platform::parseHtmlColor(written, again) && same(c, again), "a stored colour reads back: " + written);
  }

  // The same bytes as the colour file in a data folder.
  platform::SavedColors file;
  file.folder = fuzz::scratchDir();
  {
    std::ofstream out(file.filePath(), std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  file.loadFileOnce();
  const std::string written = file.fileText();
  platform::SavedColors reread;
  reread.parseFileText(written);
  FUZZ_EXPECT(reread.fileText() == written, "the colour file reads back as written");
  return 0;
}
