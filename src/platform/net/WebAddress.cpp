#include "platform/net/WebAddress.hpp"

#include <curl/curl.h>

#include <string>

namespace platform::net {

bool isSecureWebAddress(std::string_view text) {
  if (!text.starts_with("https://") || text.size() <= 8) return false;
  for (char c : text)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  CURLU* u = curl_url();
  const std::string s(text);
  bool ok = curl_url_set(u, CURLUPART_URL, s.c_str(), 0) == CURLUE_OK;
  char* host = nullptr;
  if (ok) ok = curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK && host && *host;
  curl_free(host);
  curl_url_cleanup(u);
  return ok;
}

}  // namespace platform::net
