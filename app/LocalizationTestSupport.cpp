#include "app/LocalizationTestSupport.h"

#include "app/LocalizationSource.h"

namespace Corvane::Test {

using Harrowfen::Localization::LocalizationSource;

ScopedTextSource::ScopedTextSource(std::initializer_list<std::pair<const std::string, std::string>> t) {
  for (const auto& [k, v] : t) texts.insert_or_assign(k, v);
  LocalizationSource::SetSource(this);
}

ScopedTextSource::~ScopedTextSource() { LocalizationSource::Reset(this); }

std::string ScopedTextSource::GetText(std::string_view id) const {
  std::string text;
  TryGetText(id, text);
  return text;
}

bool ScopedTextSource::TryGetText(std::string_view id, std::string& text) const {
  auto it = texts.find(id);
  text = it != texts.end() ? it->second : std::string(id);
  return it != texts.end();
}

}  // namespace Corvane::Test
