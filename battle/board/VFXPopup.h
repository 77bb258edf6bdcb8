#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
class MeshRenderer;
class MeshText;
class Text;
class Transform;
}  // namespace engine

namespace Corvane {

// The floating text of a value popup, on a 3D text (VFXMeshPopup) or a UI
// text (VFXCanvasPopup). Main thread only.
class VFXPopup : public engine::Behaviour {
 public:
  enum class Type { Mesh, Canvas };

  engine::GameObject& SceneObject() const { return gameObject(); }
  virtual Type VFXType() const = 0;
  virtual engine::Color TextColor() const = 0;
  virtual void SetTextColor(engine::Color c) = 0;
  virtual void SetRenderSortOrder(int32_t order) = 0;
  virtual void SetText(const std::string& text) = 0;
  // The text it shows; empty without a text.
  virtual std::string ShownText() const = 0;

  // A copy of the template's popup of that type under parent; absent when the
  // template has none of it.
  static engine::Ref<VFXPopup> Create(Type type, const engine::GameObject& vfxObject,
                                      engine::Transform* parent);

  BOOST_DESCRIBE_CLASS(VFXPopup, (engine::Behaviour), (), (), ())
};

class VFXMeshPopup final : public VFXPopup {
 public:
  engine::Ref<engine::MeshRenderer> Renderer;
  engine::Ref<engine::MeshText> Text;

  Type VFXType() const override { return Type::Mesh; }
  engine::Color TextColor() const override;
  void SetTextColor(engine::Color c) override;
  void SetRenderSortOrder(int32_t order) override;
  void SetText(const std::string& text) override;
  std::string ShownText() const override;

  BOOST_DESCRIBE_CLASS(VFXMeshPopup, (VFXPopup), (Renderer, Text), (), ())
};

class VFXCanvasPopup final : public VFXPopup {
 public:
  engine::Ref<engine::Text> Text;

  Type VFXType() const override { return Type::Canvas; }
  engine::Color TextColor() const override;
  void SetTextColor(engine::Color c) override;
  // Sets the sorting order of the canvas on the popup's object.
  void SetRenderSortOrder(int32_t order) override;
  void SetText(const std::string& text) override;
  std::string ShownText() const override;

  BOOST_DESCRIBE_CLASS(VFXCanvasPopup, (VFXPopup), (Text), (), ())
};

}  // namespace Corvane
