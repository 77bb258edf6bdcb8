/*
 * Runs one dialog that either founds a team or edits the player's own, as _isEditTeamPanel says.
 * Start hooks up the button and launches Open, which loads the configuration, the leagues and the
 * current team in turn and fills the fields. While the dialog is up, Update filters whatever the
 * player types. A click takes a pass from _requests, shows a wait dialog and starts a coroutine
 * that reads the fields into a Form, sends the request and dismisses the dialog. The model can
 * disappear during a wait, so it is looked up again after each one that matters.
 */
#include "social/screens/CreateATeamView.h"

#include "common/DynamicRef.h"
#include "common/Format.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "common/MirelleInputFieldHandler.h"
#include "common/StringExtensions.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TouchScreenKeyboard.h"
#include "net/ApiResponse.h"
#include "progression/leagues/LeagueViewModel.h"
#include "social/TeamsViewModel.h"
#include "social/screens/TeamsBadgeSelectionMenu.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::UI::Teams::CreateATeamView, CanvasDialog);

namespace Corvane::UI::Teams {

namespace {

// Length in bytes and in UTF-16 units of the character at `at`; a byte that
// starts no valid sequence is one byte and one unit.
std::pair<std::size_t, int32_t> CharAt(std::string_view s, std::size_t at, char32_t* cp = nullptr) {
  const auto b = static_cast<unsigned char>(s[at]);
  // The lead byte's top bits give the length: 0xC3 >> 5 is 0x6, so two bytes; 0xE2 >> 4 is 0xE, so
  // three; 0xF0 >> 3 is 0x1E, so four. A stray continuation byte such as 0xA9 matches none and
  // gives 0.
  std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  // A sequence cut off by the end of the text is treated like a bad byte, so the loop below can't
  // read past the end.
  if (len == 0 || at + len > s.size()) {
    if (cp) *cp = 0xFFFD;
    return {1, 1};
  }
  // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four. For
  // C3 A9 that is 3, and (3 << 6) | 0x29 gives 0xE9.
  char32_t value = len == 1 ? b : (b & (0x7F >> len));
  for (std::size_t i = 1; i < len; ++i) {
    const auto c = static_cast<unsigned char>(s[at + i]);
    if ((c & 0xC0) != 0x80) {
      if (cp) *cp = 0xFFFD;
      return {1, 1};
    }
    value = (value << 6) | (c & 0x3F);
  }
  if (cp) *cp = value;
  // Four-byte characters lie above U+FFFF and take a surrogate pair in UTF-16, hence two units.
  return {len, len == 4 ? 2 : 1};
}

bool IsWhiteSpace(char32_t c) {
  // U+FFFD is not in the set, so an invalid byte ends a run of white space instead of being
  // trimmed away.
  return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

std::size_t LeadingWhiteSpace(std::string_view s) {
  // The result is a byte offset on a character boundary; text that is all white space gives its
  // full size.
  std::size_t at = 0;
  while (at < s.size()) {
    char32_t cp = 0;
    auto [len, units] = CharAt(s, at, &cp);
    if (!IsWhiteSpace(cp)) break;
    at += len;
  }
  return at;
}

bool On(const engine::Ref<engine::Toggle>& toggle) { return toggle && toggle->isOn(); }

void SetOn(const engine::Ref<engine::Toggle>& toggle, bool on) {
  // Setting without notice keeps the toggles' change listeners quiet while the form is filled from
  // data.
  if (toggle) toggle->SetIsOnWithoutNotify(on);
}

bool Focused(const engine::Ref<MirelleInputFieldHandler>& handler) {
  return handler && handler->InputField && handler->InputField->isFocused();
}

// A missing handler is not pending, so the coroutines that wait on this can't hang on a field the
// panel doesn't have.
bool Pending(const engine::Ref<MirelleInputFieldHandler>& handler) { return handler && !handler->IsValid(); }

std::string TextOf(const engine::Ref<MirelleInputFieldHandler>& handler) {
  return handler ? handler->Text() : std::string();
}

void SetLimit(const engine::Ref<MirelleInputFieldHandler>& handler, int32_t limit) {
  if (handler && handler->InputField) handler->InputField->SetCharacterLimit(limit);
}

engine::Ref<TeamsViewModel> Model() { return DynamicRef<>::FindByType<TeamsViewModel>(); }

}  // namespace

engine::Ref<CreateATeamView> CreateATeamView::Show() const {
  engine::Ref<CreateATeamView> shown = ShowOnAppStack(*this, true);
  // The stack's copy of the template does not carry the shared badge asset
  // over; it is handed on here, before the copy starts.
  if (shown) shown->_teamsBadgeSettings = _teamsBadgeSettings;
  return shown;
}

void CreateATeamView::Start() {
  CanvasDialog::Start();
  // The handler is chosen once, so _isEditTeamPanel has to be set before Start runs.
  if (_createButton)
    _createButton->onClick.AddListener(
        this, _isEditTeamPanel ? &CreateATeamView::SaveTeamInfo : &CreateATeamView::CreateTeam);
  // The menu must exist before Open runs, because ConfigStep refreshes it and Open hooks its
  // callback.
  if (_teamsBadgeSettings) {
    _badgeSelectionMenu = std::make_shared<TeamsBadgeSelectionMenu>(*_teamsBadgeSettings);
  }
  StartCoroutine(Open());
}

engine::Routine CreateATeamView::Open() {
  auto modelReady = engine::While([] { return !Model(); });
  co_await modelReady;
  auto leaguesReady = engine::While([] { return !DynamicRef<>::FindByType<LeagueViewModel>(); });
  co_await leaguesReady;
  engine::Ref<TeamsViewModel> model = Model();
  if (!model) co_return;
  // The flag keeps the handlers from being added twice and tells Unsubscribe whether there is
  // anything to remove.
  if (!_subscribed) {
    model->OnTeamConfigChanged.Add(this, &CreateATeamView::OnTeamConfigChanged);
    model->OnMyTeamMembershipChanged.Add(this, &CreateATeamView::OnMyTeamMembershipChanged);
    _subscribed = true;
  }
  // The configuration comes first because RandomBadge further down draws on it. It runs as its own
  // routine so that OnTeamConfigChanged can restart it; the wait reads _configRoutine afresh each
  // time and so follows the replacement.
  StopCoroutine(_configRoutine);
  _configRoutine = StartCoroutine(ConfigStep());
  auto configDone = engine::While([this] { return _configRoutine.running(); });
  co_await configDone;

  auto leagueModel = DynamicRef<>::FindByType<LeagueViewModel>();
  if (!leagueModel) co_return;
  auto leagues = leagueModel->GetLeagues();
  co_await engine::EnumPtr(leagues);
  Tolvar::Log::Assert(_leagueKeys.empty(), "League keys should always start out empty");
  _leagueKeys.clear();
  std::vector<std::string> options;
  // If the leagues fail to load, the dialog still opens with an empty dropdown, and LeagueAt later
  // yields an empty key.
  if (!leagues->IsFaulted()) {
    for (const League& league : leagues->Result()) {
      // Keys and options grow together, so the dropdown's index is also the index into
      // _leagueKeys.
      _leagueKeys.push_back(league.LeagueName);
      options.push_back(Format(Harrowfen::Localization::LocalizationSource::GetText(league.LeagueName), ""));
    }
  }
  if (_leagueDropdown) {
    _leagueDropdown->ClearOptions();
    _leagueDropdown->AddOptions(options);
  }

  model = Model();
  if (!model) co_return;
  auto team = model->GetMyTeam();
  co_await engine::EnumPtr(team);
  // The callback goes in before a badge is selected below. With a menu present, the choice reaches
  // SetCurrentBadgeEntry only through it.
  if (_badgeSelectionMenu) {
    engine::Ref<CreateATeamView> self(this);
    _badgeSelectionMenu->OnSelectedBadgeChanged = [self](const TeamsBadgeSettings::EntryPtr& entry) {
      if (self) self->OnBadgeChanged(entry);
    };
  }
  const bool haveTeam = !team->IsFaulted() && team->Result().has_value();
  if (_isEditTeamPanel) {
    Tolvar::Log::Assert(haveTeam, "Invalid TeamInfo in the EditTeam panel");
    if (haveTeam) {
      const Net::TeamInfo info = *team->Result();  // Result() is a copy
      if (_editModeTeamName) {
        // With rich text off, markup in a team name shows as plain characters.
        _editModeTeamName->SetRichText(false);
        _editModeTeamName->SetText(info.HeaderInfo.DisplayName.value_or(""));
      }
      if (TeamDescriptionHandler) TeamDescriptionHandler->SetText(info.HeaderInfo.Description.value_or(""));
      using P = GameConstants::TeamPrivacy;
      // Comparing each toggle with the one stored value leaves at most one of them on.
      SetOn(_privacyClosed, info.HeaderInfo.Privacy == P::Closed);
      SetOn(_privacyOpen, info.HeaderInfo.Privacy == P::Open);
      SetOn(_privacyPrivate, info.HeaderInfo.Privacy == P::Private);
      if (_teamsBadgeSettings) {
        auto entry = _teamsBadgeSettings->GetTeamsBadgeEntry(info.HeaderInfo.BadgeId);
        if (_badgeSelectionMenu)
          _badgeSelectionMenu->SetSelectedBadgeEntry(entry);
        else
          SetCurrentBadgeEntry(entry);
      }
      // If the team's league is not among the loaded keys, the dropdown stays where it was.
      for (std::size_t i = 0; i < _leagueKeys.size(); ++i)
        if (_leagueKeys[i] == info.HeaderInfo.MinimumLeague && _leagueDropdown)
          _leagueDropdown->SetValueWithoutNotify(static_cast<int32_t>(i));
    }
  } else if (auto entry = RandomBadge()) {
    // A new team starts with a random badge, so the form has a badge id even if the player never
    // opens the menu.
    if (_badgeSelectionMenu)
      _badgeSelectionMenu->SetSelectedBadgeEntry(entry);
    else
      SetCurrentBadgeEntry(entry);
  }
  if (_animController) {
    _animController->SetBool(ANIM_TRIGGER_IS_LOADING_COMPLETE, true);
    // An animator normally loses its parameters when its object is disabled; keeping them spares
    // the dialog from returning to its loading state.
    _animController->keepAnimatorStateOnDisable = true;
  }
  _loaded = true;
}

engine::Routine CreateATeamView::ConfigStep() {
  engine::Ref<TeamsViewModel> model = Model();
  if (!model) co_return;
  auto config = model->GetTeamsConfig();
  co_await engine::EnumPtr(config);
  // On a fault or an empty reply the earlier configuration, limits and price stay in place.
  if (config->IsFaulted() || !config->Result()) co_return;
  _teamsConfig = *config->Result();
  SetLimit(TeamNameHandler, _teamsConfig->TeamNameLengthMax);
  SetLimit(TeamDescriptionHandler, _teamsConfig->TeamDescriptionLengthMax);
  if (_createCostValue) _createCostValue->SetText(std::to_string(_teamsConfig->CreateTeamCost));
  if (_badgeSelectionMenu) _badgeSelectionMenu->RefreshView(*_teamsConfig);
}

TeamsBadgeSettings::EntryPtr CreateATeamView::RandomBadge() {
  if (!_teamsBadgeSettings) return nullptr;
  // A null configuration is passed when none has arrived yet.
  return GetRandomBadge(_teamsConfig ? &*_teamsConfig : nullptr, *_teamsBadgeSettings, _rng);
}

void CreateATeamView::OnEnable() {
  CanvasDialog::OnEnable();
  if (!_queueConfigReload) return;
  // However many changes came in while the dialog was inactive, they lead to one reload.
  _queueConfigReload = false;
  StopCoroutine(_configRoutine);
  _configRoutine = StartCoroutine(ConfigStep());
}

void CreateATeamView::Update() {
  CanvasDialog::Update();
  FilterFocusedFields();
}

void CreateATeamView::FilterFocusedFields() {
  // Until a configuration arrives the limit is -1, which CutToUnits takes as no limit.
  const int32_t nameMax = _teamsConfig ? _teamsConfig->TeamNameLengthMax : -1;
  const int32_t descriptionMax = _teamsConfig ? _teamsConfig->TeamDescriptionLengthMax : -1;
  // A field whose input is still being validated is left alone until that ends.
  if (Focused(TeamNameHandler) && !Pending(TeamNameHandler)) {
    const std::string text = TeamNameHandler->Text();
    if (!text.empty()) {
      std::string kept = TrimStartAndFilterText(text, nameMax);
      // Text is written back only when filtering changed it, so an ordinary frame doesn't touch
      // the field.
      if (kept != text) TeamNameHandler->SetText(std::move(kept));
    }
  }
  if (Focused(TeamDescriptionHandler) && !Pending(TeamDescriptionHandler)) {
    const std::string text = TeamDescriptionHandler->Text();
    if (!text.empty()) {
      // Only unsupported characters are removed from the description here; its length is left to
      // the character limit set by ConfigStep.
      std::string kept = StringExtensions::FilterUnsupportedInput(text);
      if (kept != text) TeamDescriptionHandler->SetText(std::move(kept));
    }
  }
  if (!engine::TouchScreenKeyboard::visible()) {
    // Letting go of the hidden keyboard makes the next showing open a new one.
    _touchScreenKeyboard.reset();
    return;
  }
  if (!_touchScreenKeyboard) _touchScreenKeyboard = engine::TouchScreenKeyboard::Open("");
  if (!_touchScreenKeyboard || _touchScreenKeyboard->text().empty()) return;
  if (Focused(TeamNameHandler))
    _touchScreenKeyboard->SetText(TrimStartAndFilterText(_touchScreenKeyboard->text(), nameMax));
  else if (Focused(TeamDescriptionHandler))
    _touchScreenKeyboard->SetText(TrimStartAndFilterText(_touchScreenKeyboard->text(), descriptionMax));
}

CreateATeamView::Form CreateATeamView::ReadForm() const {
  Form form;
  form.name = TextOf(TeamNameHandler);
  form.description = TextOf(TeamDescriptionHandler);
  // The private toggle is not read, since PrivacyOf takes neither open nor closed to mean private.
  form.privacyOpen = On(_privacyOpen);
  form.privacyClosed = On(_privacyClosed);
  form.badgeId = _currentBadgeEntry ? _currentBadgeEntry->Uuid : std::string();
  form.leagueKeys = _leagueKeys;
  form.leagueIndex = _leagueDropdown ? _leagueDropdown->value() : 0;
  return form;
}

engine::Ref<::WaitDialog> CreateATeamView::ShowWait(const char* status) {
  // An earlier wait dialog is completed first, so the member never drops one that is still up. The
  // result is null when the panel has no wait template.
  DismissWaitDialogInstance();
  _waitDialogInstance = _waitDialog ? _waitDialog->Show() : engine::Ref<::WaitDialog>();
  ::WaitDialog::SetDebugStatusInfo(_waitDialogInstance, status);
  return _waitDialogInstance;
}

void CreateATeamView::CreateTeam() {
  // A click that gets no pass does nothing, which keeps a second request from starting beside the
  // first.
  if (RequestGate::Pass pass = _requests.TryEnter())
    StartCoroutine(CreateRoutine(std::move(pass), ShowWait("Wait on CreateTeam")));
}

void CreateATeamView::SaveTeamInfo() {
  if (RequestGate::Pass pass = _requests.TryEnter())
    StartCoroutine(SaveRoutine(std::move(pass), ShowWait("Wait on UpdateTeam")));
}

// The unnamed pass is a coroutine parameter, so it lives in the coroutine's frame and is held
// until the routine ends.
engine::Routine CreateATeamView::CreateRoutine(RequestGate::Pass, engine::Ref<::WaitDialog> wait) {
  auto inputsSettled =
      engine::While([this] { return Pending(TeamNameHandler) || Pending(TeamDescriptionHandler); });
  // The form is read only after both fields have settled, so the request carries the validated
  // text.
  co_await inputsSettled;
  engine::Ref<TeamsViewModel> model = Model();
  if (model) {
    engine::Ref<CreateATeamView> self(this);
    auto reply = model->CreateTeam(CreateRequest(ReadForm()), [self](const ApiError& error) {
      if (self) self->OnErrorResponse(error);
    });
    co_await engine::EnumPtr(reply);
    // The sound is for success alone: the reply must not have faulted and must hold a truthy
    // result.
    if (!reply->IsFaulted() && reply->Result() && !_joinTeamValidSFX.empty())
      engine::AudioMiddleware::PostEvent(_joinTeamValidSFX, engine::Ref<engine::GameObject>(&gameObject()));
  }
  if (wait) wait->OnCompleted();
  // The member is cleared only if it still refers to this request's dialog; a newer one stays. The
  // dialog then closes whether the request succeeded or failed.
  if (_waitDialogInstance == wait) _waitDialogInstance = {};
  Dismiss();
}

engine::Routine CreateATeamView::SaveRoutine(RequestGate::Pass, engine::Ref<::WaitDialog> wait) {
  // Only the description is waited for, because an update request carries no name.
  auto inputSettled = engine::While([this] { return Pending(TeamDescriptionHandler); });
  co_await inputSettled;
  engine::Ref<TeamsViewModel> model = Model();
  if (model) {
    engine::Ref<CreateATeamView> self(this);
    auto reply = model->UpdateTeam(UpdateRequest(ReadForm()), [self](const ApiError& error) {
      if (self) self->OnErrorResponse(error);
    });
    co_await engine::EnumPtr(reply);
  }
  if (wait) wait->OnCompleted();
  if (_waitDialogInstance == wait) _waitDialogInstance = {};
  Dismiss();
}

void CreateATeamView::Unsubscribe() {
  // Both Dismiss and OnDestroy come through here, and the flag turns the second call into a no-op.
  if (!_subscribed) return;
  _subscribed = false;
  if (engine::Ref<TeamsViewModel> model = Model()) {
    model->OnTeamConfigChanged.Remove(this, &CreateATeamView::OnTeamConfigChanged);
    model->OnMyTeamMembershipChanged.Remove(this, &CreateATeamView::OnMyTeamMembershipChanged);
  }
}

void CreateATeamView::Dismiss() {
  Unsubscribe();
  CanvasDialog::Dismiss();
}

void CreateATeamView::OnDestroy() {
  Unsubscribe();
  CanvasDialog::OnDestroy();
}

void CreateATeamView::OnBadgeChanged(const TeamsBadgeSettings::EntryPtr& entry) {
  SetCurrentBadgeEntry(entry);
}

void CreateATeamView::SetCurrentBadgeEntry(TeamsBadgeSettings::EntryPtr entry) {
  if (entry == _currentBadgeEntry) return;
  _currentBadgeEntry = std::move(entry);
  // A null entry clears the current badge but leaves the last sprite on show.
  if (_badgeImage && _currentBadgeEntry) _badgeImage->SetSprite(_currentBadgeEntry->Sprite);
}

void CreateATeamView::PopUpInValidPanel(const std::string& msg, bool isRed) {
  if (!_inValidPanel) return;
  _inValidPanel->SetActive(true);
  if (!_inValidMsg) return;
  _inValidMsg->SetText(msg);
  _inValidMsg->SetColor(isRed ? engine::Color(0.8f, 0.2f, 0.2f, 0.95f)
                              : engine::Color(0.9f, 0.8f, 0.5f, 0.9f));
}

void CreateATeamView::DismissPanel() {
  if (_inValidPanel) _inValidPanel->SetActive(false);
}

void CreateATeamView::DismissWaitDialogInstance() {
  if (_waitDialogInstance) _waitDialogInstance->OnCompleted();
  _waitDialogInstance = {};
}

// Only the wait dialog goes here; the request's own coroutine dismisses the view once its reply is
// done.
void CreateATeamView::OnErrorResponse(const ApiError&) { DismissWaitDialogInstance(); }

void CreateATeamView::OnTeamConfigChanged() {
  // Coroutines can't be started on an inactive object, so the reload is left for OnEnable.
  if (gameObject().activeInHierarchy()) {
    StopCoroutine(_configRoutine);
    _configRoutine = StartCoroutine(ConfigStep());
  } else {
    _queueConfigReload = true;
  }
}

void CreateATeamView::OnMyTeamMembershipChanged() {
  // While a create request is waiting, the change is most likely its own result, and CreateRoutine
  // still has to play its sound and dismiss. In the edit panel, or with no request waiting, the
  // form no longer fits the player's membership and closes.
  if (!_isEditTeamPanel && _waitDialogInstance) return;
  DismissWaitDialogInstance();
  Dismiss();
}

std::string CreateATeamView::TrimStartAndFilterText(std::string_view input, int32_t maxLength) {
  // Filtering comes before trimming and cutting, so white space it uncovers at the front is
  // trimmed too and removed characters don't count toward the limit.
  const std::string filtered = StringExtensions::FilterUnsupportedInput(input);
  std::string_view s(filtered);
  s.remove_prefix(LeadingWhiteSpace(s));
  return CutToUnits(s, maxLength);
}

std::string CreateATeamView::CutToUnits(std::string_view s, int32_t maxLength) {
  if (maxLength < 0) return std::string(s);
  std::size_t at = 0;
  int64_t units = 0;
  while (at < s.size()) {
    auto [len, n] = CharAt(s, at);
    // A character is kept whole or dropped: "ab" plus a four-byte character with a limit of 3
    // gives "ab", since 2 + 2 exceeds 3. The 64-bit count can't overflow near the largest limit.
    if (units + n > maxLength) break;
    units += n;
    at += len;
  }
  return std::string(s.substr(0, at));
}

std::string CreateATeamView::Trim(std::string_view input) {
  input.remove_prefix(LeadingWhiteSpace(input));
  std::size_t end = 0, at = 0;
  while (at < input.size()) {
    char32_t cp = 0;
    auto [len, units] = CharAt(input, at, &cp);
    at += len;
    // The end moves only past characters that aren't white space, so inner gaps survive: "  a b "
    // becomes "a b " and then, with the end at 3, "a b". All white space gives an empty string.
    if (!IsWhiteSpace(cp)) end = at;
  }
  return std::string(input.substr(0, end));
}

GameConstants::TeamPrivacy CreateATeamView::PrivacyOf(bool open, bool closed) {
  using P = GameConstants::TeamPrivacy;
  // Open wins if both flags are set.
  return open ? P::Open : closed ? P::Closed : P::Private;
}

std::string CreateATeamView::LeagueAt(const std::vector<std::string>& keys, int32_t index) {
  // The sign is tested before the cast, so -1 can't wrap into a huge index. An index of 0 with no
  // keys gives an empty string.
  return index >= 0 && static_cast<std::size_t>(index) < keys.size() ? keys[static_cast<std::size_t>(index)]
                                                                     : std::string();
}

Net::TeamsCreateRequest CreateATeamView::CreateRequest(const Form& form) {
  Net::TeamsCreateRequest request;
  request.BadgeId = form.badgeId;
  request.Description = form.description;
  request.MinimumLeague = LeagueAt(form.leagueKeys, form.leagueIndex);
  // The name loses white space at both ends here, since typing only strips the front; the
  // description is sent as it stands.
  request.Name = Trim(form.name);
  request.Privacy = PrivacyOf(form.privacyOpen, form.privacyClosed);
  return request;
}

Net::TeamsUpdateRequest CreateATeamView::UpdateRequest(const Form& form) {
  Net::TeamsUpdateRequest request;
  request.Privacy = PrivacyOf(form.privacyOpen, form.privacyClosed);
  request.BadgeId = form.badgeId;
  request.Description = form.description;
  request.MinimumLeague = LeagueAt(form.leagueKeys, form.leagueIndex);
  return request;
}

const std::vector<std::string>* CreateATeamView::OfferedBadges(const TeamsConfig* config) {
  // The pointer refers into the given configuration and is valid only as long as that is. Null
  // means no configuration, which differs from an empty list.
  return config ? &config->AvailableTeamBadges : nullptr;
}

}  // namespace Corvane::UI::Teams
