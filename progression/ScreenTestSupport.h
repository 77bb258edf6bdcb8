#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "rewards/MetaTestSupport.h"
#include "ui/DialogStack.h"

namespace Corvane::Test {

// The progression screens over the local gateway: the meta-game fixture
// with the application's dialog stack, and builders of the screens' parts.
class ScreenTest : public MetaTest {
 protected:
  ScreenTest() : MetaTest(GatewayLink::InMemory) {}
  void SetUp() override;

  // A dialog template of that type on a 600x400 rectangle.
  template <class T>
  static engine::Ref<T> DialogTemplate(const std::string& name) {
    engine::Ref<engine::GameObject> root = engine::Template::NewRoot(name);
    root->AddComponent<engine::RectTransform>()->SetSizeDelta({600, 400});
    return root->AddComponent<T>();
  }
  // Parts of a template (a copy made with Instantiate wakes them).
  static engine::Ref<engine::GameObject> Child(engine::GameObject& parent, const std::string& name);
  static engine::Ref<engine::TextGraphic> Text(engine::GameObject& parent, const std::string& name);
  static engine::Ref<engine::Image> Image(engine::GameObject& parent, const std::string& name);
  // The open dialog of that type nearest the top of the stack; none when none is open.
  template <class T>
  engine::Ref<T> Open() const {
    for (auto it = stack->Dialogs().rbegin(); it != stack->Dialogs().rend(); ++it)
      if (engine::Ref<T> d = it->template as<T>()) return d;
    return {};
  }

  engine::Ref<Tolvar::DialogStack> stack;
};

}  // namespace Corvane::Test
