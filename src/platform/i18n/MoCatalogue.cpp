/*
 * Reads a compiled gettext catalogue into a hash map from msgid to translation. load() fetches the
 * bytes and parse() checks the header, learns the byte order from the magic number, and follows
 * two parallel tables of length and offset pairs, one for the originals and one for the
 * translations. Every read is checked against the size of the file, and a failure leaves the map
 * empty.
 */
#include "platform/i18n/MoCatalogue.hpp"

#include <cstdint>

#include "platform/core/TextFile.hpp"

namespace platform {

namespace {
constexpr uint32_t kMagic = 0x950412de;
constexpr uint32_t kMagicSwapped = 0xde120495;
// Larger files are not catalogues of this game; refusing them keeps a hostile file cheap.
constexpr size_t kMaxFileBytes = 16u << 20;

// Reverses the four bytes: 0x950412de becomes 0xde120495.
uint32_t swap32(uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24);
}
}  // namespace

bool MoCatalogue::load(const std::filesystem::path& file, std::string& error) {
  // Cleared before reading, so a file that cannot be read does not leave the previous language's
  // entries behind.
  entries_.clear();
  // Refused before it is read: a folder, a device (/dev/zero never ends), a file too large.
  std::string bytes, why;
  if (!readTextFile(file.string(), kMaxFileBytes, bytes, why)) {
    error = file.string() + " " + why;
    return false;
  }
  if (!parse(bytes, error)) {
    error = file.string() + ": " + error;
    return false;
  }
  return true;
}

bool MoCatalogue::parse(std::string_view bytes, std::string& error) {
  entries_.clear();
  auto word = [&](size_t at, bool swapped, uint32_t& out) {
    // The position is compared first because size() - at would wrap around for a position beyond
    // the end.
    if (at > bytes.size() || bytes.size() - at < 4) return false;
    // Puts the bytes together lowest first, whatever the machine's own byte order, so the magic
    // number alone tells whether the file needs swapping.
    uint32_t v = static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) |
                 static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
                 static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
                 static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
    out = swapped ? swap32(v) : v;
    return true;
  };
  uint32_t magic = 0;
  if (!word(0, false, magic) || (magic != kMagic && magic != kMagicSwapped)) {
    error = "not a compiled gettext catalogue";
    return false;
  }
  const bool swapped = magic == kMagicSwapped;
  uint32_t revision = 0, count = 0, originals = 0, translations = 0;
  if (!word(4, swapped, revision) || !word(8, swapped, count) || !word(12, swapped, originals) ||
      !word(16, swapped, translations)) {
    error = "truncated header";
    return false;
  }
  // The upper half is the major revision and the lower half the minor: 0x00010001 passes,
  // 0x00020000 is refused.
  if ((revision >> 16) > 1) {
    error = "unknown catalogue revision " + std::to_string(revision);
    return false;
  }
  // Each entry takes at least 16 bytes of tables, so a count larger than the file is a lie.
  if (count > bytes.size() / 16) {
    error = "entry count " + std::to_string(count) + " does not fit the file";
    return false;
  }
  auto string = [&](uint32_t table, uint32_t i, std::string_view& out) {
    uint32_t length = 0, offset = 0;
    // Each table row takes 8 bytes, a length and then an offset, so row 3 of a table at 28 starts
    // at 52.
    const size_t at = static_cast<size_t>(table) + static_cast<size_t>(i) * 8;
    if (!word(at, swapped, length) || !word(at + 4, swapped, offset)) return false;
    // The stored length leaves out the closing NUL, which must also lie in the file: at offset 90
    // of 100 bytes, length 9 fits and 10 does not.
    if (offset > bytes.size() || bytes.size() - offset < static_cast<size_t>(length) + 1) return false;
    out = bytes.substr(offset, length);
    return true;
  };
  for (uint32_t i = 0; i < count; ++i) {
    std::string_view id, text;
    if (!string(originals, i, id) || !string(translations, i, text)) {
      entries_.clear();
      error = "entry " + std::to_string(i) + " points outside the file";
      return false;
    }
    if (id.empty()) continue;  // the header
    // Plural forms are separated by NUL, so the cut keeps the first one; the msgid below is cut
    // the same way to its singular.
    text = text.substr(0, text.find('\0'));
    // An untranslated entry is not stored, so find() returns nullptr and the caller can fall back
    // to the msgid.
    if (text.empty()) continue;
    // emplace keeps the entry already there, so the first of two equal msgids wins.
    entries_.emplace(std::string(id.substr(0, id.find('\0'))), std::string(text));
  }
  return true;
}

// The transparent hash lets a string_view be looked up without building a string. The pointer
// leads into the map and dies with the next load(), parse() or clear().
const std::string* MoCatalogue::find(std::string_view msgid) const {
  auto it = entries_.find(msgid);
  return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace platform
