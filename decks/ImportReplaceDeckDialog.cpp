/*
 * Opens the replace dialog and reports its outcome through the dismiss callback, either from
 * Dismiss or straight from Show when no dialog could be opened.
 */
#include "decks/ImportReplaceDeckDialog.h"

#include <utility>

#include "decks/DeckCollectionRow.h"
#include "engine/TypeRegistration.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::ImportReplaceDeckDialog, Tolvar::DialogStack::Dialog);

namespace Corvane {

engine::Ref<ImportReplaceDeckDialog> ImportReplaceDeckDialog::Show(
    const ImportReplaceDeckDialog& dialogTemplate, const DeckSet& deckSet,
    const DeckValidationResponse& importDeck, DeckShareType shareType, DismissAction dismiss) {
  engine::Ref<ImportReplaceDeckDialog> d = ShowOnAppStack(dialogTemplate, true);
  if (!d) {
    if (dismiss) dismiss(DeckCopyResult::NoAvailableSlot);
    return d;
  }
  d->_result = DeckCopyResult::NoAvailableSlot;
  d->_dismiss = std::move(dismiss);
  if (d->_deckCollectionRow) {
    engine::Ref<ImportReplaceDeckDialog> self = d;
    d->_deckCollectionRow->Setup(deckSet, importDeck, shareType, [self] {
      if (!self) return;
      // Set before Dismiss, which hands _result to the opener; the other way round, a finished
      // replacement would be reported as NoAvailableSlot.
      self->_result = DeckCopyResult::Success;
      self->Dismiss();
    });
  }
  return d;
}

void ImportReplaceDeckDialog::Dismiss() {
  Dialog::Dismiss();
  // Taken first: the callback may close or open other dialogs.
  DismissAction dismiss = std::move(_dismiss);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly and a second
  // Dismiss calls nothing.
  _dismiss = nullptr;
  if (dismiss) dismiss(_result);
}

}  // namespace Corvane
