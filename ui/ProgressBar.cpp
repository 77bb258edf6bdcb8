/*
 * Keeps value and capacity and redraws fill and text from both after each change, so the setters
 * may come in any order.
 */
#include "ui/ProgressBar.h"

#include "common/Format.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

ENGINE_TYPE(ProgressBar, engine::Behaviour);

void ProgressBar::SetCapacity(int32_t cap) {
  _cap = cap;
  Refresh();
}

void ProgressBar::SetValue(int32_t value) {
  _value = value;
  Refresh();
}

void ProgressBar::Refresh() {
  // The capacity test also prevents a division by zero. The casts keep 3 of 4 at 0.75, where
  // integer division would give 0.
  const float fraction = _cap <= 0 ? 1.0f : static_cast<float>(_value) / static_cast<float>(_cap);
  if (Fill) Fill->SetFillAmount(fraction);
  if (Text) Text->SetText(Corvane::Format(TextFormat, _value, _cap, fraction));
}
