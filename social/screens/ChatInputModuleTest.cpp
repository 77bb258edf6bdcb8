/*
 * Checks the chat module's keys by feeding presses to the input driver and running stage frames.
 * The fixture builds the event system, field and cancel button, and each test sets the state that
 * decides which branch of Process runs.
 */
#include "social/screens/ChatInputModule.h"

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "engine/GameObject.h"
#include "engine/input/InputDriver.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace {

using Corvane::EventSystems::ChatInputModule;
using engine::KeyCode;

// The chat scene's event system with the chat module, its chat field and a
// cancel button counting its presses.
struct ChatKeys : ::testing::Test {
  ChatKeys() {
    engine::Ref<engine::GameObject> es = engine::GameObject::Create("EventSystem");
    events = es->AddComponent<engine::EventSystem>();
    module = es->AddComponent<ChatInputModule>();
    engine::Ref<engine::GameObject> field = engine::GameObject::Create("ChatField");
    field->AddComponent<engine::RectTransform>();
    module->_inputField = field->AddComponent<engine::UiMeshInputField>();
    engine::Ref<engine::GameObject> cancel = engine::GameObject::Create("Cancel");
    cancel->AddComponent<engine::RectTransform>();
    cancel->AddComponent<engine::Button>()->onClick.AddListener(this, [this] { ++cancelled; });
    // Hidden at first, so a test must show the button before Escape can reach it.
    cancel->SetActive(false);
    module->_cancelButton = cancel;
    stage.Frame();
  }
  // The driver is shared between tests, so a key still held at the end of one would carry into the
  // next.
  ~ChatKeys() override { engine::InputDriver::Main().Reset(); }
  void Press(KeyCode key) {
    engine::InputDriver::Main().PressKey(key);
    stage.Frame();
    stage.Frame();  // the key comes up
  }

  // Declared first, so the stage is built before the references below and destroyed after them.
  Corvane::Test::Stage stage;
  engine::Ref<engine::EventSystem> events;
  engine::Ref<ChatInputModule> module;
  int cancelled = 0;
};

TEST_F(ChatKeys, EscapeClearsTheFieldOrPressesAShownCancelButton) {
  // The field holds text and the button is hidden, which leaves clearing as the one action for
  // Escape.
  module->_inputField->SetText("half a line");
  Press(KeyCode::Escape);
  EXPECT_EQ(module->_inputField->text(), "");
  EXPECT_EQ(cancelled, 0);

  module->_cancelButton->SetActive(true);
  module->_inputField->SetText("kept");
  Press(KeyCode::Escape);
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(module->_inputField->text(), "kept") << "the cancel button wins";
}

TEST_F(ChatKeys, AnotherKeyStartsTypingInTheFirstSelectedField) {
  events->SetFirstSelectedGameObject(&module->_inputField->gameObject());
  Press(KeyCode::A);
  EXPECT_EQ(events->currentSelectedGameObject(), &module->_inputField->gameObject());
  EXPECT_TRUE(module->UserIsTypingInInputField());

  // With the button shown, only the typing check keeps Escape from raising the count to 1.
  module->_cancelButton->SetActive(true);
  // The key is pressed and not released; the fixture's destructor resets it.
  engine::InputDriver::Main().KeyDown(KeyCode::Escape);
  stage.Frame();
  EXPECT_EQ(cancelled, 0) << "keys are the field's while the player types";
}

}  // namespace
