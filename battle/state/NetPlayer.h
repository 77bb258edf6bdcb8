#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/state/NetArtifact.h"
#include "battle/state/NetCard.h"
#include "battle/state/NetMana.h"
#include "battle/state/NetPawn.h"
#include "common/BattleEnums.h"
#include "common/CardColors.h"

namespace Corvane {

// A player of the battle: hero, card zones, grounds, combat lists and mana
// pool. A player is its own Player. Starts with 25 health (canon health 0),
// an empty pool and one empty list per card location. Main thread only.
class NetPlayer : public NetPlayable {
 public:
  using CardLocation = SharedConstants::CardLocation;
  using Color = SharedConstants::Color;

  // Attacking pawns in ascending living-id order.
  struct AttackingPawnComparer {
    virtual ~AttackingPawnComparer() = default;
    virtual int Compare(const NetPawn* x, const NetPawn* y) const;
    bool operator()(const std::shared_ptr<NetPawn>& x, const std::shared_ptr<NetPawn>& y) const {
      return Compare(x.get(), y.get()) < 0;
    }
  };

  NetPlayer();

  // Armed tricks, as the server last reported.
  std::vector<std::shared_ptr<NetCard>> ReservedTricks;
  bool ShouldDisplayAuraObject = false;
  Color DeckColor = Color::Colorless;
  Color WayriderColor = Color::Colorless;
  // One list per location, in location order; list order is zone order.
  std::map<CardLocation, std::vector<std::shared_ptr<NetCard>>> CardZones;
  std::vector<std::shared_ptr<NetPawn>> PawnGround;
  std::vector<std::shared_ptr<NetArtifact>> ArtifactGround;
  std::set<std::shared_ptr<NetPawn>, AttackingPawnComparer> AttackingPawns;
  // The client never fills these two.
  std::vector<std::shared_ptr<NetPlayable>> Enchantments;
  std::vector<std::shared_ptr<NetPawn>> ResolvedAttackerPawns;
  std::vector<std::shared_ptr<NetPawn>> DefensivePawns;
  // The client never reads it.
  int32_t SecretKey = 0;

  NetPlayer* Player() const override { return const_cast<NetPlayer*>(this); }
  SharedConstants::TargetType TargetType() const override { return SharedConstants::TargetType::Player; }
  // Stat buffs do not change a player's maximum health.
  int32_t MaxHealth() const override { return CanonHealth(); }
  int32_t Power() const override { return 0; }

  // A new empty pool (a client player puts its own kind in).
  virtual void InitMana();
  NetMana& Mana() const { return *_mana; }
  virtual int32_t CurrentTurn() const { return _currentTurn; }
  // Also stored under "TurnNumber" when the player has a map.
  virtual void SetCurrentTurn(int32_t turn);
  virtual const std::string& DisplayName() const { return _displayName; }
  virtual void SetDisplayName(std::string v) { _displayName = std::move(v); }
  virtual const std::string& TeamBadgeID() const { return _teamBadgeID; }
  virtual void SetTeamBadgeID(std::string v) { _teamBadgeID = std::move(v); }
  virtual void RemovePawnFromGround(const std::shared_ptr<NetPawn>& pawn);

  bool CanAuraBePlayed() const { return _canPlayAura; }
  // Also stored under "AuraCanBePlayed" when the map already has that key.
  void SetCanAuraBePlayed(bool v);
  bool MarkedForDefeat() const { return _markedForDefeat; }
  void SetMarkedForDefeat(bool v) { _markedForDefeat = v; }
  bool IsDeveloper() const { return _isDeveloper; }
  void SetIsDeveloper(bool v) { _isDeveloper = v; }
  bool IsBetaUser() const { return _isBetaUser; }
  void SetIsBetaUser(bool v) { _isBetaUser = v; }
  const std::string& ExternalPlayerID() const { return _externalPlayerID; }
  void SetExternalPlayerID(std::string v) { _externalPlayerID = std::move(v); }
  // 16 bytes.
  const std::array<uint8_t, 16>& PlayerID() const { return _playerID; }
  void SetPlayerID(const std::array<uint8_t, 16>& v) { _playerID = v; }
  const std::shared_ptr<NetPawn>& PawnOnTheBench() const { return _pawnOnTheBench; }
  void SetPawnOnTheBench(std::shared_ptr<NetPawn> p) { _pawnOnTheBench = std::move(p); }

  // The map's "WayriderAuraType", else Passive.
  SharedConstants::WayriderAuraType AuraType() const;
  // At most one colour bit (colourless counts as one colour).
  bool IsDeckMonoColor() const;
  bool IsDeckAndWRMonoColor() const;
  // Within the card's zone; a position past the end means the last place.
  // std::out_of_range for a negative position.
  void MoveCardPositionInZone(const std::shared_ptr<NetCard>& card, int32_t position);
  // 6 with an extended slot asked for or held by a pawn on the ground, else 5.
  int32_t GetPawnGroundLimit(bool usesExtendedPawnSlot) const;

 protected:
  std::unique_ptr<NetMana> _mana;

 private:
  bool _canPlayAura = false;
  bool _markedForDefeat = false;
  int32_t _currentTurn = 0;
  std::string _displayName;
  std::string _teamBadgeID;
  bool _isDeveloper = false;
  bool _isBetaUser = false;
  std::string _externalPlayerID;
  std::array<uint8_t, 16> _playerID{};
  std::shared_ptr<NetPawn> _pawnOnTheBench;
};

}  // namespace Corvane
