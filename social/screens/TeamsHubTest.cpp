// The teams island of the shipped client's hub against the local gateway's
// team routes, played through the engine's input driver: the roster's rank
// actions and join requests, the no-team view's dialogs and the chat's
// request-materials button. What the player sees is read from the engine's
// state; what reached the gateway from its recorded requests.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include <boost/json.hpp>

#include "Scripts/Account/SessionService.h"
#include "app/AppTestSupport.h"
#include "app/ScreenQueryTestSupport.h"
#include "client/CorvaneApp.h"
#include "collection/CardListRowLoader.h"
#include "collection/CollectionsViewSwap.h"
#include "collection/CraftingViewModel.h"
#include "common/DynamicRef.h"
#include "decks/DeckCollection.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Toggle.h"
#include "net/MirelleWebManager.h"
#include "social/TeamsChatViewModel.h"
#include "social/TeamsViewModel.h"
#include "social/screens/CreateATeamView.h"
#include "social/screens/TeamInfoPopupView.h"
#include "social/screens/TeamSummaryUI.h"
#include "social/screens/TeamsChatMenu.h"
#include "social/screens/TeamsHUDRefs.h"
#include "social/screens/TeamsHeaderMenu.h"
#include "social/screens/TeamsNextRequestWidget.h"
#include "social/screens/TeamsRosterMenu.h"
#include "tools/gateway/CollectionStore.h"
#include "tools/gateway/DeckStore.h"
#include "tools/gateway/GatewayServer.h"
#include "tools/gateway/MetaStore.h"
#include "tools/gateway/TeamStore.h"
#include "tools/source-tree/SourceTree.h"
#include "ui/DialogStack.h"
#include "ui/InfiniteScrollerWrapper.h"
#include "ui/MainMenuDirector.h"
#include "ui/MenuSlide.h"
#include "ui/StandardDialogs.h"
#include "ui/ToggleAnimator.h"

namespace Corvane::Test {
namespace {

using UI::Teams::TeamsHeaderMenu;
using UI::Teams::TeamsRosterMenu;
using UI::Teams::TeamsUserEntryUI;
using HubRank = GameConstants::TeamRank;

constexpr const char* kAccess = "access-leader";
// As the meta-game's player record names the player.
constexpr const char* kMe = "ext-1";
// A refresh token of a signed-in (not anonymous) player: the hub loads the
// teams island only for such a player.
constexpr const char* kSignedIn =
    "eyJhbGciOiJub25lIn0.eyJpc3MiOiJodHRwOi8vMTI3LjAuMC4xL2F1dGgvb2F1dGgiLCJzdWIiOiJwZXJzb25hLW1lIn0.sig";

// The shipped hub with its islands against the harness's gateway: the
// meta-game, the player's decks and collection, and the team routes, with
// the player leading "Embers" (Mira and Oren members, Pell and Quin asking
// to join) unless the test founds no team.
class TeamsHub : public ::testing::Test {
 protected:
  // seed: more for the gateway to hold once the team is founded.
  void StartClient(bool withTeam, const std::function<void()>& seed = {}) {
    h.setup.clientStartup = true;
    h.setup.hubScenes = true;
    h.WriteOverride("ServerPreferences", R"({"GatewayIP": "127.0.0.1"})");
    h.Boot({"Startup", "LoadScreen", "HUD", "DeadScreen", "AuthScene", "MainMenu", "Store", "Teams"});
    meta = std::make_unique<gateway::MetaStore>(*h.gateway, "/meta", gateway::MachineEpochMs());
    meta->Set("lockers", boost::json::array{});
    decks = std::make_unique<gateway::DeckStore>(*h.gateway);
    collection = std::make_unique<gateway::CollectionStore>(*h.gateway);
    gateway::SeedDemoPlayer(*decks, *collection, source_tree::Path("content"));
    teams = std::make_unique<gateway::TeamStore>(*h.gateway, "/teams", gateway::MachineEpochMs());
    gateway::MetaStore* store = meta.get();
    teams->SetOtherFeatures([store](const std::string& id) -> std::optional<boost::json::value> {
      if (id == "store") return store->Get("storeConfig");
      if (id == "events") return store->Get("eventsConfig");
      return std::nullopt;
    });
    teams->AddPlayer(kAccess, {kMe, "Leader", 1, ""});
    for (const auto& [id, name] :
         {std::pair{"m-mira", "Mira"}, std::pair{"m-oren", "Oren"}, std::pair{"p-pell", "Pell"},
          std::pair{"p-quin", "Quin"}, std::pair{"t-tarn", "Tarn"}})
      teams->AddPlayer(std::string("access-") + id, {id, name, 1, ""});
    if (withTeam) {
      std::vector<std::string> members{"m-mira", "m-oren"};
      for (const std::string& id : moreMembers) {
        teams->AddPlayer("access-" + id, {id, "Teammate " + id, 1, ""});
        members.push_back(id);
      }
      teamId = teams->AddTeam("Embers", kMe, members, "Private");
      teams->AddJoinRequest(teamId, "p-pell");
      teams->AddJoinRequest(teamId, "p-quin");
    }
    teams->AddTeam("Tidewardens", "t-tarn");
    if (seed) seed();
    h.ServeGatewayConfig("", decks->ConfigPaths() + "," + collection->ConfigPaths() + "," +
                                 meta->ConfigPaths({"heartbeat", "match", "features"}) +
                                 teams->ConfigPaths());
    engine::SceneManager::LoadScene(0);
    ASSERT_TRUE(RunFor([&] { return h.App() && h.App()->HasFinishedStartRoutines(); }));
    h.App()->WebManager->SessionService().GetAuthenticator().SetState({kAccess, kSignedIn, kMe, "session"});
    ASSERT_TRUE(RunFor([&] {
      return h.App()->MainMenuSlideIsReady() && h.App()->MainMenuSlide()->IsSetUp() &&
             engine::FindObjectOfType<TeamsHeaderMenu>();
    })) << ::testing::PrintToString(h.LoadedSceneNames());
    header = engine::FindObjectOfType<TeamsHeaderMenu>();
    // The hub's keys wait for its director to have played the rewards on the
    // main menu, as it does before the player can move on.
    ASSERT_TRUE(RunFor([&] {
      const engine::Ref<MainMenuDirector> director = DynamicRef<>::FindByType<MainMenuDirector>();
      return director && director->HasShownRewards();
    }));
    h.App()->MainMenuSlide()->SnapToMenu("Teams");
    ASSERT_TRUE(RunFor([&] { return header->CurrentView() != TeamsHeaderMenu::TeamsMenu::Init; }));
  }

  // Frames (a little real time each, for the gateway's answers) until pred holds.
  bool RunFor(const std::function<bool()>& pred, double seconds = 15) { return h.RunFor(pred, seconds); }

  // Where the player sees the object: its rectangle's centre through the
  // camera its canvas is seen by.
  // A finger tapping the object `times` times, a press and a lift per frame.
  void Tap(const engine::GameObject& object, int times = 1) {
    Corvane::Test::Tap(
        object, [this] { h.Frame(0.02f); }, times);
  }
  void PressBack() {
    engine::InputDriver::Main().PressKey(engine::KeyCode::Escape);
    h.Frames(2);
  }

  engine::Ref<TeamsRosterMenu> Roster() const { return engine::FindObjectOfType<TeamsRosterMenu>(); }
  // The shown roster row of a player.
  engine::Ref<TeamsUserEntryUI> RowOf(const std::string& externalId) const {
    engine::Ref<TeamsRosterMenu> roster = Roster();
    if (!roster || !roster->_listView) return {};
    for (const auto& item : roster->_listView->ItemList()) {
      auto row = item ? item->gameObject().GetComponent<TeamsUserEntryUI>() : engine::Ref<TeamsUserEntryUI>();
      if (row && row->gameObject().activeInHierarchy() && row->CurrentEntry() &&
          row->CurrentEntry()->ExternalPlayerId == externalId)
        return row;
    }
    return {};
  }
  // The player's rank on the gateway ("" when not on the team).
  std::string RankOnGateway(const std::string& externalId) const {
    const boost::json::value team = teams->Team(teamId);
    if (!team.is_object()) return "";
    for (const auto& e : team.as_object().at("Roster").as_array())
      if (e.at("ExternalPlayerId").as_string() == externalId) {
        const std::string invite(e.at("InviteStatus").as_string());
        return invite == "None" ? std::string(e.at("Rank").as_string()) : "pending";
      }
    return "";
  }
  std::size_t Calls(const char* route) const { return h.gateway->CountTo(teams->Path(route)); }
  std::vector<engine::Ref<CancelConfirmDialog>> OpenQuestions() const {
    std::vector<engine::Ref<CancelConfirmDialog>> open;
    for (const auto& d : engine::FindObjectsOfType<CancelConfirmDialog>())
      if (d->IsOpen()) open.push_back(d);
    return open;
  }
  bool Settled() const {
    engine::Ref<TeamsRosterMenu> roster = Roster();
    return roster && !roster->ActionPending() && !roster->Loading() && WaitDialog::RefCount() == 0;
  }
  // Taps the button `times` times, then yes on the one question it raised.
  void AskAndConfirm(const engine::Ref<engine::Button>& button, const std::string& named, int times) {
    ASSERT_TRUE(button && button->gameObject().activeInHierarchy());
    Tap(button->gameObject(), times);
    ASSERT_TRUE(RunFor([&] { return !OpenQuestions().empty(); }));
    h.Frames(3);
    const auto questions = OpenQuestions();
    ASSERT_EQ(questions.size(), 1u) << "one question, however often the button was tapped";
    EXPECT_THAT(questions[0]->_body->text(), ::testing::HasSubstr(named));
    Tap(questions[0]->_yesControl->gameObject(), times);
  }

  AppHarness h;
  std::unique_ptr<gateway::MetaStore> meta;
  std::unique_ptr<gateway::DeckStore> decks;
  std::unique_ptr<gateway::CollectionStore> collection;
  std::unique_ptr<gateway::TeamStore> teams;
  std::string teamId;
  // Teammates beyond Mira and Oren.
  std::vector<std::string> moreMembers;
  engine::Ref<TeamsHeaderMenu> header;
};

TEST_F(TeamsHub, ALeaderPromotesDemotesKicksAndAnswersJoinRequestsFromTheRoster) {
  StartClient(true);
  if (HasFatalFailure()) return;
  ASSERT_EQ(header->CurrentView(), TeamsHeaderMenu::TeamsMenu::Chat)
      << "a player with a team lands on the chat";
  // The header's team area opens the team's info popup, with the leader's
  // edit control; a second tap while it is open opens no other.
  Tap(*FindPath("Teams/Header/TeamArea"), 2);
  auto openPopups = [] {
    std::vector<engine::Ref<UI::Teams::TeamInfoPopupView>> open;
    for (const auto& d : engine::FindObjectsOfType<UI::Teams::TeamInfoPopupView>())
      if (d->IsOpen()) open.push_back(d);
    return open;
  };
  ASSERT_TRUE(RunFor([&] { return !openPopups().empty(); }));
  h.Frames(3);
  ASSERT_EQ(openPopups().size(), 1u);
  EXPECT_EQ(openPopups()[0]->_teamName->text(), "Embers");
  EXPECT_TRUE(openPopups()[0]->_editTeamButton->activeSelf()) << "the leader may edit the team";
  PressBack();
  ASSERT_TRUE(RunFor([&] { return openPopups().empty(); }));

  Tap(*FindPath("Teams/Header/Tabs/RosterTab"));
  ASSERT_TRUE(RunFor([&] { return Roster() && Roster()->IsRosterMenuInitialized() && RowOf("m-mira"); }));
  EXPECT_EQ(header->CurrentView(), TeamsHeaderMenu::TeamsMenu::Roster);
  EXPECT_FALSE(RowOf(kMe)->_promoteButton->gameObject().activeSelf()) << "no action on the player's own row";
  const std::string officer = UI::Teams::TeamsHUDRefs::GetLocalizedRank(HubRank::Officer);
  const std::string member = UI::Teams::TeamsHUDRefs::GetLocalizedRank(HubRank::Member);

  // A back key on the question sends nothing and leaves the roster usable.
  Tap(RowOf("m-mira")->_promoteButton->gameObject());
  ASSERT_TRUE(RunFor([&] { return !OpenQuestions().empty(); }));
  PressBack();
  ASSERT_TRUE(RunFor([&] { return OpenQuestions().empty() && Settled(); }));
  EXPECT_EQ(Calls("teams_change_rank_v2.0"), 0u);

  struct Step {
    const char* what;
    const char* target;
    std::function<engine::Ref<engine::Button>(const TeamsUserEntryUI&)> button;
    const char* route;
    std::string rankAfter;   // on the gateway
    std::string shownAfter;  // the row's rank text; "" when the row is gone
  };
  const Step steps[] = {
      {"promote a member", "m-mira", [](const TeamsUserEntryUI& r) { return r._promoteButton; },
       "teams_change_rank_v2.0", "Officer", officer},
      {"demote an officer", "m-mira", [](const TeamsUserEntryUI& r) { return r._demoteButton; },
       "teams_change_rank_v2.0", "Member", member},
      {"kick a member", "m-oren", [](const TeamsUserEntryUI& r) { return r._kickButton; },
       "teams_kick_member_v2.0", "", ""},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    const std::size_t before = Calls(s.route);
    AskAndConfirm(s.button(*RowOf(s.target)), s.target == std::string("m-mira") ? "Mira" : "Oren", 3);
    ASSERT_TRUE(RunFor([&] { return Settled() && RankOnGateway(s.target) == s.rankAfter; }));
    EXPECT_EQ(Calls(s.route), before + 1) << "a triple tap sends one request";
    ASSERT_TRUE(RunFor([&] {
      auto row = RowOf(s.target);
      return s.shownAfter.empty() ? !row : row && row->_rank->text() == s.shownAfter;
    })) << "the roster shows the gateway's answer";
  }

  // Join requests are answered at once; a back key while the answer is on
  // its way leaves no dialog or spinner behind.
  ASSERT_TRUE(RowOf("p-pell") && RowOf("p-pell")->_acceptButton->gameObject().activeSelf());
  Tap(RowOf("p-pell")->_acceptButton->gameObject(), 2);
  PressBack();
  ASSERT_TRUE(RunFor([&] { return Settled() && RankOnGateway("p-pell") == "Member"; }));
  ASSERT_TRUE(
      RunFor([&] { return RowOf("p-quin") && RowOf("p-quin")->_denyButton->gameObject().activeSelf(); }));
  Tap(RowOf("p-quin")->_denyButton->gameObject(), 3);
  ASSERT_TRUE(RunFor([&] { return Settled() && RankOnGateway("p-quin").empty(); }));
  EXPECT_EQ(Calls("teams_respond_to_join_request_v2.0"), 2u) << "one answer per request";
  ASSERT_TRUE(RunFor(
      [&] { return RowOf("p-pell") && RowOf("p-pell")->_rank->text() == member && !RowOf("p-quin"); }));

  // Muting asks first; unmuting acts at once. The row follows the gateway's list.
  AskAndConfirm(RowOf("m-mira")->_muteButton, "Mira", 2);
  ASSERT_TRUE(RunFor([&] { return Settled() && teams->Muted(kMe).size() == 1u; }));
  ASSERT_TRUE(
      RunFor([&] { return RowOf("m-mira") && RowOf("m-mira")->_unmuteButton->gameObject().activeSelf(); }));
  EXPECT_FALSE(RowOf("m-mira")->_muteButton->gameObject().activeSelf());
  Tap(RowOf("m-mira")->_unmuteButton->gameObject(), 2);
  ASSERT_TRUE(RunFor([&] { return Settled() && teams->Muted(kMe).empty(); }));
  ASSERT_TRUE(
      RunFor([&] { return RowOf("m-mira") && RowOf("m-mira")->_muteButton->gameObject().activeSelf(); }));
  EXPECT_EQ(Calls("teams_mute_player_v2.0"), 1u);
  EXPECT_EQ(Calls("teams_unmute_player_v2.0"), 1u);
  EXPECT_EQ(h.App()->DialogStack->Count(), 0) << "nothing left open";
  EXPECT_EQ(WaitDialog::RefCount(), 0);
}

TEST_F(TeamsHub, TheNoTeamViewOpensTheCreateAndSearchDialogsOnce) {
  StartClient(false);
  if (HasFatalFailure()) return;
  ASSERT_EQ(header->CurrentView(), TeamsHeaderMenu::TeamsMenu::NoTeam);
  const engine::Ref<engine::GameObject> create = FindPath("Teams/NoTeam/Create");
  const engine::Ref<engine::GameObject> find = FindPath("Teams/NoTeam/Find");
  ASSERT_TRUE(RunFor([&] { return create->activeInHierarchy() && find->activeInHierarchy(); }))
      << "shown once the feature is unlocked";

  auto open = [](auto* type) {
    using T = std::remove_pointer_t<decltype(type)>;
    std::size_t n = 0;
    for (const auto& d : engine::FindObjectsOfType<T>())
      if (d->IsOpen()) ++n;
    return n;
  };
  Tap(*create, 2);
  ASSERT_TRUE(RunFor([&] { return open(static_cast<UI::Teams::CreateATeamView*>(nullptr)) > 0; }));
  h.Frames(3);
  EXPECT_EQ(open(static_cast<UI::Teams::CreateATeamView*>(nullptr)), 1u) << "a double tap opens one dialog";
  PressBack();
  ASSERT_TRUE(RunFor([&] { return open(static_cast<UI::Teams::CreateATeamView*>(nullptr)) == 0; }));
  EXPECT_EQ(Calls("teams_create_v2.0"), 0u) << "closing it creates nothing";

  Tap(*find, 3);
  ASSERT_TRUE(RunFor([&] {
    for (const auto& d : engine::FindObjectsOfType<UI::Teams::TeamSearchDialog>())
      if (d->IsOpen() && d->Started() && !d->Searching()) return true;
    return false;
  }));
  EXPECT_EQ(open(static_cast<UI::Teams::TeamSearchDialog*>(nullptr)), 1u);
  std::vector<std::string> names;
  for (const auto& row : engine::FindObjectsOfType<UI::Teams::TeamSummaryUI>())
    if (row->gameObject().activeInHierarchy() && row->TeamNameField)
      names.push_back(row->TeamNameField->text());
  EXPECT_THAT(names, ::testing::Contains("Tidewardens")) << "the default search lists the gateway's teams";
}

TEST_F(TeamsHub, TheChatsRequestMaterialsButtonOpensTheCraftingTab) {
  StartClient(true);
  if (HasFatalFailure()) return;
  // A collection island's tab switch, as the crafting screen carries it.
  engine::Ref<engine::GameObject> tabs = engine::GameObject::Create("CollectionTabs");
  engine::Ref<CollectionsViewSwap> swap = tabs->AddComponent<CollectionsViewSwap>();
  swap->_craftingToggle = engine::GameObject::Create("CraftingTab")->AddComponent<engine::Toggle>();
  swap->_craftingToggle->SetIsOnWithoutNotify(false);
  const engine::Ref<engine::GameObject> button = FindPath("Teams/Chat/RequestMaterials");
  ASSERT_TRUE(RunFor([&] {
    auto chat = engine::FindObjectOfType<UI::Teams::TeamsChatMenu>();
    auto b = button ? button->GetComponent<engine::Button>() : engine::Ref<engine::Button>();
    return chat && chat->IsChatLoaded() && !chat->IsChatLoading() && b && b->interactable();
  })) << "usable once the chat has loaded";
  Tap(*button, 2);
  ASSERT_TRUE(RunFor([&] { return swap->_craftingToggle->isOn(); }));

  // Without a chat service the chat offers its refresh control, which reads the team again.
  const engine::Ref<engine::GameObject> refresh = FindPath("Teams/Chat/Refresh");
  ASSERT_TRUE(refresh->activeInHierarchy()) << "the chat service was unavailable";
  const std::size_t reads = Calls("teams_get_team_v2.1");
  Tap(*refresh);
  ASSERT_TRUE(RunFor([&] { return Calls("teams_get_team_v2.1") > reads; }));
  EXPECT_EQ(Calls("teams_crafting_create_donation_request_v2.0"), 0u)
      << "requests are made on the crafting tab";
}

TEST_F(TeamsHub, TheNextRequestWidgetCountsTheRequestsPastTheShownRowsAndJumpsToTheNearest) {
  // Six teammates each ask for a material the player holds; the chat shows
  // about four rows.
  moreMembers = {"r-1", "r-2", "r-3", "r-4"};
  std::vector<std::string> askers{"m-mira", "m-oren"};
  askers.insert(askers.end(), moreMembers.begin(), moreMembers.end());
  StartClient(true, [&] {
    for (const std::string& id : askers)
      (void)teams->AddDonationRequest(id, 1, gateway::MachineEpochMs() + 3'600'000);
  });
  if (HasFatalFailure()) return;
  auto chat = engine::FindObjectOfType<UI::Teams::TeamsChatMenu>();
  ASSERT_TRUE(chat);
  auto widget = engine::FindObjectOfType<UI::Teams::TeamsNextRequestWidget>();
  ASSERT_TRUE(widget && widget->_canvas);
  auto requestsShown = [&] {
    int n = 0;
    for (const auto& item : chat->_listView->ItemList())
      if (item && item->gameObject().activeInHierarchy() &&
          item->TemplateName == "ChatDialog_CraftingRequest")
        ++n;
    return n;
  };
  ASSERT_TRUE(RunFor([&] { return chat->IsChatLoaded() && !chat->IsChatLoading() && requestsShown() > 0; }));
  ASSERT_TRUE(RunFor([&] { return widget->_canvas->alpha() == 1.0f; })) << "shown once the list settles";
  auto count = [&] {
    if (widget->_canvas->alpha() < 1.0f) return 0;
    return widget->_requestCountBadge->activeSelf() ? std::stoi(widget->_requestCount->text()) : 1;
  };
  const int before = count();
  ASSERT_GT(before, 0);
  ASSERT_LT(before, static_cast<int>(askers.size())) << "the rows in view are not counted";
  engine::Ref<engine::RectTransform> content =
      FindPath("Teams/Chat/List/Content")->GetComponent<engine::RectTransform>();
  ASSERT_EQ(content->anchoredPosition().y, 0.0f) << "at the newest row";
  Tap(widget->gameObject(), 1);
  ASSERT_TRUE(RunFor([&] { return content->anchoredPosition().y > 0.0f; }))
      << "the list moves to the nearest one";
  ASSERT_TRUE(RunFor([&] { return count() < before; })) << "fewer are left beyond the view";
}

}  // namespace
}  // namespace Corvane::Test
