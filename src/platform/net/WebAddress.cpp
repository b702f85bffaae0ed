/*
 * Checks an address with cheap text tests first and curl's URL parser second, so text that fails
 * the first never causes libcurl to load.
 */
#include "platform/net/WebAddress.hpp"

#include <string>

#include "platform/net/CurlLibrary.hpp"

namespace platform::net {

bool isSecureWebAddress(std::string_view text) {
  if (!text.starts_with("https://") || text.size() <= 8) return false;
  // This also stops an embedded NUL, which would cut short the C string curl is given.
  for (char c : text)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  std::string why;
  const CurlLibrary* curl = CurlLibrary::get(why);
  if (!curl) return false;
  CURLU* u = curl->url();
  const std::string s(text);
  bool ok = curl->url_set(u, CURLUPART_URL, s.c_str(), 0) == CURLUE_OK;
  char* host = nullptr;
  if (ok) ok = curl->url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK && host && *host;
  curl->free_string(host);
  curl->url_cleanup(u);
  return ok;
}

}  // namespace platform::net
