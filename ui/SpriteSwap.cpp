/*
 * Chooses between two sprites; the setters here store their value, then call UpdateState, which
 * sets the image.
 */
#include "ui/SpriteSwap.h"

#include "engine/TypeRegistration.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

ENGINE_TYPE(SpriteSwap, engine::Behaviour);

void SpriteSwap::Awake() {
  // An original that is already set is kept.
  if (!_original && Target) _original = Target->sprite();
  UpdateState();
}

void SpriteSwap::UpdateState() {
  if (!Target) return;
  Target->SetSprite(_swapped != _inverted && enabled() ? Alternate : _original);
}

void SpriteSwap::SetIsSwapped(bool value) {
  _swapped = value;
  UpdateState();
}

void SpriteSwap::SetGroupValue(int32_t id) {
  _swapped = id == GroupId;
  UpdateState();
}
