/*
 * Opens an instance of the dialog template on the app's dialog stack and hands both card lists to
 * the presentation inside it, which then starts opening.
 */
#include "rewards/MultiCardPresentationDialog.h"

#include "common/UIPreferences.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "rewards/MultiCardPresentationStandalone.h"
#include "rewards/RewardsDialog.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::MultiCardPresentationDialog, CanvasDialog);

namespace Corvane {

engine::Ref<MultiCardPresentationDialog> MultiCardPresentationDialog::Show(
    std::vector<std::shared_ptr<RewardContext>> faceDownCards,
    std::vector<std::shared_ptr<RewardContext>> faceUpCards) const {
  engine::Ref<MultiCardPresentationDialog> dialog = ShowOnAppStack(*this, true);
  if (!dialog) return {};
  // Passing false lets the list a card came in decide its face, not its rarity.
  if (dialog->_cardPresentation)
    dialog->_cardPresentation->SetRewards(std::move(faceDownCards), std::move(faceUpCards), false);
  return dialog;
}

}  // namespace Corvane
