#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Transform.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
namespace {

class Controls : public ::testing::Test, public test::UiTest {
 protected:
  Controls() : canvas(MakeInteractiveCanvas()) {}

  template <class T>
  Ref<T> Control(const std::string& name, Vector2 centre, Vector2 size = {100, 40}) {
    auto r = MakeRect(*canvas->rectTransform(), name, size);
    r->transform().SetPosition({centre.x, centre.y, 0});
    auto image = Add<Image>(r);
    auto c = Add<T>(r);
    c->SetTargetGraphic(image);
    return c;
  }

  Ref<Canvas> canvas;
  std::vector<std::string> calls;
};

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
              c.expected.empty() && c.enabled ? Selectable::SelectionState::Disabled
                                              : (c.enabled ? Selectable::SelectionState::Selected
                                                           : Selectable::SelectionState::Normal));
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
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);  // a disabled control loses the selection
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
    toggles.push_back(Control<Toggle>("T" + std::to_string(i), {200.0f + 200.0f * static_cast<float>(i), 500}));
    toggles.back()->SetGroup(group);
  }
  Frame();  // the group starts: its first toggle goes on
  EXPECT_TRUE(toggles[0]->isOn());
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i)
    toggles[i]->onValueChanged.AddListener([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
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

TEST_F(Controls, SliderValuesAreClampedRoundedAndFollowThePointer) {
  auto slider = Control<Slider>("Slider", {500, 500}, {200, 20});
  slider->SetMinValue(0);
  slider->SetMaxValue(10);
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  slider->SetValue(12);
  slider->SetValue(10);
  slider->SetValueWithoutNotify(2.5f);
  slider->SetWholeNumbers(true);
  EXPECT_FLOAT_EQ(slider->value(), 2);
  Drag({460, 500}, {{560, 500}});  // pressed at 0.3 of the 200 wide slider, dragged to 0.8
  EXPECT_EQ(seen, (std::vector<float>{10, 3, 8}));
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.8f);
  auto fill = MakeRect(*RectTransform::Of(slider->transform()), "Fill");
  slider->SetFillRect(fill);
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.8f);
}

TEST_F(Controls, DropdownShowsItsOptionsAndReportsTheChoice) {
  auto dropdown = Control<Dropdown>("Dropdown", {500, 500});
  auto caption = MakeRect(*RectTransform::Of(dropdown->transform()), "Caption");
  dropdown->SetCaptionText(Add<UiMeshText>(caption));
  dropdown->AddOptions(std::vector<std::string>{"Low", "Medium", "High"});
  EXPECT_EQ(dropdown->captionText()->text(), "Low");
  std::vector<int32_t> seen;
  dropdown->onValueChanged.AddListener([&](int32_t v) { seen.push_back(v); });
  dropdown->SetValueWithoutNotify(2);
  EXPECT_EQ(dropdown->captionText()->text(), "High");
  dropdown->SetValue(7);  // clamped to the last option: no change
  Tap({500, 500});
  EXPECT_TRUE(dropdown->IsExpanded());
  EXPECT_EQ(dropdown->shownOptions(), (std::vector<std::string>{"Low", "Medium", "High"}));
  dropdown->SelectItem(1);
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(seen, (std::vector<int32_t>{1}));
  EXPECT_EQ(dropdown->captionText()->text(), "Medium");
  dropdown->ClearOptions();
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(dropdown->captionText()->text(), "");
}

// A 200 x 100 viewport over 200 x 400 content, pivot top-left, clamped.
class ScrollRects : public Controls {
 protected:
  ScrollRects() {
    auto viewRect = MakeRect(*canvas->rectTransform(), "Scroll", {200, 100});
    viewRect->transform().SetPosition({500, 500, 0});
    Add<Image>(viewRect);
    scroll = Add<ScrollRect>(viewRect);
    content = MakeRect(*viewRect, "Content", {200, 400});
    content->SetLayout({{0, 1}, {0, 1}, {0, 1}, {200, 400}, {0, 0}});
    scroll->content = content;
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    scroll->onValueChanged.AddListener([this](Vector2 v) { positions.push_back(v.y); });
  }
  Ref<ScrollRect> scroll;
  Ref<RectTransform> content;
  std::vector<float> positions;
};

TEST_F(ScrollRects, NormalizedPositionRunsFromTheBottomToTheTop) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 300);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 150);
  Frame();
  ASSERT_FALSE(positions.empty());
  EXPECT_FLOAT_EQ(positions.back(), 0.5f);
}

TEST_F(ScrollRects, DragsMoveTheContentWithThePointerWithinItsBounds) {
  Frame();
  positions.clear();
  // The drag begins 20 px up (past the threshold), then moves 60 more.
  Drag({500, 500}, {{500, 520}, {500, 580}});
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 60);
  ASSERT_FALSE(positions.empty());
  EXPECT_FLOAT_EQ(positions.back(), 1.0f - 60.0f / 300.0f);
  Drag({500, 500}, {{500, 520}, {500, 1000}});  // clamped at the bottom of the content
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 300);
}

TEST_F(ScrollRects, ScrollEventsMoveBySensitivity) {
  scroll->scrollSensitivity = 10;
  driver().SetMousePosition({500, 500});
  driver().Scroll({0, -3});  // wheel down: the content moves up
  Frame();
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 30);
  driver().Scroll({0, 10});  // clamped at the top
  Frame();
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
}

TEST_F(ScrollRects, WithInertiaTheContentCoastsAfterReleaseAndSlowsDown) {
  scroll->inertia = true;
  Drag({500, 460}, {{500, 480}, {500, 500}, {500, 520}});  // 20 px a frame
  const float released = content->anchoredPosition().y;
  EXPECT_GT(released, 40);  // dragged 40; the frame of the release already coasts
  EXPECT_GT(scroll->velocity().y, 0);
  Frame();
  const float first = content->anchoredPosition().y - released;
  Frame();
  const float second = content->anchoredPosition().y - released - first;
  EXPECT_GT(first, 0);
  EXPECT_GT(second, 0);
  EXPECT_LT(second, first);
  Frames(300);
  EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
  EXPECT_LE(content->anchoredPosition().y, 300);
}

TEST_F(ScrollRects, ElasticContentSpringsBackAfterRelease) {
  scroll->movementType = ScrollRect::MovementType::Elastic;
  Drag({500, 500}, {{500, 480}, {500, 380}});  // pulled 100 px past the top
  const float pulled = content->anchoredPosition().y;
  EXPECT_LT(pulled, 0);
  EXPECT_GT(pulled, -100);  // a rubber band: less than the pointer moved
  Frames(60);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5);
}

// Inserts '-' between characters typed after a digit, and drops 'x'.
class DashValidator : public InputValidator {
 public:
  char32_t Validate(std::string& text, int32_t& pos, char32_t ch) override {
    if (ch == U'x') return 0;
    if (pos > 0 && text[static_cast<std::size_t>(pos - 1)] >= '0' && text[static_cast<std::size_t>(pos - 1)] <= '9') {
      text.insert(static_cast<std::size_t>(pos), "-");
      ++pos;
    }
    return ch;
  }
};

TEST_F(Controls, InputFieldsTakeTypedTextWhileFocused) {
  auto field = Control<InputField>("Field", {500, 500}, {300, 40});
  auto label = MakeRect(*RectTransform::Of(field->transform()), "Label");
  field->SetTextComponent(Add<UiMeshText>(label));
  std::vector<std::string> changes, ends, submits;
  field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
  field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
  field->onSubmit.AddListener([&](const std::string& s) { submits.push_back(s); });

  driver().Type("ignored");  // not focused yet
  Frame();
  EXPECT_EQ(field->text(), "");
  Tap({500, 500});
  EXPECT_TRUE(field->isFocused());
  driver().Type("ab\xC3\xA9\b");
  Frame();
  EXPECT_EQ(field->text(), "ab");
  EXPECT_EQ(field->caretPosition(), 2);
  field->SetCharacterLimit(4);
  driver().Type("cdef");
  Frame();
  EXPECT_EQ(field->text(), "abcd");
  EXPECT_EQ(field->textComponent()->text(), "abcd");
  driver().PressKey(KeyCode::LeftArrow);
  Frame();
  driver().Type("\x7f");
  Frame();
  EXPECT_EQ(field->text(), "abc");
  driver().Type("\n");
  Frame();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(submits, (std::vector<std::string>{"abc"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"abc"}));
  EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab", "ab\xC3\xA9", "ab", "abc", "abcd", "abc"}));

  changes.clear();
  field->SetTextWithoutNotify("12");
  field->SetText("12");
  EXPECT_TRUE(changes.empty());
  field->SetCharacterLimit(0);
  field->SetCharacterValidation(InputField::CharacterValidation::Integer);
  field->ActivateInputField();
  driver().Type("3a-4");
  Frame();
  EXPECT_EQ(field->text(), "1234");
  driver().PressKey(KeyCode::Escape);  // back to the text from before the edit
  Frame();
  EXPECT_EQ(field->text(), "12");
  EXPECT_FALSE(field->isFocused());
}

TEST_F(Controls, CustomValidatorsAndValidateHooksDecideWhatIsInserted) {
  auto field = Control<InputField>("Field", {500, 500}, {300, 40});
  auto validator = DataAsset::CreateInstance<DashValidator>();
  field->SetCharacterValidation(InputField::CharacterValidation::CustomValidator);
  field->SetInputValidator(validator);
  field->SetCharacterLimit(5);
  field->ActivateInputField();
  for (char32_t c : std::u32string(U"1x23ab")) field->ProcessCharacter(c);
  EXPECT_EQ(field->text(), "1-2-3");  // "a" would pass the limit of 5
  EXPECT_EQ(field->caretPosition(), 5);

  field->SetText("");
  field->SetCharacterLimit(0);
  field->onValidateInput = [](const std::string&, int32_t pos, char32_t c) -> char32_t {
    return pos == 0 ? static_cast<char32_t>(std::toupper(static_cast<int>(c))) : c;
  };
  for (char32_t c : std::u32string(U"ab")) field->ProcessCharacter(c);
  EXPECT_EQ(field->text(), "Ab");
  field->SetSelection(2, 0);
  field->ProcessCharacter(U'z');  // replaces the selection; the hook sees the caret at 0
  EXPECT_EQ(field->text(), "Z");
}

}  // namespace
}  // namespace engine
