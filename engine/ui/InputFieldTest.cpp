#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/input/InputDriver.h"
#include "engine/ui/ControlsTestSupport.h"
#include "engine/ui/InputField.h"

namespace engine {
namespace {

using test::Controls;

// Inserts '-' between characters typed after a digit, and drops 'x'.
class DashValidator : public InputValidator {
 public:
  char32_t Validate(std::string& text, int32_t& pos, char32_t ch) override {
    if (ch == U'x') return 0;
    if (pos > 0 && text[static_cast<std::size_t>(pos - 1)] >= '0' &&
        text[static_cast<std::size_t>(pos - 1)] <= '9') {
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
