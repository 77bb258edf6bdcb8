/*
 * Keeps a name input field and the deck's edit model in step: the model's name is shown once the
 * model is there and again after each invalidation, and a submitted text is cleaned, stored and
 * shown back. This runs in coroutines that wait for the model, which may appear later than this
 * component. A deck announced as new through the app's intent gets a localized default name,
 * submitted as if the player had typed it.
 */
#include "decks/DeckNameEdit.h"

#include <any>
#include <utility>

#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/LocalizationSource.h"
#include "common/MirelleInputFieldHandler.h"
#include "common/StringExtensions.h"
#include "decks/DeckEditViewModel.h"
#include "decks/DeckResponse.h"
#include "decks/DeckWidgets.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::DeckNameEdit, engine::Behaviour);

namespace Corvane {
namespace {

using Harrowfen::Localization::LocalizationSource;

}  // namespace

DeckNameEdit::DeckNameEdit() : _deckEditViewModel(DynamicRef<>::SearchByType<DeckEditViewModel>()) {}
DeckNameEdit::~DeckNameEdit() = default;

std::string DeckNameEdit::CleanName(const std::string& text) {
  std::string out;
  std::size_t points = 0;
  // The limit counts code points, not bytes, and is tested before each one, so no character is cut
  // in half. An "A", a tab and an "é" are four bytes and become "A é", three points.
  for (std::size_t i = 0; i < text.size() && points < MaxNameLength;) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    // A sequence is whole if it fits in the text and its further bytes have the form 10xxxxxx;
    // otherwise one byte is skipped and reading resumes at the next.
    bool whole = length > 0 && i + length <= text.size();
    for (std::size_t k = 1; whole && k < length; ++k)
      whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (!whole) {
      ++i;  // a stray byte
      continue;
    }
    if (length == 1 && (lead < 0x20 || lead == 0x7F)) {
      if (lead == '\t') {
        out += ' ';
        ++points;
      }
    } else if (!(length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0)) {
      out.append(text, i, length);  // C1 controls (U+0080..U+009F) are dropped above
      ++points;
    }
    i += length;
  }
  return out;
}

void DeckNameEdit::Start() {
  if (_input) _inputHandler = _input->gameObject().GetComponent<MirelleInputFieldHandler>();
  if (_saveDeckButton) _saveDeckButton->SetActive(false);
  StartCoroutine(StartRoutine());
}

engine::Routine DeckNameEdit::StartRoutine() {
  co_await _deckEditViewModel->Wait();
  if ((_subscribed = _deckEditViewModel->Value()))
    _subscribed->OnDeckNameInvalidated.Add(this, [this] { GetDeckName(); });
  // The stored name is shown to the end first; running alongside, it could arrive after the
  // default name and overwrite it.
  engine::Routine show = ShowName();
  co_await show;
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (!app || !app->Intent) co_return;
  auto [hasNew, newDeck] = app->Intent.TryGetExtra<std::string>("NewDeck");
  if (!hasNew || newDeck != "NewDeck") co_return;
  std::string key = DefaultDeckNameKey;
  // The pointer form of any_cast gives null for another type, and the generic key then stays in
  // use.
  if (const std::any* v = app->Intent.Extras().Find("DefaultDeck"))
    if (const auto* deck = std::any_cast<DeckResponse>(v)) key = deck->Name;
  if (_inputHandler) _inputHandler->SetText(LocalizationSource::GetText(key));
  OnInputSubmitted();
}

void DeckNameEdit::OnDestroy() {
  if (_subscribed && _deckEditViewModel->HasValue()) _subscribed->OnDeckNameInvalidated.RemoveAll(this);
}

void DeckNameEdit::Update() {
  if (!_input || !_input->isFocused() || _input->text().empty()) return;
  const std::string filtered = StringExtensions::FilterUnsupportedInput(_input->text());
  // Written back only when the filter changed something, so the text is not reset on each frame
  // while the player types.
  if (filtered != _input->text()) _input->SetText(filtered);
  if (_saveDeckButton && !_saveDeckButton->activeSelf()) _saveDeckButton->SetActive(true);
}

void DeckNameEdit::GetDeckName() { StartCoroutine(ShowName()); }

engine::Routine DeckNameEdit::ShowName() {
  co_await _deckEditViewModel->Wait();
  engine::Ref<DeckEditViewModel> model = _deckEditViewModel->Value();
  if (!model) co_return;
  auto name = model->GetDeckName();
  co_await engine::EnumPtr(name);
  if (_inputHandler && !name->IsFaulted()) _inputHandler->SetText(name->Result());
}

void DeckNameEdit::OnInputSubmitted() { StartCoroutine(OnInputSubmittedRoutine()); }

engine::Routine DeckNameEdit::OnInputSubmittedRoutine() {
  // Stays false until the save routine has returned, so a submit still under way can be told from
  // a finished one.
  IsValidDeckName = false;
  if (_inputHandler) co_await _inputHandler->WaitForPendingText();
  std::string name = CleanName(_inputHandler ? _inputHandler->Text() : (_input ? _input->text() : ""));
  if (DeckWidgets::Blank(name)) name = LocalizationSource::GetText(DefaultDeckNameKey);
  engine::Routine save = SaveName(std::move(name));
  co_await save;
  IsValidDeckName = true;
}

// The name is taken by value: the coroutine keeps its own copy across the waits and still needs it
// for the field after the save.
engine::Routine DeckNameEdit::SaveName(std::string deckName) {
  co_await _deckEditViewModel->Wait();
  engine::Ref<DeckEditViewModel> model = _deckEditViewModel->Value();
  if (!model) co_return;
  auto saved = model->SetDeckName(deckName);
  co_await engine::EnumPtr(saved);
  if (_input) _input->DeactivateInputField();
  if (_inputHandler) _inputHandler->SetText(deckName);
  if (_saveDeckButton) _saveDeckButton->SetActive(false);
}

}  // namespace Corvane
