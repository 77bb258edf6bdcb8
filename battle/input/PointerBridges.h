#pragma once

#include <functional>
#include <optional>

#include "battle/board/Hand.h"
#include "battle/input/BoardObjectInput.h"
#include "battle/input/CardDrag.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/EventInterfaces.h"

namespace Corvane {

class ActivationDrag;
class BattleInput;
class HoldCounter;
class BoardInputHandler;
class CardUserSelectionDrag;
class WayriderAuraDrag;

// The hand's area on screen: a pointer over it (or a child) is still in
// the hand.
class HandArea : public engine::Behaviour {};

// A hover over a touch object: the pointer entering or leaving it.
class HoverInput : public engine::Behaviour,
                   public engine::IPointerEnterHandler,
                   public engine::IPointerExitHandler {
 public:
  std::function<void(bool entered)> OnHover;
  void OnPointerEnter(engine::PointerEventData&) override {
    if (OnHover) OnHover(true);
  }
  void OnPointerExit(engine::PointerEventData&) override {
    if (OnHover) OnHover(false);
  }
};

// The pointer of an engine event as the drags read it: the world point at
// the press's depth, what is under it and whether it is over the hand.
DragPointer PointerOf(const engine::PointerEventData& eventData);

// A hand card's play drag as the hand's gesture drives it: the pointer as
// the drags read it, over the hand or not as the hand's touch test says.
class HandCardDrag final : public IHandCardDrag {
 public:
  // The drag the card plays by now (its play drag, or its pick in a hand
  // choice); none: the card cannot be dragged.
  CardDrag* Drag = nullptr;
  bool DragEnabled() const override { return Drag && Drag->Enabled; }
  void BeginHandDrag(const engine::PointerEventData& data, bool inHand) override;
  void HandDrag(const engine::PointerEventData& data, bool inHand) override;
  void EndHandDrag(const engine::PointerEventData& data, bool inHand) override;
  // A swipe the card's drag could not take: the refusal is said, then the
  // drag's own check runs (the not-enough-mana banner).
  void CheckFailedDrag() override;
};

// The hand area's pointer events (and those of its cards, which take none
// of their own) go to the hand's touch gesture.
class HandGestureInput : public GestureInput {
 public:
  engine::Ref<Hand> Target;
  void OnPointerDown(engine::PointerEventData& eventData) override {
    if (Target) Target->OnPointerDown(eventData);
  }
  void OnPointerUp(engine::PointerEventData& eventData) override {
    if (Target) Target->OnPointerUp(eventData);
  }
  void OnBeginDrag(engine::PointerEventData& eventData) override {
    if (Target) Target->OnBeginDrag(eventData);
  }
  void OnDrag(engine::PointerEventData& eventData) override {
    if (Target) Target->OnDrag(eventData);
  }
  void OnEndDrag(engine::PointerEventData& eventData) override {
    if (Target) Target->OnEndDrag(eventData);
  }
};

// An artifact's press-and-hold and targeted drag; the hold is stepped each
// frame with game time.
class ArtifactPointerInput : public GestureInput {
 public:
  ActivationDrag* Activation = nullptr;
  // The hold counter, shown between the artifact's view (CountsFor, else
  // this object) and the camera while the activation's counter runs.
  engine::Ref<HoldCounter> Counter;
  engine::Ref<engine::Transform> CountsFor;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

 protected:
  void Update() override;
};

// The hero power widget: press, hold and the drags of targeted and token
// powers; stepped each frame with game time.
class HeroPowerPointerInput : public GestureInput {
 public:
  WayriderAuraDrag* Aura = nullptr;
  // The hero power's hold counter, its offset point on the widget, while a
  // press-and-hold power's counter runs.
  engine::Ref<HoldCounter> Counter;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

 protected:
  void Update() override;

 private:
  // The pointer is over the widget itself (the token has not left it).
  bool OverWidget(const engine::PointerEventData& eventData) const;
};

// A server choice's source: the targeting line is dragged from it.
class ChoicePointerInput : public GestureInput {
 public:
  CardUserSelectionDrag* Selection = nullptr;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
};

// A tap target: a mulligan card or container, the hero avatar, a menu
// button. The action runs on each click.
class TapInput : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  std::function<void()> OnTap;
  void OnPointerClick(engine::PointerEventData&) override {
    if (OnTap) OnTap();
  }
};

// The empty board: taps for attack-all and the Space key each frame.
class BoardSurfaceInput : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  BoardInputHandler* Handler = nullptr;
  void OnPointerDown(engine::PointerEventData& eventData) override;

 protected:
  void Update() override;
};

// Steps the battle input's frame work: the mulligan countdown on real time,
// the heroes' emote bubbles on game time.
class BattleInputTicker : public engine::Behaviour {
 public:
  BattleInput* Input = nullptr;

 protected:
  void Update() override;
};

}  // namespace Corvane
