/*
 * Runs input fields through simulated taps, keys and typed text, and checks text, caret, label and
 * the sequence of events. Input given to driver() takes effect in the next Frame(), while
 * ProcessCharacter and the setters act at once. The last test also bounds the time of very large
 * pastes.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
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
  // With "1" in the field and '2' typed, pos is 1 and a digit precedes it: the text becomes "1-",
  // pos 2, and the returned '2' makes "1-2". pos counts characters but indexes bytes here, which
  // agrees because the test types only ASCII.
  char32_t Validate(std::string& text, int32_t& pos, char32_t ch) override {
    // Returns before touching the text, so an 'x' leaves no dash behind either.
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
  // The backspace must remove both bytes of the accented character as one; the changes below show
  // the text with it and then "ab".
  driver().Type("ab\xC3\xA9\b");
  Frame();
  EXPECT_EQ(field->text(), "ab");
  EXPECT_EQ(field->caretPosition(), 2);
  // Room for two more characters: 'c' and 'd' go in, while 'e' and 'f' are refused without an
  // event.
  field->SetCharacterLimit(4);
  driver().Type("cdef");
  Frame();
  EXPECT_EQ(field->text(), "abcd");
  EXPECT_EQ(field->textComponent()->text(), "abcd");
  // Moves the caret from 4 to 3, so the DEL typed next erases the "d" after it.
  driver().PressKey(KeyCode::LeftArrow);
  Frame();
  driver().Type("\x7f");
  Frame();
  EXPECT_EQ(field->text(), "abc");
  // The field has its default SingleLine type, so the newline submits and ends the edit instead of
  // entering the text.
  driver().Type("\n");
  Frame();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(submits, (std::vector<std::string>{"abc"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"abc"}));
  // One entry for each character that changed the text, deletions included; the refused ones and
  // the newline add none.
  EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab", "ab\xC3\xA9", "ab", "abc", "abcd", "abc"}));

  changes.clear();
  field->SetTextWithoutNotify("12");
  // The same text again is no change, so even the notifying setter stays silent.
  field->SetText("12");
  EXPECT_TRUE(changes.empty());
  field->SetCharacterLimit(0);
  field->SetCharacterValidation(InputField::CharacterValidation::Integer);
  field->ActivateInputField();
  // Activation put the caret after "12". '3' and '4' are digits, 'a' is not, and '-' is allowed
  // only at position 0, which leaves "1234".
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
  // '1' gives "1", 'x' is dropped, '2' gives "1-2" and '3' gives "1-2-3". 'a' would make
  // "1-2-3-a", 7 characters, so its dash is refused with it, and 'b' fares the same.
  for (char32_t c : std::u32string(U"1x23ab")) field->ProcessCharacter(c);
  EXPECT_EQ(field->text(), "1-2-3");  // "a" would pass the limit of 5
  EXPECT_EQ(field->caretPosition(), 5);

  field->SetText("");
  field->SetCharacterLimit(0);
  // The custom validator is still set, but the hook goes before it, so no dashes appear from here
  // on.
  field->onValidateInput = [](const std::string&, int32_t pos, char32_t c) -> char32_t {
    return pos == 0 ? static_cast<char32_t>(std::toupper(static_cast<int>(c))) : c;
  };
  for (char32_t c : std::u32string(U"ab")) field->ProcessCharacter(c);
  EXPECT_EQ(field->text(), "Ab");
  // Anchor at 2, caret at 0. The hook runs before the selection is deleted and gets the caret's
  // position, so 'z' becomes 'Z'.
  field->SetSelection(2, 0);
  field->ProcessCharacter(U'z');  // replaces the selection; the hook sees the caret at 0
  EXPECT_EQ(field->text(), "Z");
}

// A paste is one frame's typed text of any length: it is edited in place,
// so its cost follows its length (a whole decode per character took 1.3 s
// for 16 KiB). The bound is far above a linear run even under the
// sanitizers and far below a quadratic one, which takes minutes at 1 MiB.
TEST_F(Controls, APasteCostsTimeInProportionToItsLength) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  auto repeat = [](std::string_view piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
  };
  struct Case {
    const char* name;
    std::string before;  // the text before the paste, the caret after its first character
    InputField::CharacterValidation validation;
    InputField::ContentType content;
    std::string paste;
    std::string expected;
    std::size_t changes;  // onValueChanged calls
  };
  const std::string letters = repeat("a", kMiB);
  const std::string digits = repeat("7", kMiB / 2);
  const std::string accents = repeat("\xC3\xA9", kMiB / 2);
  // The dots case expects one change per digit plus one for the first dot; later dots are dropped
  // silently. The last case counts half a MiB of insertions and as many deletions, hence kMiB
  // changes for an empty result.
  const std::vector<Case> cases = {
      {"ASCII at the end", "", InputField::CharacterValidation::None, InputField::ContentType::Standard,
       letters, letters, kMiB},
      {"inside a text", "xy", InputField::CharacterValidation::None, InputField::ContentType::Standard,
       letters, "x" + letters + "y", kMiB},
      {"two-byte characters in a password", "", InputField::CharacterValidation::None,
       InputField::ContentType::Password, accents, accents, kMiB / 2},
      {"digits, then dots of which one is kept", "", InputField::CharacterValidation::Decimal,
       InputField::ContentType::Standard, digits + repeat(".", kMiB / 2), digits + ".", kMiB / 2 + 1},
      {"typed and erased again", "", InputField::CharacterValidation::None, InputField::ContentType::Standard,
       repeat("a", kMiB / 2) + repeat("\b", kMiB / 2), "", kMiB},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto field = Control<InputField>("Field", {500, 500}, {300, 40});
    auto label = MakeRect(*RectTransform::Of(field->transform()), "Label");
    // Inactive: the label gets the text, but a 1 MiB text is not laid out.
    label->gameObject().SetActive(false);
    field->SetTextComponent(Add<UiMeshText>(label));
    field->SetCharacterValidation(c.validation);
    field->SetContentType(c.content);
    field->SetText(c.before);
    std::size_t changes = 0;
    // Added after the starting text is set, so that only the paste is counted.
    field->onValueChanged.AddListener([&](const std::string&) { ++changes; });
    field->Select();  // focuses it
    ASSERT_TRUE(field->isFocused());
    // Must follow Select, because taking focus moves the caret to the end of the text.
    field->SetCaretPosition(c.before.empty() ? 0 : 1);
    driver().Type(c.paste);
    // Only the frame that handles the text is timed, not the building of it.
    const auto start = std::chrono::steady_clock::now();
    Frame();
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::seconds(10));
    EXPECT_EQ(field->text(), c.expected);
    EXPECT_EQ(changes, c.changes);
    // The accents are two bytes each, so the stars are half as many as the bytes of the text.
    const std::string shown = c.content == InputField::ContentType::Password
                                  ? std::string(static_cast<std::size_t>(field->length()), '*')
                                  : c.expected;
    EXPECT_EQ(field->textComponent()->text(), shown);
    // With "xy" the paste goes in after 'x', so the caret ends one character short of the end,
    // before 'y'.
    EXPECT_EQ(field->caretPosition(), field->length() - (c.before.empty() ? 0 : 1));
    // The next case puts its field in the same place, so this one is removed first.
    Destroy(Ref<Object>(&field->gameObject()));
    Frame();
  }
}

}  // namespace
}  // namespace engine
