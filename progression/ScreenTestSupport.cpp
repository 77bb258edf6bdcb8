/*
 * Builds what screen tests need before a screen can open: a live dialog stack, wired to its root
 * template and handed to the application, and child parts with a rectangle for hand-made
 * templates. SetUp runs after the meta-game fixture's own, which provides the application object
 * used here.
 */
#include "progression/ScreenTestSupport.h"

#include "engine/Instantiate.h"
#include "engine/TypeRegistration.h"
#include "ui/DialogRoot.h"
#include "ui/DialogTestSupport.h"

ENGINE_TYPE(Corvane::Test::IdleHeroScreen, Corvane::WayriderSelectionScreen);

namespace Corvane::Test {

void ScreenTest::SetUp() {
  MetaTest::SetUp();
  engine::Ref<engine::GameObject> rootTemplate = DialogContentTemplate("DialogRoot");
  stack = engine::Instantiate(*DialogContentTemplate("DialogStack"))->GetComponent<Tolvar::DialogStack>();
  ASSERT_TRUE(stack);
  stack->_dialogRootTemplate = rootTemplate->GetComponent<Tolvar::DialogRoot>();
  h.App()->DialogStack = stack;
}

engine::Ref<engine::GameObject> ScreenTest::Child(engine::GameObject& parent, const std::string& name) {
  engine::Ref<engine::GameObject> child = engine::Template::NewChild(parent, name);
  child->AddComponent<engine::RectTransform>();
  return child;
}

// Returned through the base graphic type, so the result fits label fields declared as TextGraphic.
engine::Ref<engine::TextGraphic> ScreenTest::Text(engine::GameObject& parent, const std::string& name) {
  return Child(parent, name)->AddComponent<engine::Text>();
}

engine::Ref<engine::Image> ScreenTest::Image(engine::GameObject& parent, const std::string& name) {
  return Child(parent, name)->AddComponent<engine::Image>();
}

}  // namespace Corvane::Test
