/*
 * Scales the turn by each frame's deltaTime, so the speed does not depend on the frame rate;
 * without a _rectTransform nothing happens.
 */
#include "ui/LoadingCircle.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/RectTransform.h"

ENGINE_TYPE(LoadingCircle, engine::Behaviour);

void LoadingCircle::Update() {
  if (_rectTransform)
    _rectTransform->transform().Rotate(engine::Vector3{0, 0, 1}, _rotateSpeed * engine::Time::deltaTime);
}
