/*
 * Splits a downloaded list into links, then sorts a link into web address, package identifier or
 * neither. Parsing does not judge the lines it keeps, so a link needs classifying before it is
 * opened.
 */
#include "ads/PromoLinks.hpp"

#include <cctype>

#include "platform/net/WebAddress.hpp"

std::vector<std::string> parsePromoLinks(std::string_view text) {
  std::vector<std::string> links;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && !line.starts_with("//") && !line.starts_with("#")) links.emplace_back(line);
    // In "a\r\nb" the search stops at 1 and then at 2, giving an empty line that is dropped.
    start = end + 1;
  }
  return links;
}

bool isPackageId(std::string_view id) {
  int segments = 0;
  size_t start = 0;
  while (true) {
    size_t dot = id.find('.', start);
    std::string_view seg = id.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    // Refuses an empty id and a leading, doubled or trailing dot.
    if (seg.empty()) return false;
    for (char c : seg)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    ++segments;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return segments >= 2;
}

PromoLinkKind classifyPromoLink(std::string_view link) {
  if (platform::net::isSecureWebAddress(link)) return PromoLinkKind::WebAddress;
  if (isPackageId(link)) return PromoLinkKind::PackageId;
  return PromoLinkKind::Invalid;
}
