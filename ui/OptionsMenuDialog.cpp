/*
 * Shows the options menu and routes its buttons to account, legal, support, credits and quit
 * actions. Show fills the version labels, puts the dialog on the application's stack and hands the
 * account data and the service getters to the instance it gets back; Awake binds the buttons. The
 * handlers fetch their services through those getters when pressed, and a getter that was not
 * given is logged and the action skipped. Links go through OpenHyperLinks. Most references to
 * controls and sub-dialogs are tested before use, so a layout may leave them out.
 */
#include "ui/OptionsMenuDialog.h"

#include <cctype>

#include "Scripts/Account/IAccountEvents.h"
#include "Scripts/Account/SessionService.h"
#include "Scripts/User/GoogleAuthHelper.h"
#include "app/Localization.h"
#include "common/HandshakeKeys.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/RawAsset.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "matchmaking/MatchmakeViaCodeDialog.h"
#include "net/Environment.h"
#include "net/GatewayConfig.h"
#include "net/ServerPreferences.h"
#include "ui/AudioSettingsDialog.h"
#include "ui/GraphicsSettingsDialog.h"
#include "ui/InfiniteScrollerWrapper.h"
#include "ui/OpenHyperLinks.h"
#include "ui/PlayerData.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(OptionsMenuDialog, CanvasDialog);

namespace {

constexpr const char* kOptionsMenuTag = "OptionsMenu";
constexpr std::string_view kCreditsPrefix = "CREDITS_";

// The cast is needed because isalnum is undefined for negative values, which bytes of UTF-8 text
// can be where char is signed.
bool IsWordByte(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Every "CREDITS_" followed by at least one word character is replaced by the
// localization of the whole word.
std::string LocalizeCreditsLine(const std::string& line) {
  std::string out;
  size_t at = 0;
  while (at < line.size()) {
    // With "Art: CREDITS_ART, CREDITS_" the first match is at 5 and its word ends at 16, so
    // CREDITS_ART is looked up as a key. The second has no word character after the prefix and is
    // copied as it stands.
    const size_t found = line.find(kCreditsPrefix, at);
    if (found == std::string::npos) break;
    size_t end = found + kCreditsPrefix.size();
    while (end < line.size() && IsWordByte(line[end])) ++end;
    out.append(line, at, found - at);
    if (end == found + kCreditsPrefix.size()) {
      out.append(kCreditsPrefix);
    } else {
      out += Harrowfen::Localization::LocalizationSource::GetText(line.substr(found, end - found));
    }
    at = end;
  }
  // Copies what follows the last match, or the whole line if there was none.
  out.append(line, at, std::string::npos);
  return out;
}

void SetText(const engine::Ref<engine::TextGraphic>& text, std::string value) {
  if (text) text->SetText(std::move(value));
}

// What source gives; none, with an error line naming what, when it was not given.
template <class R>
R FromGiven(const std::function<R()>& source, const char* what) {
  // A getter that exists may still return null, which is not logged, so callers test the result as
  // well.
  if (source) return source();
  Tolvar::Log::Error("OptionsMenu", std::string("The options menu was given no ") + what);
  return R{};
}

}  // namespace

// Makes one list item per line. A text that ends in a line break yields a last empty item:
// "a\nb\n" gives a, b and an empty one. An empty text gives a single "..." so that the list is not
// blank.
std::vector<std::string> OptionsMenuDialog::ParseCreditsTitlesAndLocalize(const std::string& creditsText) {
  if (creditsText.empty()) return {"..."};
  std::vector<std::string> items;
  size_t start = 0;
  while (true) {
    const size_t end = creditsText.find('\n', start);
    std::string line = creditsText.substr(start, end == std::string::npos ? std::string::npos : end - start);
    items.push_back(line.find(kCreditsPrefix) == std::string::npos ? line : LocalizeCreditsLine(line));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return items;
}

engine::Ref<OptionsMenuDialog> OptionsMenuDialog::ShowOptionsMenu(const Corvane::PlayerData& playerData) {
  return Show({playerData.UniquePlayerName, playerData.PlayerId});
}

engine::Ref<OptionsMenuDialog> OptionsMenuDialog::Show(Corvane::Scripts::User::AccountInfo accountInfo) {
  using Corvane::Localization;
  // The labels are written on this object before it is handed to the stack, while the account data
  // below goes to the dialog the stack returns.
  SetText(_protocolVersion, Localization::GetLocalizedString("protocolVersion") +
                                std::string(Corvane::SharedConstants::ProtocolVersion));
  SetText(_buildNumber,
          Localization::GetLocalizedString("buildNumberLabel") + engine::Application::version());
  SetText(_environment, Localization::GetLocalizedString("environment") +
                            Tolvar::EnvironmentName(Corvane::ServerPreferences::Current()->Env));
  engine::Ref<Tolvar::DialogStack> stack = AppDialogStackFor(name());
  // Without a stack nothing is shown and the caller gets an empty reference.
  if (!stack) return {};
  engine::Ref<OptionsMenuDialog> shown = stack->ShowDialog(*this, true);
  if (shown) {
    shown->_accountInfo = std::move(accountInfo);
    // The shown dialog's own handlers call these getters; without them account, logout, support
    // and bug reports would do nothing but log an error.
    shown->_services = _services;
  }
  return shown;
}

void OptionsMenuDialog::Awake() {
  CanvasDialog::Awake();
  // Pairs each control with its handler. The table holds pointers to the references, so a control
  // that is not set can be skipped in the loop. A new button needs a line here unless it is bound
  // elsewhere, as the credits toggle and the sound and graphics handlers are not in this list.
  const std::pair<const engine::Ref<engine::Button>*, void (OptionsMenuDialog::*)()> bindings[] = {
      {&_accountControl, &OptionsMenuDialog::ShowAccount},
      {&_matchViaCodeControl, &OptionsMenuDialog::ShowMatchViaCodeDialog},
      {&_quitControl, &OptionsMenuDialog::OnQuit},
      {&_logoutControl, &OptionsMenuDialog::ShowLogout},
      {&_logoutYesControl, &OptionsMenuDialog::LogOutConfirm},
      {&_logoutNoControl, &OptionsMenuDialog::HideLogout},
      {&_termsControl, &OptionsMenuDialog::TermsOfServices},
      {&_privacyControl, &OptionsMenuDialog::PrivacyPolicy},
      {&_supportControl, &OptionsMenuDialog::CustomerSupportButtonPressed},
      {&_bugControl, &OptionsMenuDialog::ReportBugButtonPressed},
      {&_closeControl, &OptionsMenuDialog::Dismiss},
  };
  for (const auto& [control, handler] : bindings)
    if (*control) (*control)->onClick.AddListener(this, handler);
  if (_linkGoogle) _linkGoogle->SetActive(false);
  for (const engine::Ref<engine::Button>& button : _publisherServiceButtons)
    if (button) button->gameObject().SetActive(true);
}

void OptionsMenuDialog::Dismiss() { CanvasDialog::Dismiss(); }

Mirelle::Session::SessionService* OptionsMenuDialog::SessionService() const {
  return FromGiven(_services.SessionService, "session service");
}

std::shared_ptr<const Corvane::GatewayConfig> OptionsMenuDialog::CurrentGatewayConfig() const {
  return FromGiven(_services.GatewayConfig, "gateway configuration");
}

Corvane::Account::IAuthAuthority* OptionsMenuDialog::Auth() const {
  return FromGiven(_services.AuthAuthority, "account machine");
}

void OptionsMenuDialog::ShowAccount() {
  // Uses the account data that Show stored, so it reflects the moment the menu was opened.
  if (Corvane::Account::IAuthAuthority* auth = Auth()) auth->ShowAccount(true, _accountInfo);
}

void OptionsMenuDialog::GoogleAccountButtonPressed() {
  if (!_googleAuthHelper) {
    Tolvar::Log::Error(kOptionsMenuTag,
                       "The options menu has no sign-in helper; no platform account can be created");
    return;
  }
  _googleAuthHelper->CreateGoogleAccountWithExistingInstallId();
}

void OptionsMenuDialog::OnCreditsToggleStateChanged(bool isActive) {
  if (isActive)
    ShowCredits();
  else
    HideCredits();
}

void OptionsMenuDialog::ShowCredits() {
  // Rebuilt on each opening, and before the scroller is told its count, because the item callback
  // reads from this list.
  _creditItems =
      ParseCreditsTitlesAndLocalize(_creditsText ? std::string(_creditsText->text()) : std::string());
  if (_creditsScroller) {
    _creditsScroller->Init(
        [](int32_t) { return std::string(CreditsItemTemplate); },
        [this](int32_t index, engine::GameObject& item) {
          engine::Ref<engine::TextGraphic> text = item.GetComponentInChildren<engine::TextGraphic>();
          // Guards against an index outside the current list; the negative test must come before
          // the cast to size_t, which would turn -1 into a huge number.
          if (!text || index < 0 || static_cast<size_t>(index) >= _creditItems.size()) return;
          text->SetText(_creditItems[static_cast<size_t>(index)]);
          engine::RectTransform* rect = engine::RectTransform::Of(item.transform());
          engine::RectTransform* textRect = engine::RectTransform::Of(text->transform());
          // The row takes the height its text prefers, so long credits that wrap are not cut. This
          // has to follow SetText, as the height depends on the new text.
          if (rect && textRect)
            rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                            engine::LayoutUtility::GetPreferredHeight(*textRect));
        },
        nullptr, nullptr);
  }
  if (_creditPanel) _creditPanel->SetActive(true);
  // Given last, when the callbacks are in place and the panel is active.
  if (_creditsScroller) _creditsScroller->SetListItemCount(static_cast<int32_t>(_creditItems.size()));
}

void OptionsMenuDialog::HideCredits() {
  if (_creditPanel) _creditPanel->SetActive(false);
}

void OptionsMenuDialog::ShowMatchViaCodeDialog() {
  if (_matchmakeViaCodeDialog) _matchmakeViaCodeDialog->Show();
  // The menu closes even if there is no match dialog to show.
  Dismiss();
}

void OptionsMenuDialog::OnQuit() {
  // Without a confirmation template the quit button does nothing; the game is never left unasked
  // from here.
  if (!_exitGameConfirmDialog) return;
  const CancelConfirmDialog& confirm = *_exitGameConfirmDialog;
  // The question reuses the texts already on the template, and a missing label becomes an empty
  // text.
  auto textOf = [](const engine::Ref<engine::TextGraphic>& t) { return t ? t->text() : std::string(); };
  // Yes leaves the game: a yes that only closed the question would leave the
  // player where they were after confirming they wanted to go.
  confirm.Show([] { engine::Application::Quit(); }, nullptr, textOf(confirm._header), textOf(confirm._body),
               textOf(confirm._yesButton), textOf(confirm._noButton));
}

void OptionsMenuDialog::GraphicsSettings() {
  if (_graphicsSettings) _graphicsSettings->Show();
}

void OptionsMenuDialog::AudioSettings() {
  if (_audioSettings) _audioSettings->Show(true, engine::Ref<Corvane::ClientStateBehaviour>{});
}

// Only opens the question inside this dialog; the logout itself happens in LogOutConfirm.
void OptionsMenuDialog::ShowLogout() {
  if (_logoutConfirm) _logoutConfirm->SetActive(true);
}

void OptionsMenuDialog::HideLogout() {
  if (_logoutConfirm) _logoutConfirm->SetActive(false);
}

void OptionsMenuDialog::LogOutConfirm() {
  if (Corvane::Account::IAuthAuthority* auth = Auth()) auth->LogOut();
}

void OptionsMenuDialog::ShowTermsOfService() {
  // The address is itself a localized text, so it can differ by language. OpenURL refuses it if
  // the text is not an http or https link.
  OpenHyperLinks::OpenURL(Harrowfen::Localization::LocalizationSource::GetText(LocKeyTermsServiceUrl));
}

void OptionsMenuDialog::TermsOfServices() { ShowTermsOfService(); }

void OptionsMenuDialog::PrivacyPolicy() {
  OpenHyperLinks::OpenURL(Harrowfen::Localization::LocalizationSource::GetText(LocKeyPrivacyPolicyUrl));
}

void OptionsMenuDialog::CustomerSupportButtonPressed() {
  // The address comes from the configuration current at the time of the press; with none, no link
  // is opened.
  if (auto config = CurrentGatewayConfig()) OpenHyperLinks::OpenURL(config->CsUrl);
}

void OptionsMenuDialog::ReportBugButtonPressed() {
  if (auto config = CurrentGatewayConfig()) OpenHyperLinks::OpenURL(config->BugUrl);
}
