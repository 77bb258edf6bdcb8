#pragma once

namespace Corvane {

// The switchboard of a card view's input parts. Each role sets the four
// switches in the order button, collider, hover, drag; a part the card does
// not have is left alone (its switch reads false).
class CardInputBehaviour {
 public:
  CardInputBehaviour(bool hasButton = true, bool hasHover = true, bool hasDrag = true)
      : _hasButton(hasButton), _hasHover(hasHover), _hasDrag(hasDrag) {}

  void Disable() { Set(false, false, false, false); }
  void BeSelectionSource() { Set(false, true, false, false); }
  void BeButton() { Set(true, true, false, false); }
  void BeTarget() { Set(false, true, false, false); }
  void BeInLocalPlayerHand(bool isLocalPlayerTurn) { Set(false, true, true, isLocalPlayerTurn); }
  void BeInOtherPlayerHand() { Set(false, false, false, false); }

  void EnableButton(bool on) { _button = _hasButton && on; }
  void EnableCollider(bool on) { _collider = on; }
  void EnableHover(bool on) { _hover = _hasHover && on; }
  void EnableDrag(bool on) { _drag = _hasDrag && on; }

  bool ButtonOn() const { return _button; }
  bool ColliderOn() const { return _collider; }
  bool HoverOn() const { return _hover; }
  bool DragOn() const { return _drag; }
  // Pointer events reach the card only through its collider.
  bool TakesPointerEvents() const { return _collider; }

 private:
  void Set(bool button, bool collider, bool hover, bool drag) {
    EnableButton(button);
    EnableCollider(collider);
    EnableHover(hover);
    EnableDrag(drag);
  }
  bool _hasButton, _hasHover, _hasDrag;
  bool _button = false, _collider = true, _hover = false, _drag = false;
};

}  // namespace Corvane
