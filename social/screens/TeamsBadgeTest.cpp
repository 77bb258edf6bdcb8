/*
 * Checks the badge against live team and chat view models, watching whether the mark object is
 * active. Each test sets the stored visit or raises an event, calls Settle, then reads the mark.
 */
#include "social/screens/TeamsBadge.h"

#include <gtest/gtest.h>

#include "app/PlayerPreferences.h"
#include "engine/GameObject.h"
#include "social/TeamChatTestSupport.h"
#include "social/TeamsChatViewModel.h"

namespace Corvane::Test {
namespace {

using UI::Teams::TeamsBadge;
using UI::Teams::TeamsChatViewModel;

// The teams button's mark over the team and chat view models of a player
// on a team, with teams unlocked.
class TeamsBadgeTest : public TeamChatWorld {
 protected:
  void SetUp() override {
    TeamChatWorld::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it is checked before
    // its objects are used.
    if (HasFatalFailure()) return;
    chat = Add<TeamsChatViewModel>();
    chat->_messageDialog = messageTemplate;
    chat->_errorDialog = errorTemplate;
    ASSERT_TRUE(Await(model->GetTeamsConfig()));
    // Starts with no chat or team news, so a lit mark in the first check comes from the
    // first-visit rule.
    chat->SetAllChatMessagesSeen();
    ASSERT_FALSE(model->HasNewPlayerTeamInfo());
    engine::Ref<engine::GameObject> button = engine::GameObject::Create("TeamsButton");
    mark = engine::GameObject::Create("Mark");
    mark->SetActive(false);
    badge = button->AddComponent<TeamsBadge>();
    badge->_badgeIcon = mark;
  }
  void Settle() {
    // Started is needed as well: Updating is also false before the first update has begun.
    ASSERT_TRUE(RunUntil([&] { return badge->Started() && !badge->Updating(); }));
  }
  void Receive(const std::string& text) {
    // Sixty seconds past the last seen time makes the line count as new.
    social->ChannelMessageReceived()(
        Line("ext-2", text, TeamsChatViewModel::GetLastChatSeenTime() + std::chrono::seconds(60)));
  }

  engine::Ref<TeamsChatViewModel> chat;
  engine::Ref<engine::GameObject> mark;
  engine::Ref<TeamsBadge> badge;
};

TEST_F(TeamsBadgeTest, AFirstVisitAfterUnlockingIsMarkedUntilMadeThenNewsAlone) {
  Settle();
  EXPECT_TRUE(mark->activeSelf()) << "never visited since unlocking: marked without news";
  EXPECT_FALSE(PlayerPreferences::HasKey(TeamsBadge::PlayerUsedUnlockedTeamsKey));

  model->OnTeamsViewed();
  Settle();
  EXPECT_EQ(PlayerPreferences::GetInt(TeamsBadge::PlayerUsedUnlockedTeamsKey, 0), 1);
  EXPECT_FALSE(mark->activeSelf()) << "visited and no news";

  Receive("hello");
  Settle();
  EXPECT_TRUE(mark->activeSelf()) << "a new chat line";
  chat->SetAllChatMessagesSeen();
  Settle();
  EXPECT_FALSE(mark->activeSelf());
}

TEST_F(TeamsBadgeTest, AStoredVisitLeavesOnlyTheNewsRule) {
  // Written before Settle, so StartRoutine finds the key when it runs.
  PlayerPreferences::SetInt(TeamsBadge::PlayerUsedUnlockedTeamsKey, 1);
  Settle();
  EXPECT_TRUE(badge->PlayerUsedUnlockedTeams());
  EXPECT_FALSE(mark->activeSelf());
  Receive("hello");
  Settle();
  EXPECT_TRUE(mark->activeSelf());
}

}  // namespace
}  // namespace Corvane::Test
