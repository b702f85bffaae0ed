/*
 * Wraps an ICU currency formatter that is built once per culture, and turns a failed build into an
 * object that formats to an empty string.
 */
#include "platform/i18n/CurrencyFormat.hpp"

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include "platform/core/Log.hpp"

namespace platform {

struct CurrencyFormat::Impl {
  std::unique_ptr<icu::NumberFormat> format;
};

CurrencyFormat::CurrencyFormat(std::string_view culture) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale = icu::Locale::forLanguageTag(std::string(culture), status);
  if (U_FAILURE(status) || locale.isBogus()) {
    log::error("Unknown culture '{}' for currency formatting: {}", culture, u_errorName(status));
    // Leaving impl_ null is the failure mark that valid() and format() test.
    return;
  }
  std::unique_ptr<icu::NumberFormat> f(icu::NumberFormat::createCurrencyInstance(locale, status));
  if (U_FAILURE(status) || !f) {
    log::error("No currency format for culture '{}': {}", culture, u_errorName(status));
    return;
  }
  // Made only after both ICU steps succeed, so a non-null impl_ holds a usable formatter.
  impl_ = std::make_unique<Impl>();
  impl_->format = std::move(f);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
CurrencyFormat::~CurrencyFormat() = default;

std::string CurrencyFormat::format(double amount) const {
  if (!impl_) return {};
  icu::UnicodeString text;
  impl_->format->format(amount, text);
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace platform
