#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

// The translations of one language, read from a compiled gettext catalogue (.mo, as msgfmt
// writes it, either byte order). Contexts and plural forms are kept as gettext stores them:
// a translation is looked up by its whole msgid, and a plural entry answers with its first form.
class MoCatalogue {
 public:
  // False (with `error` set and the catalogue left empty) for a missing, truncated or
  // malformed file; a bad entry spoils the whole file rather than giving half a language.
  bool load(const std::filesystem::path& file, std::string& error);
  bool parse(std::string_view bytes, std::string& error);

  // The translation, or nullptr when the catalogue has none (or an empty one).
  const std::string* find(std::string_view msgid) const;
  size_t size() const { return entries_.size(); }
  void clear() { entries_.clear(); }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::string, Hash, std::equal_to<>> entries_;
};

}  // namespace platform
