#pragma once

#include <functional>

#include <boost/describe/class.hpp>

#include "decks/DeckSet.h"
#include "decks/DeckShare.h"
#include "decks/DeckValidationResponse.h"
#include "engine/Object.h"
#include "ui/DialogStack.h"

namespace Corvane {

class DeckReplaceRow;

// Offers the hero's three own decks for replacement by a received deck. Its
// result is NoAvailableSlot until a replacement has finished, then Success;
// however the dialog closes, it closes first and then hands the result to
// its opener, once. A failed replacement leaves the dialog open. Main
// thread only.
class ImportReplaceDeckDialog : public Tolvar::DialogStack::Dialog {
 public:
  using DismissAction = std::function<void(DeckCopyResult)>;

  engine::Ref<DeckReplaceRow> _deckCollectionRow;

  // Throws std::invalid_argument when the set holds fewer than three own
  // decks (the caller asks only then).
  static engine::Ref<ImportReplaceDeckDialog> Show(const ImportReplaceDeckDialog& dialogTemplate,
                                                   const DeckSet& deckSet,
                                                   const DeckValidationResponse& importDeck,
                                                   DeckShareType shareType, DismissAction dismiss);
  void Dismiss() override;
  DeckCopyResult Result() const { return _result; }

 private:
  DeckCopyResult _result = DeckCopyResult::NoAvailableSlot;
  DismissAction _dismiss;

  BOOST_DESCRIBE_CLASS(ImportReplaceDeckDialog, (Tolvar::DialogStack::Dialog), (), (), (_deckCollectionRow))
};

}  // namespace Corvane
