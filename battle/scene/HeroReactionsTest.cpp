// The heroes' reactions to the sides' mana and to summons, as the client's own
// views play them: the battle's messages run through their handlers on a hub
// shown through ClientBattleViews over the shipped content, and the reaction
// player's sounds are read from the audio layer.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "battle/board/BattleBoard.h"
#include "battle/board/Player.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HubTestSupport.h"
#include "battle/link/ScriptedMatchTestSupport.h"
#include "battle/scene/AuraUIHandler.h"
#include "battle/scene/AuraWidgets.h"
#include "battle/scene/BattleHeroViews.h"
#include "battle/state/ClientMana.h"
#include "battle/state/ClientPlayer.h"
#include "client/ClientBattleViews.h"
#include "common/Wayrider.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/render/SpriteRenderer.h"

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

  // A part of a widget template, under it.
  template <class T>
  static engine::Ref<T> Part(engine::GameObject& widget, const std::string& name) {
    engine::Ref<engine::GameObject> part = engine::GameObject::Create(name);
    part->transform().SetParent(&widget.transform(), false);
    return part->AddComponent<T>();
  }
  // The side's summoning widget as the side makes it from the hero's
  // template: a summon aura (Tarvik's beside a pawn icon).
  template <class Widget>
  Widget& GiveWidget(bool local) {
    engine::Ref<engine::GameObject> widget = engine::GameObject::Create("Widget");
    widget->SetActive(false);
    auto made = widget->AddComponent<Widget>();
    made->_auraContainer = widget->AddComponent<IAuraUIContainer>();
    made->_spawnCreatureAura = Part<IAuraUIContainer>(*widget, "Spawn");
    if constexpr (std::is_same_v<Widget, TarvikAuraUI>)
      made->_pawnIcon = Part<engine::SpriteRenderer>(*widget, "Icon");
    auto info = engine::DataAsset::CreateInstance<WayriderInfo>();
    const engine::Ref<Player> side = views.Board()->Side(local);
    engine::Ref<engine::GameObject> copy =
        side->AuraUIHandler->AssignCurrentAuraUI(*widget, *info, local, true);
    return *copy->GetComponent<Widget>();
  }
  static bool Shown(const engine::Ref<engine::SpriteRenderer>& r) {
    return r && r->gameObject().activeSelf();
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

TEST_F(HeroReactionsTest, SummoningWidgetsFollowTheirOwnSidesAttackers) {
  HalderAuraUI& halder = GiveWidget<HalderAuraUI>(true);
  TarvikAuraUI& tarvik = GiveWidget<TarvikAuraUI>(false);
  ASSERT_TRUE(halder._spawnCreatureAura && tarvik._spawnCreatureAura && tarvik._pawnIcon);
  EXPECT_EQ(tarvik._pawnIcon->transform().parent(), &tarvik.transform()) << "the copy's own icon";
  EXPECT_EQ(halder._spawnCreatureAura->transform().parent(), &halder.transform());

  // Each summoning widget counts its own side's attackers: Halder's summon
  // shows past its chevrons (this template has none).
  BattleBoard& board = *views.Board();
  board.UpdateAttackerCallback(1, 0, 0);
  EXPECT_FALSE(halder._spawnCreatureAura->gameObject().activeSelf());
  board.UpdateAttackerCallback(1, 2, 0);
  EXPECT_TRUE(halder._spawnCreatureAura->gameObject().activeSelf());

  // The opponent's legendary attackers offer Tarvik's summon in place of
  // its icon; the local side's attackers leave the opponent's widget alone.
  board.UpdateAttackerCallback(2, 2, 1);
  EXPECT_TRUE(tarvik._spawnCreatureAura->gameObject().activeSelf());
  EXPECT_FALSE(Shown(tarvik._pawnIcon));
  board.UpdateAttackerCallback(1, 3, 0);
  EXPECT_TRUE(tarvik._spawnCreatureAura->gameObject().activeSelf());
  board.UpdateAttackerCallback(2, 1, 0);
  EXPECT_FALSE(tarvik._spawnCreatureAura->gameObject().activeSelf());
  EXPECT_TRUE(Shown(tarvik._pawnIcon));
}

}  // namespace
}  // namespace Corvane
