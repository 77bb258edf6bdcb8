/*
 * Tests presence queries and live changes through the scripted social provider. Ask sends a query
 * and steps frames until an answer or an error arrives; live changes are raised directly at the
 * provider and collected in live as short texts.
 */
#include "social/TeamsPresenceViewModel.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "social/PresenceService.h"
#include "social/TeamChatTestSupport.h"
#include "social/TeamsViewModel.h"

namespace Corvane::Test {
namespace {

using Net::PresenceStatus;
using ::testing::ElementsAre;
using UI::Teams::TeamsPresenceViewModel;

class TeamsPresence : public TeamChatWorld {
 protected:
  void SetUp() override {
    TeamChatWorld::SetUp();
    if (HasFatalFailure()) return;
    presence = Add<TeamsPresenceViewModel>();
    presence->PresenceUpdated.Add(this, [this](const PresenceStatus& s) { live.push_back(Text(s)); });
    // The model subscribes in a coroutine that first waits for the team model; changes raised
    // before these frames have run could be missed.
    for (int i = 0; i < 3; ++i) Frame();
  }
  static std::string Text(const PresenceStatus& s) {
    return s.ExternalPlayerId + (s.IsOnline() ? " online" : " offline");
  }
  // Asks and steps until the answer or the error came.
  void Ask(std::vector<std::string> ids) {
    // Counted before the call, so an answer or error that arrives while GetPresence is still
    // running also ends the wait.
    const std::size_t before = answers.size();
    const int errorsBefore = errors;
    presence->GetPresence(
        std::move(ids),
        [this](const std::vector<PresenceStatus>& statuses) {
          std::vector<std::string> texts;
          for (const auto& s : statuses) texts.push_back(Text(s));
          answers.push_back(texts);
        },
        [this] { ++errors; });
    ASSERT_TRUE(RunUntil([&] { return answers.size() > before || errors > errorsBefore; }));
  }

  engine::Ref<TeamsPresenceViewModel> presence;
  std::vector<std::vector<std::string>> answers;
  std::vector<std::string> live;
  int errors = 0;
};

TEST_F(TeamsPresence, AQueryAnswersInTheOrderAskedOnTheTeamChannel) {
  social->onlineIds = {"ext-2"};
  // The ids are deliberately not in ascending order, so an answer that was sorted or grouped by
  // status would not match.
  Ask({"ext-3", "ext-2", "ext-1"});
  EXPECT_THAT(social->trace, ElementsAre("presence " + channel + " ext-3 ext-2 ext-1"))
      << "the presence channel is the team's chat channel";
  EXPECT_THAT(answers.back(), ElementsAre("ext-3 offline", "ext-2 online", "ext-1 offline"));
  // An empty list is a valid query: the answer callback runs with no statuses, and onError does
  // not.
  Ask({});
  EXPECT_TRUE(answers.back().empty());
  EXPECT_EQ(errors, 0);
}

TEST_F(TeamsPresence, LiveChangesArePassedOnUntilTheModelIsGone) {
  social->PresenceUpdated()(PresenceStatus("ext-2", Net::PresenceToken::Online));
  social->PresenceUpdated()(PresenceStatus("ext-3", Net::PresenceToken::Offline));
  EXPECT_THAT(live, ElementsAre("ext-2 online", "ext-3 offline"));
  // Destroying the model runs OnDestroy, which removes its handler. The change raised afterwards
  // must not reach live, so the size stays at two.
  engine::Object::DestroyImmediate(engine::Ref<engine::Object>(presence));
  social->PresenceUpdated()(PresenceStatus("ext-2", Net::PresenceToken::Offline));
  EXPECT_EQ(live.size(), 2u);
}

TEST_F(TeamsPresence, AnUnreachableServiceOrAFailedQueryRunsOnError) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"not subscribed", [this] { social->presenceError = Net::SocialSdkErrorCode::NOT_SUBSCRIBED; }},
      {"offline for a second", [this] { social->online = false; }},
      {"online play off", [this] { h.App()->IsOnlineEnabled = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Everything is put back to working order first, so that each row fails for its own reason
    // alone.
    social->presenceError.reset();
    social->online = true;
    h.App()->IsOnlineEnabled = true;
    c.arrange();
    const int before = errors;
    Ask({"ext-2"});
    // Exactly one more error: a failure that was reported both by the wait and by the query would
    // give two.
    EXPECT_EQ(errors, before + 1);
  }
  EXPECT_TRUE(answers.empty());
}

}  // namespace
}  // namespace Corvane::Test
