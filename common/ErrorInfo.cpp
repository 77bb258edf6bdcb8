/*
 * Builds failure descriptors and decides whether two of them report the same failure. The
 * four-argument constructor sets the common fields, the default button text and a new id; the
 * others delegate to it first and then overwrite what differs. The comparison uses the kind and
 * the exception text, so tag, debug message and id play no part in it.
 */
#include "common/ErrorInfo.h"

#include <string_view>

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
  // The button text stays "close", as set by the delegated constructor.
  _externalLinkLabel = std::move(externalLinkLabel);
  _externalLinkUrl = std::move(externalLinkUrl);
}

namespace {

// The message without the log's date-time prefix ("2021-03-04 05:06:07Z "),
// which logged errors carry: repeats of one failure logged a second apart
// differ there only.
std::string_view WithoutLogStamp(std::string_view message) {
  // '0' stands for any digit and the other characters for themselves, 21 in all. The digits are
  // not checked as a real date.
  constexpr std::string_view kShape = "0000-00-00 00:00:00Z ";
  if (message.size() < kShape.size()) return message;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const char c = message[i];
    const bool fits = kShape[i] == '0' ? (c >= '0' && c <= '9') : c == kShape[i];
    // One mismatch keeps the whole message, so a partial stamp is never cut off.
    if (!fits) return message;
  }
  return message.substr(kShape.size());
}

}  // namespace

bool ErrorInfo::IsSimilar(const ErrorInfo& other) const {
  if (_errorType != other._errorType) return false;
  const std::string_view mine = WithoutLogStamp(_exceptionMessage);
  const std::string_view theirs = WithoutLogStamp(other._exceptionMessage);
  const std::size_t close = mine.find(')');
  // With ")" at the start the compared text would be empty and would match every error of the same
  // kind.
  if (close == std::string_view::npos || close == 0) return false;
  // The result depends on which side is asked: "a) then" accepts "a", but "a" has no ")" and so
  // accepts nothing.
  return theirs.size() >= close && theirs.substr(0, close) == mine.substr(0, close);
}

}  // namespace Corvane
