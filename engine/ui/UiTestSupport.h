#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/KernelTestSupport.h"
#include "engine/math/MathTestSupport.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Canvas;
}

namespace engine::ui_test {

// A kernel test with a fresh screen (1920 x 1080) and text registry.
class UiTest : public kernel_test::KernelTest {
 public:
  UiTest();
  ~UiTest();

  // A root overlay canvas covering the screen.
  Ref<Canvas> MakeCanvas(const std::string& name = "Canvas");
  // A child UI object with a rectangle of this size, centred on its parent.
  static Ref<RectTransform> MakeRect(const Ref<GameObject>& parent, const std::string& name, Vector2 size = {100, 100});
  static Ref<RectTransform> MakeRect(RectTransform& parent, const std::string& name, Vector2 size = {100, 100});
  template <class T>
  static Ref<T> Add(const Ref<RectTransform>& rect) {
    return rect->gameObject().AddComponent<T>();
  }
};

}  // namespace engine::ui_test
