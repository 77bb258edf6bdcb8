/*
 * Builds text marked with the class name, while the three log methods discard whatever they are
 * given. Decorate only returns a string, so the caller decides where it goes.
 */
#include "common/LoggingComponent.h"

#include "engine/Application.h"
#include "engine/TypeInfo.h"
#include "engine/TypeRegistration.h"

namespace Corvane::Util {

void LoggingComponent::Log(std::string_view) const {}
void LoggingComponent::LogWarning(std::string_view) const {}
void LoggingComponent::LogError(std::string_view) const {}

std::string LoggingComponent::Decorate(std::string_view text) const {
  const std::string& className = type().name;
  if (engine::Application::isEditor()) {
    return "<color=" + _prefixColor + ">[" + className + "]</color> <color=" + _textColor + ">" + std::string(text) +
           "</color>";
  }
  // Class Foo with text "hi" gives "[[[Foo]]] hi"; the colours are not used here.
  return "[[[" + className + "]]] " + std::string(text);
}

}  // namespace Corvane::Util

ENGINE_TYPE(Corvane::Util::LoggingComponent, engine::Behaviour);
