/*
 * Builds battle messages through their value constructors, writes each one out, parses the text
 * back and compares the result with the expected JSON. The rows share one table and are held as
 * base-class pointers, so the loop needs only Serialize and MessageIndex and does not care which
 * message it has. To cover another constructor, add a row.
 */
#include "battle/protocol/NetMessage.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "battle/protocol/BattleMessages.h"

namespace Corvane {
namespace {

// Each construction from plain values sets the fields it names, as written
// on the wire; the fields it does not name keep their defaults.
TEST(NetMessageConstructionTest, ValueConstructionsFillTheirFields) {
  using boost::json::array;
  using boost::json::object;
  using Loc = SharedConstants::CardLocation;
  // A named local because the SendTaskMessage row uses it twice: as the constructor argument and,
  // through ToJsonObject, as the expected "Message" value. The row therefore need not spell out
  // the nested message's own members.
  CoinToss nested(3);
  // Only two members are set here, yet the SendGameHistory row also expects RawData and StringData
  // as empty objects, so untouched ones must be written as {} and not left out. That row compares
  // the whole entry: an additional member written for it would make the row fail.
  GameHistoryEvent entry;
  entry.UIPrefab = "PlayerTurnBegin";
  entry.OriginPlayerLivingId = 2;
  struct Case {
    std::shared_ptr<NetMessage> message;
    // Expected members by wire name. This may be a subset: a member the message writes but the row
    // omits goes unchecked, as with "UseVFX" in the second DisplayMessage row.
    object fields;
  };
  // Neighbouring ids differ so that swapped arguments show up: PawnDefenseRejected(16, 17) takes
  // the defender first, DrawBlockerReticle(14, 15) the attacker. Some expected values are derived:
  // three card ids give "TotalCards" 3, and the single "g-2" becomes a one-element array.
  // MulliganType is written as a number, CardLocation and QuestGoal as names. The fractions used
  // are exact in binary, so float and double agree. Write whole floats as 30.0, because
  // boost::json treats a double and an integer as unequal.
  const Case cases[] = {
      {std::make_shared<CoinToss>(7), {{"CoinTossWinnerID", 7}}},
      {std::make_shared<StartBattleMessage>(true, 4), {{"HasInitialScenario", true}, {"StartingTurn", 4}}},
      {std::make_shared<RejoinPlayerInfo>("Ann", "wr-1", "wr-2"),
       {{"DisplayName", "Ann"}, {"WRId", "wr-1"}, {"RemoteWRId", "wr-2"}}},
      {std::make_shared<DediError>("errKey", "why", true),
       {{"ErrorMessage", "errKey"}, {"ReasonMessage", "why"}, {"HardCrashTheDedi", true}}},
      {std::make_shared<EventTracker>(5, SharedConstants::QuestGoal::WRGainMana, object{{"amount", 2}}),
       {{"PlayerLivingID", 5}, {"QuestGoal", "WRGainMana"}, {"Parameters", object{{"amount", 2}}}}},
      {std::make_shared<HardCrashDedi>("errKey"), {{"Error", "errKey"}}},
      {std::make_shared<BeginMainPhase>(9), {{"PhaseStep", 9}}},
      {std::make_shared<AddTurnTimer>(2.5f), {{"TimeToAdd", 2.5}}},
      {std::make_shared<UpdateTurnTimer>(30.0f, 5.5f, 6),
       {{"TurnTimerLength", 30.0}, {"UrgentTime", 5.5}, {"GlobalTurn", 6}}},
      {std::make_shared<DefendAttacker>(11, 12), {{"AttackerID", 11}, {"DefenderID", 12}}},
      {std::make_shared<ShowAttacker>(13, true, false, true),
       {{"PawnLivingID", 13},
        {"IsAttacking", true},
        {"UpdateForOwner", false},
        {"ForceAttackPosition", true}}},
      {std::make_shared<DrawBlockerReticle>(14, 15), {{"AttackerLivingID", 14}, {"DefenderLivingID", 15}}},
      {std::make_shared<PawnDefenseRejected>(16, 17), {{"DefenderLivingID", 16}, {"AttackerLivingID", 17}}},
      {std::make_shared<CleanupMulligan>(SharedConstants::MulliganType::PickFrom3Containers,
                                         std::vector<int32_t>{1, 2}, true),
       {{"MulliganType", 5}, {"CardsChosen", array{1, 2}}, {"IsEndGame", true}}},
      {std::make_shared<RequestUserChoiceDiscard>(std::vector<int32_t>{21, 22}, 2, 1, 12.5f),
       {{"Target", array{21, 22}}, {"PlayerLivingID", 2}, {"NumTargets", 1}, {"UserRequestTimeout", 12.5}}},
      {std::make_shared<DisplayMessage>("key", true, 1.5f, false, true, false, "vo"),
       {{"MessageKey", "key"},
        {"UseVFX", true},
        {"WaitTime", 1.5},
        {"WaitTillDone", false},
        {"WaitForOtherMessages", true},
        {"UseSwirl", false},
        {"VOKey", "vo"}}},
      {std::make_shared<DisplayMessage>("key", false, 0.0f, true, false, true, std::nullopt),
       {{"WaitTillDone", true}, {"UseSwirl", true}, {"VOKey", nullptr}}},
      {std::make_shared<SendGameHistory>(std::vector<GameHistoryEvent>{entry}),
       {{"GameHistoryEvents", array{object{{"UIPrefab", "PlayerTurnBegin"},
                                           {"RawData", object{}},
                                           {"StringData", object{}},
                                           {"OriginPlayerLivingId", 2}}}}}},
      {std::make_shared<MoveMultipleCards>(std::vector<int32_t>{31, 32, 33}, 2, Loc::Deck, Loc::Board, 0.5f),
       {{"CardLivingIDs", array{31, 32, 33}},
        {"PlayerLivingID", 2},
        {"MoveFrom", "Deck"},
        {"MoveTo", "Board"},
        {"ShowAt", nullptr},
        {"TotalCards", 3},
        {"WaitDuration", 0.5}}},
      {std::make_shared<AddUnboundGraph>(41, "g-1", "Shield", "OnTurnEnd"),
       {{"TargetLivingID", 41},
        {"GraphId", "g-1"},
        {"UnboundGraphName", "Shield"},
        {"GraphTrigger", "OnTurnEnd"}}},
      {std::make_shared<RemoveGraphFromObject>(42, "g-2", true),
       {{"LivingId", 42}, {"GraphIdsToRemove", array{"g-2"}}, {"PerformImmediately", true}}},
      {std::make_shared<SendTaskMessage>("t-1", "g-3", 43, nested, 2),
       {{"TaskId", "t-1"},
        {"GraphId", "g-3"},
        {"OwnerLivingId", 43},
        {"RunCount", 2},
        {"Message", nested.ToJsonObject()}}},
      {std::make_shared<PlayCardRejected>(44, 3, 1),
       {{"LivingID", 44}, {"IsDisabled", true}, {"StandardMana", 3}, {"TemporaryMana", 1}}},
      {std::make_shared<UserTargetResponse>(std::vector<int32_t>{45}), {{"Targets", array{45}}}},
      {std::make_shared<ActivateArtifact>(46, 47), {{"TargetLivingID", 46}, {"ArtifactLivingID", 47}}},
      {std::make_shared<ActivateArtifact>(std::nullopt, 47),
       {{"TargetLivingID", nullptr}, {"ArtifactLivingID", 47}}},
      {std::make_shared<RequestEmote>(3), {{"EmoteIndex", 3}}},
      {std::make_shared<EmoteRequested>(4), {{"EmoteIndex", 4}}},
      {std::make_shared<SendInspect>(48, std::nullopt), {{"LivingId", 48}, {"CardGuid", nullptr}}},
      {std::make_shared<ReceiveInspect>(49, "c-1"), {{"LivingId", 49}, {"CardGuid", "c-1"}}},
      {std::make_shared<SendInspectDismiss>(50, "c-2"), {{"LivingId", 50}, {"CardGuid", "c-2"}}},
      {std::make_shared<ReceiveInspectDismiss>(51, std::nullopt), {{"LivingId", 51}, {"CardGuid", nullptr}}},
  };
  for (const Case& c : cases) {
    // Comparing parsed JSON instead of text keeps member order and number formatting out of the
    // result. Malformed output makes parse throw, which ends the test at that row.
    const boost::json::value written = boost::json::parse(c.message->Serialize());
    // Rows have no names, so a failure prints the whole written message to identify its row.
    SCOPED_TRACE(boost::json::serialize(written));
    // Only the sign is checked, so rows can be added or reordered freely.
    EXPECT_LT(c.message->MessageIndex(), 0) << "a new message has a provisional index";
    // at throws when the member is absent, so a nullptr expectation means the member is written as
    // an explicit null; leaving it out would not pass.
    for (const auto& [name, value] : c.fields) EXPECT_EQ(written.at(name), value) << name;
  }
}

}  // namespace
}  // namespace Corvane
