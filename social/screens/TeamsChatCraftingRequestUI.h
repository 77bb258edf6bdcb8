#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/UnixTimeConverter.h"
#include "engine/Behaviour.h"
#include "engine/routine/RoutineHandle.h"
#include "social/ChannelMessage.h"
#include "social/DonationRequestBlock.h"
#include "social/TeamRecords.h"

namespace Corvane {
struct CraftingInfo;
enum class CraftingCurrency : int32_t;
}  // namespace Corvane
namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class ParticleSystem;
class TextGraphic;
}  // namespace engine

namespace Corvane::UI {
class InfiniteScrollerWrapper;
}

namespace Corvane::UI::Teams {

class TeamsChatMenu;

// A material request row of the team chat, and the rules of the chat's
// request controls: the progress bar, the names, whether the player can
// donate, the request-materials button's cooldown text and the count of
// open requests above the visible part of the chat.
//
// A set-up that brings a gain shows the old progress and animates the bar
// to the new one over _donationProgressDuration (unscaled time); a gain that
// reaches the goal stalls the chat's refresh and plays the row's exit
// animation, whose events run the resize watcher; the watcher's end lets the
// refresh go on. A set-up during an animation stops it.
//
// The three material icons load once per request shown: a set-up for another
// request starts them over, and a load finishing for a request no longer
// shown is not counted. Main thread only.
class TeamsChatCraftingRequestUI : public engine::Behaviour {
 public:
  static constexpr const char* TriggerReset = "Reset";
  static constexpr const char* TriggerExit = "Exit";
  static constexpr int32_t NUM_ASSETS_TO_LOAD = 3;

  engine::Ref<engine::TextGraphic> _username, _usernameId, _rank, _itemName, _receivedCount, _timestamp,
      _yourMatCount, _donateCount, _rewardCount;
  engine::Ref<engine::Image> _itemIcon, _yourMatIcon, _donateMatIcon;
  engine::Ref<engine::Image> _progressSlider;
  engine::Ref<engine::Animator> _donationProgressVfxAnimator;
  float _donationProgressDuration = 0.5f;
  engine::Ref<engine::Button> _donateButton;
  engine::Ref<engine::ParticleSystem> _donationRewardFX;

  // The chat screen and list above the row; found when the row is created,
  // or set by whoever builds it.
  engine::Ref<TeamsChatMenu> ChatMenu;
  engine::Ref<InfiniteScrollerWrapper> List;

  void Configure(const Net::DonationRequestBlock& block, int32_t rewardPerDonation,
                 const CraftingInfo* craftingInfo, const Net::TeamRosterEntry* entry, bool isSelf,
                 int32_t progressDelta);
  void OnDonateButton();
  // Events of the row's exit animation.
  void PlayDonationRewardFX();
  void StartResizeAnimWatcher();
  void StopResizeAnimWatcher() { _resizing = false; }
  bool Animating() const { return _progressRoutine.running(); }
  bool Resizing() const { return _resizing; }
  const std::string& RequestId() const { return _requestId; }
  // The request whose three icons have all loaded on this row; empty while they load.
  const std::string& LoadedRequestId() const { return _loadedRequestId; }

  // Progress / goal clamped to 0..1; a goal of 0 or less counts as full.
  static float Fill(int32_t progress, int32_t goal);
  // The bar's distance for a gain, clamped the same way.
  static float Distance(int32_t deltaProgress, int32_t goal);
  // "Name#1234" shows Name and "#1234"; the player's own request shows the
  // own-name text and no id; a name without "#" has no id.
  struct Names {
    std::string username, usernameId;
  };
  static Names SplitName(const std::optional<std::string>& displayName, bool isSelf);
  static bool IsDonateButtonInteractable(const Net::DonationRequestBlock& request,
                                         const CraftingInfo* craftingInfo);
  // Whole seconds as days:hours:minutes:seconds, the day part left out when
  // 0, days and hours unpadded, minutes and seconds two digits: 1:2:03:04,
  // 0:00:59.
  static std::string FormatCooldown(std::chrono::duration<double> left);

  // One round of the request-materials button: interactable with the text
  // of "teamsRequestMaterials" when a request may be made (or the cooldown
  // is over), else the time left and not interactable.
  struct RequestButton {
    bool interactable = false;
    std::string text;
  };
  static RequestButton RequestMaterialsButton(bool canCreateDonationRequest, DateTime nextRequestAvailableAt,
                                              DateTime now);

 protected:
  void Awake() override;

 private:
  engine::Routine Progress(int32_t startingProgress, int32_t deltaProgress, int32_t goal);
  engine::Routine ResizeWatcher();
  engine::Routine LoadIcon(engine::Ref<engine::Image> image, CraftingCurrency currency,
                           std::string requestId);
  void StartIcons(const Net::DonationRequestBlock& block);
  int32_t ListIndex() const;

  std::string _requestId, _loadedRequestId;
  int32_t _numAssetsLoaded = 0;
  engine::RoutineHandle _iconRoutines[NUM_ASSETS_TO_LOAD];
  std::optional<Net::DonationRequestBlock> _donationReqBlock;
  bool _resizing = false;
  engine::Ref<engine::Animator> _animator;
  engine::RoutineHandle _progressRoutine, _resizeRoutine;

  BOOST_DESCRIBE_CLASS(TeamsChatCraftingRequestUI, (engine::Behaviour),
                       (_username, _usernameId, _rank, _itemName, _receivedCount, _timestamp, _yourMatCount,
                        _donateCount, _rewardCount, _progressSlider, _donationProgressVfxAnimator,
                        _donationProgressDuration, _donateButton, _itemIcon, _yourMatIcon, _donateMatIcon,
                        _donationRewardFX),
                       (), ())
};

// The next-request widget's count: open requests above the viewport, the
// nearest of them the target of the jump.
struct NextRequestCount {
  struct Row {
    const Net::ITimestamped* item = nullptr;
    bool shown = false;
    float topY = 0;  // the row's top edge in viewport units, when shown
  };
  int32_t count = 0;
  int32_t targetIndex = -1;  // list index of the target, -1 when none
  bool targetIsDuel = false;

  // rows: oldest first, as the chat's list holds them; the list index of
  // row k is rows.size() - 1 - k.
  static NextRequestCount For(const std::vector<Row>& rows, int32_t lastShownIndex, float viewportHeight,
                              const CraftingInfo* craftingInfo);
};

}  // namespace Corvane::UI::Teams
