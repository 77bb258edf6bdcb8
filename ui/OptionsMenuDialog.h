#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "Scripts/Account/AccountInfo.h"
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
struct GatewayConfig;
namespace Account {
class IAuthAuthority;
}
class AudioSettingsDialog;
class GoogleAuthHelper;
class GraphicsSettingsDialog;
class MatchmakeViaCodeDialog;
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
  engine::Ref<Corvane::MatchmakeViaCodeDialog> _matchmakeViaCodeDialog;
  std::vector<engine::Ref<engine::Button>> _publisherServiceButtons;
  engine::Ref<Corvane::AudioSettingsDialog> _audioSettings;
  engine::Ref<Corvane::GraphicsSettingsDialog> _graphicsSettings;
  engine::Ref<CancelConfirmDialog> _exitGameConfirmDialog;
  Corvane::Scripts::User::AccountInfo _accountInfo;
  // The menu's buttons, each bound to its handler when the dialog wakes;
  // any may be absent.
  engine::Ref<engine::Button> _accountControl, _matchViaCodeControl, _quitControl, _logoutControl,
      _logoutYesControl, _logoutNoControl, _termsControl, _privacyControl, _supportControl, _bugControl,
      _closeControl;

  // What the menu calls, given by whoever places it and handed on to the
  // copies it shows: the gateway's configuration (the support and bug
  // report links), the session service of the gateway client and the
  // account machine (the account panel, logout). A source gives none while
  // there is none; a button whose source was never given logs an error and
  // does nothing.
  struct GivenServices {
    std::function<std::shared_ptr<const Corvane::GatewayConfig>()> GatewayConfig;
    std::function<Mirelle::Session::SessionService*()> SessionService;
    std::function<Corvane::Account::IAuthAuthority*()> AuthAuthority;
  };
  void GiveServices(GivenServices services) { _services = std::move(services); }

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

  // The session service of the gateway client's session handler, if any
  // (none, with an error line, when it was not given).
  Mirelle::Session::SessionService* SessionService() const;

  const std::vector<std::string>& CreditItems() const { return _creditItems; }

 protected:
  void Awake() override;

 private:
  std::shared_ptr<const Corvane::GatewayConfig> CurrentGatewayConfig() const;
  Corvane::Account::IAuthAuthority* Auth() const;

  std::vector<std::string> _creditItems;
  GivenServices _services;

  BOOST_DESCRIBE_CLASS(OptionsMenuDialog, (CanvasDialog), (),
                       (_buildNumber, _environment, _supportEmail, _protocolVersion, _creditPanel,
                        _scrollableText, _creditsText, _creditsScroller, _googleAuthHelper, _logoutConfirm,
                        _linkGoogle, _matchmakeViaCodeDialog, _publisherServiceButtons, _audioSettings,
                        _graphicsSettings, _exitGameConfirmDialog, _accountControl, _matchViaCodeControl,
                        _quitControl, _logoutControl, _logoutYesControl, _logoutNoControl, _termsControl,
                        _privacyControl, _supportControl, _bugControl, _closeControl),
                       ())
};
