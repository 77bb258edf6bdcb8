#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ControlsTestSupport.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

// Buttons and toggles. Each control kind a unit builds costs seconds of its
// compile, so the others have units of their own: sliders and scroll views
// in ControlsDragTest.cpp, dropdowns in DropdownTest.cpp, input fields in
// InputFieldTest.cpp.
namespace engine {
namespace {

using test::Controls;

// Rule: listeners run in add order, once per click; a button that is not
// interactable (itself, or through a canvas group) does not fire.
TEST_F(Controls, ButtonListenersRunInAddOrderOnlyWhenInteractable) {
  struct Case {
    const char* name;
    bool interactable, groupInteractable, enabled;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"interactable", true, true, true, {"first", "second", "third"}},
      {"not interactable", false, true, true, {}},
      {"in a group that is not interactable", true, false, true, {}},
      {"disabled", true, true, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    auto button = Control<Button>("Button", {500, 500});
    const EventToken stale = button->onClick.AddListener([this] { calls.push_back("removed"); });
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { calls.push_back("first"); });
    const EventToken gone = button->onClick.AddListener([this] { calls.push_back("removed"); });
    for (const char* n : {"second", "third"}) button->onClick.AddListener([this, n] { calls.push_back(n); });
    button->onClick.RemoveListener(gone);
    button->onClick.RemoveListener(stale);  // no longer there: nothing happens
    button->SetInteractable(c.interactable);
    button->gameObject().AddComponent<CanvasGroup>()->SetInteractable(c.groupInteractable);
    button->SetEnabled(c.enabled);
    Tap({500, 500});
    EXPECT_EQ(calls, c.expected);
    EXPECT_EQ(button->currentSelectionState(),
              c.expected.empty() && c.enabled
                  ? Selectable::SelectionState::Disabled
                  : (c.enabled ? Selectable::SelectionState::Selected : Selectable::SelectionState::Normal));
    Destroy(Ref<Object>(&button->gameObject()));
    Frame();
  }
}

TEST_F(Controls, ButtonStatesTintTheTargetGraphic) {
  auto button = Control<Button>("Button", {500, 500});
  Image* image = static_cast<Image*>(button->targetGraphic().get());
  EXPECT_EQ(image->canvasRendererColor(), button->colors().normalColor);
  driver().TouchDown(0, {500, 500});
  Frame();
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
  EXPECT_EQ(image->canvasRendererColor(), button->colors().pressedColor);
  driver().TouchUp(0);
  Frame();
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Selected);
  button->SetInteractable(false);
  EXPECT_EQ(image->canvasRendererColor(), button->colors().disabledColor);
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(),
            nullptr);  // a disabled control loses the selection
}

TEST_F(Controls, ArrowKeysMoveTheSelectionToTheNearestControlThatWay) {
  auto left = Control<Button>("Left", {300, 500});
  auto right = Control<Button>("Right", {700, 500});
  auto far = Control<Button>("Far", {1500, 500});
  auto below = Control<Button>("Below", {300, 200});
  EXPECT_EQ(left->FindSelectableOnRight(), right.get());
  EXPECT_EQ(left->FindSelectableOnDown(), below.get());
  EXPECT_EQ(left->FindSelectableOnLeft(), nullptr);
  right->SetInteractable(false);
  EXPECT_EQ(left->FindSelectableOnRight(), far.get());
  right->SetInteractable(true);
  left->Select();
  driver().PressKey(KeyCode::RightArrow);
  Frames(2);
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), &right->gameObject());
  int presses = 0;
  right->onClick.AddListener([&presses] { ++presses; });
  driver().PressKey(KeyCode::Return);  // submit presses the selected button
  Frames(2);
  EXPECT_EQ(presses, 1);
}

// Rule: isOn raises value-changed only on a change; the without-notify form never.
TEST_F(Controls, ToggleReportsOnlyRealChanges) {
  auto toggle = Control<Toggle>("Toggle", {500, 500});
  std::vector<bool> seen;
  toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  toggle->SetIsOn(true);
  toggle->SetIsOn(true);
  toggle->SetIsOnWithoutNotify(false);
  toggle->SetIsOnWithoutNotify(true);
  toggle->SetIsOn(false);
  Tap({500, 500});
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(toggle->isOn());
}

TEST_F(Controls, AToggleGroupKeepsAtMostOneOn) {
  auto groupGo = MakeRect(*canvas->rectTransform(), "Group");
  auto group = Add<ToggleGroup>(groupGo);
  std::vector<Ref<Toggle>> toggles;
  for (int i = 0; i < 3; ++i) {
    toggles.push_back(
        Control<Toggle>("T" + std::to_string(i), {200.0f + 200.0f * static_cast<float>(i), 500}));
    toggles.back()->SetGroup(group);
  }
  Frame();  // the group starts: its first toggle goes on
  EXPECT_TRUE(toggles[0]->isOn());
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i)
    toggles[i]->onValueChanged.AddListener(
        [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
  Tap({600, 500});
  EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
  EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[2].get()}));
  changes.clear();
  Tap({600, 500});  // the last one on cannot be turned off
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(toggles[2]->isOn());
  group->SetAllowSwitchOff(true);
  Tap({600, 500});
  EXPECT_EQ(changes, (std::vector<std::string>{"2-"}));
  EXPECT_FALSE(group->AnyTogglesOn());
  toggles[1]->SetIsOnWithoutNotify(true);
  toggles[0]->SetIsOnWithoutNotify(true);  // turns the others off, silently
  EXPECT_FALSE(toggles[1]->isOn());
  EXPECT_EQ(changes.size(), 1u);
}

}  // namespace
}  // namespace engine
