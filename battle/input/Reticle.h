#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace Corvane {

// A point on the board plane (screen pointer projected at the reticle's depth).
struct BoardPoint {
  float x = 0, y = 0, z = 0;
  friend bool operator==(const BoardPoint&, const BoardPoint&) = default;
};

// The targeting line of every drag that chooses a target: a tip following
// the pointer and a trail from the drag's source to the tip. Tip and trail
// are made on the first targeting and reused. The tip's scale follows the
// screen orientation at each start, not during a drag. A move without a
// press camera leaves the tip where it was.
class Reticle {
 public:
  struct Tuning {
    BoardPoint VerticalOffsetToFixSorting{0, 0.1f, 0};
    float PortraitScale = 1.0f, LandScapeScale = 1.0f;
  };
  Reticle() = default;
  explicit Reticle(Tuning tuning) : _tuning(tuning) {}

  void StartTargeting(BoardPoint start = {}, std::optional<BoardPoint> pointer = BoardPoint{},
                      bool landscape = true);
  void UpdateReticle(std::optional<BoardPoint> pointer = BoardPoint{});
  void EndTargeting() {
    if (_created) _shown = false;
  }
  void ToggleReticle(bool toggle) {
    _created = true;
    _shown = toggle;
  }

  bool Created() const { return _created; }
  bool Shown() const { return _shown; }
  BoardPoint Tip() const { return _tip; }
  BoardPoint Trail() const { return _trail; }
  float TipScale() const { return _tipScale; }
  // The screen orientation at the last start.
  bool Landscape() const { return _landscape; }

 private:
  void PlaceTip(std::optional<BoardPoint> pointer);
  Tuning _tuning;
  bool _created = false, _shown = false;
  BoardPoint _tip, _trail;
  float _tipScale = 1.0f;
  bool _landscape = true;
};

// A player's avatar as a spell target: shows a bullseye while targeted and
// reports clicks.
class PlayerTarget {
 public:
  explicit PlayerTarget(int32_t playerLivingId) : _playerLivingId(playerLivingId) {}
  int32_t GetNetObject() const { return _playerLivingId; }
  void ActivateTarget() { _bullseye = true; }
  void DeactivateTarget() { _bullseye = false; }
  bool BullseyeShown() const { return _bullseye; }
  std::function<void(PlayerTarget&)> OnClick = [](PlayerTarget&) {};
  void OnPointerClick() {
    if (OnClick) OnClick(*this);
  }

 private:
  int32_t _playerLivingId;
  bool _bullseye = false;
};

}  // namespace Corvane
