// The heroes' reactions to the sides' mana and to summons, as the client's own
// views play them: the battle's messages run through their handlers on a hub
// shown through ClientBattleViews over the shipped content, and the reaction
// player's sounds are read from the audio layer.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/ClientBattleViews.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HubTestSupport.h"
#include "battle/link/ScriptedMatchTestSupport.h"
#include "battle/scene/BattleHeroViews.h"
#include "battle/state/ClientMana.h"
#include "battle/state/ClientPlayer.h"
#include "engine/audio/AudioMiddleware.h"

namespace Corvane {
namespace {

class HeroReactionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    views.ShowOn(*w.hub);
    ASSERT_TRUE(views.Heroes() && views.Heroes()->Reactions());
    w.TwoPlayers();
    w.Frame();
    engine::AudioMiddleware::ClearHistory();
  }

  // The reaction player's sounds since the last call.
  std::vector<std::string> Played() {
    std::vector<std::string> out;
    for (const auto& post : engine::AudioMiddleware::history())
      if (post.emitterName == "ReactionPlayer") out.push_back(post.eventName);
    engine::AudioMiddleware::ClearHistory();
    return out;
  }

  ::Corvane::Test::HubWorld w;
  std::ostringstream problems;
  ClientBattleViews views{::Corvane::Test::SourcePath("content"), problems, std::nullopt};
};

TEST_F(HeroReactionsTest, EachSidesManaChangesPlayTheirReactionOnTheHeroViews) {
  struct Case {
    const char* what;
    bool local;
    int32_t standard;  // the side's standard mana becomes this
    std::vector<std::string> played;
  };
  const Case cases[] = {
      {"the local side gains", true, 3, {"reaction_mana_gain"}},
      {"spends some", true, 1, {"reaction_mana_used"}},
      {"spends the last", true, 0, {"reaction_mana_empty"}},
      {"the same value again", true, 0, {}},
      {"the opponent gains", false, 2, {"reaction_mana_gain"}},
      {"and runs out", false, 0, {"reaction_mana_empty"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClientPlayer& side = c.local ? w.Local() : w.Remote();
    side.Mana().SetStandard(c.standard);
    EXPECT_EQ(Played(), c.played);
  }
}

TEST_F(HeroReactionsTest, OnlyASummonAsStrongAsTheAudioTuningsBigPlayIsABigSummon) {
  // The content's tuning: a pawn of 6 power or more is a big play.
  ASSERT_EQ(w.hub->UIPrefs().BigPlayPawnPower, 6);
  struct Case {
    int32_t id, owner, power;
    std::vector<std::string> played;
  };
  const Case cases[] = {
      {50, 1, 5, {}},
      {51, 1, 6, {"reaction_summon"}},
      {52, 2, 9, {"reaction_summon"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    w.RunToEnd("SpawnPawn", {{"LivingID", c.id},
                             {"PlayerLivingID", c.owner},
                             {"FieldIndex", c.id - 50},
                             {"Definition", "whelp"},
                             {"Power", c.power},
                             {"Health", 5},
                             {"MaxHealth", 5},
                             {"graphIds", boost::json::array{}}});
    std::vector<std::string> played = Played();
    std::erase_if(played, [](const std::string& s) { return s.rfind("reaction_mana", 0) == 0; });
    EXPECT_EQ(played, c.played);
  }
}

}  // namespace
}  // namespace Corvane
