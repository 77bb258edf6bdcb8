#pragma once

#include <string>
#include <string_view>

namespace Corvane {

// A source of localized texts by key. Main thread only.
class ILocalizationSource {
 public:
  virtual ~ILocalizationSource() = default;
  // The text of id; id itself when the source does not hold it.
  virtual std::string GetText(std::string_view id) const = 0;
  // Gives the text of id and true when the source holds it; id itself and
  // false otherwise.
  virtual bool TryGetText(std::string_view id, std::string& text) const = 0;
};

// The source in force before the localization service first runs: every key
// answers itself.
class StubLocalizationSource final : public ILocalizationSource {
 public:
  std::string GetText(std::string_view id) const override { return std::string(id); }
  bool TryGetText(std::string_view id, std::string& text) const override {
    text = id;
    return false;
  }
};

}  // namespace Corvane
