#include "app/LocalizationTestSupport.h"

#include "common/LocalizationSource.h"

#include <memory>
#include <vector>

namespace Corvane::Test {

using Harrowfen::Localization::LocalizationSource;

engine::Ref<engine::RawAsset> CsvAsset(const std::string& csv) {
  auto asset = std::make_unique<engine::RawAsset>("csv", std::vector<uint8_t>(csv.begin(), csv.end()));
  // Taken before the move, which leaves asset null.
  engine::RawAsset* raw = asset.get();
  engine::DataAsset::Adopt(std::move(asset));
  return engine::Ref<engine::RawAsset>(raw, raw->cell());
}

ScopedTextSource::ScopedTextSource(std::initializer_list<std::pair<const std::string, std::string>> t) {
  // A key listed twice keeps its last text.
  for (const auto& [k, v] : t) texts.insert_or_assign(k, v);
  LocalizationSource::SetSource(this);
}

ScopedTextSource::~ScopedTextSource() { LocalizationSource::Reset(this); }

std::string ScopedTextSource::GetText(std::string_view id) const {
  std::string text;
  TryGetText(id, text);
  return text;
}

// A miss still overwrites text, with the id itself, so GetText can ignore the result.
bool ScopedTextSource::TryGetText(std::string_view id, std::string& text) const {
  auto it = texts.find(id);
  text = it != texts.end() ? it->second : std::string(id);
  return it != texts.end();
}

}  // namespace Corvane::Test
