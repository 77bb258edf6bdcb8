#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/GameConstants.h"
#include "engine/math/Guid.h"

namespace Corvane {

// A failure to show the player, built where it is noticed and handed to the
// error modal. Every descriptor gets a new random id (the error report's
// transaction id).
class ErrorInfo {
 public:
  using Action = std::function<void()>;

  // Button "close", no scene, no link, not a confirmation.
  ErrorInfo(GameConstants::ErrorAnimal errorType, std::string tag, std::string debugMessage, std::string exceptionMessage);
  // Loads `toLoad` when closed; button "mainMenu".
  ErrorInfo(GameConstants::ErrorAnimal errorType, std::string tag, std::string debugMessage, std::string exceptionMessage,
            std::string toLoad);
  // Runs onClose when closed; button "Ok" for a confirmation dialog, else "restart".
  ErrorInfo(GameConstants::ErrorAnimal errorType, std::string tag, std::string debugMessage, std::string exceptionMessage,
            Action onClose, bool isConfirmationDialog);
  // With a link button.
  ErrorInfo(GameConstants::ErrorAnimal errorType, std::string tag, std::string debugMessage, std::string exceptionMessage,
            std::string externalLinkLabel, std::string externalLinkUrl);

  GameConstants::ErrorAnimal ErrorType() const { return _errorType; }
  const Action& OnClose() const { return _onClose; }
  const std::string& DebugMessage() const { return _debugMessage; }
  const std::string& Tag() const { return _tag; }
  const std::string& ExceptionMessage() const { return _exceptionMessage; }
  const std::optional<std::string>& LoadScene() const { return _loadScene; }
  const std::string& ExternalLinkLabel() const { return _externalLinkLabel; }
  const std::string& ExternalLinkUrl() const { return _externalLinkUrl; }
  const std::string& ButtonText() const { return _buttonText; }
  bool IsConfirmationDialog() const { return _isConfirmationDialog; }
  void SetIsConfirmationDialog(bool on) { _isConfirmationDialog = on; }
  const engine::Guid& Uuid() const { return _uuid; }

  // Same kind, and the other's technical text begins with this one's text up
  // to its first ")" (which must stand after the first character).
  bool IsSimilar(const ErrorInfo& other) const;

 private:
  GameConstants::ErrorAnimal _errorType;
  Action _onClose;
  std::string _debugMessage;
  std::string _exceptionMessage;
  std::string _tag;
  std::optional<std::string> _loadScene;
  std::string _externalLinkLabel;
  std::string _externalLinkUrl;
  std::string _buttonText;
  bool _isConfirmationDialog = false;
  engine::Guid _uuid;
};

}  // namespace Corvane
