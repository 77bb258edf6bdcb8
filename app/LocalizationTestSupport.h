#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "common/ILocalizationSource.h"
#include "common/LocKey.h"
#include "engine/RawAsset.h"

namespace Corvane::Test {

// A text asset holding csv, as a table built into the app.
engine::Ref<engine::RawAsset> CsvAsset(const std::string& csv);

// A text source over a fixed table, in force while the object lives (the
// stub comes back afterwards, without a change event).
class ScopedTextSource final : public ILocalizationSource {
 public:
  ScopedTextSource(std::initializer_list<std::pair<const std::string, std::string>> texts);
  ~ScopedTextSource() override;
  ScopedTextSource(const ScopedTextSource&) = delete;
  ScopedTextSource& operator=(const ScopedTextSource&) = delete;

  std::string GetText(std::string_view id) const override;
  bool TryGetText(std::string_view id, std::string& text) const override;

  LocTable texts;
};

}  // namespace Corvane::Test
