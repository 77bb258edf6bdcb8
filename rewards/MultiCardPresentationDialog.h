#pragma once

#include <memory>
#include <vector>

#include <boost/describe/class.hpp>

#include "rewards/LockerItem.h"
#include "rewards/RewardContext.h"
#include "ui/CanvasDialog.h"

namespace Corvane {

class MultiCardPresentationStandalone;

// The dialog that hosts a standalone card presentation; it closes when the
// presentation has shown its last batch. Main thread only.
class MultiCardPresentationDialog : public CanvasDialog {
 public:
  // ---- template data ----
  engine::Ref<MultiCardPresentationStandalone> _cardPresentation;

  // On the template: the open instance presenting the cards, face down
  // first; none without a dialog stack.
  engine::Ref<MultiCardPresentationDialog> Show(
      std::vector<std::shared_ptr<RewardContext>> faceDownCards,
      std::vector<std::shared_ptr<RewardContext>> faceUpCards) const;

  BOOST_DESCRIBE_CLASS(MultiCardPresentationDialog, (CanvasDialog), (), (), (_cardPresentation))
};

}  // namespace Corvane
