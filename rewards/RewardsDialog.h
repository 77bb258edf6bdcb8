#pragma once

#include <functional>
#include <vector>

#include <boost/describe/class.hpp>

#include "app/GameConstants.h"
#include "rewards/LockerItem.h"
#include "ui/CanvasDialog.h"

namespace Corvane {

// The dialog through which grants reach the player: it reveals locker items
// group by group under a caption naming their source, claims them, and closes
// itself after the last one; callers wait for the instance to be closed or
// destroyed. Shown from its template on the application's dialog stack with
// the blurred background. For now it holds what it was shown with and stays
// open until dismissed: the reveal comes with the reward screens. Main thread
// only.
class RewardsDialog : public CanvasDialog {
 public:
  // On the template: the open instance holding the items, the source and the
  // callback; none without a dialog stack.
  engine::Ref<RewardsDialog> Show(std::vector<LockerItem> lockerItems, GameConstants::RewardSource source,
                                  std::function<void()> cardCraftedCallback) const;

  const std::vector<LockerItem>& LockerItems() const { return _lockerItems; }
  GameConstants::RewardSource Source() const { return _source; }

 private:
  std::vector<LockerItem> _lockerItems;
  GameConstants::RewardSource _source = GameConstants::RewardSource::None;
  std::function<void()> _cardCraftedCallback;

  BOOST_DESCRIBE_CLASS(RewardsDialog, (CanvasDialog), (), (), ())
};

}  // namespace Corvane
