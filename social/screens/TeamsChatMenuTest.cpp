/*
 * Runs the chat screen in a test world against a scripted social provider and a test server, and
 * checks which rows, dialogs and calls come out. SetUp brings the screen to the point where it has
 * asked for its first history page or has loaded; each test that needs history then answers or
 * fails that page and waits for IsChatLoaded. Changes to the timeline reach the row list at the
 * end of a frame, so tests run a Frame between an event and a look at the rows.
 */
#include "social/screens/TeamsChatMenu.h"

#include <gtest/gtest.h>

#include "Scripts/Account/SessionService.h"
#include "client/GameServices.h"
#include "common/DynamicRef.h"
#include "decks/WRDeckInspectDialog.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "net/GatewayTestSupport.h"
#include "net/IGatewayDialogs.h"
#include "net/MirelleWebManager.h"
#include "social/ChatCommand.h"
#include "social/ChatService.h"
#include "social/SystemMessages.h"
#include "social/TeamChatTestSupport.h"
#include "social/TeamsChatViewModel.h"
#include "social/TeamsViewModel.h"
#include "social/screens/MaterialsReceivedDialog.h"
#include "social/screens/TeamsChatEntryUI.h"
#include "social/screens/TeamsNextRequestWidget.h"
#include "ui/DialogStack.h"

namespace Corvane::Test {
namespace {

using Net::ChannelMessagePtr;
using UI::Teams::TeamsChatMenu;
using UI::Teams::TeamsChatViewModel;

// Small offsets from the default DateTime give the messages a fixed order: At(10) sorts before
// At(11) whatever the real clock says.
DateTime At(int64_t seconds) { return DateTime{} + std::chrono::seconds(seconds); }

// The chat screen over the team and chat view models of a team led by the
// player, with the social provider scripted by the test.
class TeamChatScreen : public TeamChatWorld {
 protected:
  // The base set-up may fail fatally, which returns from that function only, so the check stops
  // this one from using a half-built world. The batch size is lowered to 5 before any frame runs,
  // as the first history request has to carry it. The wait ends on the request for a page, not on
  // its answer, which is left to each test.
  void SetUp() override {
    TeamChatWorld::SetUp();
    if (HasFatalFailure()) return;
    chat = Add<TeamsChatViewModel>();
    chat->_messageDialog = messageTemplate;
    chat->_errorDialog = errorTemplate;
    auto config = model->GetTeamsConfig();
    ASSERT_TRUE(Await(config));
    screen = engine::GameObject::Create("TeamsChat")->AddComponent<TeamsChatMenu>();
    screen->_historyRequestBatchSize = 5;
    RunUntil([&] { return !social->pages.empty() || screen->IsChatLoaded(); });
  }
  // Raises the provider's event directly, the path a live line takes, as opposed to a line that
  // arrives in a history page.
  void Receive(const ChannelMessagePtr& m) { social->ChannelMessageReceived()(m); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Names run from the newest row to the oldest, because index 0 is the newest. The list is the
  // one built by the last rebuild, so run a frame first.
  std::vector<std::string> Templates() {
    std::vector<std::string> out;
    for (int i = 0; i < static_cast<int>(screen->timeline.ScrollerList().size()); ++i)
      out.push_back(screen->timeline.GetElementTemplateName(i));
    return out;
  }
  std::shared_ptr<Net::PlayerJoinedMessage> Joined(const std::string& who, DateTime at) const {
    auto m = std::make_shared<Net::PlayerJoinedMessage>();
    m->ChannelName = channel;
    m->Player = {who, who};
    m->SetTimestamp(at);
    return m;
  }

  engine::Ref<TeamsChatViewModel> chat;
  engine::Ref<TeamsChatMenu> screen;
};

// Five lines are asked for and three come back, so the page is short and no older one is
// requested. The joins at 11 and 12 merge, leaving two rows: the merged line first, then the line
// from 10.
TEST_F(TeamChatScreen, TheFirstPageLoadsMergedAndLiveLinesJoinIt) {
  ASSERT_FALSE(social->pages.empty()) << "the screen asks for the newest page";
  EXPECT_EQ(social->pages.front().count, 5);
  social->AnswerPage({Line("ext-2", "hello", At(10)), Joined("ext-4", At(11)), Joined("ext-5", At(12))}, 0);
  RunUntil([&] { return screen->IsChatLoaded(); });
  Frame();
  EXPECT_EQ(Templates(), (std::vector<std::string>{"ChatDialog_System", "ChatDialog_Them"}))
      << "two joins merged into one line, newest first";

  // ext-1 is the local player, and the player's own line asks for a rebuild that also resets the
  // scroll position. The pending state has to be read before the next frame, which clears it.
  Receive(Line("ext-1", "mine", At(20)));
  EXPECT_EQ(screen->timeline.PendingRebuild(),
            UI::Teams::TeamsChatTimeline::PendingScrollerRebuild::ResetPosition);
  Frame();
  EXPECT_EQ(Templates().front(), "ChatDialog_You");
}

TEST_F(TeamChatScreen, SentLinesAreCutToTheConfiguredLengthAndEmptyOnesAreNotSent) {
  social->AnswerPage({}, 0);
  RunUntil([&] { return screen->IsChatLoaded(); });
  ASSERT_TRUE(screen->Config());
  // The limit comes from the loaded configuration, so the test holds for any length from 1 to
  // 10,000.
  const auto limit = static_cast<std::size_t>(screen->Config()->ChatMessageLengthMax);
  ASSERT_GT(limit, 0u);
  screen->OnInputSubmitted("");
  // The two odd bytes sit behind 10,000 x's, past the cut, so the sent line must be x's alone.
  // Finding one sent line after both submissions also shows that the empty one was dropped.
  std::string typed(10'000, 'x');
  typed.append("\x01\xff");
  screen->OnInputSubmitted(typed);
  Frame();
  ASSERT_EQ(social->sent.size(), 1u);
  EXPECT_EQ(social->sent[0]->Message, std::string(limit, 'x'));
  EXPECT_EQ(social->sent[0]->SenderExternalPlayerId, "ext-1");
}

TEST_F(TeamChatScreen, ADonationToARequestNoLongerListedCallsNothing) {
  social->AnswerPage({}, 0);
  RunUntil([&] { return screen->IsChatLoaded(); });
  // The server holds no request and the screen lists none, so the id given below can't be found on
  // either side.
  server.ClearRequests();
  screen->OnDonateButton("gone-request");
  // A few frames give a donation routine the chance to run, so that the empty results mean
  // something.
  Frames(3);
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_TRUE(screen->DonationRewardsPending().empty());
}

// A failed load still ends with IsChatLoaded true. The offline row stands at index 0, the newest
// end, and is the row that tells the player why the history is missing.
TEST_F(TeamChatScreen, AFailedHistoryShowsTheOfflineLine) {
  social->FailPage(Net::SocialSdkErrorCode::UNKNOWN_ERROR);
  RunUntil([&] { return screen->IsChatLoaded(); });
  Frame();
  ASSERT_FALSE(screen->timeline.ScrollerList().empty());
  EXPECT_TRUE(dynamic_cast<const Net::ChatOfflineMessage*>(screen->timeline.GetListItemForIndex(0).get()));
}

// Both cases follow the same path: a request is made, its time runs out, and the screen claims it.
// With no gifts a plain message appears; with two gifts the materials dialog does, and it must
// fill in the amount, icon and donor.
TEST_F(TeamChatScreen, AFinishedRequestIsClaimedOnceAndShowsWhatItBroughtOrThatItExpired) {
  social->AnswerPage({}, 0);
  ASSERT_TRUE(RunUntil([&] { return screen->IsChatLoaded() && !screen->IsChatLoading(); }));
  engine::Ref<engine::GameObject> received = engine::GameObject::Create("MaterialsReceived");
  received->SetActive(false);
  auto receivedTemplate = received->AddComponent<UI::Teams::MaterialsReceivedDialog>();
  // Creates a label and hangs it under the dialog template, so the template's fields point at
  // objects within its own tree.
  auto text = [&](const char* name) {
    engine::Ref<engine::GameObject> go = engine::GameObject::Create(name);
    go->transform().SetParent(&received->transform(), false);
    return engine::Ref<engine::TextGraphic>(go->AddComponent<engine::UiMeshText>().get());
  };
  receivedTemplate->_addedAmount = text("Added");
  receivedTemplate->_materialImage = engine::GameObject::Create("Material")->AddComponent<engine::Image>();
  receivedTemplate->_materialImage->transform().SetParent(&received->transform(), false);
  // The crafting bundle is opened ahead of the claim, since the case with gifts expects the
  // material's icon to be a loaded sprite.
  ASSERT_TRUE(OpenContentBundle("crafting"));
  receivedTemplate->_templatePlayerEntry = engine::GameObject::Create("Donor");
  receivedTemplate->_templatePlayerEntry->transform().SetParent(&received->transform(), false);
  auto donorLine =
      receivedTemplate->_templatePlayerEntry->AddComponent<UI::Teams::MaterialsReceivedPlayerEntry>();
  donorLine->Name = text("DonorName");
  // text() has parented this label to the dialog; it is moved under the donor entry so that the
  // entry owns its own name label.
  donorLine->Name->transform().SetParent(&receivedTemplate->_templatePlayerEntry->transform(), false);
  screen->_materialsReceivedDialog = receivedTemplate;
  screen->_messageDialog = messageTemplate;
  // Shortens the pause between the claim's answer and its dialog from the default of one second.
  screen->_delayShowMaterialsReceived = 0.1f;
  auto dialogs = [&] { return h.App()->DialogStack->Count(); };

  struct Case {
    const char* name;
    int donations;
    bool receivedDialog;
  };
  for (const Case c :
       {Case{"an empty request that expired", 0, false}, Case{"a request with gifts", 2, true}}) {
    SCOPED_TRACE(c.name);
    // Drops the dialog left by the previous case, so the top dialog inspected later belongs to
    // this one.
    h.App()->DialogStack->Clear();
    const std::string id = teams.AddDonationRequest("ext-1", 4, teams.ServerTime() + 3'600'000);
    // Gifts are made as the second account and the claim as the first, the owner of the request.
    // Switching back has to come before the claim.
    CallAs("access-2");
    for (int i = 0; i < c.donations; ++i) ASSERT_TRUE(Await(model->DonateTo(id)));
    CallAs("access-1");
    // The request ends 3,600,000 after the old server time and the clock moves on by 7,200,000, so
    // it is over when donations are read again.
    teams.SetServerTime(teams.ServerTime() + 2 * 3'600'000);
    // The cached donations predate the clock change; they are cleared first so that GetDonations
    // finds the request finished and offers its id for claiming.
    model->ClearCachedDonationsData();
    ASSERT_TRUE(Await(model->GetDonations()));
    ASSERT_EQ(model->RequestIdToClaim(), id);
    const int before = dialogs();
    // Both cases share one server, so claims are counted as a difference from this starting value.
    const std::size_t claims = server.CountTo(teams.Path("teams_crafting_claim_donation_request_v2.0"));
    screen->DisplayMaterialsReceived();
    screen->DisplayMaterialsReceived();  // one claim at a time
    ASSERT_TRUE(RunUntil([&] { return !screen->ClaimRunning(); }));
    EXPECT_EQ(server.CountTo(teams.Path("teams_crafting_claim_donation_request_v2.0")), claims + 1);
    ASSERT_EQ(dialogs(), before + 1);
    auto shown = h.App()->DialogStack->TopDialog();
    auto* materials = dynamic_cast<UI::Teams::MaterialsReceivedDialog*>(shown.get());
    EXPECT_EQ(materials != nullptr, c.receivedDialog);
    if (materials) {
      // The dialog is on the stack before its contents are ready, so its fields are read only
      // after Filled() turns true.
      ASSERT_TRUE(RunUntil([&] { return materials->Filled(); }));
      EXPECT_NE(materials->_addedAmount->text(), "0");
      ASSERT_TRUE(materials->_materialImage->sprite());
      EXPECT_EQ(materials->_materialImage->sprite()->name(), "currency_icon_4")
          << "the claimed material's icon";
      EXPECT_TRUE(materials->_materialImage->enabled());
      // Both gifts came from the same account, so two donations make one donor entry.
      ASSERT_EQ(materials->Donors().size(), 1u) << "one donor, named by profile";
      EXPECT_EQ(materials->Donors()[0]->Name->text(), "Second");
    } else {
      EXPECT_EQ(Dialogs().back(), "MessageDialog claimDonationExpired_message");
    }
  }
}

// One valid and one broken share are listed. Both get a row, but only the valid one may fill its
// deck name and open a dialog.
TEST_F(TeamChatScreen, ASharedDeckRowOpensItsDeckAndABrokenShareIsLeftAlone) {
  ChatSharedDeck deck = ChatSharedDeck::Create();
  deck.Name = "Aggro";
  deck.WayriderId = "hero-1";
  deck.Cards = {"land", "card-1"};
  deck.DeckColors = {SharedConstants::Color::Red};
  auto share = [&](const std::string& text, int at) {
    auto m = std::make_shared<Net::DeckShareMessage>();
    m->ChannelName = channel;
    m->SenderExternalPlayerId = "ext-2";
    m->Message = text;
    m->SetTimestamp(At(at));
    return m;
  };
  // The broken text starts like a share command but isn't a usable one. At 11 it is the newer of
  // the two, so it comes first in the list.
  social->AnswerPage(
      {share(Scripts::Util::ChatCommand::BuildFor(deck), 10), share("!share-deck -v 1 broken", 11)}, 0);
  ASSERT_TRUE(RunUntil([&] { return screen->IsChatLoaded(); }));
  Frame();
  engine::Ref<engine::GameObject> inspectObject = engine::GameObject::Create("DeckInspect");
  inspectObject->SetActive(false);
  screen->_deckInspectDialog = inspectObject->AddComponent<WRDeckInspectDialog>();
  auto dialogs = Corvane::DynamicRef<>::FindByType<Tolvar::DialogStack>();
  ASSERT_TRUE(dialogs);
  int shown = 0;
  std::vector<engine::Ref<UI::Teams::TeamsChatEntryUI>> rows;
  // Asking for the broken row's template removes its message from the history and schedules a
  // rebuild. No frame runs inside the loop, so the list, its size and the indices stay as they are
  // until the loop ends.
  for (int i = 0; i < static_cast<int>(screen->timeline.ScrollerList().size()); ++i) {
    if (screen->timeline.GetElementTemplateName(i) != "ChatDialog_DeckSharing") continue;
    engine::Ref<engine::GameObject> row = engine::GameObject::Create("DeckRow");
    auto ui = row->AddComponent<UI::Teams::TeamsChatEntryUI>();
    ui->_deckName = engine::Ref<engine::TextGraphic>(row->AddComponent<engine::UiMeshText>().get());
    screen->InitMessage(i, *row);
    // View is pressed on every row, the broken one included; that press must open nothing.
    ui->OnViewDeck();
    rows.push_back(ui);
    if (!ui->_deckName->text().empty()) ++shown;
  }
  EXPECT_EQ(shown, 1) << "only the valid share fills its row";
  engine::Ref<WRDeckInspectDialog> opened = screen->OpenDeckInspectDialog();
  ASSERT_TRUE(opened);
  EXPECT_EQ(dialogs->TopDialog().get(), opened.get());
  const CreateDeckResponse record = TeamsChatMenu::DeckRecord(deck);
  EXPECT_EQ(record.Name, "Aggro");
  EXPECT_EQ(record.WayriderId, "hero-1");
  EXPECT_EQ(record.Cards, deck.Cards);

  // Pressing view again, on any row, while the dialog is open opens no
  // second one; once it is gone the next press opens a new one.
  const int32_t open = dialogs->Count();
  // The rows are kept alive in a vector so the same buttons can be pressed again while the first
  // dialog is still up.
  for (auto& row : rows) row->OnViewDeck();
  EXPECT_EQ(dialogs->Count(), open);
  EXPECT_EQ(screen->OpenDeckInspectDialog().get(), opened.get());
  opened->Dismiss();
  // The reference turns empty once the dialog object is gone, which may take frames after Dismiss.
  // Pressing earlier could still count as having a dialog open.
  ASSERT_TRUE(RunUntil([&] { return !opened; }));
  for (auto& row : rows) row->OnViewDeck();
  ASSERT_TRUE(screen->OpenDeckInspectDialog());
  EXPECT_NE(screen->OpenDeckInspectDialog().get(), opened.get());
}

// The system message goes in through the chat service, and the scripted dialogs record each
// conflict with the origin it was raised from.
TEST_F(TeamChatScreen, OnlyASessionDeprecationNamingThisSessionShowsTheConflictDialog) {
  auto dialogs = std::make_shared<ScriptedGatewayDialogs>();
  std::vector<std::string> conflicts;
  dialogs->sessionConflict = [&](const std::string& origin) { conflicts.push_back(origin); };
  Net::IGatewayDialogs::Install(dialogs);
  services->WebManager().SessionService().GetAuthenticator().SetSessionId("sess-1");
  // Uses the team's own chat channel, so the session id is what differs between the calls. The
  // frame lets the message be handled before the expectations run.
  auto deprecate = [&](const std::string& session) {
    auto m = std::make_shared<Net::SessionDeprecatedMessage>();
    m->ChannelName = model->ChatChannelName();
    m->SessionId = session;
    services->ChatService->SystemMessageReceived(m);
    Frame();
  };
  deprecate("sess-2");
  deprecate("");
  EXPECT_TRUE(conflicts.empty()) << "another session, or none named, changes nothing";
  deprecate("sess-1");
  EXPECT_EQ(conflicts, std::vector<std::string>{"HUD"});
  services->WebManager().SessionService().GetAuthenticator().SetSessionId("");
  deprecate("");
  EXPECT_EQ(conflicts.size(), 1u) << "an empty id never matches a client without a session";
  // The installed dialogs outlive this test unless removed, and their callback holds a reference
  // to the local conflicts vector.
  Net::IGatewayDialogs::Install(nullptr);
}

}  // namespace
}  // namespace Corvane::Test
