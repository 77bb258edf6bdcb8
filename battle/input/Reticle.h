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
// the pointer and a trail from the drag's source to the tip, as points on
// the board (the views add the offset that draws them above it, and scale
// the tip for the screen's orientation at each start). Tip and trail are
// made on the first targeting and reused. A move without a press camera
// leaves the tip where it was.
class Reticle {
 public:
  // start: where the trail begins (none: at the pointer, which a drag's
  // beginning holds over its source).
  void StartTargeting(std::optional<BoardPoint> start = std::nullopt,
                      std::optional<BoardPoint> pointer = BoardPoint{});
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
  // Counts the starts, so a view tells a new targeting from a running one.
  int32_t Starts() const { return _starts; }

 private:
  void PlaceTip(std::optional<BoardPoint> pointer);
  bool _created = false, _shown = false;
  BoardPoint _tip, _trail;
  int32_t _starts = 0;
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
