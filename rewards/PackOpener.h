#pragma once

#include <boost/describe/class.hpp>

#include "engine/Event.h"
#include "rewards/MultiCardPresentationBase.h"
#include "ui/CanvasDialog.h"

namespace Corvane {

// The pack-opening dialog of the store: a canvas dialog around a pack opener.
class PackOpenDialog : public CanvasDialog {
 public:
  // On the template: the open instance; none without a dialog stack.
  engine::Ref<PackOpenDialog> Show() const;
  BOOST_DESCRIBE_CLASS(PackOpenDialog, (CanvasDialog), (), (), ())
};

// The pack kind of the card presentation: each group claims the first
// waiting card pack, whose claim reports its cards and influence; after the
// last card the done button (and, when more packs were waiting, the next
// button) appears. The next button opens the following pack in the same
// dialog; the done button closes it and raises OnPackDialogDismiss. With no
// waiting pack, or a claim that fails or reports no cards, the dialog closes
// at once (the claim's own error dialog tells the player). Main thread only.
class PackOpener : public MultiCardPresentationBase {
 public:
  // Raised when the opener closes without opening another pack.
  static engine::Event<> OnPackDialogDismiss;

  // ---- template data ----
  engine::Ref<PackOpenDialog> _packOpenDialog;
  engine::Ref<engine::Button> _nextButton;

  // The next button.
  void NextPack() { DismissCards(true); }
  bool NextPackAvailable() const { return _nextPackAvailable; }
  bool NextButtonShown() const;

 protected:
  // The next button opens the next pack.
  void Start() override;
  std::shared_ptr<CardRequest> GetCardData() override;
  void AdditionalInit() override;
  void ShowNextCard() override;
  void TryEnableButtons() override;
  void DismissCards(bool showNextPack) override;
  engine::Routine Finish(bool showNextPack) override;
  void OnTap() override;

 private:
  engine::Routine OpenNextPack(CardRequest::Setter done);
  engine::Routine EnableButtonsAfter(float seconds);
  void SetNextButtonActive(bool active);

  bool _prevPackClosing = false;
  bool _nextPackAvailable = false;

  BOOST_DESCRIBE_CLASS(PackOpener, (MultiCardPresentationBase), (), (), (_packOpenDialog, _nextButton))
};

}  // namespace Corvane
