#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/state/snapshot/SnapshotRecords.h"

namespace Corvane {

class NetPlayer;

// One player of a battle snapshot: health, mana, cards by zone (hand
// entries may be none: hidden from the other client), pawns, artifacts,
// the turn's lists and an optional blackboard. Lists are written only when
// not empty, the blackboard only when it holds something.
struct SerializablePlayer : ICompareState {
  SerializablePlayer() = default;
  explicit SerializablePlayer(const NetPlayer& player);

  bool IsBot = false;
  // The hero's GUID.
  std::string Wayrider;
  int32_t LivingID = 0;
  std::shared_ptr<SerializableLand> Land;
  int32_t Mana = 0;
  int32_t TempMana = 0;
  int32_t MaxMana = 0;
  int32_t Health = 0;
  // The player's own turn counter.
  int32_t Turn = 0;
  std::vector<std::shared_ptr<SerializableCard>> Deck;
  std::vector<std::shared_ptr<SerializableCard>> Hand;
  std::vector<std::shared_ptr<SerializableCard>> Graveyard;
  std::vector<SerializablePawn> Pawns;
  std::vector<SerializableArtifact> Artifacts;
  std::vector<SerializableIntKVP<int32_t>> DamageDoneToObjectsThisTurn;
  std::vector<SerializableIntKVP<int32_t>> DamageDoneToObjectsLastTurn;
  std::vector<SerializableIntKVP<int32_t>> DamageDoneToObjectsTotal;
  std::vector<SerializableIntKVP<int32_t>> PawnsTargetedThisTurn;
  std::vector<int32_t> DestroyedPawnsThisTurn;
  std::vector<int32_t> AttackingPawnsBlockedThisTurn;
  std::vector<int32_t> CardsPlayed;
  std::vector<int32_t> PawnsSummonedThisTurn;
  std::vector<int32_t> CardsDraftedThisTurn;
  std::vector<int32_t> DeclaredAttackers;
  std::vector<int32_t> DeclaredAttackersLastTurn;
  std::vector<int32_t> CardsPlayedThisTurn;
  std::vector<int32_t> EnteredGraveyardThisTurn;
  int32_t ManaSpentThisTurn = 0;
  std::shared_ptr<SerializableBlackboard> Blackboard;

  // "p<id> <hero>".
  std::string Name() const;
  const std::string& WRName() const;
  // Not the local player's record: every hand entry becomes none (the count
  // stays).
  void EditForClientVisibility(int32_t localPlayerLivingId);
  bool ShouldSerializeBlackboard() const { return Blackboard && Blackboard->ShouldSerializeBlackboard(); }
  // Whether the list member of that name is written.
  bool ShouldSerialize(std::string_view member) const;
  std::string ToString() const;
  // this: current, other: stored.
  bool CompareStateTo(const ICompareState& other, CompareStateContext& context) const override;

 private:
  mutable std::string _wrName;
};
BOOST_DESCRIBE_STRUCT(SerializablePlayer, (),
                      (IsBot, Wayrider, LivingID, Land, Mana, TempMana, MaxMana, Health, Turn, Deck, Hand, Graveyard,
                       Pawns, Artifacts, DamageDoneToObjectsThisTurn, DamageDoneToObjectsLastTurn,
                       DamageDoneToObjectsTotal, PawnsTargetedThisTurn, DestroyedPawnsThisTurn,
                       AttackingPawnsBlockedThisTurn, CardsPlayed, PawnsSummonedThisTurn, CardsDraftedThisTurn,
                       DeclaredAttackers, DeclaredAttackersLastTurn, CardsPlayedThisTurn, EnteredGraveyardThisTurn,
                       ManaSpentThisTurn, Blackboard))

}  // namespace Corvane

namespace platform::json {
template <>
struct JsonTraits<Corvane::SerializablePlayer> {
  static boost::json::value Write(const Corvane::SerializablePlayer& v, const WriteOptions& o);
};
}  // namespace platform::json
