/*
 * Resolves the text again on each call and caches nothing, so a changed source shows at the next
 * call.
 */
#include "common/LocalizedString.h"

#include "common/LocalizationSource.h"

namespace Harrowfen::Localization {

std::string LocalizedString::Text() const {
  return _Unlocalized ? _Identifier : LocalizationSource::GetText(_Identifier);
}

std::string LocalizedString::Format(std::span<const Corvane::FormatArg> args) const {
  return Corvane::Format(Text(), args);
}

}  // namespace Harrowfen::Localization
