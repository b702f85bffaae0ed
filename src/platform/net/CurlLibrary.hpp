#pragma once
// Private to the net folder: libcurl, loaded the first time the game goes on line.
#include <curl/curl.h>

#include <string>

namespace platform::net {

// libcurl's calls the game makes, looked up in the library when it is first needed rather than
// linked: curl brings two dozen libraries of its own (TLS, Kerberos, LDAP, SSH, ...) whose
// loading and relocating every launch paid before main, and which the GL driver's own symbol
// lookups then searched too. The first call loads it (once per process) and runs
// curl_global_init; load it from the thread that downloads, not from a frame.
struct CurlLibrary {
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_multi_init) multi_init;
  decltype(&curl_multi_cleanup) multi_cleanup;
  decltype(&curl_multi_wakeup) multi_wakeup;
  decltype(&curl_multi_add_handle) multi_add_handle;
  decltype(&curl_multi_remove_handle) multi_remove_handle;
  decltype(&curl_multi_perform) multi_perform;
  decltype(&curl_multi_info_read) multi_info_read;
  decltype(&curl_multi_poll) multi_poll;
  decltype(&curl_url) url;
  decltype(&curl_url_set) url_set;
  decltype(&curl_url_get) url_get;
  decltype(&curl_url_cleanup) url_cleanup;
  decltype(&curl_free) free_string;

  // Null when the library or one of its calls is missing; `why` then says which (the same
  // answer for the whole run).
  static const CurlLibrary* get(std::string& why);
};

}  // namespace platform::net
