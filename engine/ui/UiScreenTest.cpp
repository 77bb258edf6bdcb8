// A small screen built from a template and driven through the input driver
// as a player would: a canvas with a scroll rect whose content is a column
// of a text, an input field, a toggle group and a button.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/Instantiate.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestSupport.h"

namespace engine {
namespace {

// Takes letters only, upper-cased, inserting them itself.
class NameValidator : public InputValidator {
 public:
  char32_t Validate(std::string& text, int32_t& pos, char32_t ch) override {
    if (ch > 127 || !std::isalpha(static_cast<int>(ch))) return 0;
    text.insert(static_cast<std::size_t>(pos), 1, static_cast<char>(std::toupper(static_cast<int>(ch))));
    ++pos;
    return 0;
  }
};

constexpr const char* kScreen = R"({
  "name": "Screen",
  "components": [
    {"type": "RectTransform"}, {"type": "Canvas"}, {"type": "GraphicRaycaster"},
    {"type": "EventSystem"}, {"type": "StandaloneInputModule"}
  ],
  "children": [{
    "name": "Scroll",
    "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": {"x": 400, "y": 200}}},
      {"type": "ScrollRect", "fields": {
        "content": {"$ref": "Scroll/Viewport/Content"}, "viewport": {"$ref": "Scroll/Viewport"},
        "horizontal": false, "movementType": "Clamped", "inertia": false}}
    ],
    "children": [{
      "name": "Viewport",
      "components": [
        {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                                             "sizeDelta": {"x": 0, "y": 0}}},
        {"type": "Image"}, {"type": "RectMask2D"}
      ],
      "children": [{
        "name": "Content",
        "components": [
          {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 1}, "anchorMax": {"x": 1, "y": 1},
                                               "pivot": {"x": 0.5, "y": 1}, "sizeDelta": {"x": 0, "y": 0}}},
          {"type": "VerticalLayoutGroup", "fields": {
            "padding": {"left": 10, "right": 10, "top": 10, "bottom": 10}, "spacing": 5,
            "childForceExpandHeight": false}},
          {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}
        ],
        "children": [
          {"name": "Title", "components": [
            {"type": "RectTransform"},
            {"type": "UiMeshText", "fields": {"text": "Welcome to the arena of champions, traveller", "fontSize": 20}}]},
          {"name": "Name", "components": [
            {"type": "RectTransform"}, {"type": "Image"},
            {"type": "UiMeshInputField", "fields": {"textComponent": {"$ref": "Scroll/Viewport/Content/Name/Text"},
                                              "characterLimit": 8, "characterValidation": "CustomValidator"}},
            {"type": "LayoutElement", "fields": {"preferredHeight": 40}}],
           "children": [{"name": "Text", "components": [
             {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                                                  "sizeDelta": {"x": 0, "y": 0}}},
             {"type": "UiMeshText", "fields": {"fontSize": 20, "raycastTarget": false}}]}]},
          {"name": "Options", "components": [
            {"type": "RectTransform"}, {"type": "ToggleGroup"},
            {"type": "HorizontalLayoutGroup", "fields": {"spacing": 10}},
            {"type": "LayoutElement", "fields": {"preferredHeight": 30}}],
           "children": [
             {"name": "Easy", "components": [{"type": "RectTransform"}, {"type": "Image"},
               {"type": "Toggle", "fields": {"isOn": true, "group": {"$ref": "Scroll/Viewport/Content/Options"}}}]},
             {"name": "Hard", "components": [{"type": "RectTransform"}, {"type": "Image"},
               {"type": "Toggle", "fields": {"group": {"$ref": "Scroll/Viewport/Content/Options"}}}]}]},
          {"name": "Play", "components": [
            {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
            {"type": "LayoutElement", "fields": {"preferredHeight": 60}}]},
          {"name": "Footer", "components": [
            {"type": "RectTransform"},
            {"type": "UiMeshText", "fields": {"text": "Line one\nLine two\nLine three", "fontSize": 20}}]}
        ]
      }]
    }]
  }]
})";

class UiScreen : public ::testing::Test, public test::UiTest {
 protected:
  UiScreen() {
    std::string error;
    Ref<GameObject> templ = Template::Parse(kScreen, "Screen", &error);
    EXPECT_TRUE(templ) << error;
    screen = Instantiate(*templ);
  }
  template <class T>
  T& Find(const std::string& path) {
    Transform* t = screen->transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return *t->gameObject().GetComponent<T>();
  }
  RectTransform& Rect_(const std::string& path) { return Find<RectTransform>(path); }
  // Top edge (from the content's top) and height of a row of the column.
  std::pair<float, float> Row(const std::string& name) {
    RectTransform& content = Rect_("Scroll/Viewport/Content");
    RectTransform& r = Rect_("Scroll/Viewport/Content/" + name);
    const float top = content.GetWorldCorners()[1].y - r.GetWorldCorners()[1].y;
    return {top, r.rect().height};
  }

  Ref<GameObject> screen;
};

TEST_F(UiScreen, ATemplateScreenLaysOutAndAnswersTapsDragsAndTyping) {
  Canvas::ForceUpdateCanvases();

  // ---- laid-out sizes, by hand from the metric model (size 20: glyph 10 wide, line 25 high) ----
  // Inner width 400 - 2 x 10 = 380. The title (44 characters, 440 wide) wraps after "champions, ":
  // two lines, 50 high. Rows: 10 padding, title 50, 5, name 40, 5, options 30, 5, play 60, 5,
  // footer 3 lines = 75, 10 padding: 295 in all.
  struct Expected {
    const char* row;
    float top, height;
  };
  const std::vector<Expected> rows = {
      {"Title", 10, 50}, {"Name", 65, 40}, {"Options", 110, 30}, {"Play", 145, 60}, {"Footer", 210, 75}};
  for (const auto& e : rows) {
    SCOPED_TRACE(e.row);
    const auto [top, height] = Row(e.row);
    EXPECT_FLOAT_EQ(top, e.top);
    EXPECT_FLOAT_EQ(height, e.height);
    EXPECT_FLOAT_EQ(Rect_(std::string("Scroll/Viewport/Content/") + e.row).rect().width, 380);
  }
  EXPECT_FLOAT_EQ(Rect_("Scroll/Viewport/Content").rect().height, 295);
  EXPECT_EQ(Find<UiMeshText>("Scroll/Viewport/Content/Title").textInfo().lineCount(), 2);
  // The two toggles share the row: (380 - 10) / 2 each.
  EXPECT_FLOAT_EQ(Rect_("Scroll/Viewport/Content/Options/Hard").rect().width, 185);
  EXPECT_FLOAT_EQ(Rect_("Scroll/Viewport/Content/Options/Hard").rect().height, 30);

  // ---- a tap on the button fires its listeners in order, once ----
  // The viewport covers screen y 440..640; the content's top is at 640.
  Button& play = Find<Button>("Scroll/Viewport/Content/Play");
  std::vector<std::string> calls;
  for (const char* n : {"first", "second", "third"}) play.onClick.AddListener([&calls, n] { calls.push_back(n); });
  Tap({960, 640 - 175});
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
  Frame();
  EXPECT_EQ(calls.size(), 3u);

  // ---- the toggle group switches ----
  Toggle& easy = Find<Toggle>("Scroll/Viewport/Content/Options/Easy");
  Toggle& hard = Find<Toggle>("Scroll/Viewport/Content/Options/Hard");
  EXPECT_TRUE(easy.isOn());
  Tap({960 + 97.5f, 640 - 125});
  EXPECT_TRUE(hard.isOn());
  EXPECT_FALSE(easy.isOn());

  // ---- typing fills the input field through its validator ----
  InputField& name = Find<InputField>("Scroll/Viewport/Content/Name");
  name.SetInputValidator(DataAsset::CreateInstance<NameValidator>());
  Tap({960, 640 - 85});
  EXPECT_TRUE(name.isFocused());
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), &name.gameObject());
  driver().Type("ab1c d");
  Frame();
  driver().Type("efghijk");  // the limit of 8 stops at "ABCDEFGH"
  Frame();
  EXPECT_EQ(name.text(), "ABCDEFGH");
  EXPECT_EQ(Find<UiMeshText>("Scroll/Viewport/Content/Name/Text").text(), "ABCDEFGH");
  EXPECT_EQ(name.caretPosition(), 8);

  // ---- a drag scrolls the rect ----
  ScrollRect& scroll = Find<ScrollRect>("Scroll");
  std::vector<float> reported;
  scroll.onValueChanged.AddListener([&reported](Vector2 v) { reported.push_back(v.y); });
  // Pressed on the title, the drag begins 20 px up and then moves 50 more; the
  // content follows those 50 (of 295 - 200 = 95 it can scroll).
  Drag({960, 600}, {{960, 620}, {960, 670}});
  EXPECT_FLOAT_EQ(Rect_("Scroll/Viewport/Content").anchoredPosition().y, 50);
  ASSERT_FALSE(reported.empty());
  EXPECT_NEAR(reported.back(), 1.0f - 50.0f / 95.0f, 1e-5);
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f - 50.0f / 95.0f, 1e-5);
  // A drag that starts on the button scrolls and does not click it.
  Drag({960, 640 - 175 + 50}, {{960, 640 - 175 + 70}, {960, 640 - 175 + 200}});
  EXPECT_FLOAT_EQ(Rect_("Scroll/Viewport/Content").anchoredPosition().y, 95);
  EXPECT_EQ(calls.size(), 3u);
  // Scrolled down by 95, the button's centre is now at 465 + 95.
  Tap({960, 640 - 175 + 95});
  EXPECT_EQ(calls.size(), 6u);
}

}  // namespace
}  // namespace engine
