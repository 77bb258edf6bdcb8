/*
 * Runs the team chat screen. Init waits for the team and chat models, reads the configuration and
 * subscribes to their events; several of these end in RefreshChat, whose UpdateRoutine fetches
 * team, muted players, crafting, donations and duels before handing them to timeline. The timeline
 * holds the rows and asks for history through hooks, while the list view calls back by index and
 * InitMessage fills the row. Refreshes asked for before _started or while the screen is inactive
 * are queued for Init or OnEnable. Typed text goes the other way, through OnInputSubmitted to the
 * chat model.
 */
#include "social/screens/TeamsChatMenu.h"

#include <algorithm>

#include "Scripts/Account/ProfileRecords.h"
#include "collection/CollectionsViewSwap.h"
#include "collection/CraftingViewModel.h"
#include "common/IMenuHost.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "decks/WRDeckInspectDialog.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/input/Input.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/TouchScreenKeyboard.h"
#include "net/IGatewayDialogs.h"
#include "social/ChatCommand.h"
#include "social/DuelRequestBlock.h"
#include "social/SystemMessages.h"
#include "social/TeamsChatViewModel.h"
#include "social/TeamsViewModel.h"
#include "social/screens/CreateATeamView.h"
#include "social/screens/MaterialsReceivedDialog.h"
#include "social/screens/TeamsChatCraftingRequestUI.h"
#include "social/screens/TeamsChatEntryUI.h"
#include "social/screens/TeamsHUDRefs.h"
#include "social/screens/TeamsNextRequestWidget.h"
#include "ui/InfiniteScrollerWrapper.h"
#include "ui/MenuSlide.h"
#include "ui/MobileKeyboardHandler.h"
#include "ui/ProfileViewModel.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::UI::Teams::TeamsChatMenu, engine::Behaviour);

namespace Corvane::UI::Teams {

using namespace Corvane::Net;

namespace {
// The hub's collection island, whose crafting tab takes material requests.
constexpr const char* CollectionScene = "Collection";

// The chat list's scroll view: the list's own, else the one on its object.
engine::Ref<engine::ScrollRect> ScrollRectOfChatList(const engine::Ref<InfiniteScrollerWrapper>& list) {
  if (!list) return {};
  if (engine::Ref<engine::ScrollRect> scroll = list->GetScrollRect()) return scroll;
  return list->gameObject().GetComponent<engine::ScrollRect>();
}
}  // namespace

// The hooks look the models up at each call, because the models may not be there yet when the menu
// is constructed. A history request with no chat model goes straight to the error handler, so the
// timeline gets an answer on that path too.
TeamsChatMenu::TeamsChatMenu()
    : _teams(DynamicRef<>::SearchByType<TeamsViewModel>()),
      _chat(DynamicRef<>::SearchByType<TeamsChatViewModel>()) {
  timeline.hooks.RequestNewestHistory = [this](int32_t n) {
    if (auto chat = _chat->Value())
      chat->GetChatHistory(
          n, [this](const auto& page) { timeline.OnReceivedChatHistory(page); },
          [this] { timeline.OnGetChatHistoryError(); });
    else
      timeline.OnGetChatHistoryError();
  };
  timeline.hooks.RequestOlderHistory = [this](int32_t n) {
    if (auto chat = _chat->Value())
      chat->GetOlderChatHistory(
          n, [this](const auto& page) { timeline.OnReceivedChatHistory(page); },
          [this] { timeline.OnGetChatHistoryError(); });
    else
      timeline.OnGetChatHistoryError();
  };
  timeline.hooks.HasMoreChatHistory = [this] {
    auto chat = _chat->Value();
    return chat && chat->HasMoreChatHistory();
  };
  timeline.hooks.LastRequestWasError = [this] {
    auto chat = _chat->Value();
    return chat && chat->LastRequestWasError();
  };
  timeline.hooks.Now = [] { return TeamsHUDRefs::ServerNow(); };
  // Former teammates' names; ids without a profile stay unknown.
  timeline.hooks.LookUpNames = [this](std::vector<std::string> ids) {
    auto profiles = DynamicRef<>::FindByType<ProfileViewModel>();
    if (!profiles || !isActiveAndEnabled()) return;
    engine::Ref<TeamsChatMenu> self(this);
    StartCoroutine(
        profiles->RequestMultiProfiles(std::move(ids), [self](const MultipleProfileResponse& reply) {
          // The reply can come after the menu is destroyed, in which case the reference tests
          // false. Names are kept even if the screen is hidden by then, but the rebuild is
          // scheduled only for a visible one.
          if (!self) return;
          for (const auto& p : reply.Profiles)
            self->timeline.FormerMemberDisplayNames[p.PersonaID] = p.DisplayName;
          if (self->gameObject().activeInHierarchy()) self->timeline.ScheduleRebuildScroller(true);
        }));
  };
  timeline.hooks.SetListItemCount = [this](int32_t count, bool reset) {
    if (_listView) _listView->SetListItemCount(count, reset, false, false);
  };
  // A duel request from a muted teammate adds no row.
  timeline.ValidateDuelRequestCallback.push_back(
      [this](const DuelRequestMessage& m) { return !timeline.IsMuted(m.RequestorExternalPlayerId); });
}

TeamsChatMenu::~TeamsChatMenu() = default;

void TeamsChatMenu::Start() {
  auto wire = [this](const engine::Ref<engine::Button>& button, void (TeamsChatMenu::*handler)()) {
    if (button) button->onClick.AddListener(this, handler);
  };
  wire(_requestMaterialsButton, &TeamsChatMenu::OnRequestMaterialsButton);
  wire(_teamsShowSoftwareKeyboardButton, &TeamsChatMenu::OnChatButton);
  wire(_teamsChatSendButton, &TeamsChatMenu::OnSendButton);
  wire(_teamsRefreshChatButton, &TeamsChatMenu::OnRefreshButton);
  if (engine::Ref<engine::ScrollRect> scroll = ScrollRectOfChatList(_listView))
    scroll->onValueChanged.AddListener(this, &TeamsChatMenu::ChatScrollerWasMoved);
  // Until the first round of the request button's timer.
  if (_requestMaterialsButton) _requestMaterialsButton->SetInteractable(false);
  if (_requestMaterialsText)
    _requestMaterialsText->SetText(
        Harrowfen::Localization::LocalizationSource::GetText("teamsRequestMaterials"));
  ConfigureInputUI();
  if (_teamsChatInputField)
    _teamsChatInputField->onSubmit.AddListener(this, &TeamsChatMenu::OnFieldSubmitted);
  if (_listView)
    _listView->Init([this](int32_t i) { return timeline.GetElementTemplateName(i); },
                    [this](int32_t i, engine::GameObject& row) { InitMessage(i, row); },
                    [this] {
                      // The list can ask again before a page has arrived, so the flag is set ahead
                      // of the request and blocks a second one.
                      if (timeline.HistoryRequestInProgress) return;
                      timeline.HistoryRequestInProgress = true;
                      timeline.GetOlderMessages(_historyRequestBatchSize);
                    },
                    [this] { return timeline.IsMoreChatAvailableAndNotLoading(); });
  StartCoroutine(Init());
}

// A failed configuration read does not stop the start: _config stays empty or _rewardPerDonation
// keeps its value, and the menu still subscribes. Without a team model the routine ends early, so
// _started stays false and RefreshChat keeps queueing.
engine::Routine TeamsChatMenu::Init() {
  co_await _chat->Wait();
  co_await _teams->Wait();
  auto teams = _teams->Value();
  if (!teams) co_return;
  auto config = teams->GetTeamsConfig();
  co_await engine::EnumPtr(config);
  if (!config->IsFaulted() && config->Result()) _config = *config->Result();
  auto crafting = teams->GetTeamsCraftingConfig();
  co_await engine::EnumPtr(crafting);
  if (!crafting->IsFaulted() && crafting->Result())
    _rewardPerDonation = crafting->Result()->RewardPerDonation;
  timeline.LocalPlayerId = teams->LocalPlayerId().value_or(std::string());
  timeline.ChatChannelName = teams->ChatChannelName();
  timeline.HistoryRequestBatchSize = _historyRequestBatchSize;
  if (_config) timeline.ChatConcurrentMessagesMax = _config->ChatConcurrentMessagesMax;
  Subscribe();
  // Opens the gate in RefreshChat and OnEnable. An earlier request has only set _queueRefreshChat,
  // so it is replayed here; if the configuration failed, the flag stays set and OnEnable takes it
  // up once _config exists.
  _started = true;
  if (_queueRefreshChat && _config) {
    _queueRefreshChat = false;
    RefreshChat(false);
  }
}

// Remembers the models it subscribed to, so Unsubscribe removes the handlers from the same objects
// even if the references resolve to others later.
void TeamsChatMenu::Subscribe() {
  _subscribedTeams = _teams->Value();
  _subscribedChat = _chat->Value();
  if (_subscribedChat)
    _subscribedChat->OnChannelMessageReceived.Add(this, [this](const ChannelMessagePtr& m) {
      // Messages can arrive while the screen is hidden, and the timeline's flag otherwise dates
      // from the last LateUpdate, so it is brought up to date first.
      SyncActive();
      timeline.HandleChannelMessageReceived(m);
    });
  if (!_subscribedTeams) return;
  auto& t = *_subscribedTeams;
  // False keeps the history already loaded and refreshes what surrounds it; true, as for a change
  // of muted players or membership, makes the next run load the history anew.
  t.OnMyTeamInfoChanged.Add(this, [this] { RefreshChat(false); });
  t.OnMyMutedPlayersChanged.Add(this, [this] { RefreshChat(true); });
  t.OnDonationRequestsUpdated.Add(this, [this] { RefreshChat(false); });
  t.OnMyTeamMembershipChanged.Add(this, [this] {
    RefreshChat(true);
    timeline.HandleMyTeamMembershipChanged();
  });
  t.OnTeamConfigChanged.Add(this, [this] {
    if (gameObject().activeInHierarchy())
      StartCoroutine(ReloadConfig());
    else
      _queueConfigReload = true;
  });
  t.OnDonationMessageReceived.Add(
      this, [this](const DonationMessageWithData& u) { timeline.HandleDonationMessageReceived(u); });
  t.OnDuelRequestMessage.Add(this, [this](const std::shared_ptr<DuelRequestMessage>& m) {
    // The timeline holds a plain pointer into _cachedTeamInfo, so it is set again before the duel
    // is handled; it is null until a refresh has stored a team.
    timeline.CachedTeamInfo = _cachedTeamInfo ? &*_cachedTeamInfo : nullptr;
    timeline.HandleDuelRequest(m);
  });
  t.OnDuelExpiredMessage.Add(this, [this](const std::shared_ptr<DuelExpiredMessage>& m) {
    if (m) timeline.HandleDuelExpired(*m);
  });
  // Another device took over this session: the player is told once, as for
  // any session conflict. A message naming another session changes nothing.
  t.OnSessionDeprecatedMessage.Add(this, [&t](const std::shared_ptr<SessionDeprecatedMessage>& m) {
    if (m && t.IsCurrentSession(*m)) Net::IGatewayDialogs::Current().ShowSessionConflictDialog("HUD");
  });
}

// The handlers capture this, so an event added in Subscribe needs its removal here, or the model
// would call into a destroyed menu. Clearing the pointers at the end makes a second call do
// nothing.
void TeamsChatMenu::Unsubscribe() {
  if (_subscribedChat) _subscribedChat->OnChannelMessageReceived.RemoveAll(this);
  if (_subscribedTeams) {
    auto& t = *_subscribedTeams;
    t.OnMyTeamInfoChanged.RemoveAll(this);
    t.OnMyMutedPlayersChanged.RemoveAll(this);
    t.OnDonationRequestsUpdated.RemoveAll(this);
    t.OnMyTeamMembershipChanged.RemoveAll(this);
    t.OnTeamConfigChanged.RemoveAll(this);
    t.OnDonationMessageReceived.RemoveAll(this);
    t.OnDuelRequestMessage.RemoveAll(this);
    t.OnDuelExpiredMessage.RemoveAll(this);
    t.OnSessionDeprecatedMessage.RemoveAll(this);
  }
  _subscribedChat = nullptr;
  _subscribedTeams = nullptr;
}

void TeamsChatMenu::OnDestroy() {
  Unsubscribe();
  for (const auto& button : {_requestMaterialsButton, _teamsShowSoftwareKeyboardButton, _teamsChatSendButton,
                             _teamsRefreshChatButton})
    if (button) button->onClick.RemoveAll(this);
  if (_teamsChatInputField) _teamsChatInputField->onSubmit.RemoveAll(this);
  if (engine::Ref<engine::ScrollRect> scroll = ScrollRectOfChatList(_listView))
    scroll->onValueChanged.RemoveAll(this);
}

void TeamsChatMenu::OnRequestMaterialsButton() {
  engine::Ref<IMenuHost> host = IMenuHost::Live();
  engine::Ref<MenuSlide> slide = host ? host->MainMenuSlide() : engine::Ref<MenuSlide>();
  if (slide) slide->SnapToMenu(CollectionScene);
  if (engine::Ref<CollectionsViewSwap> collection = engine::FindObjectOfType<CollectionsViewSwap>())
    collection->ShowCraftingTab();
}

// Shows either the keyboard button or the field with its send button, depending on touch keyboard
// support. Offline, all three are hidden and the warning appears; an unset OnlineEnabled counts as
// offline. UpdateRoutine calls this again at its end, so a changed online state shows after a
// refresh.
void TeamsChatMenu::ConfigureInputUI() {
  _useInputField = !engine::TouchScreenKeyboard::isSupported();
  const bool online = SocialSdkViewModel::OnlineEnabled && SocialSdkViewModel::OnlineEnabled();
  auto show = [](const auto& part, bool on) {
    if (part) part->gameObject().SetActive(on);
  };
  show(_teamsShowSoftwareKeyboardButton, online && !_useInputField);
  show(_teamsChatInputField, online && _useInputField);
  show(_teamsChatSendButton, online && _useInputField);
  if (_teamsOfflineWarning) _teamsOfflineWarning->SetActive(!online);
}

void TeamsChatMenu::OnChatButton() {
  if (!_keyboardHandler || _keyboardHandler->IsOpen()) return;
  engine::Ref<TeamsChatMenu> self(this);
  _keyboardHandler->OpenKeyboard([self](const std::string& text) {
    if (self) self->OnInputSubmitted(text);
  });
}

void TeamsChatMenu::OnSendButton() {
  if (_teamsChatInputField) OnFieldSubmitted(_teamsChatInputField->text());
}

void TeamsChatMenu::OnFieldSubmitted(const std::string& text) {
  if (!_teamsChatInputField) return;
  // Escape leaves the field; the chat's input module decides what it does.
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  // The argument may refer to the field's own text, which the next line empties, so the line is
  // copied first. The field is cleared without a change event and activated again afterwards,
  // letting the player type the next line at once.
  const std::string line = text;
  _teamsChatInputField->SetTextWithoutNotify(std::string());
  OnInputSubmitted(line);
  _teamsChatInputField->ActivateInputField();
}

void TeamsChatMenu::OnRefreshButton() {
  if (auto teams = _teams->Value()) teams->InvalidateTeamInfoAndClearCache();
}

void TeamsChatMenu::ScheduleNextRequestJumpUpdate() {
  if (_nextRequestJumpUpdateScheduled) return;
  _nextRequestJumpUpdateScheduled = true;
  _nextRequestJumpUpdateTime =
      static_cast<float>(engine::Time::realtimeSinceStartup()) + _nextRequestJumpUpdateDelayTime;
}

void TeamsChatMenu::ChatScrollerWasMoved(engine::Vector2) { ScheduleNextRequestJumpUpdate(); }

void TeamsChatMenu::Update() {
  if (!_listView || timeline.ScrollerList().empty() || _listView->ItemList().empty()) return;
  if (static_cast<float>(engine::Time::realtimeSinceStartup()) > _nextRequestJumpUpdateTime)
    UpdateJumpToNextRequestWidget(false);
}

// Finds the requests older than what is in view, shows their number in the widget and, if asked,
// scrolls to the nearest. Both schedule fields are reset before the early returns; the maximum
// time stops Update from running this again until something schedules it.
void TeamsChatMenu::UpdateJumpToNextRequestWidget(bool executeJump) {
  _nextRequestJumpUpdateScheduled = false;
  _nextRequestJumpUpdateTime = std::numeric_limits<float>::max();
  if (!_listView) return;
  const auto shown = _listView->ItemList();
  if (shown.empty()) return;
  // The rows wholly in view; a row counts when it is older (its index
  // greater) than every one of them: shown beyond the view's edge or not
  // shown at all.
  engine::Ref<engine::ScrollRect> scroll = ScrollRectOfChatList(_listView);
  engine::Ref<engine::RectTransform> viewport =
      scroll
          ? (scroll->viewport ? scroll->viewport : scroll->gameObject().GetComponent<engine::RectTransform>())
          : engine::Ref<engine::RectTransform>();
  int32_t lastInView = std::numeric_limits<int32_t>::min();
  for (const auto& item : shown) {
    if (!item) continue;
    auto rect = item->gameObject().GetComponent<engine::RectTransform>();
    bool inView = !viewport || !rect;
    if (!inView) {
      const engine::Rect area = viewport->rect();
      inView = true;
      // Each corner must lie within the view's height, so a row cut off at the top or bottom is
      // not in view. Horizontal position is ignored.
      for (const engine::Vector3& corner : rect->GetWorldCorners()) {
        const engine::Vector3 local = viewport->transform().InverseTransformPoint(corner);
        // Half a unit of slack for rounding at the edges.
        if (local.y < area.yMin() - 0.5f || local.y > area.yMax() + 0.5f) inView = false;
      }
    }
    if (inView) lastInView = std::max(lastInView, item->ItemIndex);
  }
  // No row fits wholly, for instance when one long message is taller than the view. The oldest
  // shown row then marks the limit, so what is on screen is not counted as still to come.
  if (lastInView == std::numeric_limits<int32_t>::min())
    for (const auto& item : shown)
      if (item) lastInView = std::max(lastInView, item->ItemIndex);
  int32_t count = 0;
  std::optional<int32_t> target;
  bool targetIsDuel = false;
  for (const TeamsChatTimeline::Row& row : timeline.ScrollerList()) {
    const auto* request = dynamic_cast<const DonationRequestBlock*>(row.get());
    const bool duel = dynamic_cast<const DuelRequestBlock*>(row.get()) != nullptr;
    if (!request && !duel) continue;
    // A donation request counts only if its donate button could be pressed; duel requests count
    // without such a test.
    if (request && !TeamsChatCraftingRequestUI::IsDonateButtonInteractable(
                       *request, _cachedCraftingInfo ? &*_cachedCraftingInfo : nullptr))
      continue;
    const int32_t index = timeline.GetListItemIndex(row.get());
    // For example, with lastInView 4 and open requests at 9, 7 and 2, met in that order, the count
    // is 2 and the target ends as 7.
    if (index <= lastInView) continue;
    ++count;
    // Oldest first: the last one counted is the nearest to the view.
    target = index;
    targetIsDuel = duel;
  }
  if (executeJump && target) _listView->ScrollToItem(*target);
  if (!_nextRequestWidget) return;
  if (count == 0)
    _nextRequestWidget->Hide();
  else
    _nextRequestWidget->Show(count, targetIsDuel);
}

// Does nothing until Init has finished, since Init replays the queue itself. A queued
// configuration reload goes first because, once the configuration arrives, it ends in a full
// refresh of its own.
void TeamsChatMenu::OnEnable() {
  if (!_started) return;
  if (_queueConfigReload) {
    _queueConfigReload = false;
    StartCoroutine(ReloadConfig());
  } else if (_config && (_queueRefreshChat || timeline.QueueRefreshChat)) {
    _queueRefreshChat = false;
    timeline.QueueRefreshChat = false;
    RefreshChat(false);
  }
}

void TeamsChatMenu::OnDisable() {
  // The screen's routines end with its object.
  _updateRoutine = {};
  // The ended routines can no longer reset these flags, and a leftover HistoryRequestInProgress
  // would block the list's requests for older lines.
  timeline.RefreshRunning = false;
  timeline.HistoryRequestInProgress = false;
}

engine::Routine TeamsChatMenu::ReloadConfig() {
  auto teams = _teams->Value();
  if (!teams) co_return;
  auto config = teams->GetTeamsConfig();
  co_await engine::EnumPtr(config);
  if (config->IsFaulted() || !config->Result()) co_return;
  _config = *config->Result();
  timeline.ChatConcurrentMessagesMax = _config->ChatConcurrentMessagesMax;
  RefreshChat(true);
}

void TeamsChatMenu::SyncActive() { timeline.ActiveInHierarchy = gameObject().activeInHierarchy(); }

void TeamsChatMenu::LateUpdate() {
  SyncActive();
  timeline.EndOfFrame();
}

// With a run under way and the history not loaded, a new call is dropped, leaving that run to do
// the loading. With the history loaded, the run is stopped and started over so that it fetches
// fresh data. If the menu is inactive or not started, the request is queued.
void TeamsChatMenu::RefreshChat(bool clearHistory) {
  if (clearHistory) _isChatLoaded = false;
  if (IsChatLoading() && !_isChatLoaded) return;
  if (IsChatLoading()) StopCoroutine(_updateRoutine);
  // A stopped routine cannot clear this itself, so it is cleared here and set again just before a
  // new start.
  timeline.RefreshRunning = false;
  if (!isActiveAndEnabled() || !_started) {
    _queueRefreshChat = true;
    return;
  }
  timeline.RefreshRunning = true;
  _updateRoutine = StartCoroutine(UpdateRoutine());
}

// Fetches everything into locals first and stores it in one stretch without a wait, so a failed
// fetch leaves the old rows and caches in place and the timeline does not see half a refresh.
// RefreshRunning is cleared before every co_return; a new early exit must do the same.
engine::Routine TeamsChatMenu::UpdateRoutine() {
  while (StallChatRefresh) co_await engine::NextFrame{};
  co_await _teams->Wait();
  co_await _chat->Wait();
  auto teams = _teams->Value();
  if (!teams) {
    timeline.RefreshRunning = false;
    co_return;
  }
  if (_teamsRefreshChatButton) {
    auto chat = _chat->Value();
    _teamsRefreshChatButton->gameObject().SetActive(chat && chat->WasUnavailable());
  }
  auto team = teams->GetMyTeam();
  co_await engine::EnumPtr(team);
  if (team->IsFaulted() || !team->Result()) {
    timeline.RefreshRunning = false;
    co_return;
  }
  auto muted = teams->GetMutedPlayers();
  co_await engine::EnumPtr(muted);
  if (muted->IsFaulted() || !muted->Result()) {
    timeline.RefreshRunning = false;
    co_return;
  }
  // Having no crafting model is not a failure: the value stays empty and the cached information
  // from an earlier run is kept. A model that fails to answer ends the run.
  std::optional<CraftingInfo> crafting;
  if (auto craftingModel = DynamicRef<>::FindByType<CraftingViewModel>()) {
    auto info = craftingModel->GetCraftingInfo();
    co_await engine::EnumPtr(info);
    if (info->IsFaulted() || !info->Result()) {
      timeline.RefreshRunning = false;
      co_return;
    }
    crafting = *info->Result();
  }
  auto donations = teams->GetDonations();
  co_await engine::EnumPtr(donations);
  if (donations->IsFaulted()) {
    timeline.RefreshRunning = false;
    co_return;
  }
  auto duels = teams->GetDuelsRequests();
  co_await engine::EnumPtr(duels);
  if (duels->IsFaulted()) {
    timeline.RefreshRunning = false;
    co_return;
  }
  _cachedTeamInfo = *team->Result();
  timeline.CachedTeamInfo = &*_cachedTeamInfo;
  timeline.MutedPlayers = *muted->Result();
  timeline.ChatChannelName = teams->ChatChannelName();
  timeline.LocalPlayerId = teams->LocalPlayerId().value_or(std::string());
  if (crafting) _cachedCraftingInfo = std::move(crafting);
  timeline.DonationRequests.clear();
  for (const auto& r : donations->Result())
    if (!timeline.IsMuted(r.ExternalPlayerId))
      timeline.DonationRequests.push_back(std::make_shared<DonationRequestBlock>(r));
  timeline.DuelRequests.clear();
  for (const auto& d : duels->Result())
    if (!timeline.IsMuted(d.RequestorExternalPlayerId))
      timeline.DuelRequests.push_back(std::make_shared<DuelRequestBlock>(d));
  // Current teammates are recorded too, so the lines of one who leaves later still get a name in
  // InitMessage. A teammate without a display name is stored as an empty string.
  for (const auto& e : _cachedTeamInfo->Roster)
    timeline.FormerMemberDisplayNames[e.ExternalPlayerId] = e.DisplayName.value_or(std::string());
  if (!_isChatLoaded) {
    // The wait lets the history request finish before the rebuild, and _isChatLoaded is set after
    // it because RefreshChat uses that flag to tell a first load from a light refresh.
    timeline.StartFullLoad();
    while (timeline.HistoryRequestInProgress) co_await engine::NextFrame{};
  }
  timeline.ScheduleRebuildScroller(true);
  _isChatLoaded = true;
  DisplayMaterialsReceived();
  while (_donationReceivedTask.running()) co_await engine::NextFrame{};
  timeline.RefreshRunning = false;
  // The button routine loops without end, so a second one must not be started beside it; after the
  // screen was hidden the old one has stopped, and this starts it again.
  if (!_requestButtonRoutine.running())
    _requestButtonRoutine = StartCoroutine(UpdateRequestMaterialsButton());
  ConfigureInputUI();
}

// Runs until the screen's object stops it, and rereads the model each second so the button's state
// and text follow the clock. The wait uses real time, so a paused or slowed game clock does not
// hold it up.
engine::Routine TeamsChatMenu::UpdateRequestMaterialsButton() {
  while (true) {
    if (auto teams = _teams->Value()) {
      auto state = TeamsChatCraftingRequestUI::RequestMaterialsButton(
          teams->CanCreateDonationRequest(), teams->NextRequestAvailableAt(), TeamsViewModel::UtcNow());
      if (_requestMaterialsButton) _requestMaterialsButton->SetInteractable(state.interactable);
      if (_requestMaterialsText) _requestMaterialsText->SetText(state.text);
    }
    co_await engine::RealtimeSeconds{1.0f};
  }
}

CreateDeckResponse TeamsChatMenu::DeckRecord(const ChatSharedDeck& deck) {
  CreateDeckResponse record;
  record.WayriderId = deck.WayriderId;
  record.Name = deck.Name;
  record.Cards = deck.Cards;
  record.CardVariations = deck.CardVariations;
  record.Colors = deck.DeckColors;
  return record;
}

void TeamsChatMenu::ViewDeck(const ChatSharedDeck& deck) {
  if (_deckInspectDialogInstance) return;
  if (!_deckInspectDialog) {
    Tolvar::Log::Error("TeamsChatMenu", "No deck inspect dialog to show the shared deck " + deck.ShareId);
    return;
  }
  _deckInspectDialogInstance =
      WRDeckInspectDialog::Show(*_deckInspectDialog, DeckRecord(deck), DeckShareType::Team, deck.ShareId);
}

void TeamsChatMenu::DisplayMaterialsReceived() {
  if (_donationReceivedTask.running()) return;
  _donationReceivedTask = StartCoroutine(ClaimRoutine());
}

engine::Routine TeamsChatMenu::WhileHidden() {
  while (!gameObject().activeInHierarchy()) co_await engine::NextFrame{};
}

// An empty request id means there is nothing to claim. The visibility wait is repeated after the
// delay because the screen may be hidden in the meantime, and the dialog should appear in view.
engine::Routine TeamsChatMenu::ClaimRoutine() {
  co_await WhileHidden();
  auto teams = _teams->Value();
  if (!teams || teams->RequestIdToClaim().empty()) co_return;
  // The team model shows its own errors.
  auto claim = teams->ClaimDonation(teams->RequestIdToClaim(), [](const ApiError&) {});
  co_await engine::EnumPtr(claim);
  if (claim->IsFaulted() || !claim->Result()) co_return;
  const Net::ClaimDonationResponse reply = *claim->Result();
  co_await engine::Seconds{_delayShowMaterialsReceived};
  co_await WhileHidden();
  // An added amount of zero is treated as an expired claim and gets the message dialog instead of
  // the rewards.
  if (reply.Rewards.AddedAmount != 0) {
    if (_materialsReceivedDialog) _materialsReceivedDialog->Show(reply);
  } else if (_messageDialog) {
    _messageDialog->ShowMessageDialog(
        Harrowfen::Localization::LocalizationSource::GetText("claimDonationExpired_title"),
        Harrowfen::Localization::LocalizationSource::GetText("claimDonationExpired_message"), {});
  }
}

// The id is passed by value down to the coroutine, which keeps running after the caller's string
// may be gone.
void TeamsChatMenu::OnDonateButton(std::string requestBlockId) {
  if (isActiveAndEnabled()) StartCoroutine(ProcessDonateTo(std::move(requestBlockId)));
}

engine::Routine TeamsChatMenu::ProcessDonateTo(std::string id) {
  const bool listed = std::any_of(timeline.DonationRequests.begin(), timeline.DonationRequests.end(),
                                  [&](const auto& r) { return r->Id == id; });
  auto teams = _teams->Value();
  if (!listed || !teams) co_return;
  _donationRewardsPending.push_back(id);
  auto reply = teams->DonateTo(id, [](const ApiError&) {});
  co_await engine::EnumPtr(reply);
  if (reply->IsFaulted() || !reply->Result()) co_return;
  Tolvar::Log::Assert(_cachedCraftingInfo.has_value(), "_cachedCraftingInfo != null");
  if (_cachedCraftingInfo && _cachedCraftingInfo->PlayerInfo.CraftingInventory) {
    // The reply carries the new total, so it replaces the amount: with 50 owned and 40 in the
    // reply, 40 is stored. Rows and the jump widget read this cache, so they need not wait for a
    // refresh.
    const CraftingAmount& updated = reply->Result()->UpdatedCurrency;
    for (auto& owned : *_cachedCraftingInfo->PlayerInfo.CraftingInventory)
      if (owned.Currency == updated.Currency) {
        owned.Amount = updated.Amount;
        break;
      }
  }
  // A chat service that went away meanwhile: fetch the team again.
  if (auto chat = _chat->Value(); chat && chat->WasUnavailable()) teams->InvalidateTeamInfoAndClearCache();
}

void TeamsChatMenu::OnInputSubmitted(const std::string& text) {
  if (text.empty()) return;
  ConstructAndSendChatMessage(text);
}

// A limit of zero or below, or no configuration, leaves the text uncut. The line is stamped with
// the server's time, and a rebuild of the rows is scheduled when the chat model calls back.
void TeamsChatMenu::ConstructAndSendChatMessage(std::string text) {
  auto chat = _chat->Value();
  if (!chat) return;
  if (_config && _config->ChatMessageLengthMax > 0)
    text = CreateATeamView::CutToUnits(text, _config->ChatMessageLengthMax);
  ChatMessage message;
  message.Message = std::move(text);
  message.SenderExternalPlayerId = timeline.LocalPlayerId;
  message.SetTimestamp(TeamsHUDRefs::ServerNow());
  chat->SendChatMessage(message, [this] { timeline.ScheduleRebuildScroller(true); });
}

// The result points into _cachedTeamInfo and is valid until a refresh replaces it, so it must not
// be stored. Null means the player is not in the cached roster, and InitMessage passes the former
// name along for that case.
const TeamRosterEntry* TeamsChatMenu::GetRosterEntry(const std::string& id) const {
  if (!_cachedTeamInfo) return nullptr;
  for (const auto& e : _cachedTeamInfo->Roster)
    if (e.ExternalPlayerId == id) return &e;
  return nullptr;
}

void TeamsChatMenu::InitMessage(int32_t index, engine::GameObject& row) {
  auto item = timeline.GetListItemForIndex(index);
  if (!item) return;
  ScheduleNextRequestJumpUpdate();
  if (auto* request = dynamic_cast<const DonationRequestBlock*>(item.get())) {
    auto requestRow = row.GetComponent<TeamsChatCraftingRequestUI>();
    if (!requestRow) return;
    if (!requestRow->ChatMenu) requestRow->ChatMenu = engine::Ref<TeamsChatMenu>(this);
    if (!requestRow->List) requestRow->List = _listView;
    // The gain since the row was last shown is animated once, from the
    // progress shown before it.
    const DonationRequestBlock shown = *request;
    const int32_t gain = timeline.TakeDonationGain(shown.Id);
    requestRow->Configure(shown, _rewardPerDonation, _cachedCraftingInfo ? &*_cachedCraftingInfo : nullptr,
                          GetRosterEntry(shown.ExternalPlayerId),
                          shown.ExternalPlayerId == timeline.LocalPlayerId, gain);
    return;
  }
  auto ui = row.GetComponent<TeamsChatEntryUI>();
  if (!ui) return;
  ui->LocalPlayerId = timeline.LocalPlayerId;
  auto former = [this](const std::string& id) {
    auto it = timeline.FormerMemberDisplayNames.find(id);
    return it == timeline.FormerMemberDisplayNames.end() ? std::string() : it->second;
  };
  if (auto* message = dynamic_cast<const ChannelMessage*>(item.get())) {
    // Tested before the kind of message, so a muted player's deck shares are blocked as well as
    // chat lines.
    if (timeline.IsMuted(message->MuteTargetPlayerId())) {
      ui->InitMuted(*message);
      return;
    }
    if (auto* chatLine = dynamic_cast<const ChatMessage*>(message)) {
      ui->Init(*chatLine, GetRosterEntry(chatLine->SenderExternalPlayerId),
               former(chatLine->SenderExternalPlayerId));
    } else if (auto* shared = dynamic_cast<const DeckShareMessage*>(message)) {
      // A text that is no share-deck command leaves the row as it is.
      const std::optional<std::string_view> text(shared->Message);
      if (!Scripts::Util::ChatCommand::IsValidCommand(text)) return;
      auto parsed = Scripts::Util::ChatCommand::ParseFrom(text);
      auto* command = dynamic_cast<const Scripts::Util::ShareDeckV1Command*>(parsed.get());
      if (!command) return;
      // The button is pressed later, so the callback tests whether the menu still exists.
      engine::Ref<TeamsChatMenu> self(this);
      ui->Init(*shared, command->Deck(), GetRosterEntry(shared->SenderExternalPlayerId),
               former(shared->SenderExternalPlayerId), [self](const ChatSharedDeck& deck) {
                 if (self) self->ViewDeck(deck);
               });
    } else if (message->IsSystemMessage() || message->IsConsolidatedMessage()) {
      ui->InitSystem(*message);
    } else {
      // A channel message of a kind not handled above falls back to the blocked text.
      ui->InitMuted(*message);
    }
    return;
  }
  // Duel blocks are not channel messages, so they are reached last; an item of no known kind
  // leaves the row untouched.
  if (auto* duel = dynamic_cast<const DuelRequestBlock*>(item.get())) ui->Init(*duel);
}

}  // namespace Corvane::UI::Teams
