#pragma once

#include <functional>

#include "engine/math/Vector3.h"

namespace Corvane {

struct CardHoverTuning {
  engine::Vector3 HoverScale{1.5f, 1.5f, 1.0f};
  float HoverYOffset = 1.0f, HoverZOffset = 1.0f;
  float HoverXBufferLeft = 0.1f, HoverXBufferRight = 0.1f;  // fractions of the screen width
};

// Where a hovered card is, in space and on screen, when its hover starts.
struct CardHoverFrame {
  std::function<engine::Vector3(engine::Vector3)> LocalToWorld, WorldToLocal;  // of the card's visual part
  std::function<engine::Vector3(engine::Vector3)> WorldToScreen, ScreenToWorld;
  engine::Vector3 Up{0, 1, 0}, Right{1, 0, 0};  // world directions of the visual part
  engine::Vector3 ColliderSize{1, 1, 1};
  engine::Vector3 LocalScale{1, 1, 1};
  float ScreenWidth = 1920, ScreenHeight = 1080;
  float HitDistance = 10;  // of the pointer's current ray-cast hit
};

// The local position a hovered card grows to: raised and brought forward,
// and, when its grown top corners would leave the screen, moved in so its
// centre sits half its grown width from a line at the left (or right) buffer
// of the screen (a third of the rise higher on the left).
engine::Vector3 HoverTarget(const CardHoverTuning& tuning, const CardHoverFrame& frame);

// A card view's hover in the hand. Only one card of the battle is hovered
// at a time: a card reacts to the pointer only while no other card holds
// the hover. The hovered card's collider takes its hovered size. Outside the
// battle scene nothing grows. Main thread only.
class CardHover {
 public:
  explicit CardHover(engine::Vector3 colliderSizeDefault, engine::Vector3 colliderSizeHovered)
      : _default(colliderSizeDefault), _hovered(colliderSizeHovered), _collider(colliderSizeDefault) {}
  ~CardHover();
  CardHover(const CardHover&) = delete;
  CardHover& operator=(const CardHover&) = delete;

  static CardHover* InspectedCardHover() { return _inspected; }
  static void SetInspectedCardHover(CardHover* hover);

  // Answers whether the card grows (then Target holds where to).
  bool OnPointerEnter(bool inBattleScene, bool visualActive, const CardHoverTuning& tuning,
                      const CardHoverFrame& frame);
  void OnPointerExit();
  void ClearInspectState();

  bool Hovered() const { return _inspected == this; }
  engine::Vector3 ColliderSize() const { return _collider; }
  engine::Vector3 Target() const { return _target; }

 private:
  static inline CardHover* _inspected = nullptr;
  engine::Vector3 _default, _hovered, _collider;
  engine::Vector3 _target{};
};

}  // namespace Corvane
