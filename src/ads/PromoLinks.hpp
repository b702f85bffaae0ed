#pragma once
#include <string>
#include <string_view>
#include <vector>

// The promotion panel's link list: plain text, lines split at carriage returns, line feeds or
// both; empty lines and lines beginning with "//" or "#" dropped; the rest, in order, are the
// links of slots 0, 1, 2, ...
std::vector<std::string> parsePromoLinks(std::string_view text);

// What a link may be opened as. Downloaded lists are outside input: a link is a web address only
// when it begins with "https://" and parses as one, a store page only when it is a package
// identifier (dot-separated segments of letters, digits and underscores, two at least), and
// anything else is refused.
enum class PromoLinkKind { WebAddress, PackageId, Invalid };
PromoLinkKind classifyPromoLink(std::string_view link);
bool isPackageId(std::string_view id);
