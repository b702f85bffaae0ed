/*
 * Loads libcurl with dlopen on the first CurlLibrary::get() and fills a table of function pointers
 * by name with dlsym. The outcome, good or bad, is kept in a static for the whole run, so a failed
 * load is not tried again. Callers get either a full table, with curl's global state set up, or
 * null and the reason.
 */
#include "platform/net/CurlLibrary.hpp"

#include <dlfcn.h>

#include "platform/core/Log.hpp"

namespace platform::net {

namespace {

// The shared library of the curl the game was built against (its ABI number, 4 since 2006).
constexpr const char* kLibraryName = "libcurl.so.4";

struct Loaded {
  CurlLibrary api{};
  bool ok = false;
  std::string why;
};

template <typename F>
bool find(void* library, const char* name, F& out, std::string& why) {
  out = reinterpret_cast<F>(dlsym(library, name));
  if (!out) why = fmt::format("{} has no {}", kLibraryName, name);
  return out != nullptr;
}

Loaded load() {
  Loaded l;
  // Kept loaded for the rest of the run: curl's global state lives in it.
  void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* e = dlerror();
    l.why = fmt::format("{} could not be loaded: {}", kLibraryName, e ? e : "unknown error");
    log::warn("Downloads: {}; the game stays off line", l.why);
    return l;
  }
  CurlLibrary& a = l.api;
  std::string& w = l.why;
  // The chain stops at the first call that is missing, so `w` names that one and the pointers
  // after it stay null.
  l.ok = find(library, "curl_easy_init", a.easy_init, w) && find(library, "curl_easy_setopt", a.easy_setopt, w) &&
         find(library, "curl_easy_getinfo", a.easy_getinfo, w) &&
         find(library, "curl_easy_cleanup", a.easy_cleanup, w) &&
         find(library, "curl_easy_strerror", a.easy_strerror, w) && find(library, "curl_multi_init", a.multi_init, w) &&
         find(library, "curl_multi_cleanup", a.multi_cleanup, w) &&
         find(library, "curl_multi_wakeup", a.multi_wakeup, w) &&
         find(library, "curl_multi_add_handle", a.multi_add_handle, w) &&
         find(library, "curl_multi_remove_handle", a.multi_remove_handle, w) &&
         find(library, "curl_multi_perform", a.multi_perform, w) &&
         find(library, "curl_multi_info_read", a.multi_info_read, w) &&
         find(library, "curl_multi_poll", a.multi_poll, w) && find(library, "curl_url", a.url, w) &&
         find(library, "curl_url_set", a.url_set, w) && find(library, "curl_url_get", a.url_get, w) &&
         find(library, "curl_url_cleanup", a.url_cleanup, w) && find(library, "curl_free", a.free_string, w);
  // Kept out of the table: it has to run before curl's other calls, and get() hands the table out
  // only once it has succeeded.
  decltype(&curl_global_init) globalInit = nullptr;
  if (l.ok) l.ok = find(library, "curl_global_init", globalInit, w);
  if (l.ok && globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    l.ok = false;
    w = "curl_global_init failed";
  }
  if (!l.ok) log::warn("Downloads: {}; the game stays off line", w);
  return l;
}

}  // namespace

const CurlLibrary* CurlLibrary::get(std::string& why) {
  // C++ runs this initialiser once even when several threads arrive together; the others wait
  // until the load is over.
  static const Loaded loaded = load();
  why = loaded.why;
  return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace platform::net
