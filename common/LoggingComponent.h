#pragma once

#include <string>
#include <string_view>

#include "engine/Behaviour.h"

namespace Corvane::Util {

// Base of components with decorated log methods. The log methods write
// nothing; Decorate() marks a text with the component's class name.
class LoggingComponent : public engine::Behaviour {
 public:
  LoggingComponent() = default;

  const std::string& PrefixColor() const { return _prefixColor; }
  void SetPrefixColor(std::string color) { _prefixColor = std::move(color); }
  const std::string& TextColor() const { return _textColor; }
  void SetTextColor(std::string color) { _textColor = std::move(color); }

  void Log(std::string_view text) const;
  void LogWarning(std::string_view text) const;
  void LogError(std::string_view text) const;

  // In the editor: "<color=P>[Class]</color> <color=T>text</color>";
  // elsewhere: "[[[Class]]] text". Class is the simple name of the concrete class.
  std::string Decorate(std::string_view text) const;

 private:
  std::string _prefixColor = "cyan";
  std::string _textColor = "green";
};

}  // namespace Corvane::Util
