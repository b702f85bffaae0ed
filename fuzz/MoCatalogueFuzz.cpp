// Compiled translation catalogues (.mo): any file is either read whole, every entry answering
// with its translation, or refused with a reason and nothing kept.
#include <string>
#include <string_view>

#include "FuzzTarget.hpp"
#include "platform/i18n/MoCatalogue.hpp"

EMPINA_FUZZ_TARGET(mo_catalogue) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  platform::MoCatalogue catalogue;
  std::string error;
  if (!catalogue.parse(bytes, error)) {
    FUZZ_EXPECT(!error.empty(), "a refused catalogue says why");
    FUZZ_EXPECT(catalogue.size() == 0, "a refused catalogue keeps nothing");
    return 0;
  }
  platform::MoCatalogue again;
  FUZZ_EXPECT(again.parse(bytes, error) && again.size() == catalogue.size(), "the same file reads the same");
  catalogue.find("");
  catalogue.find(bytes.substr(0, 64));
  return 0;
}
