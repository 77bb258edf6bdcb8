#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "Scripts/User/AccountInfo.h"
#include "ui/CanvasDialog.h"

namespace engine {
class Button;
class GameObject;
class RawAsset;
class TextGraphic;
}  // namespace engine
namespace Mirelle::Session {
class SessionService;
}
namespace Corvane {
class AudioSettingsDialog;
class GoogleAuthHelper;
class GraphicsSettingsDialog;
class PlayerData;
namespace UI {
class InfiniteScrollerWrapper;
}
}  // namespace Corvane
class CancelConfirmDialog;

// The options menu behind the main menu's settings button: the build's
// version texts, the player's account, match by code, graphics and audio
// settings, logout behind a confirmation panel, the credits, and the links
// that leave the game (terms, privacy, support, bug reports), each through
// the one link opener. Main thread only.
class OptionsMenuDialog : public CanvasDialog {
 public:
  static constexpr const char* LocKeyTermsServiceUrl = "TermsOfServiceURL";
  static constexpr const char* LocKeyPrivacyPolicyUrl = "PrivacyPolicyUrl";
  static constexpr const char* CreditsItemTemplate = "CreditsTextItem";

  engine::Ref<engine::TextGraphic> _buildNumber, _environment, _supportEmail, _protocolVersion;
  engine::Ref<engine::GameObject> _creditPanel;
  engine::Ref<engine::TextGraphic> _scrollableText;
  // The credits, one title or name a line.
  engine::Ref<engine::RawAsset> _creditsText;
  engine::Ref<Corvane::UI::InfiniteScrollerWrapper> _creditsScroller;
  // Makes this install's guest account a platform account.
  engine::Ref<Corvane::GoogleAuthHelper> _googleAuthHelper;
  engine::Ref<engine::GameObject> _logoutConfirm;
  engine::Ref<engine::GameObject> _linkGoogle;
  // The match-by-code dialog's template.
  engine::Ref<Tolvar::DialogStack::Dialog> _matchmakeViaCodeDialog;
  std::vector<engine::Ref<engine::Button>> _publisherServiceButtons;
  engine::Ref<Corvane::AudioSettingsDialog> _audioSettings;
  engine::Ref<Corvane::GraphicsSettingsDialog> _graphicsSettings;
  engine::Ref<CancelConfirmDialog> _exitGameConfirmDialog;
  Corvane::Scripts::User::AccountInfo _accountInfo;

  // On the template: shows the menu for the panel's player.
  engine::Ref<OptionsMenuDialog> ShowOptionsMenu(const Corvane::PlayerData& playerData);
  // On the template: fills its version texts, then shows a copy with background.
  engine::Ref<OptionsMenuDialog> Show(Corvane::Scripts::User::AccountInfo accountInfo);

  void ShowAccount();
  // Starts the sign-in helper's platform account creation for this install;
  // without a helper it logs an error and does nothing.
  void GoogleAccountButtonPressed();
  void PublisherServiceButtonPressed() {}
  void OnCreditsToggleStateChanged(bool isActive);
  void ShowCredits();
  void HideCredits();
  void ShowMatchViaCodeDialog();
  void OnQuit();
  void GraphicsSettings();
  void AudioSettings();
  void ShowLogout();
  void HideLogout();
  void LogOutConfirm();
  void TermsOfServices();
  void PrivacyPolicy();
  void CustomerSupportButtonPressed();
  void ReportBugButtonPressed();
  void Dismiss() override;

  // Opens the localized "TermsOfServiceURL" through the leave-the-game opener.
  static void ShowTermsOfService();
  // One item per line of the text, empty lines included, every "CREDITS_\w+"
  // replaced by its localization; an empty text gives the single item "...".
  static std::vector<std::string> ParseCreditsTitlesAndLocalize(const std::string& creditsText);

  // The session service of the gateway client's session handler, if any.
  Mirelle::Session::SessionService* SessionService() const;

  const std::vector<std::string>& CreditItems() const { return _creditItems; }

 protected:
  void Awake() override;

 private:
  std::vector<std::string> _creditItems;

  BOOST_DESCRIBE_CLASS(OptionsMenuDialog, (CanvasDialog), (),
                       (_buildNumber, _environment, _supportEmail, _protocolVersion, _creditPanel,
                        _scrollableText, _creditsText, _creditsScroller, _googleAuthHelper, _logoutConfirm,
                        _linkGoogle, _matchmakeViaCodeDialog, _publisherServiceButtons, _audioSettings,
                        _graphicsSettings, _exitGameConfirmDialog),
                       ())
};
