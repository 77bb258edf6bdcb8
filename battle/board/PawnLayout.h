#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "battle/board/PlayerDataBinder.h"
#include "battle/board/RowSize.h"
#include "engine/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class ParticleSystem;
}  // namespace engine

namespace Corvane {

class ClientPawn;
class ClientPlayer;
class ResolutionMonitor;

// One side's pawn row: keeps the side's pawns in row order (index = field
// index), lays out its slots for the screen orientation, opens a gap where a
// dragged creature card would land and springs every pawn to its slot.
//
// Rules:
// - EmptySlotIndex is kNoSlot except while a gap is open.
// - The slot count is the pawn count, or one more while a gap is open.
// - Up to RowSize::kMaxSlots slots take RowSize's geometry. A pawn the
//   server places is never turned away: past six the slots spread evenly
//   over the width (and rows) of the six-slot layout, so every pawn the
//   battle state holds stands on the board. No gap opens for a dragged card
//   at the standard limit (5) or at or past the extended one (6).
// Main thread only.
class PawnLayout : public PlayerDataBinder {
 public:
  static constexpr int32_t kNoSlot = std::numeric_limits<int32_t>::max();
  static constexpr int32_t kPawnLimit = 5;
  static constexpr int32_t kExtendedPawnLimit = 6;

  struct ParticleSystemSlot {
    engine::Ref<engine::ParticleSystem> ParticleSystem;
    int32_t SlotIndex = 0;
  };

  std::vector<std::shared_ptr<ClientPawn>> PawnsOnTheBoard;
  engine::Ref<engine::Camera> _camera;

  int32_t EmptySlotIndex() const { return _emptySlotIndex; }
  void SetEmptySlotIndex(int32_t v) { _emptySlotIndex = v; }
  bool PawnLimitMet() const { return PawnCount() == kPawnLimit; }
  bool ExtendedPawnLimitMet() const { return PawnCount() == kExtendedPawnLimit; }
  int32_t PawnCount() const { return static_cast<int32_t>(PawnsOnTheBoard.size()); }
  int32_t SlotCount() const { return static_cast<int32_t>(_pawnSlots.size()); }
  const std::vector<engine::Vector2>& Slots() const { return _pawnSlots; }

  void BindToPlayer(const std::shared_ptr<ClientPlayer>& player) override;
  void UnbindFromPlayer(const std::shared_ptr<ClientPlayer>& player) override;

  virtual bool _isOpponent() const { return false; }
  virtual void OnDimensionsChanged();
  // The side's whole insert: refused at the row's limit; else the pawn's
  // root joins the row, a slot opens at slotIndex (clamped to 0..pawn count)
  // and the pawns spring to their slots.
  virtual void AddPawnToGround(ClientPawn& clientPawn, int32_t slotIndex);
  virtual void CardOverGround(engine::Vector3 cardPosition);
  virtual void CardNoLongerOverGround();

  void AddPawnSlot();
  void RemovePawnSlot();
  void UpdatePawnSlotPositions();
  void UpdatePawnPosition();
  void UpdatePawnFieldIndexes();
  void UpdateAllPawnSlots(bool updatePawnPos);
  void OnDestroyPawn(ClientPawn& clientPawn, bool updatePositions);

  // Local position of a field index, opening a slot for a pawn that the
  // server adds at the end of the row; zero (with an assertion) for an index
  // past the slots.
  engine::Vector3 GetBoardPosition(int32_t fieldIndex, bool isPerformingUndead);
  engine::Vector3 GetBoardWorldPosition(int32_t fieldIndex, bool isPerformingUndead);
  int32_t ClosestSlot(engine::Vector3 cardPosition) const;

  void AddVFXAtSlot(int32_t slotIndex, engine::Ref<engine::ParticleSystem> ps);
  engine::Ref<engine::ParticleSystem> GetVFXAtSlot(int32_t slotIndex) const;
  void RemoveVFX(const engine::Ref<engine::ParticleSystem>& ps);
  void RevertPawnPosition(const std::vector<engine::Vector3>& oldPositions);

  // The home position (row space) last given to a pawn; none before.
  std::optional<engine::Vector3> HomePosition(const ClientPawn& pawn) const;

  // The row's geometry and orientation source; the start routine sets both.
  void SetUp(engine::Ref<ResolutionMonitor> monitor);

 protected:
  void Start() override;
  void OnDestroy() override;
  // The base part of an insert: the gap, the camera and the watch.
  void PrepareInsert(ClientPawn& clientPawn, int32_t slotIndex);
  // The pawn is in this row.
  bool Holds(const ClientPawn& clientPawn) const;

 private:
  engine::Routine StartUp();

  int32_t _emptySlotIndex = kNoSlot;
  std::shared_ptr<ClientPlayer> _player;
  engine::Ref<ResolutionMonitor> _resolutionMonitor;
  std::optional<RowSize> _rowSize;
  std::vector<engine::Vector2> _pawnSlots;
  std::vector<ParticleSystemSlot> _particlesPlayingAtSlot;
  std::vector<std::pair<std::weak_ptr<ClientPawn>, engine::Vector3>> _homes;
};

// The local player's row: takes dragged creature cards, and opens no gap for
// them at the extended limit.
class PlayerGround final : public PawnLayout {
 public:
  void OnDimensionsChanged() override;
  void AddPawnToGround(ClientPawn& clientPawn, int32_t slotIndex) override;
  void CardOverGround(engine::Vector3 cardPosition) override;
  void CardNoLongerOverGround() override;
};

// The opponent's row: mirrored depth, no card drags.
class OpponentGround final : public PawnLayout {
 public:
  bool _isOpponent() const override { return true; }
  void OnDimensionsChanged() override;
  void CardNoLongerOverGround() override {}
};

}  // namespace Corvane
