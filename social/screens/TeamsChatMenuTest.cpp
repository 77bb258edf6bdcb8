#include "social/screens/TeamsChatMenu.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "social/SystemMessages.h"
#include "social/TeamChatTestSupport.h"
#include "social/TeamsChatViewModel.h"
#include "social/TeamsViewModel.h"

namespace Corvane::Test {
namespace {

using Net::ChannelMessagePtr;
using UI::Teams::TeamsChatMenu;
using UI::Teams::TeamsChatViewModel;

DateTime At(int64_t seconds) { return DateTime{} + std::chrono::seconds(seconds); }

// The chat screen over the team and chat view models of a team led by the
// player, with the social provider scripted by the test.
class TeamChatScreen : public TeamChatWorld {
 protected:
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
  void Receive(const ChannelMessagePtr& m) { social->ChannelMessageReceived()(m); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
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

TEST_F(TeamChatScreen, TheFirstPageLoadsMergedAndLiveLinesJoinIt) {
  ASSERT_FALSE(social->pages.empty()) << "the screen asks for the newest page";
  EXPECT_EQ(social->pages.front().count, 5);
  social->AnswerPage({Line("ext-2", "hello", At(10)), Joined("ext-4", At(11)), Joined("ext-5", At(12))}, 0);
  RunUntil([&] { return screen->IsChatLoaded(); });
  Frame();
  EXPECT_EQ(Templates(), (std::vector<std::string>{"ChatDialog_System", "ChatDialog_Them"}))
      << "two joins merged into one line, newest first";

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
  const auto limit = static_cast<std::size_t>(screen->Config()->ChatMessageLengthMax);
  ASSERT_GT(limit, 0u);
  screen->OnInputSubmitted("");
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
  server.ClearRequests();
  screen->OnDonateButton("gone-request");
  Frames(3);
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_TRUE(screen->DonationRewardsPending().empty());
}

TEST_F(TeamChatScreen, AFailedHistoryShowsTheOfflineLine) {
  social->FailPage(Net::SocialSdkErrorCode::UNKNOWN_ERROR);
  RunUntil([&] { return screen->IsChatLoaded(); });
  Frame();
  ASSERT_FALSE(screen->timeline.ScrollerList().empty());
  EXPECT_TRUE(dynamic_cast<const Net::ChatOfflineMessage*>(screen->timeline.GetListItemForIndex(0).get()));
}

}  // namespace
}  // namespace Corvane::Test
