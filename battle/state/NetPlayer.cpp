/*
 * Keeps a player's own state in step with its variable map, orders its attackers and answers
 * questions about its zones, colours and pawn slots. The constructor sets up health, mana pool and
 * zones, which later calls rely on.
 */
#include "battle/state/NetPlayer.h"
#include "common/GraphNames.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace Corvane {

// A null pawn sorts as id 0. The attacker set uses this order for equality too, so it holds at
// most one pawn per living id.
int NetPlayer::AttackingPawnComparer::Compare(const NetPawn* x, const NetPawn* y) const {
  const int32_t a = x ? x->LivingID() : 0, b = y ? y->LivingID() : 0;
  return a < b ? -1 : (a > b ? 1 : 0);
}

NetPlayer::NetPlayer() {
  _health = SharedConstants::StartingPlayerHealth;
  // During construction this runs NetPlayer's own version, even for a derived player, which has to
  // install its own pool afterwards.
  InitMana();
  _markedForDefeat = false;
  // Creates an empty list for each location, because MoveCardPositionInZone looks zones up with
  // at(), which throws on a missing key.
  for (int32_t l = 0; l <= static_cast<int32_t>(CardLocation::Resolving); ++l)
    CardZones[static_cast<CardLocation>(l)];
}

void NetPlayer::InitMana() { _mana = std::make_unique<NetMana>(); }

void NetPlayer::SetCurrentTurn(int32_t turn) {
  if (BBVariables) BBVariables->SetValue(SharedConstants::TurnNumber, turn);
  _currentTurn = turn;
}

void NetPlayer::SetCanAuraBePlayed(bool v) {
  _canPlayAura = v;
  if (BBVariables && BBVariables->ContainsKey(SharedConstants::AuraCanBePlayed))
    BBVariables->SetValue(SharedConstants::AuraCanBePlayed, v);
}

void NetPlayer::RemovePawnFromGround(const std::shared_ptr<NetPawn>& pawn) {
  auto it = std::find(PawnGround.begin(), PawnGround.end(), pawn);
  if (it != PawnGround.end()) PawnGround.erase(it);
}

SharedConstants::WayriderAuraType NetPlayer::AuraType() const {
  auto type = SharedConstants::WayriderAuraType::Passive;
  if (BBVariables) BBVariables->TryGetValue(SharedConstants::WayriderAuraTypeString, type);
  return type;
}

bool NetPlayer::IsDeckMonoColor() const { return std::popcount(static_cast<uint32_t>(DeckColor)) <= 1; }

// Combining the bits counts a shared colour once: 1 | 1 has one bit, 1 | 2 has two.
bool NetPlayer::IsDeckAndWRMonoColor() const {
  return std::popcount(static_cast<uint32_t>(DeckColor) | static_cast<uint32_t>(WayriderColor)) <= 1;
}

void NetPlayer::MoveCardPositionInZone(const std::shared_ptr<NetCard>& card, int32_t position) {
  // Must come before the cast below, which would turn -1 into a huge index and quietly mean the
  // last place.
  if (position < 0) throw std::out_of_range("position " + std::to_string(position) + " is negative");
  auto& zone = CardZones.at(card->Location());
  const auto target = std::min(static_cast<std::size_t>(position), zone.size() - 1);
  auto it = std::find(zone.begin(), zone.end(), card);
  const auto at = static_cast<std::size_t>(it - zone.begin());
  if (at == target) return;
  // The target is the index after the move: taking a from [a, b, c, d] to 2 gives [b, c, d], then
  // [b, c, a, d].
  zone.erase(it);
  zone.insert(zone.begin() + static_cast<std::ptrdiff_t>(target), card);
}

int32_t NetPlayer::GetPawnGroundLimit(bool usesExtendedPawnSlot) const {
  const bool extended = usesExtendedPawnSlot || std::any_of(PawnGround.begin(), PawnGround.end(), [](const auto& p) {
                          return p && p->HasKeyWord(KeyWords::UsesExtendedPawnSlot);
                        });
  return extended ? SharedConstants::ExtendedPawnLimit : SharedConstants::PawnLimit;
}

}  // namespace Corvane
