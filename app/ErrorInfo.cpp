/*
 * Builds the description of one error, with an id of its own, and decides whether two errors are
 * alike. The longer constructors delegate to the first for the common fields and only then set
 * what their form of dialog adds, so their button text replaces the default "close".
 */
#include "app/ErrorInfo.h"

namespace Corvane {

ErrorInfo::ErrorInfo(GameConstants::ErrorAnimal errorType, std::string tag, std::string debugMessage, std::string exceptionMessage)
    : _errorType(errorType),
      _debugMessage(std::move(debugMessage)),
      _exceptionMessage(std::move(exceptionMessage)),
      _tag(std::move(tag)),
      _buttonText("close"),
      _uuid(engine::Guid::NewGuid()) {}

ErrorInfo::ErrorInfo(GameConstants::ErrorAnimal errorType, std::string tag, std::string debugMessage, std::string exceptionMessage,
                     std::string toLoad)
    : ErrorInfo(errorType, std::move(tag), std::move(debugMessage), std::move(exceptionMessage)) {
  _loadScene = std::move(toLoad);
  _buttonText = "mainMenu";
}

ErrorInfo::ErrorInfo(GameConstants::ErrorAnimal errorType, std::string tag, std::string debugMessage, std::string exceptionMessage,
                     Action onClose, bool isConfirmationDialog)
    : ErrorInfo(errorType, std::move(tag), std::move(debugMessage), std::move(exceptionMessage)) {
  _onClose = std::move(onClose);
  _isConfirmationDialog = isConfirmationDialog;
  _buttonText = isConfirmationDialog ? "Ok" : "restart";
}

ErrorInfo::ErrorInfo(GameConstants::ErrorAnimal errorType, std::string tag, std::string debugMessage, std::string exceptionMessage,
                     std::string externalLinkLabel, std::string externalLinkUrl)
    : ErrorInfo(errorType, std::move(tag), std::move(debugMessage), std::move(exceptionMessage)) {
  _externalLinkLabel = std::move(externalLinkLabel);
  _externalLinkUrl = std::move(externalLinkUrl);
}

// Alike means the same type and the same exception text before the first ")" of this error. "deck
// 7 failed (at save) first" compares its first 22 characters, "deck 7 failed (at save", so the
// same text ending in "again" is alike. Without a ")", or with one at the very start, an error is
// like no other, not even an identical one.
bool ErrorInfo::IsSimilar(const ErrorInfo& other) const {
  if (_errorType != other._errorType) return false;
  const std::size_t close = _exceptionMessage.find(')');
  if (close == std::string::npos || close == 0) return false;
  return other._exceptionMessage.compare(0, close, _exceptionMessage, 0, close) == 0 &&
         other._exceptionMessage.size() >= close;
}

}  // namespace Corvane
