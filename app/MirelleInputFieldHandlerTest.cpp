/*
 * Drives the input field handler and its validator through a real field, and feeds the static
 * merge function directly from a table. The Make helper builds the field and decides the mode.
 * Unbound, no change event reaches the handler and it picks the text up from the field. Bound,
 * each change runs through the handler's check, which counts an attempt and writes the text back.
 * The last test sends characters through a custom validator and reads back the status kept for a
 * field.
 */
#include "common/MirelleInputFieldHandler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "engine/GameObject.h"
#include "engine/routine/Enumerator.h"
#include "engine/ui/RectTransform.h"

namespace Corvane::Test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// A field with a handler on its object; `bound` ties the field's
// value-changed event to the handler, as a scene would.
class InputHandling : public ::testing::Test {
 protected:
  void SetUp() override { h.Boot({"Empty"}); }

  // The text is set before the handler exists and before the listener is added, so the initial
  // value raises no check. The bound test relies on this when it expects the attempt counter to
  // start at 0.
  void Make(const std::string& text, bool bound) {
    engine::Ref<engine::GameObject> go = engine::GameObject::Create("Field");
    go->AddComponent<engine::RectTransform>();
    field = go->AddComponent<engine::InputField>();
    field->SetText(text);
    handler = go->AddComponent<MirelleInputFieldHandler>();
    if (bound) field->onValueChanged.AddListener(handler.get(), &MirelleInputFieldHandler::HandleValueChanged);
    h.Frame();  // the handler starts
    field->ActivateInputField();
  }

  AppHarness h;
  engine::Ref<engine::InputField> field;
  engine::Ref<MirelleInputFieldHandler> handler;
};

TEST_F(InputHandling, WithoutABindingTheFieldsTextIsUsedAtOnce) {
  Make("abc", false);
  EXPECT_TRUE(handler->InputField == field) << "the field on the same object";
  field->ProcessCharacter(U'd');
  h.Frame();
  EXPECT_EQ(handler->Text(), "abcd");
  EXPECT_TRUE(handler->IsValid());
  EXPECT_EQ(handler->Status, InputStatus::None);
  EXPECT_FALSE(handler->WaitForPendingText()->MoveNext()) << "ends at once";
  EXPECT_EQ(handler->PreviousActual, "abcd") << "refreshed from the field every frame";
}

TEST_F(InputHandling, TypedTextIsCheckedAndPutBackIntoTheField) {
  Make("abc", true);
  handler->SetText("abc");
  EXPECT_EQ(handler->ValidateAttemptId, 0) << "the text already shown is no change";

  field->ProcessCharacter(U'd');
  // No frame runs after the character is typed, so the event, the check and the write-back must
  // all finish inside ProcessCharacter.
  EXPECT_EQ(handler->ValidateAttemptId, 1);
  EXPECT_EQ(handler->PreviousPending, "abcd");
  EXPECT_EQ(field->text(), "abcd") << "the check completed: the typed text is back";
  EXPECT_EQ(field->caretPosition(), 4);
  EXPECT_EQ(handler->Status, InputStatus::Valid);
  EXPECT_EQ(handler->Text(), "abcd");

  // Selecting bc of abc and typing X.
  handler->SetText("abc");
  // Setting text from code counts as an attempt just as typing does, because "abc" differs from
  // the "abcd" shown.
  EXPECT_EQ(handler->ValidateAttemptId, 2);
  // The range is half open: 1 to 3 covers b and c, so typing X turns "abc" into "aX".
  field->SetSelection(1, 3);
  field->ProcessCharacter(U'X');
  EXPECT_EQ(handler->ValidateAttemptId, 3);
  EXPECT_EQ(handler->PreviousPending, "aX");
  EXPECT_EQ(field->text(), "aX");

  // A status left pending is reported when the text is read.
  handler->Status = InputStatus::Pending;
  EXPECT_FALSE(handler->IsValid());
  EXPECT_TRUE(handler->WaitForPendingText()->MoveNext()) << "waits while pending";
  EXPECT_EQ(handler->Text(), "aX");
  EXPECT_THAT(h.Console(engine::LogType::Error), Contains(HasSubstr("Accessing InputHandler Text while pending")));
}

TEST(MergePendingAndReplace, TheReplacedRangeTakesTheNewCharactersShownAsPlaceholders) {
  const struct {
    const char* pending;
    const char* shown;
    const char* changed;
    const char* newPending;
    const char* newShown;
    // Counted in characters, just after the inserted ones, or at the gap when text was only
    // removed: "abc" to "ac" gives 1.
    int32_t caret;
  } cases[] = {
      {"abc", "abc", "abXc", "abXc", "ab\u2026c", 3},
      {"abc", "abc", "aXc", "aXc", "a\u2026c", 2},
      {"abc", "abc", "ac", "ac", "ac", 1},
      {"abc", "abc", "abcd", "abcd", "abc\u2026", 4},
      {"abc", "abc", "aX", "aX", "a\u2026", 2},
      {"", "", "hi", "hi", "\u2026\u2026", 2},
      // earlier placeholders stay shown; the typed text keeps the real characters
      {"abXc", "ab\u2026c", "ab\u2026cY", "abXcY", "ab\u2026c\u2026", 5},
      // characters, not bytes
      {"\u65e5", "\u65e5", "\u65e5\U0001F44D", "\u65e5\U0001F44D", "\u65e5\u2026", 2},
      // a typed text shorter than the shown one is cut to it, never overrun
      {"a", "abc", "abcX", "aX", "abc\u2026", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.shown) + " -> " + c.changed);
    std::string pending = c.pending, shown = c.shown;
    // No case expects -1, so a call that leaves the caret unset fails.
    int32_t caret = -1;
    MirelleInputFieldHandler::MergePendingAndReplace(pending, shown, c.changed, MirelleInputFieldHandler::Loading,
                                                     caret);
    EXPECT_EQ(pending, c.newPending);
    EXPECT_EQ(shown, c.newShown);
    EXPECT_EQ(caret, c.caret);
  }
}

TEST_F(InputHandling, TheValidatorTakesEveryCharacterButNul) {
  auto validator = engine::DataAsset::CreateInstance<MirelleInputValidator>();
  const struct {
    char32_t ch;
    const char* text;
    int32_t pos;
  } cases[] = {{U'\t', "a\tb", 2}, {U'x', "axb", 2}, {U'\U0001F600', "a\U0001F600b", 2}, {0, "ab", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<uint32_t>(c.ch));
    std::string text = "ab";
    int32_t pos = 1;
    // The validator edits the text and position itself and returns NUL, even for characters it
    // accepts. For x at position 1, "ab" becomes "axb" and the position 2.
    EXPECT_EQ(validator->Validate(text, pos, c.ch), U'\0');
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(pos, c.pos);
  }
  // Through a field: inserted once.
  Make("", false);
  field->SetCharacterValidation(engine::InputField::CharacterValidation::CustomValidator);
  field->SetInputValidator(validator);
  field->ProcessCharacter(U'\U0001F600');
  field->ProcessCharacter(U'k');
  EXPECT_EQ(field->text(), "\U0001F600k");

  // A field with no status set reads as None, and a later status replaces the earlier one.
  EXPECT_EQ(MirelleInputValidator::GetStatus(field.get()), InputStatus::None);
  MirelleInputValidator::SetStatus(field.get(), InputStatus::Invalid);
  MirelleInputValidator::SetStatus(field.get(), InputStatus::Valid);
  EXPECT_EQ(MirelleInputValidator::GetStatus(field.get()), InputStatus::Valid);
}

}  // namespace
}  // namespace Corvane::Test
