#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/TypeRegistration.h"
#include "engine/input/Input.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/Utf8.h"

ENGINE_TYPE(engine::InputValidator, engine::DataAsset);
ENGINE_TYPE(engine::InputField, engine::Selectable, engine::IUpdateSelectedHandler, engine::IPointerClickHandler,
            engine::ISubmitHandler);
ENGINE_TYPE(engine::UiMeshInputField, engine::InputField);

namespace engine {

namespace {
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
constexpr std::u32string_view kEmailSymbols = U"!#$%&'*+-/=?^_`{|}~";
}  // namespace

int32_t InputField::length() const { return static_cast<int32_t>(utf8::Decode(text_).size()); }

void InputField::SetText(std::string text, bool notify) {
  std::u32string t = utf8::Decode(text);
  if (characterLimit_ > 0 && t.size() > static_cast<std::size_t>(characterLimit_))
    t.resize(static_cast<std::size_t>(characterLimit_));
  std::string next = utf8::Encode(t);
  const int32_t len = static_cast<int32_t>(t.size());
  caret_ = std::min(caret_, len);
  anchor_ = std::min(anchor_, len);
  if (next == text_) {
    UpdateLabel();
    return;
  }
  text_ = std::move(next);
  UpdateLabel();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int32_t limit) {
  characterLimit_ = std::max(0, limit);
  SetText(text_, true);
}

void InputField::SetContentType(ContentType t) {
  contentType_ = t;
  if (t == ContentType::Pin) characterValidation_ = CharacterValidation::Integer;
  UpdateLabel();
}

void InputField::SetTextComponent(Ref<TextGraphic> t) {
  textComponent_ = std::move(t);
  UpdateLabel();
}
void InputField::SetPlaceholder(Ref<Graphic> g) {
  placeholder_ = std::move(g);
  UpdateLabel();
}

void InputField::UpdateLabel() {
  if (TextGraphic* t = textComponent_.get()) {
    if (contentType_ == ContentType::Password || contentType_ == ContentType::Pin)
      t->SetText(std::string(static_cast<std::size_t>(length()), '*'));
    else
      t->SetText(text_);
  }
  if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

void InputField::SetCaretPosition(int32_t pos) {
  caret_ = anchor_ = std::clamp(pos, 0, length());
}

void InputField::SetSelection(int32_t anchor, int32_t focus) {
  const int32_t len = length();
  anchor_ = std::clamp(anchor, 0, len);
  caret_ = std::clamp(focus, 0, len);
}

void InputField::MoveTextEnd(bool shift) {
  caret_ = length();
  if (!shift) anchor_ = caret_;
}
void InputField::MoveTextStart(bool shift) {
  caret_ = 0;
  if (!shift) anchor_ = caret_;
}

void InputField::ActivateInputField() {
  if (focused_ || !IsActive() || !IsInteractable()) return;
  focused_ = true;
  originalText_ = text_;
  MoveTextEnd(false);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  anchor_ = caret_;
  onEndEdit.Invoke(text_);
}

bool InputField::DeleteSelection(std::u32string& t) {
  if (anchor_ == caret_) return false;
  const auto lo = static_cast<std::size_t>(std::min(anchor_, caret_));
  const auto hi = static_cast<std::size_t>(std::max(anchor_, caret_));
  t.erase(lo, hi - lo);
  caret_ = anchor_ = static_cast<int32_t>(lo);
  return true;
}

void InputField::Changed(std::u32string t, int32_t caret) {
  std::string next = utf8::Encode(t);
  caret_ = anchor_ = std::clamp(caret, 0, static_cast<int32_t>(t.size()));
  if (next == text_) return;
  text_ = std::move(next);
  UpdateLabel();
  onValueChanged.Invoke(text_);
}

char32_t InputField::BuiltInValidate(const std::u32string& text, int32_t pos, char32_t c) const {
  switch (characterValidation_) {
    case CharacterValidation::None:
    case CharacterValidation::CustomValidator:
      return c;
    case CharacterValidation::Integer:
      if (IsDigit(c)) return c;
      return c == U'-' && pos == 0 && text.find(U'-') == std::u32string::npos ? c : 0;
    case CharacterValidation::Decimal:
      if (IsDigit(c)) return c;
      if (c == U'.' && text.find(U'.') == std::u32string::npos) return c;
      return c == U'-' && pos == 0 && text.find(U'-') == std::u32string::npos ? c : 0;
    case CharacterValidation::Alphanumeric:
      return IsDigit(c) || IsAsciiLetter(c) ? c : 0;
    case CharacterValidation::Name:
      return IsAsciiLetter(c) || c > 127 || c == U' ' || c == U'\'' ? c : 0;
    case CharacterValidation::EmailAddress:
      if (IsDigit(c) || IsAsciiLetter(c) || kEmailSymbols.find(c) != std::u32string_view::npos) return c;
      if (c == U'@') return text.find(U'@') == std::u32string::npos ? c : 0;
      if (c == U'.') {
        const bool afterDot = pos > 0 && text[static_cast<std::size_t>(pos - 1)] == U'.';
        return afterDot ? 0 : c;
      }
      return 0;
  }
  return 0;
}

void InputField::Insert(char32_t c) {
  std::u32string t = utf8::Decode(text_);
  DeleteSelection(t);
  if (characterLimit_ > 0 && t.size() >= static_cast<std::size_t>(characterLimit_)) {
    Changed(std::move(t), caret_);
    return;
  }
  const auto at = static_cast<std::size_t>(std::clamp(caret_, 0, static_cast<int32_t>(t.size())));
  t.insert(at, 1, c);
  Changed(std::move(t), static_cast<int32_t>(at) + 1);
}

void InputField::Append(char32_t c) {
  if (readOnly_ || c == 0) return;
  if (onValidateInput) {
    c = onValidateInput(text_, caret_, c);
    if (c != 0) Insert(c);
    return;
  }
  if (characterValidation_ == CharacterValidation::CustomValidator && inputValidator_) {
    std::u32string working = utf8::Decode(text_);
    DeleteSelection(working);
    std::string t = utf8::Encode(working);
    int32_t pos = caret_;
    const char32_t result = inputValidator_->Validate(t, pos, c);
    std::u32string next = utf8::Decode(t);
    pos = std::clamp(pos, 0, static_cast<int32_t>(next.size()));
    if (result != 0) {
      next.insert(static_cast<std::size_t>(pos), 1, result);
      ++pos;
    }
    // Past the limit the whole change is refused.
    if (characterLimit_ > 0 && next.size() > static_cast<std::size_t>(characterLimit_)) return;
    Changed(std::move(next), pos);
    return;
  }
  const std::u32string t = utf8::Decode(text_);
  c = BuiltInValidate(t, caret_, c);
  if (c != 0) Insert(c);
}

void InputField::ProcessCharacter(char32_t c) {
  if (!focused_) return;
  switch (c) {
    case U'\b': {
      if (readOnly_) return;
      std::u32string t = utf8::Decode(text_);
      if (!DeleteSelection(t) && caret_ > 0) {
        t.erase(static_cast<std::size_t>(caret_ - 1), 1);
        --caret_;
      }
      Changed(std::move(t), caret_);
      return;
    }
    case U'\x7f': {
      if (readOnly_) return;
      std::u32string t = utf8::Decode(text_);
      if (!DeleteSelection(t) && static_cast<std::size_t>(caret_) < t.size()) t.erase(static_cast<std::size_t>(caret_), 1);
      Changed(std::move(t), caret_);
      return;
    }
    case U'\n':
    case U'\r':
      if (lineType_ == LineType::MultiLineNewline) {
        Append(U'\n');
        return;
      }
      onSubmit.Invoke(text_);
      DeactivateInputField();
      return;
    case U'\x1b':
      SetText(originalText_, true);
      DeactivateInputField();
      return;
    default:
      Append(c);
  }
}

void InputField::OnUpdateSelected(BaseEventData& eventData) {
  if (!focused_) return;
  const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
  const int32_t len = length();
  if (Input::GetKeyDown(KeyCode::LeftArrow)) caret_ = std::max(0, (anchor_ != caret_ && !shift) ? std::min(anchor_, caret_) : caret_ - 1);
  if (Input::GetKeyDown(KeyCode::RightArrow)) caret_ = std::min(len, (anchor_ != caret_ && !shift) ? std::max(anchor_, caret_) : caret_ + 1);
  if (Input::GetKeyDown(KeyCode::Home)) caret_ = 0;
  if (Input::GetKeyDown(KeyCode::End)) caret_ = len;
  if (!shift) anchor_ = caret_;
  if (Input::GetKeyDown(KeyCode::Escape)) {
    ProcessCharacter(U'\x1b');
    eventData.Use();
    return;
  }
  for (char32_t c : utf8::Decode(Input::inputString())) {
    if (!focused_) break;
    ProcessCharacter(c);
  }
  if (focused_ && (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)))
    ProcessCharacter(U'\n');
  eventData.Use();
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
  if (!focused_) ActivateInputField();
}

void InputField::OnSelect(BaseEventData& eventData) {
  Selectable::OnSelect(eventData);
  onSelect.Invoke(text_);
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
  DeactivateInputField();
  Selectable::OnDeselect(eventData);
  onDeselect.Invoke(text_);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateLabel();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

}  // namespace engine
