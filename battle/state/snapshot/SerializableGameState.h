#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/state/snapshot/SerializablePlayer.h"

namespace Corvane {

class NetGameState;

// A plain copy of a battle's state: the turn and both players, with
// optional enchantments and history. Built from the live battle objects,
// cut down to what one client may see, printed, written as JSON (empty
// lists and blackboards left out) and compared with another snapshot.
//
//   SerializableGameState s(state);
//   s.EditForClientVisibility(localPlayerId);
//   std::string json = s.ToJson();
//   CompareStateContext c(stored, s);   // c.Matching, c.Details()
struct SerializableGameState : ICompareState {
  // The format version this build writes.
  static constexpr int32_t CurrentVersion = 0;

  SerializableGameState() = default;
  // The turn count and one record per player, in the state's order.
  explicit SerializableGameState(const NetGameState& state);

  int32_t Version = 0;
  std::string ProtocolVersion;
  // The battle's global turn count.
  int32_t TurnNumber = 0;
  double LastRandom = 0;
  std::vector<SerializablePlayer> Players;
  std::vector<SerializableEnchantment> GlobalEnchantments;
  std::vector<SerializableGameHistoryEvent> GameHistory;

  void EditForClientVisibility(int32_t localPlayerLivingId);
  bool ShouldSerializeGlobalEnchantments() const { return !GlobalEnchantments.empty(); }
  bool ShouldSerializeGameHistory() const { return !GameHistory.empty(); }
  std::string ToString() const;
  std::string ToJson() const;
  // JsonError on text that is no snapshot.
  static SerializableGameState FromJson(std::string_view text);
  // this: stored, other: current.
  bool CompareStateTo(const ICompareState& other, CompareStateContext& context) const override;
};
BOOST_DESCRIBE_STRUCT(SerializableGameState, (),
                      (Version, ProtocolVersion, TurnNumber, LastRandom, Players, GlobalEnchantments, GameHistory))

}  // namespace Corvane

namespace platform::json {
template <>
struct JsonTraits<Corvane::SerializableGameState> {
  static boost::json::value Write(const Corvane::SerializableGameState& v, const WriteOptions& o);
};
}  // namespace platform::json
