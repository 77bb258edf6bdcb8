/*
 * Builds a radial countdown marker and drives it: a filled image that empties while a spark
 * circles it, with a text beside them. The counter runs no clock of its own; its caller shows it
 * at a point, feeds it fill values and hides it. The fill lives in the radial image, while the
 * spark's angle is tracked here and must match the turn already applied to its transform.
 */
#include "battle/scene/HoldCounter.h"

#include <algorithm>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

ENGINE_TYPE(Corvane::HoldCounter, engine::Behaviour);

namespace Corvane {

engine::Ref<HoldCounter> HoldCounter::Make(engine::Transform& parent, const std::string& name) {
  engine::Ref<engine::GameObject> object = engine::GameObject::Create(name);
  object->transform().SetParent(&parent, false);
  engine::Ref<HoldCounter> counter = object->AddComponent<HoldCounter>();
  engine::Ref<engine::GameObject> radial = engine::GameObject::Create("Radial");
  radial->transform().SetParent(&object->transform(), false);
  counter->Radial = radial->AddComponent<engine::Image>();
  counter->Radial->SetType(engine::Image::Type::Filled);
  engine::Ref<engine::GameObject> spark = engine::GameObject::Create("Spark");
  spark->transform().SetParent(&radial->transform(), false);
  spark->transform().SetLocalPosition(counter->_sparkStart);
  counter->Spark = engine::Ref<engine::Transform>(&spark->transform());
  engine::Ref<engine::GameObject> text = engine::GameObject::Create("Text");
  text->transform().SetParent(&object->transform(), false);
  counter->Text = text->AddComponent<engine::UiMeshText>();
  // Starts hidden, so a new counter stays out of sight until ShowAt.
  object->SetActive(false);
  return counter;
}

bool HoldCounter::Shown() const { return gameObject().activeSelf(); }

float HoldCounter::Fill() const { return Radial ? Radial->fillAmount() : 0.0f; }

// Both rotation and position are restored because the turn in SetFill moves the spark as well as
// rotating it.
void HoldCounter::ResetSpark() {
  _sparkDegrees = 0.0f;
  if (!Spark) return;
  Spark->SetLocalRotation(engine::Quaternion::identity());
  Spark->SetLocalPosition(_sparkStart);
}

void HoldCounter::ShowAt(engine::Vector3 at) {
  ResetSpark();
  if (Radial) Radial->SetFillAmount(1.0f);
  // The offset point lands on the point counted for.
  const engine::Vector3 offset = Offset ? Offset->position() - transform().position() : engine::Vector3{};
  // With the offset point 1 above the counter and a target at height 5, the counter goes to height
  // 4.
  transform().SetPosition(at - offset);
  gameObject().SetActive(true);
}

void HoldCounter::SetFill(float fill) {
  fill = std::clamp(fill, 0.0f, 1.0f);
  if (Radial) Radial->SetFillAmount(fill);
  // A whole turn over the hold: the spark's angle follows what the radial lost.
  const float degrees = 360.0f * (1.0f - fill);
  if (Spark) {
    const engine::Transform* radial = Radial ? &Radial->transform() : &transform();
    // Only the difference since the last call is turned: going from fill 0.75 to 0.5 turns 180 -
    // 90 = 90 degrees, and a rising fill turns the spark back.
    Spark->RotateAround(radial->position(), radial->forward(), degrees - _sparkDegrees);
  }
  _sparkDegrees = degrees;
}

void HoldCounter::Hide() {
  ResetSpark();
  gameObject().SetActive(false);
}

void HoldCounter::SetText(std::string text) {
  if (Text) Text->SetText(std::move(text));
}

}  // namespace Corvane
