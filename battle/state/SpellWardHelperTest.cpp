/*
 * Runs the ward check against a real battle state and looks at both the answer and the keyword
 * list left behind. The fixture gives player 1 a pawn, so source id 2 is an opponent and source id
 * 1 the owner. Wards are put into the pawn's map by Ward and read back by Wards, and the state
 * carries over from one check to the next within a test.
 */
#include "battle/state/SpellWardHelper.h"

#include <string>

#include <gtest/gtest.h>

#include "battle/link/HubTestSupport.h"
#include "battle/state/BattleStateTestSupport.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPawn.h"

namespace Corvane {
namespace {

using Corvane::Test::HubWorld;
using Corvane::Test::KeywordGrant;
using Corvane::Test::KeywordListOf;
using KW = SharedConstants::KeyWords;

// A hub with two players (1 local, 2 remote) and the local player's pawn 10.
class SpellWardTest : public ::testing::Test {
 protected:
  SpellWardTest() {
    _world.TwoPlayers();
    _pawn = _world.hub->NetState().CreateNetObject<ClientPawn>(10);
    _pawn->SetPlayer(_world.hub->LocalPlayer());
    _pawn->BBVariables = std::make_shared<BBVariables>();
  }
  // Replaces the whole list. Flying goes in beside the ward so that a test can see that consuming
  // one keyword leaves the other.
  void Ward(const KeywordGrant& grant) {
    _pawn->BBVariables->SetValue(SharedConstants::KeyWordsKey,
                                 std::make_shared<KeywordList>(KeywordListOf({grant, {KW::Flying}})));
  }
  KeywordList Wards() const {
    return KeywordExtensions::Get(*KeywordExtensions::GetKeywords(*_pawn->BBVariables), KW::Spellward);
  }

  HubWorld _world;
  std::shared_ptr<ClientPawn> _pawn;
};

TEST_F(SpellWardTest, OpponentSpellsUseTheWardUpAsItsKindSays) {
  struct Case {
    const char* name;
    KeywordGrant ward;
    std::vector<bool> absorbed;  // three opponent spells in a row
    bool entryStays;
    bool consumed;
  } cases[] = {
      {"temporary: taken out", {KW::Spellward}, {true, false, false}, false, false},
      {"permanent: marked consumed", {KW::Spellward, -1, 0, true}, {true, false, false}, true, true},
      {"infinite: kept", {KW::Spellward, -1, 0, false, true}, {true, true, true}, true, false},
      {"already consumed", {KW::Spellward, -1, 0, true, false, true}, {false, false, false}, true, true},
  };
  // Each case stores a fresh list first, so a ward spent in one case is not missing in the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ward(c.ward);
    std::vector<bool> absorbed;
    // The three calls share one pawn: a temporary ward is taken out by the first, so the other two
    // find none, which gives true, false, false.
    for (int i = 0; i < 3; ++i) absorbed.push_back(SpellWardHelper::DoesTargetHaveSpellWard(*_pawn, 2));
    EXPECT_EQ(absorbed, c.absorbed);
    const KeywordList wards = Wards();
    ASSERT_EQ(wards.size(), c.entryStays ? 1u : 0u);
    if (c.entryStays) {
      EXPECT_EQ(wards[0]->IsConsumed, c.consumed);
    }
    EXPECT_TRUE(KeywordExtensions::HasKeyword(*_pawn->BBVariables, KW::Flying)) << "other keywords stay";
  }
}

TEST_F(SpellWardTest, OwnSpellsAndPawnsWithoutAWardAbsorbNothing) {
  Ward({KW::Spellward});
  EXPECT_FALSE(SpellWardHelper::DoesTargetHaveSpellWard(*_pawn, 1)) << "the owner's own spell";
  // The ward must still be there, since a check for the owner may not spend it.
  EXPECT_EQ(Wards().size(), 1u);

  _pawn->BBVariables = std::make_shared<BBVariables>();
  EXPECT_FALSE(SpellWardHelper::DoesTargetHaveSpellWard(*_pawn, 2));
  // Even a check that absorbs nothing can write to the map: fetching the keywords stores a list
  // where there was none.
  EXPECT_TRUE(_pawn->BBVariables->ContainsKey(SharedConstants::KeyWordsKey)) << "an empty list is stored";
  EXPECT_EQ(_world.LinesAt(Tolvar::Log::Level::Assertion), 0);

  _pawn->BBVariables = nullptr;
  EXPECT_FALSE(SpellWardHelper::DoesTargetHaveSpellWard(*_pawn, 2)) << "no map";
  // Pawn 11 gets a map but no SetPlayer, so the missing owner alone is what fails.
  auto orphan = _world.hub->NetState().CreateNetObject<ClientPawn>(11);
  orphan->BBVariables = std::make_shared<BBVariables>();
  EXPECT_FALSE(SpellWardHelper::DoesTargetHaveSpellWard(*orphan, 2)) << "no owner";
  // One assertion comes from the missing map and one from the missing owner; the count was still 0
  // before them.
  EXPECT_EQ(_world.LinesAt(Tolvar::Log::Level::Assertion), 2);
}

TEST_F(SpellWardTest, TheLookupFindsOnlyPawns) {
  Ward({KW::Spellward});
  // The card carries a Spellward of its own, so the false answer for id 20 comes from its type and
  // not from a missing keyword.
  auto card = _world.hub->NetState().CreateNetObject<ClientCard>(20);
  card->SetPlayer(_world.hub->LocalPlayer());
  card->BBVariables = std::make_shared<BBVariables>();
  card->BBVariables->SetValue(SharedConstants::KeyWordsKey,
                              std::make_shared<KeywordList>(KeywordListOf({{KW::Spellward}})));
  EXPECT_FALSE(SpellWardHelper::UnknownTargetCheckSpellWard(*_world.hub, 20, 2)) << "a card in hand";
  EXPECT_FALSE(SpellWardHelper::UnknownTargetCheckSpellWard(*_world.hub, 99, 2)) << "no object";
  // The two failed lookups left pawn 10 alone; this call spends its ward, so the same call
  // repeated gives false.
  EXPECT_TRUE(SpellWardHelper::UnknownTargetCheckSpellWard(*_world.hub, 10, 2));
  EXPECT_FALSE(SpellWardHelper::UnknownTargetCheckSpellWard(*_world.hub, 10, 2)) << "used up";
}

}  // namespace
}  // namespace Corvane
