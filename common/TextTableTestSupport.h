#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "common/ILocalizationSource.h"

namespace Corvane::Test {

// A few texts of the game's table; other keys answer themselves. The test
// sets it as the source and resets it. Header-only: each folder's test
// executable links only its own support sources.
class TextTable final : public ILocalizationSource {
 public:
  std::map<std::string, std::string, std::less<>> table;
  std::string GetText(std::string_view id) const override {
    std::string text;
    TryGetText(id, text);
    return text;
  }
  bool TryGetText(std::string_view id, std::string& text) const override {
    const auto it = table.find(id);
    text = it == table.end() ? std::string(id) : it->second;
    return it != table.end();
  }
};

}  // namespace Corvane::Test
