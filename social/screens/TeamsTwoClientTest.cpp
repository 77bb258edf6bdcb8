// Two clients of the team screens, each in a process of its own (the
// client's services are process-wide), meeting only through the local
// gateway and the local realtime service. This process is the first client
// and runs both servers; it starts this test program again as the second
// client (the disabled peer test below) with the servers' addresses in the
// environment. Each client drives its own screens and waits, bounded, for
// the other's effect on them; a failing peer's output is part of this
// test's failure.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Scripts/Account/SessionService.h"
#include "app/WayriderContainer.h"
#include "client/GameServices.h"
#include "collection/CraftingInfo.h"
#include "collection/CraftingViewModel.h"
#include "common/HfnText.h"
#include "common/MirelleInputFieldHandler.h"
#include "decks/DeckValidationManager.h"
#include "decks/DeckViewModel.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Toggle.h"
#include "matchmaking/IntroMatchMakingDialog.h"
#include "matchmaking/MatchmakerHeartbeatManager.h"
#include "matchmaking/MatchmakingClient.h"
#include "net/MirelleWebManager.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "progression/leagues/LeagueViewModel.h"
#include "rewards/InventoryViewModel.h"
#include "social/ChatService.h"
#include "social/PresenceService.h"
#include "social/SystemMessages.h"
#include "social/TeamsChatViewModel.h"
#include "social/TeamsViewModelTestSupport.h"
#include "social/screens/CreateATeamView.h"
#include "social/screens/DuelRequestButton.h"
#include "social/screens/RealtimeTeamChatTestSupport.h"
#include "social/screens/RequestDuelChatMenu.h"
#include "social/screens/TeamInfoPopupView.h"
#include "social/screens/TeamMaterialRequestDialog.h"
#include "social/screens/TeamSummaryUI.h"
#include "social/screens/TeamsChatCraftingRequestUI.h"
#include "social/screens/TeamsChatDuelRequestUI.h"
#include "social/screens/TeamsChatEntryUI.h"
#include "social/screens/TeamsChatMenu.h"
#include "social/screens/TeamsHUDRefs.h"
#include "social/screens/TeamsHeaderMenu.h"
#include "tools/battle-server/BattleServer.h"
#include "tools/gateway/CollectionStore.h"
#include "tools/matchmaker/MatchmakerServer.h"
#include "tools/realtime/RealtimeServer.h"
#include "ui/DialogStack.h"
#include "ui/InfiniteScrollerWrapper.h"
#include "ui/PlayerData.h"
#include "ui/StandardDialogs.h"

extern char** environ;

namespace Corvane::Test {
namespace {

using Scripts::UI::Teams::FriendlyDuel::DuelRequestButton;
using Scripts::UI::Teams::FriendlyDuel::RequestDuelChatMenu;
using UI::InfiniteScrollerWrapper;
using UI::Teams::CreateATeamView;
using UI::Teams::TeamsChatMenu;
using UI::Teams::TeamsChatViewModel;
using UI::Teams::TeamSearchDialog;
using UI::Teams::TeamsHeaderMenu;
using UI::Teams::TeamsHUDRefs;
using UI::Teams::TeamSummaryUI;

// The second client's environment: "<gateway port> <realtime url>".
constexpr const char* kPeerEnv = "CORVANE_TEAMS_PEER";
constexpr const char* kTeamName = "Embers";
constexpr const char* kLineOfA = "hello from the founder";
constexpr const char* kLineOfB = "hi, glad to join";
// Said by the founder once its own request row shows nothing given: the other
// client donates only after it, so the founder sees the row before the gift.
constexpr const char* kRequestSeen = "asked for a card's materials";

// One client: the team and chat view models against the gateway at
// GatewayPort(), its chat over the realtime service at RealtimeUrl() under
// its own player, and the screens it drives, built as their templates hold
// them.
class TeamScreensClient : public TeamsViewModelTest {
 protected:
  TeamScreensClient() : TeamsViewModelTest(GatewayLink::Sockets) {}
  struct Player {
    std::string accessToken, externalId, displayName;
  };
  virtual Player Me() const = 0;
  virtual std::string RealtimeUrl() const = 0;

  void SetUp() override {
    TeamsViewModelTest::SetUp();
    if (HasFatalFailure()) return;
    const Player me = Me();
    manager->SessionService().GetAuthenticator().SetState(
        {me.accessToken, "refresh-" + me.externalId, me.externalId, "sess-" + me.externalId});
    UserData player;
    player.ExternalPlayerId = me.externalId;
    player.DisplayName = me.displayName;
    player.CurrencyCoins = 1000;
    PlayerData::OnReceivedUserData(player);
    chat = RealtimeTeamChat::Connect(RealtimeUrl(), me.externalId);
    services->ChatService->SetProvider(chat);
    services->PresenceService->SetProvider(chat);
    h.App()->IsOnlineEnabled = true;
    ASSERT_TRUE(WaitFor([&] { return chat->IsOnline(); }, 10)) << "the realtime subscription";
    Add<LeagueViewModel>();
    Add<CraftingViewModel>();
    chatModel = Add<TeamsChatViewModel>();
    _templates = engine::GameObject::Create("Templates");
    _templates->SetActive(false);
    engine::Ref<MessageDialog> message = Part<MessageDialog>(*_templates, "MessageDialog");
    message->_title = Text(message->gameObject(), "Title");
    message->_message = Text(message->gameObject(), "Message");
    chatModel->_messageDialog = message;
    chatModel->_errorDialog = model->_errorDialog;
    // The chat's duel controller, its challenge button and matchmaking dialog.
    Add<DeckViewModel>();
    Add<RunBasedEvents::RunBasedEventsViewModel>();
    // The matchmaking dialog reads the player record and shows both heroes'
    // pictures (the opponent's unnamed hero as the starter).
    Add<InventoryViewModel>();
    for (const char* hero :
         {"wr0943717c-e0c4-47b1-8bc2-8fc987bd1222", "wr7c433850-0728-4c6d-8ea4-73a5761808e9",
          "wr3e7e50ca-5903-4981-814f-c40c90d7a3fa"})
      OpenContentBundle(hero);
    if (!h.App()->WayriderContainer)
      h.App()->WayriderContainer = h.App()->gameObject().AddComponent<WayriderContainer>();
    duels = Add<RequestDuelChatMenu>();
    duels->_messageDialog = message;
    engine::Ref<engine::GameObject> matchDialog = Child(*_templates, "IntroMatchMakingDialog");
    duels->_matchMakingPrefab = matchDialog->AddComponent<IntroMatchMakingDialog>();
    duels->_matchMakingPrefab->_cancelButton = Child(*matchDialog, "Cancel");
    duels->_matchMakingPrefab->_messageDialog = message;
    // The application's matchmaking client, for the matchmaker the gateway's configuration names.
    engine::Ref<engine::GameObject> link = engine::GameObject::Create("MatchmakingClient");
    matchmaking = link->AddComponent<Mirelle::Matchmaking::MatchmakingClient>();
    matchmaking->_matchmakerHeartbeatManager =
        engine::DataAsset::CreateInstance<Corvane::Scripts::Matchmaking::MatchmakerHeartbeatManager>();
    GiveServices(*matchmaking);
    matchmaking->LocalPlayerId = me.externalId;
    h.App()->MatchmakingClient = matchmaking;
    challenge = engine::GameObject::Create("DuelRequestButton")->AddComponent<DuelRequestButton>();
    challenge->_button = challenge->gameObject().AddComponent<engine::Button>();
    duels->_requestButton = challenge;
  }
  void TearDown() override {
    if (h.App() && h.App()->DialogStack) h.App()->DialogStack->Clear();
    if (matchmaking)
      engine::Object::DestroyImmediate(engine::Ref<engine::GameObject>(&matchmaking->gameObject()));
    if (_templates) engine::Object::DestroyImmediate(_templates);
    if (services) {
      services->ChatService->SetProvider(nullptr);
      services->PresenceService->SetProvider(nullptr);
    }
    chat.reset();
    TeamsViewModelTest::TearDown();
  }

  // Steps frames (real time passing: the other client and the servers are
  // live) until pred holds; false once `seconds` have passed.
  bool WaitFor(const std::function<bool()>& pred, double seconds = 20) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!pred()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      Frame(0.05f);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  template <class T>
  engine::Ref<T> Part(engine::GameObject& parent, const char* name) {
    engine::Ref<engine::GameObject> go = engine::GameObject::Create(name);
    go->transform().SetParent(&parent.transform(), false);
    return go->AddComponent<T>();
  }
  engine::Ref<engine::GameObject> Child(engine::GameObject& parent, const char* name) {
    engine::Ref<engine::GameObject> go = engine::GameObject::Create(name);
    go->transform().SetParent(&parent.transform(), false);
    return go;
  }
  engine::Ref<engine::TextGraphic> Text(engine::GameObject& parent, const char* name) {
    return engine::Ref<engine::TextGraphic>(Part<engine::UiMeshText>(parent, name).get());
  }
  engine::Ref<MirelleInputFieldHandler> Field(engine::GameObject& parent, const char* name) {
    auto handler = Part<MirelleInputFieldHandler>(parent, name);
    handler->gameObject().AddComponent<engine::RectTransform>();
    handler->InputField = handler->gameObject().AddComponent<engine::UiMeshInputField>();
    return handler;
  }
  engine::Ref<engine::RectTransform> Rect(engine::GameObject& parent, const char* name,
                                          engine::Vector2 size) {
    auto rect = Part<engine::RectTransform>(parent, name);
    rect->SetSizeDelta(size);
    return rect;
  }

  // The teams island: its header over the no-team, roster and chat views.
  engine::Ref<TeamsHeaderMenu> EnterIsland() {
    engine::Ref<engine::GameObject> root = engine::GameObject::Create("Teams");
    header = root->AddComponent<TeamsHeaderMenu>();
    header->_noTeamMenu = engine::GameObject::Create("NoTeam");
    header->_teamsChatMenu = engine::GameObject::Create("Chat");
    header->_teamName = Text(*root, "Name");
    header->_teamNumber = Text(*root, "No");
    header->SectionVisible = [] { return true; };
    engine::Ref<TeamsHUDRefs> hud = root->AddComponent<TeamsHUDRefs>();
    hud->_teamsHeaderMenu = header;
    Frame();
    hud->OnEnterScene();
    return header;
  }
  // The header's view once it has settled, "NoTeam", "Chat" or "Roster",
  // with the team's name: "Chat Embers #1234".
  std::string Header() const {
    if (!header) return "none";
    switch (header->CurrentView()) {
      case TeamsHeaderMenu::TeamsMenu::Init:
        return "Init";
      case TeamsHeaderMenu::TeamsMenu::NoTeam:
        return "NoTeam";
      case TeamsHeaderMenu::TeamsMenu::Roster:
        return "Roster " + header->_teamName->text();
      case TeamsHeaderMenu::TeamsMenu::Chat:
        return "Chat " + header->_teamName->text();
    }
    return "?";
  }

  engine::Ref<CreateATeamView> OpenCreateDialog() {
    UseFoundingConfig();
    engine::Ref<engine::GameObject> root = engine::GameObject::Create("CreateTeam");
    root->transform().SetParent(&_templates->transform(), false);
    auto view = root->AddComponent<CreateATeamView>();
    view->TeamNameHandler = Field(*root, "Name");
    view->TeamDescriptionHandler = Field(*root, "Description");
    view->_privacyOpen = Part<engine::Toggle>(*root, "Open");
    view->_privacyClosed = Part<engine::Toggle>(*root, "Closed");
    view->_privacyPrivate = Part<engine::Toggle>(*root, "Private");
    view->_createCostValue = Text(*root, "Cost");
    view->_editModeTeamName = Text(*root, "TeamName");
    view->_leagueDropdown = Part<engine::Dropdown>(*root, "League");
    view->_badgeImage = Part<engine::Image>(*root, "Badge");
    auto badges = std::make_shared<TeamsBadgeSettings>();
    badges->TeamsBadgeData = {{"b1", "One", true, {}, {1, 0, 0, 1}}};
    view->_teamsBadgeSettings = badges;
    view->_waitDialog = Part<WaitDialog>(*_templates, "Wait");
    engine::Ref<CreateATeamView> shown = view->Show();
    if (shown) {
      EXPECT_TRUE(WaitFor([&] { return shown->Loaded(); }));
    }
    return shown;
  }

  // The search dialog with a list of summary rows, shown by the dialog stack.
  engine::Ref<TeamSearchDialog> OpenSearchDialog() {
    engine::Ref<engine::GameObject> root = engine::GameObject::Create("TeamSearch");
    root->transform().SetParent(&_templates->transform(), false);
    auto dialog = root->AddComponent<TeamSearchDialog>();
    engine::Ref<engine::RectTransform> view = Rect(*root, "List", {200, 100});
    auto scroll = view->gameObject().AddComponent<engine::ScrollRect>();
    scroll->content = Rect(view->gameObject(), "Content", {200, 0});
    scroll->content->SetAnchorMin({0, 1});
    scroll->content->SetAnchorMax({1, 1});
    scroll->content->SetPivot({0, 1});
    view->gameObject().AddComponent<engine::ListView>();
    auto list = view->gameObject().AddComponent<InfiniteScrollerWrapper>();
    engine::Ref<engine::RectTransform> row = Rect(*root, "TeamEntry", {200, 30});
    auto summary = row->gameObject().AddComponent<TeamSummaryUI>();
    summary->TeamNameField = Text(row->gameObject(), "TeamName");
    summary->JoinButton = Part<engine::Button>(row->gameObject(), "Join");
    list->ListElementData.push_back({engine::Ref<engine::GameObject>(&row->gameObject()), 0, 0, 0, false});
    list->_useOverrideInitParam = true;
    list->_initParam.ItemDefaultWithPaddingSize = 30;
    dialog->_listView = list;
    dialog->_scrollRect = scroll;
    dialog->_loadingCircle = Child(*root, "Loading");
    dialog->_noTeamsFoundMessage = Child(*root, "NoTeams");
    dialog->_teamNameField = Part<engine::InputField>(*root, "NameFilter");
    engine::Ref<TeamSearchDialog> shown = dialog->Show();
    if (shown) {
      EXPECT_TRUE(WaitFor([&] { return shown->Started() && !shown->Searching(); }));
    }
    return shown;
  }
  // The names on the search dialog's shown rows.
  static std::vector<std::string> RowNames(const engine::Ref<TeamSearchDialog>& dialog) {
    std::vector<std::string> names;
    for (const auto& item : dialog->_listView->ItemList())
      if (auto row = item->gameObject().GetComponent<TeamSummaryUI>())
        names.push_back(row->TeamNameField->text());
    return names;
  }

  // The chat screen over a list tall enough to show every row, a row
  // template of each kind: lines and system lines with their texts, request
  // rows with their received count and donate button.
  engine::Ref<TeamsChatMenu> OpenChat() {
    auto config = model->GetTeamsConfig();
    EXPECT_TRUE(Await(config));
    engine::Ref<engine::GameObject> root = engine::GameObject::Create("TeamsChat");
    root->SetActive(false);
    engine::Ref<engine::RectTransform> view = Rect(*root, "List", {300, 2000});
    auto scroll = view->gameObject().AddComponent<engine::ScrollRect>();
    scroll->content = Rect(view->gameObject(), "Content", {300, 0});
    scroll->content->SetAnchorMin({0, 1});
    scroll->content->SetAnchorMax({1, 1});
    scroll->content->SetPivot({0, 1});
    view->gameObject().AddComponent<engine::ListView>();
    auto list = view->gameObject().AddComponent<InfiniteScrollerWrapper>();
    list->_useOverrideInitParam = true;
    list->_initParam.ItemDefaultWithPaddingSize = 30;
    engine::Ref<engine::GameObject> rows = Child(*root, "RowTemplates");
    rows->SetActive(false);
    for (const char* name :
         {"ChatDialog_You", "ChatDialog_Them", "ChatDialog_System", "ChatDialog_DeckSharing",
          "ChatDialog_DuelRequest", "ChatDialog_CraftingRequest"}) {
      engine::Ref<engine::RectTransform> row = Rect(*rows, name, {300, 30});
      engine::GameObject& go = row->gameObject();
      if (std::string(name) == "ChatDialog_CraftingRequest") {
        auto request = go.AddComponent<UI::Teams::TeamsChatCraftingRequestUI>();
        request->_username = Text(go, "Username");
        request->_receivedCount = Text(go, "Received");
        request->_progressSlider = Part<engine::Image>(go, "Bar");
        request->_donateButton = Part<engine::Button>(go, "Donate");
      } else {
        auto entry = go.AddComponent<UI::Teams::TeamsChatEntryUI>();
        if (std::string(name) == "ChatDialog_DuelRequest") {
          entry->duelRequestUI = go.AddComponent<UI::Teams::TeamsChatDuelRequestUI>();
          entry->duelRequestUI->_username = Text(go, "Challenger");
          entry->duelRequestUI->_battleButton = Part<engine::Button>(go, "Battle");
        }
        entry->_username = Text(go, "Username");
        entry->_message = Text(go, "Message");
        entry->_playerUsername = Text(go, "PlayerUsername");
        entry->_playerMessage = Text(go, "PlayerMessage");
        entry->_systemMessage = Text(go, "SystemMessage");
      }
      list->ListElementData.push_back({engine::Ref<engine::GameObject>(&go), 0, 0, 0, false});
    }
    chatScreen = root->AddComponent<TeamsChatMenu>();
    chatScreen->_listView = list;
    root->SetActive(true);
    EXPECT_TRUE(WaitFor([&] { return chatScreen->IsChatLoaded() && !chatScreen->IsChatLoading(); }));
    return chatScreen;
  }
  // The chat screen's shown rows, newest first: "<row>: <its texts>", texts
  // joined by " | ", empty ones left out.
  std::vector<std::string> ChatRows() const {
    std::vector<std::string> out;
    if (!chatScreen || !chatScreen->_listView) return out;
    auto items = chatScreen->_listView->ItemList();
    std::sort(items.begin(), items.end(),
              [](const auto& a, const auto& b) { return a->ItemIndex < b->ItemIndex; });
    for (const auto& item : items) {
      std::string line = item->TemplateName + ":";
      const char* sep = " ";
      for (const auto& text : item->gameObject().GetComponentsInChildren<engine::TextGraphic>(true)) {
        if (text->text().empty()) continue;
        line += sep + text->text();
        sep = " | ";
      }
      out.push_back(line);
    }
    return out;
  }
  // A shown row of that template whose texts hold `text`.
  bool ChatShows(const std::string& rowTemplate, const std::string& text) const {
    for (const auto& row : ChatRows())
      if (row.rfind(rowTemplate + ":", 0) == 0 && row.find(text, rowTemplate.size()) != std::string::npos)
        return true;
    return false;
  }
  // How full the shown request row's bar is; none without a request row.
  std::optional<float> RequestFill() const {
    auto row = RequestRow();
    if (!row) return std::nullopt;
    return row->_progressSlider->fillAmount();
  }
  // The duel row the chat shows, if any.
  engine::Ref<UI::Teams::TeamsChatDuelRequestUI> DuelRow() const {
    if (!chatScreen || !chatScreen->_listView) return {};
    for (const auto& item : chatScreen->_listView->ItemList())
      if (auto row = item->gameObject().GetComponent<UI::Teams::TeamsChatDuelRequestUI>()) return row;
    return {};
  }
  // The matchmaking dialog on top of the dialog stack, if any.
  engine::Ref<IntroMatchMakingDialog> MatchmakingDialog() const {
    auto top = h.App()->DialogStack ? h.App()->DialogStack->TopDialog() : nullptr;
    return engine::Ref<IntroMatchMakingDialog>(dynamic_cast<IntroMatchMakingDialog*>(top.get()));
  }
  // The match id of the battle scene the application was asked to start
  // ("" before any).
  std::string HandedOverMatch() const {
    const Tolvar::Intent& intent = h.App()->Intent;
    if (intent.SceneName() != "BattleScene") return {};
    const std::any* id = intent.Extras().Find("MatchId");
    const auto* text = id ? std::any_cast<std::string>(id) : nullptr;
    return text ? *text : std::string();
  }
  // The match parameters' value for key ("" for none).
  std::string Entry(const std::string& key) const {
    const std::any* value = duels->Data().Find(key);
    if (!value) return "(absent)";
    const auto* text = std::any_cast<std::string>(value);
    return text ? *text : std::string();
  }
  // The request row the chat shows, if any.
  engine::Ref<UI::Teams::TeamsChatCraftingRequestUI> RequestRow() const {
    if (!chatScreen || !chatScreen->_listView) return {};
    for (const auto& item : chatScreen->_listView->ItemList())
      if (auto row = item->gameObject().GetComponent<UI::Teams::TeamsChatCraftingRequestUI>()) return row;
    return {};
  }
  std::string Dump() const {
    std::ostringstream out;
    out << "log:";
    for (const auto& line : h.LogLines())
      if (line.find("atch") != std::string::npos || line.find("uel") != std::string::npos)
        out << "\n  " << line;
    out << "\nheader: " << Header() << "\nduels:";
    if (chatScreen)
      for (const auto& d : chatScreen->timeline.DuelRequests) out << " [" << d->DuelID << "]";
    out << "\nchat:";
    for (const auto& row : ChatRows()) out << "\n  " << row;
    return out.str();
  }

  std::shared_ptr<RealtimeTeamChat> chat;
  engine::Ref<TeamsChatViewModel> chatModel;
  engine::Ref<RequestDuelChatMenu> duels;
  engine::Ref<DuelRequestButton> challenge;
  engine::Ref<Mirelle::Matchmaking::MatchmakingClient> matchmaking;

  engine::Ref<TeamsHeaderMenu> header;
  engine::Ref<TeamsChatMenu> chatScreen;

 private:
  engine::Ref<engine::GameObject> _templates;
};

// The first client ("ext-1"): runs the realtime service beside the
// fixture's gateway, whose team store's announcements it publishes on the
// team's channels under the player who acted, as the backend does.
class TwoClients : public TeamScreensClient {
 protected:
  Player Me() const override { return {"access-1", "ext-1", "Player"}; }
  std::string RealtimeUrl() const override { return _realtime.Url(); }

  // The crafting screens' information (both clients read the one store) and
  // the match entry: the gateway's init-match and the matchmaker.
  std::string ConfigPaths() const override {
    return TeamsViewModelTest::ConfigPaths() + _collection.ConfigPaths() + R"(,"match":")" +
           server.Url("/match") + "\",";
  }
  std::string ConfigMembers() const override { return R"("MatchmakerHost":")" + _matchmaker->Url() + "\","; }

  void SetUp() override {
    // The matchmaker answers no search by itself: the test makes the match
    // once both players search (see MatchBoth).
    _matchmaker = std::make_unique<matchmaker::MatchmakerServer>();
    server.Script("/match", gateway::ScriptedReply::Json(R"({"payload":"match-token"})"));
    for (int32_t material = 0; material < 8; ++material) _collection.SetMaterial(material, 50);
    teams.SetAnnouncer([this](const std::string& channel, const std::string& message) {
      _realtime.AddChannelToGroup(kTeamGroup, channel);
      _realtime.Publish(channel, message, AnnouncedActor(_coder, channel, message));
    });
    TeamScreensClient::SetUp();
  }
  void TearDown() override {
    StopPeer();
    TeamScreensClient::TearDown();
    teams.SetAnnouncer(nullptr);
    _realtime.Stop();
    if (_matchmaker) _matchmaker->Stop();
  }

  // Once both players search, the matchmaker makes one friendly match of
  // them on the battle server and starts it for each; the searches' frames.
  std::vector<std::string> MatchBoth() {
    std::vector<std::string> searches;
    const bool both = WaitFor([&] { return _matchmaker->FramesOfType(1000).size() >= 2; }, 60);
    for (const auto& f : _matchmaker->FramesOfType(1000)) searches.push_back(f.text);
    if (!both) return searches;
    _matchmaker->Broadcast(matchmaker::MatchmakerServer::MatchMadeFrame(
        "match-1", "Arena_Forest", {{"ext-1", "Player"}, {"ext-2", "Second"}}));
    _matchmaker->Broadcast(matchmaker::MatchmakerServer::StartedFrame("match-1", _battle.Url(),
                                                                      "Arena_Forest", {"ext-1", "ext-2"}));
    return searches;
  }
  // The team's chat and event channels join the group both clients hear.
  void HearTeam(const std::string& teamId) {
    _realtime.AddChannelToGroup(kTeamGroup, teamId + "-chat");
    _realtime.AddChannelToGroup(kTeamGroup, teamId + "-events");
  }
  // Starts this program again as the second client; its output goes to a file.
  void StartPeer() {
    _peerOutput =
        std::filesystem::temp_directory_path() / ("teams-peer-" + std::to_string(::getpid()) + ".log");
    const std::string filter =
        "--gtest_filter=TeamsPeer.DISABLED_TheSecondClientFindsJoinsChatsDonatesAndTakesUpTheDuel";
    std::vector<std::string> args = {"/proc/self/exe", filter, "--gtest_also_run_disabled_tests"};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::string(*e).rfind(std::string(kPeerEnv) + "=", 0) != 0) env.emplace_back(*e);
    env.push_back(std::string(kPeerEnv) + "=" + std::to_string(server.port()) + " " + _realtime.Url());
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, _peerOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    const int rc = posix_spawn(&_peer, "/proc/self/exe", &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    ASSERT_EQ(rc, 0) << "the second client did not start";
  }
  // Waits (pumping this client) for the second client to end; its exit status.
  std::optional<int> WaitForPeer(double seconds) {
    std::optional<int> status;
    WaitFor(
        [&] {
          int s = 0;
          if (_peer > 0 && ::waitpid(_peer, &s, WNOHANG) == _peer) {
            _peer = 0;
            status = WIFEXITED(s) ? WEXITSTATUS(s) : 128 + WTERMSIG(s);
          }
          return status.has_value();
        },
        seconds);
    return status;
  }
  std::string PeerOutput() const {
    std::ifstream in(_peerOutput);
    std::stringstream text;
    text << in.rdbuf();
    return "\n---- second client ----\n" + text.str();
  }
  void StopPeer() {
    if (_peer > 0) {
      ::kill(_peer, SIGTERM);
      ::waitpid(_peer, nullptr, 0);
      _peer = 0;
    }
    if (!_peerOutput.empty()) std::filesystem::remove(_peerOutput);
  }

 private:
  ::realtime::RealtimeServer _realtime;
  battle_server::BattleServer _battle{battle_server::BattleServerOptions{}};
  std::unique_ptr<matchmaker::MatchmakerServer> _matchmaker;
  gateway::CollectionStore _collection{server};
  Net::Coders::MessageCoder _coder;
  pid_t _peer = 0;
  std::filesystem::path _peerOutput;
};

// The second client ("ext-2"), started by TwoClients with the servers'
// addresses; skipped when started on its own.
class TeamsPeer : public TeamScreensClient {
 protected:
  Player Me() const override { return {"access-2", "ext-2", "Second"}; }
  std::string RealtimeUrl() const override { return Address().second; }
  uint16_t GatewayPort() const override { return static_cast<uint16_t>(std::stoi(Address().first)); }

  void SetUp() override {
    if (!std::getenv(kPeerEnv)) GTEST_SKIP() << "runs as the second client of TwoClients only";
    TeamScreensClient::SetUp();
  }
  static std::pair<std::string, std::string> Address() {
    std::istringstream in(std::getenv(kPeerEnv) ? std::getenv(kPeerEnv) : "0 none");
    std::pair<std::string, std::string> out;
    in >> out.first >> out.second;
    return out;
  }
};

TEST_F(TwoClients, OneFoundsATeamTheOtherJoinsItTheyChatDonateAndEnterAFriendlyDuelOnScreen) {
  // The founder has no team yet: the island offers the no-team view.
  EnterIsland();
  ASSERT_TRUE(WaitFor([&] { return header->CurrentView() != TeamsHeaderMenu::TeamsMenu::Init; }));
  EXPECT_EQ(Header(), "NoTeam");
  ASSERT_NO_FATAL_FAILURE(StartPeer());

  auto create = OpenCreateDialog();
  ASSERT_TRUE(create);
  create->TeamNameHandler->SetText(kTeamName);
  create->_privacyOpen->SetIsOn(true);
  create->CreateTeam();
  ASSERT_TRUE(WaitFor([&] { return !create || !create->IsOpen(); })) << "the dialog closes once founded";
  EnterIsland();
  ASSERT_TRUE(WaitFor([&] { return Header() == std::string("Chat ") + kTeamName; })) << Dump();
  const std::string teamId = teams.TeamOf("ext-1");
  ASSERT_FALSE(teamId.empty());
  HearTeam(teamId);
  OpenChat();

  // The other client finds the team and joins: the founder's chat says so.
  ASSERT_TRUE(WaitFor([&] { return ChatShows("ChatDialog_System", "teamChatPlayerJoined"); }, 60))
      << Dump() << PeerOutput();
  ASSERT_TRUE(FetchTeam().has_value());

  // Lines both ways: the founder's own on the right, the other's on the left.
  chatScreen->OnInputSubmitted(kLineOfA);
  ASSERT_TRUE(WaitFor([&] { return ChatShows("ChatDialog_You", kLineOfA); })) << Dump();
  ASSERT_TRUE(WaitFor([&] { return ChatShows("ChatDialog_Them", kLineOfB); }, 60)) << Dump() << PeerOutput();

  // The founder asks the team for a material from the request dialog; the
  // other client donates once, and the founder's request row shows it.
  engine::Ref<engine::GameObject> dialogRoot = engine::GameObject::Create("TeamMaterialRequest");
  dialogRoot->SetActive(false);
  auto requestTemplate = dialogRoot->AddComponent<TeamMaterialRequestDialog>();
  requestTemplate->_requestText = Text(*dialogRoot, "Request");
  requestTemplate->_requestButton = Child(*dialogRoot, "RequestButton");
  requestTemplate->_requestButton->AddComponent<engine::Button>();
  CraftingInfo::RecipeInfo recipe;
  recipe.CardId = "card-1";
  recipe.OriginalReplacementCost = std::vector<CraftingAmount>{{static_cast<CraftingCurrency>(2), 40}};
  recipe.Costs = std::vector<CraftingAmount>{{static_cast<CraftingCurrency>(4), 3}};
  auto request = requestTemplate->Show(recipe);
  ASSERT_TRUE(request);
  ASSERT_TRUE(WaitFor([&] { return request->Filled(); }));
  EXPECT_EQ(request->_requestText->text(), "materialsRequestConfirmation");
  request->OnRequestButton();
  ASSERT_TRUE(WaitFor([&] { return !request || !request->IsOpen(); })) << "a request made closes the dialog";
  ASSERT_TRUE(WaitFor([&] { return RequestFill().has_value(); })) << Dump();
  EXPECT_FLOAT_EQ(*RequestFill(), 0) << "nothing given yet";
  EXPECT_FALSE(RequestRow()->_donateButton->interactable()) << "no donating to one's own request";
  chatScreen->OnInputSubmitted(kRequestSeen);
  ASSERT_TRUE(
      WaitFor([&] { return RequestFill() && !RequestRow()->Animating() && *RequestFill() > 0.19f; }, 60))
      << Dump() << PeerOutput();
  EXPECT_FLOAT_EQ(*RequestFill(), 0.2f) << "one of five given";

  // The founder challenges the team: the button waits and the matchmaking
  // dialog opens for a friendly match with no duel id. The duel the
  // challenge opens reaches the team as the backend announces it.
  ASSERT_TRUE(challenge->_button->interactable());
  duels->OnRequestDuelButton();
  EXPECT_FALSE(challenge->_button->interactable()) << "pending";
  ASSERT_TRUE(WaitFor([&] { return static_cast<bool>(MatchmakingDialog()); })) << Dump();
  EXPECT_EQ(Entry("MatchType"), "TeamsFriendlyMatch");
  EXPECT_EQ(Entry("DuelId"), "") << "a challenge carries no duel id";
  EXPECT_TRUE(MatchmakingDialog()->_cancelButton->activeSelf()) << "a challenger may cancel";
  teams.OpenDuel("ext-1", "duel-1", teams.ServerTime());
  EXPECT_FALSE(WaitFor([&] { return static_cast<bool>(DuelRow()); }, 2))
      << "the player's own challenge is no row of their own chat";

  // Both search; once matched, each client's dialog hands the match over to
  // the battle scene.
  const auto searches = MatchBoth();
  ASSERT_EQ(searches.size(), 2u) << Dump() << PeerOutput();
  const auto entries = server.RequestsTo("/match");
  ASSERT_EQ(entries.size(), 2u) << "each player's match entry at the gateway";
  EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                          [](const auto& r) { return r.body.find("duel-1") != std::string::npos; }),
            1)
      << "the teammate's entry names the duel: " << entries[0].body << " / " << entries[1].body;
  ASSERT_TRUE(WaitFor([&] { return HandedOverMatch() == "match-1"; })) << Dump() << PeerOutput();

  const std::optional<int> peer = WaitForPeer(60);
  ASSERT_TRUE(peer.has_value()) << "the second client did not end" << PeerOutput();
  EXPECT_EQ(*peer, 0) << PeerOutput();
  engine::Object::DestroyImmediate(dialogRoot);
}

TEST_F(TeamsPeer, DISABLED_TheSecondClientFindsJoinsChatsDonatesAndTakesUpTheDuel) {
  EnterIsland();
  ASSERT_TRUE(WaitFor([&] { return header->CurrentView() != TeamsHeaderMenu::TeamsMenu::Init; }));
  EXPECT_EQ(Header(), "NoTeam");

  // Searches until the founder's team is listed, then joins from its row.
  auto search = OpenSearchDialog();
  ASSERT_TRUE(search);
  search->_teamNameField->SetText(kTeamName);
  auto again = std::chrono::steady_clock::now();
  ASSERT_TRUE(WaitFor(
      [&] {
        if (!search->Searching() && RowNames(search).empty() && std::chrono::steady_clock::now() > again) {
          search->SearchTeams();
          again = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        }
        return !search->Searching() && RowNames(search) == std::vector<std::string>{kTeamName};
      },
      60))
      << "the founder's team is found";
  auto row = search->_listView->ItemList().front()->gameObject().GetComponent<TeamSummaryUI>();
  bool joined = false;
  row->OnTeamJoined = [&] { joined = true; };
  row->JoinImmediate();
  ASSERT_TRUE(WaitFor([&] { return joined; }));
  EnterIsland();
  ASSERT_TRUE(WaitFor([&] { return Header() == std::string("Chat ") + kTeamName; })) << Dump();
  OpenChat();

  ASSERT_TRUE(WaitFor([&] { return ChatShows("ChatDialog_Them", kLineOfA); }, 60)) << Dump();
  chatScreen->OnInputSubmitted(kLineOfB);
  ASSERT_TRUE(WaitFor([&] { return ChatShows("ChatDialog_You", kLineOfB); })) << Dump();

  // The founder's request appears as a row; once the founder has seen it
  // (its line says so), one donation moves it on.
  ASSERT_TRUE(WaitFor([&] { return RequestFill().has_value(); }, 60)) << Dump();
  EXPECT_FLOAT_EQ(*RequestFill(), 0);
  ASSERT_TRUE(WaitFor([&] { return ChatShows("ChatDialog_Them", kRequestSeen); }, 60)) << Dump();
  ASSERT_TRUE(RequestRow()->_donateButton->interactable()) << "the player has the material to give";
  RequestRow()->OnDonateButton();
  EXPECT_FALSE(RequestRow()->_donateButton->interactable()) << "one press, one donation";
  ASSERT_TRUE(WaitFor([&] { return RequestFill() && !RequestRow()->Animating() && *RequestFill() > 0.19f; }))
      << Dump() << "\npending " << chatScreen->DonationRewardsPending().size() << " errors "
      << ::testing::PrintToString(Errors()) << " popups " << ::testing::PrintToString(Popups());
  EXPECT_FLOAT_EQ(*RequestFill(), 0.2f) << "the donor's own row shows the gift too";

  // The founder's challenge shows as a duel row naming them; taking it up
  // opens the matchmaking dialog for that duel, without a cancel button.
  ASSERT_TRUE(WaitFor([&] { return static_cast<bool>(DuelRow()); }, 60)) << Dump();
  EXPECT_TRUE(ChatShows("ChatDialog_DuelRequest", "Player")) << Dump();
  DuelRow()->OnBattleButton();
  DuelRow()->OnBattleButton();  // a second press while entering is refused
  ASSERT_TRUE(WaitFor([&] { return static_cast<bool>(MatchmakingDialog()); })) << Dump();
  EXPECT_EQ(Entry("MatchType"), "TeamsFriendlyMatch");
  EXPECT_EQ(Entry("DuelId"), "duel-1");
  EXPECT_FALSE(MatchmakingDialog()->_cancelButton->activeSelf()) << "a duel taken up cannot be cancelled";
  EXPECT_TRUE(challenge->_button->interactable()) << "taking up a duel leaves the challenge button alone";
  ASSERT_TRUE(WaitFor([&] { return HandedOverMatch() == "match-1"; }, 60)) << Dump();
}

}  // namespace
}  // namespace Corvane::Test
