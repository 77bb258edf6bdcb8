/*
 * Pins the static lookups of GameConstants: the index each rarity maps to, and the trigger tables
 * by size, by key against value, and by membership across tables.
 */
#include <gtest/gtest.h>

#include "common/GameConstants.h"

namespace Corvane {
namespace {

using G = GameConstants;

TEST(GameConstantsTest, RarityToVfxIndex) {
  // Rare, Epic and Mythic have indices of their own, 1 to 3; Base, Common, Token and Signature
  // share 0.
  const std::pair<G::Rarity, int> cases[] = {{G::Rarity::Base, 0},   {G::Rarity::Common, 0}, {G::Rarity::Rare, 1},
                                             {G::Rarity::Epic, 2},   {G::Rarity::Mythic, 3}, {G::Rarity::Token, 0},
                                             {G::Rarity::Signature, 0}};
  for (auto [rarity, index] : cases) EXPECT_EQ(G::RarityToVfxIndex(rarity), index) << static_cast<int>(rarity);
}

TEST(GameConstantsTest, TriggerTablesNameTheirOwnGraphTypes) {
  // Exact sizes, so adding or removing an entry means updating these counts.
  EXPECT_EQ(G::CommonGraphs.size(), 51u);
  EXPECT_EQ(G::TriggerGraphs.size(), 42u);
  for (const auto* table : {&G::ClientDefaultTriggerGraphs, &G::CommonGraphs, &G::TriggerGraphs,
                            &G::GraphNameToPawnBtOwner, &G::VfxGraphs, &G::EnchantmentGraphs, &G::LandGraphs,
                            &G::CardGraphs, &G::KeywordEffectsGraphs}) {
    for (const auto& [trigger, type] : *table) EXPECT_EQ(trigger, type);
  }
  // Checked one way only: CommonGraphs may hold triggers that TriggerGraphs lacks.
  for (const auto& [trigger, type] : G::TriggerGraphs) EXPECT_TRUE(G::CommonGraphs.contains(trigger)) << trigger;
  EXPECT_TRUE(G::CommonGraphs.contains("WhenSpawned")) << "the text of the constant, not its name";
  EXPECT_TRUE(G::CommonGraphs.contains("UpdateTargetableObjectsBehaviour"));
  EXPECT_FALSE(G::TriggerGraphs.contains("GraphToRun"));
  EXPECT_TRUE(G::WayriderGraphs.empty());
}

}  // namespace
}  // namespace Corvane
