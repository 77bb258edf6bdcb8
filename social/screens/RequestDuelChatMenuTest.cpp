/*
 * Checks the parameter map through its printed form, and the one-entry-at-a-time rule through the
 * log. No test here reaches the matchmaking dialog.
 */
#include "social/screens/RequestDuelChatMenu.h"

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "engine/GameObject.h"

namespace {

using Corvane::Scripts::UI::Teams::FriendlyDuel::RequestDuelChatMenu;

// The map as key=value lines; an empty value stands for none.
std::string Dump(const Tolvar::Intent::ExtrasMap& data) {
  std::string out;
  for (const auto& [key, value] : data) {
    // The pointer form of any_cast gives null for an empty value and for another type; "?" marks
    // the latter, so a wrongly typed value cannot pass as none.
    const auto* text = std::any_cast<std::string>(&value);
    out += key + "=" + (text ? *text : std::string(value.has_value() ? "?" : "")) + ";";
  }
  return out;
}

TEST(RequestDuelChatMenuTest, TheMatchParametersCarryTheDeckAndTheDuel) {
  Corvane::Test::Stage stage;
  engine::Ref<RequestDuelChatMenu> menu =
      engine::GameObject::Create("Duels")->AddComponent<RequestDuelChatMenu>();
  EXPECT_EQ(Dump(menu->Data()),
            "Scene=BattleScene;DeckId=;WayriderId=;MatchType=TeamsFriendlyMatch;Code=;DebugMatchArgs=;");
  menu->PrepareCombatData(std::nullopt);
  EXPECT_EQ(
      Dump(menu->Data()),
      "Scene=BattleScene;DeckId=;WayriderId=;MatchType=TeamsFriendlyMatch;Code=;DebugMatchArgs=;DuelId=;")
      << "a challenge carries no duel id, and no deck was read yet";
  // The second call replaces the value of "DuelId" in place, so the key appears once and the order
  // holds.
  menu->PrepareCombatData("duel-7");
  EXPECT_EQ(Dump(menu->Data()),
            "Scene=BattleScene;DeckId=;WayriderId=;MatchType=TeamsFriendlyMatch;Code=;"
            "DebugMatchArgs=;DuelId=duel-7;");
  // Filling the map alone starts no entry.
  EXPECT_FALSE(menu->IsEntering());
}

TEST(RequestDuelChatMenuTest, ADuelTakenUpTwiceEntersOnce) {
  Corvane::Test::Stage stage;
  engine::Ref<RequestDuelChatMenu> menu =
      engine::GameObject::Create("Duels")->AddComponent<RequestDuelChatMenu>();
  menu->AcceptDuel("duel-1");
  EXPECT_TRUE(menu->IsEntering()) << "waiting for the play mode";
  // One refusal through each public entry point, which gives the two messages counted below; the
  // first entry is still waiting and logs none of them.
  menu->AcceptDuel("duel-1");
  menu->OnRequestDuelButton();
  stage.Frames(3);
  EXPECT_FALSE(menu->Data().ContainsKey("DuelId")) << "no entry got as far as the match parameters";
  int refusals = 0;
  for (const auto& line : stage.log().lines())
    if (line.message.find("already being entered") != std::string::npos) ++refusals;
  EXPECT_EQ(refusals, 2) << "each later press is refused with one message";
}

}  // namespace
