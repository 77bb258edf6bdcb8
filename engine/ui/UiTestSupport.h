#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/KernelTestSupport.h"
#include "engine/math/MathTestSupport.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Canvas;
class EventSystem;
class InputDriver;
}

namespace engine::test {

// A kernel test with a fresh screen (1920 x 1080) and text registry.
class UiTest : public test::KernelTest {
 public:
  UiTest();
  ~UiTest();

  // A root overlay canvas covering the screen.
  Ref<Canvas> MakeCanvas(const std::string& name = "Canvas");
  // The same with a graphic raycaster, and an event system with a standalone
  // input module.
  Ref<Canvas> MakeInteractiveCanvas(const std::string& name = "Canvas");
  Ref<EventSystem> MakeEventSystem();
  InputDriver& driver();
  // A finger pressed at p in one frame and lifted in the next.
  void Tap(Vector2 p, int32_t finger = 0);
  // A finger pressed at from, moved through each point (a frame each), lifted.
  void Drag(Vector2 from, const std::vector<Vector2>& through, int32_t finger = 0);
  // A child UI object with a rectangle of this size, centred on its parent.
  static Ref<RectTransform> MakeRect(const Ref<GameObject>& parent, const std::string& name, Vector2 size = {100, 100});
  static Ref<RectTransform> MakeRect(RectTransform& parent, const std::string& name, Vector2 size = {100, 100});
  template <class T>
  static Ref<T> Add(const Ref<RectTransform>& rect) {
    return rect->gameObject().AddComponent<T>();
  }
};

}  // namespace engine::test
