/*
 * Holds colours by name in memory and mirrors them to one text file. The file should be loaded
 * before colours are put, because parsing overwrites entries of the same name. put marks the map
 * changed, and writeFileIfChanged does nothing without that mark. An empty folder means there is
 * no file, for loading and writing alike.
 */
#include "platform/ui/SavedColors.hpp"

#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/core/Log.hpp"
#include "platform/core/TextFile.hpp"
#include "platform/scene/World.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/HtmlColor.hpp"

namespace platform {

SavedColors& SavedColors::of(World& world) {
  if (SavedColors* s = world.service<SavedColors>()) return *s;
  SavedColors& s = world.ensure<SavedColors>();
  // Runs only when the service is created, so a folder set later by a caller is kept.
  if (const Store* store = world.service<Store>(); store && store->persistent()) s.folder = store->path().parent_path();
  return s;
}

bool SavedColors::find(const std::string& name, Color& out) const {
  auto it = colors_.find(name);
  if (it == colors_.end()) return false;
  out = it->second;
  return true;
}

void SavedColors::put(const std::string& name, const Color& c) {
  auto it = colors_.find(name);
  if (it == colors_.end()) {
    colors_.emplace(name, c);
    changed_ = true;
    return;
  }
  // The new colour is stored either way; the distance only decides whether a write is due.
  if (squaredDistance(it->second, c) >= kChangeEpsilon) changed_ = true;
  it->second = c;
}

std::string SavedColors::fileText() const {
  std::string out;
  for (const auto& [name, c] : colors_) {
    if (!out.empty()) out += "\r\n";
    out += name + toHtmlRgba(c);
  }
  return out;
}

void SavedColors::parseFileText(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // getline splits at LF and leaves the CR of a CR LF ending on the line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The last hash starts the colour, so a name may contain one itself: "a#b#FF0000FF" gives the
    // name "a#b".
    const size_t hash = line.rfind('#');
    if (hash == std::string::npos) continue;
    Color c;
    if (!parseHtmlColor(std::string_view(line).substr(hash), c)) continue;
    colors_[line.substr(0, hash)] = c;
  }
}

void SavedColors::loadFileOnce() {
  if (loaded_) return;
  // Set before the early returns, so a missing or unreadable file is not tried again.
  loaded_ = true;
  if (folder.empty()) return;
  std::error_code ec;
  if (!std::filesystem::exists(filePath(), ec)) return;  // a missing file is an empty one
  std::string text, why;
  if (!readTextFile(filePath().string(), kMaxFileBytes, text, why)) {
    // Not a colour file this game wrote (a folder, a device, megabytes): it is left as it is,
    // and this run's colours are not written over it.
    log::warn("{} {}; the picked colours last only this run", filePath().string(), why);
    // The empty folder is what later stops writeFileIfChanged from replacing the file.
    folder.clear();
    return;
  }
  parseFileText(text);
}

void SavedColors::writeFileIfChanged() {
  if (!changed_) return;
  changed_ = false;
  if (folder.empty()) {
    log::warn("No data folder for {}; the picked colours last only this run", kFileName);
    return;
  }
  // Written beside and renamed over, so a crash mid-write leaves the old file whole.
  const std::filesystem::path tmp = filePath().string() + ".tmp";
  {
    // Binary mode keeps the CR LF pairs as fileText made them. The enclosing block closes the
    // stream before the rename.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << fileText();
    if (!out) {
      log::error("Could not write {}", tmp.string());
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, filePath(), ec);
  if (ec) log::error("Could not replace {}: {}", filePath().string(), ec.message());
}

}  // namespace platform
