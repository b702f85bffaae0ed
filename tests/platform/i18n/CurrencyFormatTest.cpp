/*
 * Checks that pt-BR amounts get Brazilian separators and that a broken culture tag gives an
 * invalid formatter that logs and returns empty text.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.hpp"
#include "platform/i18n/CurrencyFormat.hpp"

namespace {

TEST(CurrencyFormat, BrazilianReais) {
  platform::CurrencyFormat brl("pt-BR");
  ASSERT_TRUE(brl.valid());
  struct Case {
    double amount;
    const char* text;
  };
  // C2 A0 is a no-break space in UTF-8. The literal is split after it, or the digits that follow
  // would be read into the hex escape.
  for (const Case& c : {Case{1500, "R$\xC2\xA0" "1.500,00"}, Case{0, "R$\xC2\xA0" "0,00"},
                        Case{12.5, "R$\xC2\xA0" "12,50"}, Case{2147483647.0, "R$\xC2\xA0" "2.147.483.647,00"}})
    EXPECT_EQ(brl.format(c.amount), c.text) << c.amount;
}

TEST(CurrencyFormat, BrokenCultureFormatsToNothing) {
  platform::log::memory().clear();
  platform::CurrencyFormat broken("@@not a tag@@");
  EXPECT_FALSE(broken.valid());
  EXPECT_EQ(broken.format(10), "");
  EXPECT_TRUE(platform::log::memory().contains("currency"));
}

}  // namespace
