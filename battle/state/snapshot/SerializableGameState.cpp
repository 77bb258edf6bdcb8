/*
 * Copies a live battle into plain records, hides hands for one client, prints the result, turns it
 * into JSON and back, and compares it with another snapshot. The per-player work is handed to
 * SerializablePlayer. In a comparison this object is the stored side, but the sides swap one level
 * down: there the current player is the one called and the stored player is the argument.
 */
#include "battle/state/snapshot/SerializableGameState.h"

#include "battle/state/NetGameState.h"
#include "battle/state/NetPlayer.h"
#include "battle/state/snapshot/SnapshotJson.h"

namespace Corvane {

SerializableGameState::SerializableGameState(const NetGameState& state) : TurnNumber(state.GlobalTurnCount) {
  for (const auto& p : state.Players) Players.emplace_back(*p);
}

void SerializableGameState::EditForClientVisibility(int32_t localPlayerLivingId) {
  for (auto& p : Players) p.EditForClientVisibility(localPlayerLivingId);
}

std::string SerializableGameState::ToString() const {
  // Both sections below index Players directly, so fewer than two records must leave here with the
  // placeholder.
  if (Players.size() < 2) return "EMPTY GAME STATE";
  std::string enchantments;
  for (std::size_t i = 0; i < GlobalEnchantments.size(); ++i)
    enchantments += (i ? ", " : "") + GlobalEnchantments[i].ToString();
  return "#### GAME STATE ####\nTurn: " + std::to_string(TurnNumber) + "\nGlobal Enchantments: " + enchantments +
         "\n\n--- Player 1 ---\n" + Players[0].ToString() + "\n\n--- Player 2 ---\n" + Players[1].ToString();
}

std::string SerializableGameState::ToJson() const { return platform::json::Write(*this); }

SerializableGameState SerializableGameState::FromJson(std::string_view text) {
  return platform::json::Read<SerializableGameState>(text);
}

bool SerializableGameState::CompareStateTo(const ICompareState& other, CompareStateContext& context) const {
  const auto& current = Same<SerializableGameState>(other);
  // Returning true keeps the verdict at a match: with versions 0 and 2 the context holds this one
  // warning and no player is compared.
  if (Version != current.Version) {
    context.AddWarning("State versions don't match, cannot compare. I am {0}, other is {1}", Version,
                       current.Version);
    return true;
  }
  if (ProtocolVersion != current.ProtocolVersion)
    context.AddWarning("State protocol versions don't match, YMMV. I am {0}, other is {1}", ProtocolVersion,
                       current.ProtocolVersion);
  bool result = true;
  for (const auto& p : current.Players) {
    const SerializablePlayer* mine = nullptr;
    // Players pair by LivingID, so their order in the two snapshots doesn't matter.
    for (const auto& q : Players)
      if (q.LivingID == p.LivingID) {
        mine = &q;
        break;
      }
    if (!mine) throw CompareStateException("Couldn't find player {0}", p.LivingID);
    // The call stands left of && so that later players are still compared, and their differences
    // reported, after one has failed.
    result = p.CompareStateTo(*mine, context) && result;
  }
  return result;
}

}  // namespace Corvane

namespace platform::json {

boost::json::value JsonTraits<Corvane::SerializableGameState>::Write(const Corvane::SerializableGameState& v,
                                                                      const WriteOptions& o) {
  return Corvane::WriteMembersOmitting(v, o, [&](std::string_view m) {
    return (m == "GlobalEnchantments" && !v.ShouldSerializeGlobalEnchantments()) ||
           (m == "GameHistory" && !v.ShouldSerializeGameHistory());
  });
}

}  // namespace platform::json
