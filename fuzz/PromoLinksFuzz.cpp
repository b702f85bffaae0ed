// The promotion panel's downloaded link list: any text gives links that are whole lines, none
// empty or a comment, and each is refused unless it is a secure web address or a package
// identifier as the panel can open.
#include <cctype>
#include <string>
#include <string_view>

#include "FuzzTarget.hpp"
#include "ads/PromoLinks.hpp"

EMPINA_FUZZ_TARGET(promo_links) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const std::string& link : parsePromoLinks(text)) {
    FUZZ_EXPECT(!link.empty(), "an empty link");
    FUZZ_EXPECT(link.find_first_of("\r\n") == std::string::npos, "a link spans lines");
    FUZZ_EXPECT(!link.starts_with("//") && !link.starts_with("#"), "a comment taken for a link");
    switch (classifyPromoLink(link)) {
      case PromoLinkKind::WebAddress:
        FUZZ_EXPECT(link.starts_with("https://"), "only https is opened: " + link);
        for (unsigned char c : link) FUZZ_EXPECT(c > 0x20 && c != 0x7f, "a web address with a space or control byte");
        break;
      case PromoLinkKind::PackageId:
        for (unsigned char c : link)
          FUZZ_EXPECT(std::isalnum(c) || c == '_' || c == '.', "a package identifier with an odd byte: " + link);
        FUZZ_EXPECT(link.find('.') != std::string::npos, "a package identifier of one segment");
        break;
      case PromoLinkKind::Invalid: break;
    }
  }
  return 0;
}
