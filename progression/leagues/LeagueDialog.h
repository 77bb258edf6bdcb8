#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <map>
#include <memory>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/GameObject.h"
#include "engine/TypeCode.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "progression/leagues/League.h"
#include "progression/leagues/LeagueEntry.h"
#include "rewards/LockerItem.h"
#include "ui/CanvasDialog.h"

namespace engine {
class RectTransform;
}

namespace Corvane {

// What the league screen shows, computed from the league table and the
// player's chest track; the screen's template applies it to its texts and
// images. Texts are localised through the game's localisation source (a
// missing text reads as its key).
//
// The chest header of one progress record. A record whose current chest
// number is not an index of its track has no header (the assertion is
// logged).
struct LeagueChestHeader {
  // The first collectible chest of the track: the claim button claims it and
  // is shown exactly when there is one.
  std::optional<ChestProgress> ActiveChest;
  // The current chest is not yet collected: its points and fill are shown.
  bool Available = false;
  // The league art asset of the chest icon: the league of the active chest,
  // else of the current one, with "-open" when the current chest is collected.
  std::string ArtName;
  std::string Title;   // "{done}/{chests}"
  std::string Label;   // "win N more" or "all done"
  std::string Points;  // "toward/required"
  float Fill = 0.0f;   // 0 to 1
  std::string Rewards;
  // The track resets in the future: the reset countdown runs.
  bool ResetTimer = false;
};

// The chest panel of one league's row.
struct LeagueRowChest {
  std::string Name;
  std::string Rewards;
  std::string Status;
};

// The row of one league: its title, threshold text and whether it is the
// player's league.
struct LeagueRow {
  std::string Title;
  std::string Points;  // threshold followed by "+"
  bool Current = false;
  LeagueRowChest Chest;
};

class ChestDialog;
class InventoryViewModel;
class LeagueViewModel;
class RewardsDialog;
class SlideUI;
template <class T>
class DynamicRef;

// The league screen: every league with its threshold, art and chest, the
// player's league and points, and the chest track's header (the chest worked
// on, its progress and rewards, the time to the track's reset, and a claim
// button when a chest is ready). It fills itself whenever it is enabled
// after an invalidation and on every LeagueViewUpdated; rows are made once
// per league key and refilled in place. Once per application run it hands
// out the rewards of league chests opened earlier and still in the lockers,
// and it claims on its own the chests the server lists as left over from an
// ended track. A claimed chest opens in the chest dialog (the rewards dialog
// lists it on a screen without one); when that dialog is gone the chest
// caches are dropped, which fills the screen again.
// Main thread only.
class LeagueDialog : public CanvasDialog {
 public:
  enum class Display : int32_t { Default = 0, Chests = 1, Leagues = 2 };

  static constexpr const char* LocWinChest = "winChest";
  static constexpr const char* LocWinChestDone = "winChestDone";
  static constexpr const char* LocCollected = "collected";
  static constexpr const char* LocCollect = "collect";
  static constexpr const char* LocCurrent = "current";
  static constexpr const char* LocChestProgressReset = "chestProgressReset";
  static constexpr const char* MythicLeague = "league-mythic";
  static constexpr const char* LeagueIslandStartedTag = "LeagueIslandStarted";

  // nowSeconds: the device's UTC clock in whole seconds since 1970.
  static std::optional<LeagueChestHeader> ChestHeader(const PlayerChestProgressResponse& progress,
                                                      int64_t nowSeconds);
  // The row of the league at list position index (0 the lowest).
  static LeagueRow Row(const League& league, std::size_t index, const PlayerChestProgressResponse& progress);
  // "RewardsLong" of a chest's meta data; empty when it has none.
  static std::string RewardsLong(const SkuDescriptor& sku);

  // ---- scene data ----
  engine::Ref<engine::Image> _currentChestIcon;
  engine::Ref<engine::TextGraphic> _leagueChestTitle;
  engine::Ref<engine::TextGraphic> _leagueChestPoints;  // may be absent
  engine::Ref<engine::Image> _leagueChestProgress;      // a filled image
  engine::Ref<engine::TextGraphic> _leagueChestRewards, _leagueChestTimer, _winXGamesLabel;
  engine::Ref<engine::Image> _largeBackground;    // may be absent
  engine::Ref<engine::Image> _currentLeagueIcon;  // may be absent
  engine::Ref<engine::TextGraphic> _leagueTitle, _leaguePoints;
  engine::Ref<engine::GameObject> _leagueContent;  // parent of the rows
  engine::Ref<LeagueEntry> _leagueEntry;           // the row template
  engine::Ref<RewardsDialog> _rewardsDialog;
  engine::Ref<ChestDialog> _chestDialog;  // opens a claimed chest
  engine::Ref<engine::GameObject> _claimChestButton;
  engine::Ref<engine::GameObject> _mythicRankContainer;  // may be absent
  engine::Ref<engine::RectTransform> _trophyColumn;      // may be absent
  float _trophyColumnMythicY = 0.0f;                     // the column's anchored y in the top league
  engine::Ref<SlideUI> _revealer;                        // holds the content; may be absent
  std::string _OrloLaunchVOLeagueScreen;                 // the guide's greeting (an audio event)

  LeagueDialog();
  ~LeagueDialog() override;

  // On the template: the open instance, none without a dialog stack. Every
  // starting display shows the same content.
  engine::Ref<LeagueDialog> Show(Display startingDisplay) const;
  void ClaimChest();
  void UpdateLeagueChestData();

  Display StartingDisplay() const { return _startingDisplay; }
  const std::vector<League>& Leagues() const { return _leagues; }
  // The rows by league key.
  const std::map<std::string, engine::Ref<LeagueEntry>>& Rows() const { return _leagueEntryObjects; }
  const std::vector<LockerItem>& LastClaimedItems() const { return _leagueChestLockerItems; }
  bool Invalidated() const { return _uiInvalidated; }

 protected:
  // The claim button claims the ready chest.
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine LeftoverRewards();
  engine::Routine Fill();
  engine::Routine ListFill();
  engine::Routine FillRow(League league, std::size_t index);
  engine::Routine FillChestHeader();
  engine::Routine FillLeagueHeader();
  engine::Routine ClaimExpiredChests();
  engine::Routine ClaimRoutine(std::vector<std::string> chestIds, std::string leagueKey);
  engine::Routine ResetTimer(int64_t resetSeconds);
  void SetChestElementsActive(bool active);
  void StartFill();

  Display _startingDisplay = Display::Default;
  std::vector<League> _leagues;
  std::optional<PlayerChestProgressResponse> _playerChestProgressResponse;
  std::vector<LockerItem> _leagueChestLockerItems;
  std::optional<ChestProgress> _activeChest;
  std::map<std::string, engine::Ref<LeagueEntry>> _leagueEntryObjects;
  engine::RoutineHandle _leaguesUiPopulate, _timerCoroutine, _claimChestCoroutine, _claimExpiredChestRoutine,
      _fill;
  bool _uiInvalidated = true;
  bool _fadedInFirstTime = false;
  bool _subscribed = false;
  std::shared_ptr<DynamicRef<LeagueViewModel>> _leagueViewModel;
  std::shared_ptr<DynamicRef<InventoryViewModel>> _inventoryViewModel;

  BOOST_DESCRIBE_CLASS(LeagueDialog, (CanvasDialog), (), (),
                       (_currentChestIcon, _leagueChestTitle, _leagueChestPoints, _leagueChestProgress,
                        _leagueChestRewards, _leagueChestTimer, _winXGamesLabel, _largeBackground,
                        _currentLeagueIcon, _leagueTitle, _leaguePoints, _leagueContent, _leagueEntry,
                        _rewardsDialog, _chestDialog, _claimChestButton, _mythicRankContainer, _trophyColumn,
                        _trophyColumnMythicY, _revealer, _OrloLaunchVOLeagueScreen))
};

}  // namespace Corvane

ENGINE_TYPE_EXTERN(Corvane::LeagueDialog);
