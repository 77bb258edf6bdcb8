/*
 * Edits a UTF-8 text in place while caret_ and anchor_ count characters. OnUpdateSelected moves
 * the caret from the keys, then passes the frame's typed text to Type, which takes a Typing
 * snapshot from Sync and feeds TypeOne character by character. Append filters a character, Insert
 * and Erase change text_ and the snapshot together, and Notify tells the listeners. Callbacks may
 * change the field, so Resync compares the snapshot with revision_ and caret_ after them.
 * Replacements of the whole text go through SetText or Changed, which raise revision_.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/TypeRegistration.h"
#include "engine/Utf8.h"
#include "engine/input/Input.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"

ENGINE_TYPE(engine::InputValidator, engine::DataAsset);
ENGINE_TYPE(engine::InputField, engine::Selectable, engine::IUpdateSelectedHandler,
            engine::IPointerClickHandler, engine::ISubmitHandler);
ENGINE_TYPE(engine::UiMeshInputField, engine::InputField);

namespace engine {

namespace {
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
// '@' and '.' are left out because BuiltInValidate gives each a rule of its own.
constexpr std::u32string_view kEmailSymbols = U"!#$%&'*+-/=?^_`{|}~";

// UTF-8 continuation bytes have the top bits 10: 0xA9 & 0xC0 is 0x80, while the lead byte 0xC3
// gives 0xC0.
bool Continues(char b) { return (static_cast<unsigned char>(b) & 0xC0) == 0x80; }
// Byte offsets `chars` characters after or before `from` in well-formed UTF-8.
std::size_t Forward(std::string_view s, std::size_t from, int32_t chars) {
  // Stops at the end when fewer characters are left. In "a\xC3\xA9", two characters from 0 go to
  // byte 1, then past the continuation byte to 3.
  for (; chars > 0 && from < s.size(); --chars) {
    ++from;
    while (from < s.size() && Continues(s[from])) ++from;
  }
  return from;
}
std::size_t Back(std::string_view s, std::size_t from, int32_t chars) {
  for (; chars > 0 && from > 0; --chars) {
    --from;
    while (from > 0 && Continues(s[from])) --from;
  }
  return from;
}
// Characters as utf8::Decode counts them, ill-formed sequences included.
int32_t CountChars(std::string_view s) {
  int32_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++n)
    i += static_cast<unsigned char>(s[i]) < 0x80 ? 1 : utf8::Next(s.substr(i)).bytes;
  return n;
}
}  // namespace

// Where a run of typed characters stands in text_: the caret as a byte
// offset, the length in characters, and how often the characters the
// built-in checks look for occur. Valid while revision_ and caret_ are what
// it saw.
struct InputField::Typing {
  uint64_t revision = 0;
  int32_t caret = 0;
  std::size_t caretByte = 0;
  int32_t length = 0;
  int32_t minus = 0, dots = 0, ats = 0;

  // sign is 1 for bytes put in and -1 for bytes taken out. Looking at single bytes is enough, as
  // no byte of a multi-byte UTF-8 character is below 0x80.
  void Count(std::string_view bytes, int32_t sign) {
    for (char b : bytes) {
      if (b == '-') minus += sign;
      if (b == '.') dots += sign;
      if (b == '@') ats += sign;
    }
  }
};

int32_t InputField::length() const { return CountChars(text_); }

void InputField::SetText(std::string text, bool notify) {
  std::u32string t = utf8::Decode(text);
  // The limit counts characters, so the cut is made on the decoded text and can't split one.
  if (characterLimit_ > 0 && t.size() > static_cast<std::size_t>(characterLimit_))
    t.resize(static_cast<std::size_t>(characterLimit_));
  std::string next = utf8::Encode(t);
  const int32_t len = static_cast<int32_t>(t.size());
  // Done before the comparison, so both positions are within the text on either path.
  caret_ = std::min(caret_, len);
  anchor_ = std::min(anchor_, len);
  if (next == text_) {
    UpdateLabel();
    return;
  }
  text_ = std::move(next);
  ++revision_;
  UpdateLabel();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int32_t limit) {
  // A negative limit becomes 0, which means no limit. Setting the text again cuts one that is now
  // too long and notifies only if it was cut.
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
  labelStale_ = false;
  if (TextGraphic* t = textComponent_.get()) {
    // One '*' per character, not per byte, so the two-byte "\xC3\xA9" shows a single star.
    if (contentType_ == ContentType::Password || contentType_ == ContentType::Pin)
      t->SetText(std::string(static_cast<std::size_t>(length()), '*'));
    else
      t->SetText(text_);
  }
  if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

void InputField::SetCaretPosition(int32_t pos) { caret_ = anchor_ = std::clamp(pos, 0, length()); }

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
  // Returning when already focused keeps originalText_ as it was: a second click during an edit
  // must not replace the text that Escape restores.
  if (focused_ || !IsActive() || !IsInteractable()) return;
  focused_ = true;
  originalText_ = text_;
  MoveTextEnd(false);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before onEndEdit runs, so a listener that deactivates the field again returns at the
  // check above and the event isn't raised twice.
  focused_ = false;
  anchor_ = caret_;
  onEndEdit.Invoke(text_);
}

bool InputField::DeleteSelection(std::u32string& t) {
  if (anchor_ == caret_) return false;
  // Each element of the decoded copy is one character, so the positions index it directly. The
  // anchor may lie on either side of the caret, hence min and max.
  const auto lo = static_cast<std::size_t>(std::min(anchor_, caret_));
  const auto hi = static_cast<std::size_t>(std::max(anchor_, caret_));
  t.erase(lo, hi - lo);
  caret_ = anchor_ = static_cast<int32_t>(lo);
  return true;
}

void InputField::Changed(std::u32string t, int32_t caret) {
  std::string next = utf8::Encode(t);
  // The caret is placed even when the text stays the same, since a validator may move only the
  // caret.
  caret_ = anchor_ = std::clamp(caret, 0, static_cast<int32_t>(t.size()));
  if (next == text_) return;
  text_ = std::move(next);
  ++revision_;
  UpdateLabel();
  onValueChanged.Invoke(text_);
}

// Returns the character to keep it, 0 to drop it. The counts in the snapshot spare a search of the
// whole text for each typed character.
char32_t InputField::BuiltInValidate(const Typing& s, char32_t c) const {
  const int32_t pos = s.caret;
  switch (characterValidation_) {
    case CharacterValidation::None:
    case CharacterValidation::CustomValidator:
      return c;
    case CharacterValidation::Integer:
      if (IsDigit(c)) return c;
      // A minus goes in only at the very start and only if there is none yet: with the caret after
      // "12", '-' is dropped.
      return c == U'-' && pos == 0 && s.minus == 0 ? c : 0;
    case CharacterValidation::Decimal:
      if (IsDigit(c)) return c;
      if (c == U'.' && s.dots == 0) return c;
      return c == U'-' && pos == 0 && s.minus == 0 ? c : 0;
    case CharacterValidation::Alphanumeric:
      return IsDigit(c) || IsAsciiLetter(c) ? c : 0;
    case CharacterValidation::Name:
      // Every character beyond ASCII passes, with no test of whether it is a letter.
      return IsAsciiLetter(c) || c > 127 || c == U' ' || c == U'\'' ? c : 0;
    case CharacterValidation::EmailAddress:
      if (IsDigit(c) || IsAsciiLetter(c) || kEmailSymbols.find(c) != std::u32string_view::npos) return c;
      if (c == U'@') return s.ats == 0 ? c : 0;
      if (c == U'.') {
        // caretByte is a character boundary and '.' is a single byte, so the byte before it tells
        // whether a dot precedes the caret.
        const bool afterDot = s.caretByte > 0 && text_[s.caretByte - 1] == '.';
        return afterDot ? 0 : c;
      }
      return 0;
  }
  return 0;
}

InputField::Typing InputField::Sync() {
  // Stored as any edit stores it (a template may give ill-formed text).
  if (!utf8::IsValid(text_)) text_ = utf8::Encode(utf8::Decode(text_));
  Typing s;
  s.revision = revision_;
  s.length = CountChars(text_);
  // A listener or template may have left positions beyond the text, and the byte offset below is
  // derived from the caret.
  caret_ = std::clamp(caret_, 0, s.length);
  anchor_ = std::clamp(anchor_, 0, s.length);
  s.caret = caret_;
  s.caretByte = Forward(text_, 0, caret_);
  s.Count(text_, 1);
  return s;
}

void InputField::Resync(Typing& s) {
  // The caret is compared too, because SetCaretPosition moves it without raising revision_. Typing
  // raises neither difference, so an undisturbed run never rescans the text.
  if (revision_ != s.revision || caret_ != s.caret) s = Sync();
}

void InputField::Notify(Typing& s) {
  // Set before the event: if a listener calls SetText, UpdateLabel clears the flag and the run
  // needn't refresh the label again.
  labelStale_ = true;
  onValueChanged.Invoke(text_);
  Resync(s);
}

void InputField::Erase(Typing& s, std::size_t from, std::size_t to, int32_t chars, int32_t caret) {
  // Must come before the erase, while the bytes to be subtracted are still there.
  s.Count(std::string_view(text_).substr(from, to - from), -1);
  text_.erase(from, to - from);
  s.length -= chars;
  s.caretByte = from;
  caret_ = anchor_ = s.caret = caret;
}

bool InputField::DeleteSelection(Typing& s) {
  if (anchor_ == caret_) return false;
  const int32_t lo = std::min(anchor_, caret_), hi = std::max(anchor_, caret_);
  // Only the caret's byte offset is known, so the other end is found by walking from it. In
  // "a\xC3\xA9" "b" with anchor 1 and caret 3 (byte 4), Back passes two characters and gives byte
  // 1.
  const bool caretAtEnd = caret_ == hi;
  const std::size_t loByte = caretAtEnd ? Back(text_, s.caretByte, hi - lo) : s.caretByte;
  const std::size_t hiByte = caretAtEnd ? s.caretByte : Forward(text_, s.caretByte, hi - lo);
  Erase(s, loByte, hiByte, hi - lo, lo);
  return true;
}

void InputField::Insert(Typing& s, char32_t c) {
  // The selection goes first, so a full field can still be typed over: with a limit of 4, "abcd"
  // with "bc" selected takes 'x' and becomes "axd".
  const bool erased = DeleteSelection(s);
  if (characterLimit_ > 0 && s.length >= characterLimit_) {
    if (erased) Notify(s);
    return;
  }
  std::string bytes;
  utf8::Append(bytes, c);
  text_.insert(s.caretByte, bytes);
  s.Count(bytes, 1);
  s.caretByte += bytes.size();
  ++s.length;
  // Field and snapshot move together, otherwise Resync would take the run's own step for a change
  // from outside.
  caret_ = anchor_ = ++s.caret;
  Notify(s);
}

void InputField::Append(Typing& s, char32_t c) {
  if (readOnly_ || c == 0) return;
  // The hook replaces characterValidation altogether. The character limit still holds, as Insert
  // checks it.
  if (onValidateInput) {
    c = onValidateInput(text_, caret_, c);
    // The hook may have changed the field, and Insert needs a caretByte that fits the present
    // text.
    Resync(s);
    if (c != 0) Insert(s, c);
    return;
  }
  if (characterValidation_ == CharacterValidation::CustomValidator && inputValidator_) {
    AppendValidated(c);
    Resync(s);
    return;
  }
  c = BuiltInValidate(s, c);
  if (c != 0) Insert(s, c);
}

// The custom validator sees the whole text and may rewrite it.
void InputField::AppendValidated(char32_t c) {
  std::u32string working = utf8::Decode(text_);
  DeleteSelection(working);
  std::string t = utf8::Encode(working);
  int32_t pos = caret_;
  const char32_t result = inputValidator_->Validate(t, pos, c);
  std::u32string next = utf8::Decode(t);
  // The validator may have shortened the text or moved pos outside it, and insert needs a position
  // within the text.
  pos = std::clamp(pos, 0, static_cast<int32_t>(next.size()));
  // NUL drops only the typed character; whatever the validator did to the text is still kept.
  if (result != 0) {
    next.insert(static_cast<std::size_t>(pos), 1, result);
    ++pos;
  }
  // Past the limit the whole change is refused.
  if (characterLimit_ > 0 && next.size() > static_cast<std::size_t>(characterLimit_)) return;
  Changed(std::move(next), pos);
}

void InputField::Type(std::u32string_view chars) {
  if (!focused_ || chars.empty()) return;
  Typing s = Sync();
  for (char32_t c : chars) {
    // Submitting or Escape ends the run: "ab\ncd" typed into a single-line field leaves "ab", and
    // "cd" is dropped.
    if (!focused_) break;
    TypeOne(s, c);
  }
  if (labelStale_) UpdateLabel();
}

void InputField::TypeOne(Typing& s, char32_t c) {
  switch (c) {
    case U'\b': {
      if (readOnly_) return;
      bool erased = DeleteSelection(s);
      // Backspace takes a single character only if there was no selection to delete. At the start
      // of the text nothing changes and no event is raised.
      if (!erased && s.caret > 0) {
        Erase(s, Back(text_, s.caretByte, 1), s.caretByte, 1, s.caret - 1);
        erased = true;
      }
      if (erased) Notify(s);
      return;
    }
    case U'\x7f': {
      if (readOnly_) return;
      bool erased = DeleteSelection(s);
      if (!erased && s.caret < s.length) {
        Erase(s, s.caretByte, Forward(text_, s.caretByte, 1), 1, s.caret);
        erased = true;
      }
      if (erased) Notify(s);
      return;
    }
    case U'\n':
    case U'\r':
      // The other two line types both submit. A typed '\r' is stored as '\n'.
      if (lineType_ == LineType::MultiLineNewline) {
        Append(s, U'\n');
        return;
      }
      // The label otherwise waits for the end of the run; an onSubmit listener should find it
      // showing the submitted text.
      if (labelStale_) UpdateLabel();
      onSubmit.Invoke(text_);
      DeactivateInputField();
      Resync(s);
      return;
    case U'\x1b':
      // Restoring comes first, so onEndEdit gets the restored text, after onValueChanged if that
      // differs.
      SetText(originalText_, true);
      DeactivateInputField();
      Resync(s);
      return;
    default:
      Append(s, c);
  }
}

void InputField::ProcessCharacter(char32_t c) { Type(std::u32string_view(&c, 1)); }

void InputField::OnUpdateSelected(BaseEventData& eventData) {
  if (!focused_) return;
  const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
  const int32_t len = length();
  // Without Shift, an arrow goes to the selection's near end instead of one step: with anchor 1
  // and caret 4, Left gives 1 and Right gives 4. Keys are handled before the typed text, which
  // therefore goes in at the new caret.
  if (Input::GetKeyDown(KeyCode::LeftArrow))
    caret_ = std::max(0, (anchor_ != caret_ && !shift) ? std::min(anchor_, caret_) : caret_ - 1);
  if (Input::GetKeyDown(KeyCode::RightArrow))
    caret_ = std::min(len, (anchor_ != caret_ && !shift) ? std::max(anchor_, caret_) : caret_ + 1);
  if (Input::GetKeyDown(KeyCode::Home)) caret_ = 0;
  if (Input::GetKeyDown(KeyCode::End)) caret_ = len;
  if (!shift) anchor_ = caret_;
  // Returns before the typed text is read, so characters from the same frame aren't added to the
  // restored text.
  if (Input::GetKeyDown(KeyCode::Escape)) {
    ProcessCharacter(U'\x1b');
    eventData.Use();
    return;
  }
  Type(utf8::Decode(Input::inputString()));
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
  // Raised before the field takes focus, so a text set by a listener is the one Escape goes back
  // to.
  onSelect.Invoke(text_);
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
  // Ends the edit first: onEndEdit comes before onDeselect.
  DeactivateInputField();
  Selectable::OnDeselect(eventData);
  onDeselect.Invoke(text_);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  // text_ may have been filled in without a setter, so the label and placeholder are brought in
  // line here.
  UpdateLabel();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

}  // namespace engine
