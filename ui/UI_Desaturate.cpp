/*
 * Gives a panel's images a private copy of a material and keeps one float property of it in step
 * with an amount. Start makes the copy and collects the images; Update compares the amounts and
 * calls ChangeValue when they differ.
 */
#include "ui/UI_Desaturate.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/TypeRegistration.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"

ENGINE_TYPE(UI_Desaturate, engine::Behaviour);

void UI_Desaturate::Start() {
  if (_materialToUse) _materialInstance = engine::Instantiate(*_materialToUse);
  _childImages.clear();
  for (const engine::Ref<engine::Image>& image : gameObject().GetComponentsInChildren<engine::Image>(true)) {
    if (image->gameObject().CompareTag(HoverTag)) continue;
    // Images drawing with another material are listed too: they keep it, but ChangeValue redraws
    // them as well.
    _childImages.push_back(image);
    if (_materialToUse && image->material().get() == _materialToUse.get())
      image->SetMaterial(_materialInstance);
  }
}

void UI_Desaturate::Update() {
  if (!_materialInstance) return;
  // Both sides in hundredths, rounded half to even.
  const float wanted = std::nearbyint(_blackAndWhiteAmount * 100.0f);
  // With 0.501 shown, a wanted 0.504 also rounds to 50 and is not pushed, while 0.52 rounds to 52
  // and is.
  const float shown = std::nearbyint(_materialInstance->GetFloat(_FloatVariableName) * 100.0f);
  if (wanted != shown) ChangeValue();
}

void UI_Desaturate::ChangeValue() {
  if (_materialInstance) _materialInstance->SetFloat(_FloatVariableName, _blackAndWhiteAmount);
  for (const engine::Ref<engine::Image>& image : _childImages) {
    if (!image) continue;
    // Switching the image off and on makes it redraw with the new value.
    image->SetEnabled(false);
    image->SetEnabled(true);
  }
}
