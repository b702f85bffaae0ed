#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Money as a culture writes it, by ICU's currency format for that culture: "pt-BR" gives
// "R$ 1.500,00" (the symbol, a no-break space U+00A0, "." between thousands, "," before two
// decimals). The formatter is made once; format() is cheap enough for a label each frame but
// callers that redraw every frame should still format only when the amount changes.
class CurrencyFormat {
 public:
  // A BCP 47 tag ("pt-BR"). An unknown or broken culture is logged and formats to "".
  explicit CurrencyFormat(std::string_view culture);
  ~CurrencyFormat();
  CurrencyFormat(const CurrencyFormat&) = delete;
  CurrencyFormat& operator=(const CurrencyFormat&) = delete;

  // UTF-8; the empty string when the culture's formatter could not be made.
  std::string format(double amount) const;
  bool valid() const { return impl_ != nullptr; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
