#pragma once

#include <boost/describe/class.hpp>

#include "rewards/MultiCardPresentationBase.h"

namespace engine {
class RectTransform;
}

namespace Corvane {

class ChestDialog;

// The card half of a chest opening: it presents the cards the chest dialog
// has obtained and hands control back to the dialog at the end (it closes
// no dialog itself).
class MultiCardPresentationChest : public MultiCardPresentationBase {
 public:
  // ---- template data ----
  engine::Ref<ChestDialog> _chestDialog;
  engine::Ref<engine::RectTransform> _influenceRect;

  // The end of the card half (the chest dialog goes on to the other
  // rewards); also right after a group without cards is set up.
  engine::Event<> OnPresentationEnded;

  void OpenChestPack() { StartCoroutine(OpenPackWait()); }
  void SetInfluence(int32_t influence) { _influenceEarned = influence; }
  bool CardsDismissing() const { return !Dismissing(); }

 protected:
  std::shared_ptr<CardRequest> GetCardData() override;
  void AdditionalInit() override;
  void ShowNextCard() override;
  engine::Routine Finish(bool showNextPack) override;

 private:
  engine::Routine WaitForChestCards(CardRequest::Setter done);

  BOOST_DESCRIBE_CLASS(MultiCardPresentationChest, (MultiCardPresentationBase), (), (),
                       (_chestDialog, _influenceRect))
};

}  // namespace Corvane
