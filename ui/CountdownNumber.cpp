/*
 * Show sets a deadline and Update switches the object off once game time reaches it. A further
 * Show replaces the deadline: shown for 2 s at 10 and again at 11, the number goes off at 13.
 */
#include "ui/CountdownNumber.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/TextGraphic.h"

ENGINE_TYPE(Corvane::CountdownNumber, engine::Behaviour);

namespace Corvane {

void CountdownNumber::Show(int32_t number, float duration) {
  gameObject().SetActive(true);
  if (Text) Text->SetText(std::to_string(number));
  _deactivationTime = engine::Time::time + duration;
}

void CountdownNumber::Update() {
  if (engine::Time::time >= _deactivationTime) gameObject().SetActive(false);
}

}  // namespace Corvane
