#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/DataAsset.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A character check a field can use (characterValidation CustomValidator).
// Validate sees the whole text and the caret (in characters) and the typed
// character; it may change both itself. Its result, when not NUL, is then
// inserted at pos as a typed character.
class InputValidator : public DataAsset {
 public:
  virtual char32_t Validate(std::string& text, int32_t& pos, char32_t ch) = 0;

 protected:
  InputValidator() = default;
};

// A text input. Selecting it (a press on it, or Select) focuses it; while
// focused it takes the frame's typed text from the update-selected event:
// each character goes through onValidateInput when set, else the
// characterValidation (or the custom validator), and is inserted at the
// caret (replacing a selection) while the text is shorter than
// characterLimit (0: no limit). '\b' deletes backwards, DEL forwards, the
// arrow keys and Home/End move the caret, Return submits a single-line
// field (onSubmit, then the field loses focus: onEndEdit), Escape restores
// the text from before the edit and ends it. Positions count characters
// (code points), not bytes.
// Setting text raises onValueChanged only on a change; SetTextWithoutNotify
// never does. textComponent shows the text (or '*'s for passwords);
// placeholder shows while the text is empty.
//
// Typing costs time in proportion to what is typed: a frame's text (a
// paste) is edited in place, each character raising onValueChanged with
// the whole text, and the label follows once, at the end of the frame's
// text. Without a character limit, a custom validator (which sees and may
// rewrite the whole text) and a character typed before the end of a long
// text cost time in proportion to the text for each character.
class InputField : public Selectable,
                   public IUpdateSelectedHandler,
                   public IPointerClickHandler,
                   public ISubmitHandler {
 public:
  enum class CharacterValidation : int32_t {
    None = 0,
    Integer = 1,
    Decimal = 2,
    Alphanumeric = 3,
    Name = 4,
    EmailAddress = 5,
    CustomValidator = 6,
  };
  enum class ContentType : int32_t { Standard = 0, Password = 1, Pin = 2 };
  enum class LineType : int32_t { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

  InputField() = default;

  const std::string& text() const { return text_; }
  void SetText(std::string text) { SetText(std::move(text), true); }
  void SetTextWithoutNotify(std::string text) { SetText(std::move(text), false); }
  int32_t characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int32_t limit);
  CharacterValidation characterValidation() const { return characterValidation_; }
  void SetCharacterValidation(CharacterValidation v) { characterValidation_ = v; }
  Ref<InputValidator> inputValidator() const { return inputValidator_; }
  void SetInputValidator(Ref<InputValidator> v) { inputValidator_ = std::move(v); }
  ContentType contentType() const { return contentType_; }
  void SetContentType(ContentType t);
  LineType lineType() const { return lineType_; }
  void SetLineType(LineType t) { lineType_ = t; }
  bool readOnly() const { return readOnly_; }
  void SetReadOnly(bool on) { readOnly_ = on; }
  Ref<TextGraphic> textComponent() const { return textComponent_; }
  void SetTextComponent(Ref<TextGraphic> t);
  Ref<Graphic> placeholder() const { return placeholder_; }
  void SetPlaceholder(Ref<Graphic> g);

  // Returns the character to insert, or NUL to drop it.
  std::function<char32_t(const std::string& text, int32_t charIndex, char32_t addedChar)> onValidateInput;

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  int32_t caretPosition() const { return caret_; }
  void SetCaretPosition(int32_t pos);
  int32_t selectionAnchorPosition() const { return anchor_; }
  int32_t selectionFocusPosition() const { return caret_; }
  void SetSelection(int32_t anchor, int32_t focus);
  void MoveTextEnd(bool shift);
  void MoveTextStart(bool shift);
  int32_t length() const;

  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;
  UIEvent<const std::string&> onSubmit;
  UIEvent<const std::string&> onSelect;
  UIEvent<const std::string&> onDeselect;

  void OnUpdateSelected(BaseEventData& eventData) override;
  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;

  // One typed character, as from the keyboard.
  void ProcessCharacter(char32_t c);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Typing;
  void SetText(std::string text, bool notify);
  // Types these characters one after the other, while the field has focus.
  void Type(std::u32string_view chars);
  void TypeOne(Typing& s, char32_t c);
  void Append(Typing& s, char32_t c);
  void AppendValidated(char32_t c);
  void Insert(Typing& s, char32_t c);
  char32_t BuiltInValidate(const Typing& s, char32_t c) const;
  bool DeleteSelection(Typing& s);
  void Erase(Typing& s, std::size_t from, std::size_t to, int32_t chars, int32_t caret);
  void Notify(Typing& s);
  Typing Sync();
  // After a listener or hook ran: starts again from the field when it
  // changed the text or the caret.
  void Resync(Typing& s);
  bool DeleteSelection(std::u32string& t);
  void Changed(std::u32string t, int32_t caret);
  void UpdateLabel();

  std::string text_;
  int32_t characterLimit_ = 0;
  CharacterValidation characterValidation_ = CharacterValidation::None;
  Ref<InputValidator> inputValidator_;
  ContentType contentType_ = ContentType::Standard;
  LineType lineType_ = LineType::SingleLine;
  bool readOnly_ = false;
  Ref<TextGraphic> textComponent_;
  Ref<Graphic> placeholder_;
  bool focused_ = false;
  int32_t caret_ = 0;
  int32_t anchor_ = 0;
  std::string originalText_;
  // Counts the replacements of text_ by anything but typing, so a typing run
  // knows when a listener changed the text under it.
  uint64_t revision_ = 0;
  bool labelStale_ = false;

  BOOST_DESCRIBE_CLASS(InputField, (Selectable), (), (),
                       (text_, characterLimit_, characterValidation_, inputValidator_, contentType_,
                        lineType_, readOnly_, textComponent_, placeholder_))
};

// The text facility's input field: the same field, told apart by class
// (as its texts are from the plain ones).
class UiMeshInputField : public InputField {
 public:
  UiMeshInputField() = default;

 private:
  BOOST_DESCRIBE_CLASS(UiMeshInputField, (InputField), (), (), ())
};

BOOST_DESCRIBE_ENUM(InputField::CharacterValidation, None, Integer, Decimal, Alphanumeric, Name, EmailAddress,
                    CustomValidator)
BOOST_DESCRIBE_ENUM(InputField::ContentType, Standard, Password, Pin)
BOOST_DESCRIBE_ENUM(InputField::LineType, SingleLine, MultiLineSubmit, MultiLineNewline)

}  // namespace engine
