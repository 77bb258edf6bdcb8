#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/DynamicRef.h"
#include "common/GameConstants.h"
#include "engine/SceneRegistry.h"
#include "engine/TypeCode.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/EventInterfaces.h"
#include "net/EnumeratingAsyncRequest.h"
#include "rewards/LockerItem.h"
#include "ui/CanvasDialog.h"

namespace engine {
class Animator;
class RectTransform;
class TextGraphic;
}  // namespace engine

namespace Corvane {

class BaseSkuAsset;
class BundleRewardsDialog;
class InfluenceViewModel;
class InventoryViewModel;

// The grouping both reward presenters share: items in comparer order, each
// a group of its own, every crafting currency in one group at the end; with
// splitBundles, bundles come first as groups of one.
namespace RewardGroups {
inline constexpr const char* BundleAsset = "BundleSkuAsset";
inline constexpr const char* RevealedCardAsset = "RevealedCardSkuAsset";
inline constexpr const char* CraftingMetaType = "CraftingCurrencyMetaData";
inline constexpr const char* MultiColorBundle = "MultiColorVexil";
std::vector<std::vector<LockerItem>> Build(std::vector<LockerItem> items, bool splitBundles);
// The localisation key of a source's caption; none for None or an unknown source.
const char* CaptionKey(GameConstants::RewardSource source);

// The detail area of a presenter that shows one group at a time.
struct DetailArea {
  engine::Ref<engine::GameObject> detailRoot, summaryRoot;
  engine::Ref<engine::RectTransform> itemLocation;
  engine::Ref<engine::Animator> buttonAnimator;
  std::string startState;  // the button animator's state for a new item
  engine::Ref<engine::GameObject> hexBackground;
};
// How loading a group's display ended: shown; a single item without a
// display (the presenter ends); or a group that merges into no aggregate,
// to be shown item by item.
enum class DisplayLoad { Shown, NoDisplay, Split };
struct DisplayResult {
  DisplayLoad outcome = DisplayLoad::NoDisplay;
  engine::Ref<BaseSkuAsset> display;
};
// Shows the detail area (the summary hidden, the earlier item destroyed, the
// button animator at its start state) and loads the group's display in the
// reward context: one item through its own display, several merged into one
// aggregate display. A shown display takes no clicks and sets the hexagon
// background as it asks.
engine::Routine LoadGroupDisplay(DetailArea area, std::vector<LockerItem> group,
                                 std::shared_ptr<DisplayResult> result);
}  // namespace RewardGroups

// The dialog through which grants reach the player: it sorts and groups the
// locker items, then presents the groups one after another (the display,
// its reveal, the claim, the add-to-inventory animation), waiting for the
// player's click on each; a first click lets an influence reward fly into
// its meter, a second click (or the end of the flight) dismisses it. A
// claimed bundle's contents go to the bundle rewards dialog, and no group is
// presented while that one is open. At the end of the run the gateway's
// influence state is asked for rewards of a full meter, which are presented
// as further groups; the dismissal that finds everything done closes the
// dialog. Callers wait for the instance to be closed or destroyed.
//
// An item whose display cannot be loaded closes the dialog (its locker stays
// unclaimed); a group whose aggregate cannot be built is shown item by item.
// Main thread only.
class RewardsDialog : public CanvasDialog, public engine::IPointerClickHandler {
 public:
  using DialogRequest = EnumeratingAsyncRequest<engine::Ref<RewardsDialog>>;
  static constexpr const char* DISABLE_AUDIO_LAST_REWARD = "UI_Rewards_CloseDialog_StopSounds";

  // ---- template data ----
  engine::Ref<engine::GameObject> SummaryRoot;
  engine::Ref<engine::Animator> _buttonAnimator;
  engine::Ref<engine::RectTransform> _influenceRect;
  engine::Ref<engine::TextGraphic> _rewardSource;
  engine::Ref<BundleRewardsDialog> _bundleRewardsDialog;
  engine::Ref<engine::GameObject> _hexBackground;
  engine::Ref<engine::GameObject> _particleVFX;
  engine::Ref<engine::GameObject> DetailRoot;
  engine::Ref<engine::RectTransform> DetailItemLocation;

  RewardsDialog();
  ~RewardsDialog() override;

  // On the template: the open instance on the given items; none without a
  // dialog stack.
  engine::Ref<RewardsDialog> Show(std::vector<LockerItem> lockerItems, GameConstants::RewardSource source,
                                  std::function<void()> cardCraftedCallback) const;
  // On the template: lists the lockers of the given types (run on owner)
  // and completes with the dialog opened on them, or with none when the
  // listing failed or found nothing.
  std::shared_ptr<DialogRequest> Show(engine::Behaviour& owner,
                                      std::vector<GameConstants::LockerType> lockerTypes,
                                      GameConstants::RewardSource source) const;
  void ShowSource(GameConstants::RewardSource source);

  void OnPointerClick(engine::PointerEventData& eventData) override;
  // The same as a click, for hosts and tests.
  void Click();

  const std::vector<LockerItem>& LockerItems() const { return _lockerItems; }
  GameConstants::RewardSource Source() const { return _source; }
  // The groups in presentation order, as far as they are known.
  const std::vector<std::vector<LockerItem>>& DisplayItems() const { return _displayItems; }
  engine::Ref<BaseSkuAsset> CurrentSkuAsset() const { return _currentSkuAsset; }
  engine::Ref<BundleRewardsDialog> BundleDialog() const { return _bundleDialogInst; }

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  engine::Routine StartRoutine();
  void QueueNext();
  void StartRun();
  engine::Routine RunRewards(EnumeratingAsyncRequest<bool>::Setter done);
  engine::Routine TurnInRewards();
  engine::Routine SetDetail(std::vector<LockerItem> group);
  engine::Routine CreateSku(std::vector<LockerItem> group);
  engine::Routine AnimateRewardReveal();
  engine::Routine CreateDetail(std::vector<LockerItem> group);
  engine::Routine FillInfluence();
  engine::Routine InitInfluence(engine::Ref<BaseSkuAsset> display);
  engine::Routine ClaimBundle(LockerItem item, bool multiColor);
  void DismissReward();
  bool AllQueued() const { return _curItem >= _displayItems.size() && _rewardQue.empty(); }

  std::vector<LockerItem> _lockerItems;
  GameConstants::RewardSource _source = GameConstants::RewardSource::None;
  std::vector<std::vector<LockerItem>> _displayItems;
  std::shared_ptr<DynamicRef<InfluenceViewModel>> _influenceViewModel;
  std::shared_ptr<DynamicRef<InventoryViewModel>> _inventoryViewModel;
  std::size_t _curItem = 0;
  engine::RoutineHandle _displaySku;
  // A group presentation runs up to its claim; the next may start after it.
  bool _presenting = false;
  // A run is handing groups to presentations.
  bool _turningIn = false;
  // The last display load split its group into single items instead.
  bool _groupSplit = false;
  engine::RoutineHandle _influenceRoutine;
  bool _influenceRecorded = false;
  engine::RoutineHandle _initInfluenceRoutine;
  engine::RoutineHandle _startInfluenceRoutine;
  engine::RoutineHandle _revealRoutine;
  bool _animationTriggered = false;
  bool _dismiss = false;
  engine::Ref<BaseSkuAsset> _currentSkuAsset;
  std::deque<std::vector<LockerItem>> _rewardQue;
  std::shared_ptr<EnumeratingAsyncRequest<bool>> _runRewardsRoutine;
  std::optional<ClaimLockerResponse> _queuedBundleRewards;
  engine::Ref<BundleRewardsDialog> _bundleDialogInst;
  std::function<void()> _cardCraftedCallback;
  // Looked up every frame by the scripted player of the road.
  engine::SceneRegistry<RewardsDialog> _registered{this};

  BOOST_DESCRIBE_CLASS(RewardsDialog, (CanvasDialog), (), (),
                       (SummaryRoot, _buttonAnimator, _influenceRect, _rewardSource, _bundleRewardsDialog,
                        _hexBackground, _particleVFX, DetailRoot, DetailItemLocation))
};

}  // namespace Corvane

ENGINE_TYPE_EXTERN(Corvane::RewardsDialog);
