/*
 * Copies the popup of a requested kind from a template object and passes text, colour and sorting
 * order on to the components that draw it. The references to those components may be empty:
 * setters then do nothing and getters return a default value.
 */
#include "battle/board/VFXPopup.h"

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

engine::Ref<VFXPopup> VFXPopup::Create(Type type, const engine::GameObject& vfxObject,
                                       engine::Transform* parent) {
  // There is no fallback between the kinds: a template that holds just the other one yields an
  // empty reference, which the caller has to check.
  if (type == Type::Mesh) {
    if (auto t = vfxObject.GetComponent<VFXMeshPopup>()) return engine::Instantiate(*t, parent);
  } else if (auto t = vfxObject.GetComponent<VFXCanvasPopup>()) {
    return engine::Instantiate(*t, parent);
  }
  return {};
}

// Without a text this is a default colour, which a caller cannot tell from a real one.
engine::Color VFXMeshPopup::TextColor() const { return Text ? Text->color() : engine::Color{}; }
void VFXMeshPopup::SetTextColor(engine::Color c) {
  if (Text) Text->SetColor(c);
}
void VFXMeshPopup::SetRenderSortOrder(int32_t order) {
  if (Renderer) Renderer->SetSortingOrder(order);
}
void VFXMeshPopup::SetText(const std::string& text) {
  if (Text) Text->SetText(text);
}
std::string VFXMeshPopup::ShownText() const { return Text ? Text->text() : std::string(); }

engine::Color VFXCanvasPopup::TextColor() const { return Text ? Text->color() : engine::Color{}; }
void VFXCanvasPopup::SetTextColor(engine::Color c) {
  if (Text) Text->SetColor(c);
}
void VFXCanvasPopup::SetRenderSortOrder(int32_t order) {
  // The canvas is looked up on each call, so one added later is still found.
  if (auto canvas = gameObject().GetComponent<engine::Canvas>()) canvas->SetSortingOrder(order);
}
void VFXCanvasPopup::SetText(const std::string& text) {
  if (Text) Text->SetText(text);
}
std::string VFXCanvasPopup::ShownText() const { return Text ? Text->text() : std::string(); }

}  // namespace Corvane

ENGINE_TYPE(Corvane::VFXPopup, engine::Behaviour);
ENGINE_TYPE(Corvane::VFXMeshPopup, Corvane::VFXPopup);
ENGINE_TYPE(Corvane::VFXCanvasPopup, Corvane::VFXPopup);
