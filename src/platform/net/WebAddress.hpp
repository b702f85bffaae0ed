#pragma once
#include <string_view>

namespace platform::net {

// A secure web address: it begins with "https://" (in this letter case), parses as a URL with
// a host, and holds no spaces or control characters.
bool isSecureWebAddress(std::string_view text);

}  // namespace platform::net
