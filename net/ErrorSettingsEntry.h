#pragma once

#include <string>

#include "common/ScriptableObjectLocKeyString.h"

namespace Corvane {

// The texts of one error dialog: localization keys of its title and body.
struct ErrorSettingsEntry {
  engine::Ref<ScriptableObjectLocKeyString> LocalizationTitle;
  engine::Ref<ScriptableObjectLocKeyString> LocalizationBody;

  ErrorSettingsEntry() = default;
  ErrorSettingsEntry(engine::Ref<ScriptableObjectLocKeyString> title, engine::Ref<ScriptableObjectLocKeyString> body)
      : LocalizationTitle(std::move(title)), LocalizationBody(std::move(body)) {}

  std::string TitleKey() const { return LocalizationTitle ? LocalizationTitle->Key : std::string(); }
  std::string BodyKey() const { return LocalizationBody ? LocalizationBody->Key : std::string(); }
  // Equal when both keys are equal.
  friend bool operator==(const ErrorSettingsEntry& a, const ErrorSettingsEntry& b) {
    return a.TitleKey() == b.TitleKey() && a.BodyKey() == b.BodyKey();
  }
};

}  // namespace Corvane
