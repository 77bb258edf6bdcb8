/*
 * Checks the shared buff list algorithms with stat buffs, mana buffs and keyword grants, then the
 * flags a tooltip derives from its data. The tests build short lists by hand, run one operation
 * and look at both the result and the input list, because some operations change the list in place
 * and others must leave it alone. Reads from JSON are covered too, since missing or zero fields
 * take values of their own there.
 */
#include "battle/state/BuffExtensions.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/protocol/StatBuff.h"
#include "battle/state/KeywordModel.h"
#include "battle/state/ManaBuff.h"
#include "battle/state/ManaBuffExtensions.h"
#include "battle/state/StatBuffExtensions.h"
#include "battle/state/TooltipModel.h"
#include "platform/json/Json.h"

namespace Corvane {
namespace {

using BuffCopyMode = SharedConstants::BuffCopyMode;
using PlayerType = SharedConstants::PlayerType;
using TurnBoundary = SharedConstants::TurnBoundary;

// Makes combined flags that have no enumerator of their own, such as 3 for both sides.
PlayerType Flags(int v) { return static_cast<PlayerType>(v); }

// The defaults describe a plain temporary buff: no timer (-1), not unique and no source (-1), so a
// test names only what it varies.
std::shared_ptr<StatBuff> Stat(int32_t power, int32_t health, int32_t timer = -1, PlayerType type = PlayerType::Friendly,
                               TurnBoundary timing = TurnBoundary::Beginning, bool permanent = false,
                               bool unique = false, int32_t source = -1) {
  return std::make_shared<StatBuff>(power, health, timer, type, timing, permanent, unique, source, false);
}

// Each case ticks a list of two buffs once. Only the first has the timer under test; the second
// has none and shows that a tick leaves such a buff in place.
TEST(BuffExtensionsTest, TimersCountDownAtTheirBoundaries) {
  struct Case {
    const char* name;
    int32_t timer;
    PlayerType type;
    TurnBoundary timing;
    PlayerType tickType;
    TurnBoundary tickTiming;
    int32_t after;
    bool expired;
  };
  // A timer moves only when both the side and the timing match. Timer 2 with flags 3 at an enemy
  // Beginning goes to 1, while timer 2 for Friendly at an enemy End stays 2. A timer given as 0
  // must end as -1, because Tick takes out whatever stands at 0 afterwards.
  const std::vector<Case> cases = {
      {"timer 0 means none", 0, PlayerType::Friendly, TurnBoundary::Beginning, PlayerType::Friendly,
       TurnBoundary::Beginning, -1, false},
      {"last turn expires", 1, PlayerType::Friendly, TurnBoundary::Beginning, PlayerType::Friendly,
       TurnBoundary::Beginning, 0, true},
      {"the other side's boundary", 2, PlayerType::Friendly, TurnBoundary::End, PlayerType::Enemy, TurnBoundary::End, 2,
       false},
      {"the other timing", 2, PlayerType::Friendly, TurnBoundary::End, PlayerType::Friendly, TurnBoundary::Beginning, 2,
       false},
      {"Current counts at every boundary of its timing", 2, PlayerType::Current, TurnBoundary::End, PlayerType::Enemy,
       TurnBoundary::End, 1, false},
      {"both sides", 2, Flags(3), TurnBoundary::Beginning, PlayerType::Enemy, TurnBoundary::Beginning, 1, false},
      {"None means both sides", 3, PlayerType::None, TurnBoundary::Beginning, PlayerType::Enemy,
       TurnBoundary::Beginning, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BuffList<StatBuff> list = {Stat(1, 1, c.timer, c.type, c.timing), Stat(0, 2)};
    auto expired = BuffExtensions::Tick(list, c.tickType, c.tickTiming);
    EXPECT_EQ(expired.size(), c.expired ? 1u : 0u);
    EXPECT_EQ(list.size(), c.expired ? 1u : 2u);
    // An expired buff has left the list, where the front is now the second buff, so it has to be
    // looked up in the returned list.
    const auto& ticked = c.expired ? expired.front() : list.front();
    EXPECT_EQ(ticked->Timer, c.after);
    EXPECT_EQ(list.back()->Timer, -1) << "a buff without timer never changes";
  }
  BuffList<StatBuff> one = {Stat(1, 1, 1)};
  // Index 1 is just past a list of one. The range check comes before the tick, so the timer is
  // still 1 for the next call, which brings it to 0 and removes the buff.
  EXPECT_THROW(BuffExtensions::Tick(one, PlayerType::Friendly, TurnBoundary::Beginning, 1), std::out_of_range);
  EXPECT_EQ(BuffExtensions::Tick(one, PlayerType::Friendly, TurnBoundary::Beginning, 0).size(), 1u);
  EXPECT_TRUE(one.empty());
}

// Runs the three copy modes and checks what each keeps, drops or resets, and that the source lists
// stay unchanged where that matters.
TEST(BuffExtensionsTest, CopyModes) {
  // Copies reset the timing of stat buffs, not of keyword grants.
  auto end = Stat(1, 1, 2, PlayerType::Friendly, TurnBoundary::End);
  EXPECT_EQ(end->Copy<StatBuff>()->TimerTickTiming, TurnBoundary::Beginning);
  KeywordModel grant;
  grant.TimerTickTiming = TurnBoundary::End;
  EXPECT_EQ(grant.Copy<KeywordModel>()->TimerTickTiming, TurnBoundary::End);

  BuffList<StatBuff> permanent = {Stat(1, 1, -1, PlayerType::Friendly, TurnBoundary::Beginning, true)};
  auto shallow = BuffExtensions::Copy(permanent, BuffCopyMode::Shallow, nullptr);
  ASSERT_EQ(shallow.size(), 1u);
  EXPECT_FALSE(shallow[0]->IsPermanent);
  // The text has no "Permanent" prefix, which confirms that the copy became temporary; timer and
  // source are -1 and do not show.
  EXPECT_EQ(shallow[0]->ToString(), "+1/+1");

  auto consumed = std::make_shared<KeywordModel>();
  consumed->IsPermanent = true;
  consumed->IsConsumed = true;
  // ShallowCopy drops a buff whose ShouldTransferOnShallowCopy is false, as it has to be for this
  // consumed grant.
  EXPECT_TRUE(BuffExtensions::Copy(BuffList<KeywordModel>{consumed}, BuffCopyMode::Shallow, nullptr).empty());

  BuffList<StatBuff> mixed = {Stat(1, 0), Stat(2, 0, -1, PlayerType::Friendly, TurnBoundary::Beginning, true)};
  BuffList<StatBuff> destination = {Stat(5, 5)};
  // The result is the destination's 5/5 followed by the permanent 2/0; the temporary 1/0 is left
  // behind.
  auto migrated = BuffExtensions::Copy(mixed, BuffCopyMode::MigratePermanentAdditions, &destination);
  ASSERT_EQ(migrated.size(), 2u);
  EXPECT_EQ(migrated[0]->Power, 5);
  EXPECT_EQ(migrated[1]->Power, 2);
  // Compares pointers: the destination's buff must be copied, since migration then changes every
  // buff in the result.
  EXPECT_NE(migrated[0], destination[0]);
  consumed->IsConsumed = true;
  // Without a destination the result starts empty and receives only the permanent grant, whose
  // copy is reset by OnMigratePermanentAddition.
  auto restored = BuffExtensions::Copy(BuffList<KeywordModel>{consumed}, BuffCopyMode::MigratePermanentAdditions, nullptr);
  ASSERT_EQ(restored.size(), 1u);
  EXPECT_FALSE(restored[0]->IsConsumed) << "migration restores consumed grants";

  BuffList<StatBuff> unique = {Stat(1, 1, -1, PlayerType::Friendly, TurnBoundary::Beginning, false, true, 5)};
  for (auto mode : {BuffCopyMode::Exact, BuffCopyMode::Shallow}) {
    EXPECT_EQ(BuffExtensions::Copy(unique, mode, nullptr).at(0)->Source, -1);
  }
  // The source is cleared on the copies only, so the original still names 5.
  EXPECT_EQ(unique[0]->Source, 5);
  // The value 7 matches no case of the switch and reaches its throwing default.
  EXPECT_THROW(BuffExtensions::Copy(unique, static_cast<BuffCopyMode>(7), nullptr), std::out_of_range);
}

TEST(BuffExtensionsTest, SumsTextsAndReads) {
  EXPECT_EQ(StatBuffExtensions::GetPower({}), 0);
  // Power is 2 + -3 = -1 and health is 0 + 1 = 1, so negative parts are summed without being
  // clamped.
  BuffList<StatBuff> list = {Stat(2, 0), Stat(-3, 1)};
  EXPECT_EQ(StatBuffExtensions::GetPower(list), -1);
  EXPECT_EQ(StatBuffExtensions::GetHealth(list), 1);
  EXPECT_EQ(BuffExtensions::GetPermanentAdditions(list).size(), 0u);
  EXPECT_EQ(BuffExtensions::GetTemporaryAdditions(list).size(), 2u);

  StatBuff shown(2, -1, 1, PlayerType::Friendly, TurnBoundary::Beginning, true, false, 9, false);
  EXPECT_EQ(shown.ToString(), "Permanent +2/-1 (Timer: 1) [Source: 9]");
  ManaBuff cheaper(-1, false, 2, PlayerType::Friendly, TurnBoundary::Beginning, false, false, -1, false);
  EXPECT_EQ(cheaper.ToString(), "-1 cost (Timer: 2)");
  EXPECT_EQ(ManaBuffExtensions::GetSum({std::make_shared<ManaBuff>(cheaper), std::make_shared<ManaBuff>(cheaper)}), -2);

  // Enums are read from their numbers, here 2 for Enemy and 1 for End, and a timer of 0 becomes -1
  // without any tick.
  auto read = platform::json::Read<std::vector<std::shared_ptr<StatBuff>>>(
      R"([{"Power":1,"Health":1,"Timer":0,"TimerTickType":2,"TimerTickTiming":1,"IsPermanent":false,"IsUnique":false,"Source":3,"RemoveWithSourceDeath":true}])");
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0]->Timer, -1);
  EXPECT_EQ(read[0]->TimerTickType, PlayerType::Enemy);
  EXPECT_EQ(read[0]->TimerTickTiming, TurnBoundary::End);
  // The second entry gives only its cost change, so its other fields show the defaults used for
  // reading. Its source is 0, not the -1 that marks a cleared source.
  auto mana = platform::json::Read<std::vector<std::shared_ptr<ManaBuff>>>(
      R"([{"CostChange":-2,"OverrideAll":true,"TimerTickType":3,"Timer":1},{"CostChange":1}])");
  ASSERT_EQ(mana.size(), 2u);
  EXPECT_EQ(static_cast<int>(mana[0]->TimerTickType), 3);
  EXPECT_TRUE(mana[0]->OverrideAll);
  EXPECT_EQ(mana[0]->Timer, 1);
  EXPECT_EQ(static_cast<int>(mana[1]->TimerTickType), 3) << "a missing tick type is both sides";
  EXPECT_EQ(mana[1]->Source, 0) << "a missing source takes the construction argument's default";

  BBVariables map;
  // The const reference selects the read-only form, which must not store a list; the later call on
  // the mutable map does store one.
  const ImmutableBBVariables& readOnly = map;
  EXPECT_TRUE(StatBuffExtensions::GetStatBuffs(readOnly)->empty());
  EXPECT_FALSE(map.ContainsKey("StatBuffs"));
  StatBuffExtensions::GetStatBuffs(map);
  EXPECT_TRUE(map.ContainsKey("StatBuffs"));
  // The cast is needed because a bare nullptr would fit both overloads of GetBuffList equally
  // well.
  EXPECT_TRUE(BuffExtensions::GetBuffList<ManaBuff>(static_cast<BBVariables*>(nullptr), "ManaBuffs")->empty());
}

TEST(TooltipModelTest, FlagsFromData) {
  TooltipModel plain("Haste_Tooltip", false);
  EXPECT_TRUE(plain.Active);
  EXPECT_EQ(plain.AssetID, "DefaultText");
  EXPECT_FALSE(plain.IsDynamic() || plain.HideFromOpponent() || plain.FlipText());

  // The lists are held by shared pointer, so the copy check below can compare identity and not
  // just content.
  auto list = [](std::vector<std::string> v) { return std::make_shared<std::vector<std::string>>(std::move(v)); };
  TooltipModel t("X", false);
  t.Data = TooltipModel::DataMap{{"dynamicText", list({"3"})}};
  EXPECT_TRUE(t.IsDynamic());
  // For hideFromOpponentAlways the key alone is enough, even with an empty list, whereas flipText
  // below needs the exact text "true".
  t.Data = TooltipModel::DataMap{{"DynamicText", list({"3"})}, {"hideFromOpponentAlways", list({})}};
  EXPECT_FALSE(t.IsDynamic()) << "case-sensitive";
  EXPECT_TRUE(t.HideFromOpponent());
  t.Data = TooltipModel::DataMap{{"flipText", list({"True"})}};
  EXPECT_FALSE(t.FlipText());
  t.Data = TooltipModel::DataMap{{"flipText", list({})}};
  EXPECT_FALSE(t.FlipText());
  t.Data = TooltipModel::DataMap{{"flipText", list({"true"})}};
  EXPECT_TRUE(t.FlipText());
  const TooltipModel copy = TooltipModel::CopyOf(t);
  EXPECT_EQ(copy.Data->at("flipText"), t.Data->at("flipText")) << "the lists are shared";
  EXPECT_EQ(copy.LocsID, "X");
  // CopyOf carries over the text id and the data but leaves the asset id unset.
  EXPECT_FALSE(copy.AssetID);

  auto read = platform::json::Read<TooltipModel>(R"({"LocsID":"Flying_Tooltip"})");
  // Reading does not apply the constructor's defaults: a tooltip built in code is active and has
  // an asset id, one read without those fields is inactive and has none.
  EXPECT_FALSE(read.Active);
  EXPECT_FALSE(read.AssetID);
  EXPECT_FALSE(read.Data);
}

}  // namespace
}  // namespace Corvane
