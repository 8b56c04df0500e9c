/*
 * Compares words by ICU's rules for one language. The constructor turns the language id into a
 * locale and opens a collator, which the comparisons then share until the owning pointer closes
 * it.
 */
#include "game/localisation/collation.h"

#include <unicode/ucol.h>

#include <array>
#include <utility>

#include "base/log.h"

namespace tharn {
namespace {

const char* LocaleOf(std::string_view language) {
  static constexpr std::array<std::pair<std::string_view, const char*>, 14> kLocales{{
      {"english", "en"},
      {"french", "fr"},
      {"german", "de"},
      {"portuguese", "pt"},
      {"spanish", "es"},
      {"italian", "it"},
      {"russian", "ru"},
      {"japanese", "ja"},
      {"chinese", "zh"},
      {"korean", "ko"},
      {"thai", "th"},
      {"polish", "pl"},
      {"turkish", "tr"},
      {"arabic", "ar"},
  }};
  for (const auto& [name, locale] : kLocales) {
    if (name == language) return locale;
  }
  return "";  // the root rules
}

}  // namespace

// Defined here because the header only forward-declares UCollator; ICU's own close function must
// release it, not delete.
void Collation::Close::operator()(UCollator* collator) const { ucol_close(collator); }

Collation::Collation(std::string_view language) {
  UErrorCode status = U_ZERO_ERROR;
  collator_.reset(ucol_open(LocaleOf(language), &status));
  // ICU reports falling back to more general rules as a warning, which does not count as a failure
  // here.
  if (U_FAILURE(status)) {
    collator_.reset();
    Log::Warning("No collation for {}: {}", language, u_errorName(status));
  }
}

Collation::~Collation() = default;
Collation::Collation(Collation&&) noexcept = default;
Collation& Collation::operator=(Collation&&) noexcept = default;

bool Collation::operator()(std::string_view a, std::string_view b) const {
  // A moved-from Collation has no collator either and compares bytes.
  if (!collator_) return a < b;
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult order =
      ucol_strcollUTF8(collator_.get(), a.data(), static_cast<int32_t>(a.size()), b.data(),
                       static_cast<int32_t>(b.size()), &status);
  // Equal words give false both ways round, as sorting requires.
  return U_SUCCESS(status) ? order == UCOL_LESS : a < b;
}

}  // namespace tharn
