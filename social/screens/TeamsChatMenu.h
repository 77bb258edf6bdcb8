#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "collection/CraftingInfo.h"
#include "common/DynamicRef.h"
#include "decks/DeckResponse.h"
#include "decks/DeckShare.h"
#include "engine/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/routine/RoutineHandle.h"
#include "net/FeatureConfigs.h"
#include "social/TeamRecords.h"
#include "social/screens/TeamsChatTimeline.h"
#include "ui/MobileKeyboardHandler.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class TextGraphic;
}  // namespace engine
namespace Corvane {
class CraftingViewModel;
}
class MessageDialog;
namespace Corvane {
class WRDeckInspectDialog;
}
namespace Corvane::UI {
class InfiniteScrollerWrapper;
}

namespace Corvane::UI::Teams {

class TeamsViewModel;
class TeamsChatViewModel;
class MaterialsReceivedDialog;
class TeamsNextRequestWidget;

// The chat tab of the teams island: one timeline of the team's chat, the
// teammates' open material requests and duels (TeamsChatTimeline), fed by
// the team and chat view models and rebuilt at most once a frame, after the
// frame's other work.
//
// One refresh runs at a time: a refresh asked for during a full load is
// ignored, one asked for during a partial refresh starts it over. A refresh
// step that fails (team, muted list, crafting information, requests, duels)
// ends the refresh and keeps what the screen held. While the screen is
// hidden, refreshes and rebuilds are owed to the next enable. Main thread
// only.
class TeamsChatMenu : public engine::Behaviour {
 public:
  TeamsChatMenu();
  ~TeamsChatMenu() override;

  int32_t _historyRequestBatchSize = 20;
  engine::Ref<InfiniteScrollerWrapper> _listView;
  engine::Ref<engine::Button> _requestMaterialsButton;
  engine::Ref<engine::TextGraphic> _requestMaterialsText;
  engine::Ref<::MessageDialog> _messageDialog;
  engine::Ref<MaterialsReceivedDialog> _materialsReceivedDialog;
  // Seconds between a claim's answer and its dialog.
  float _delayShowMaterialsReceived = 1.0f;
  // Real seconds from a scroll or a row's set-up to the next-request
  // widget's update.
  float _nextRequestJumpUpdateDelayTime = 0.25f;
  engine::Ref<TeamsNextRequestWidget> _nextRequestWidget;
  // Typing: the in-screen field with its send button where the platform
  // has no on-screen keyboard, else the button that opens the keyboard.
  // Each may be absent.
  engine::Ref<engine::InputField> _teamsChatInputField;
  engine::Ref<engine::Button> _teamsShowSoftwareKeyboardButton, _teamsChatSendButton, _teamsRefreshChatButton;
  engine::Ref<engine::GameObject> _teamsOfflineWarning;
  engine::Ref<MobileKeyboardHandler> _keyboardHandler;

  TeamsChatTimeline timeline;
  // While set the refresh waits (a request row's exit animation sets it).
  bool StallChatRefresh = false;
  bool IsChatLoading() const { return _updateRoutine.running(); }
  bool IsChatLoaded() const { return _isChatLoaded; }
  const std::optional<TeamsConfig>& Config() const { return _config; }

  void RequestChatRefresh() { RefreshChat(false); }
  void RefreshChat(bool clearHistory);
  // A line the player typed: cut to the configured length and sent; empty
  // text sends nothing.
  void OnInputSubmitted(const std::string& text);
  void ConstructAndSendChatMessage(std::string text);
  void InitMessage(int32_t index, engine::GameObject& row);
  // A donation to a listed request; nothing for a request no longer listed
  // (it finished, expired or its owner left).
  void OnDonateButton(std::string requestBlockId);
  const std::vector<std::string>& DonationRewardsPending() const { return _donationRewardsPending; }
  const std::optional<CraftingInfo>& CachedCraftingInfo() const { return _cachedCraftingInfo; }
  // Claims the player's finished material request, if any, and shows what
  // it brought (or that it expired empty). One claim runs at a time; its
  // steps wait while the screen is hidden.
  void DisplayMaterialsReceived();
  // A shared deck's view button: opens the deck inspect dialog with the
  // deck's record and its share id, unless one opened here is still open.
  void ViewDeck(const ChatSharedDeck& deck);
  static CreateDeckResponse DeckRecord(const ChatSharedDeck& deck);
  // The request-materials button: the hub moves to the collection island's
  // crafting tab, where requests are made.
  void OnRequestMaterialsButton();
  void OnChatButton();
  void OnSendButton();
  void OnRefreshButton();
  void ConfigureInputUI();
  // The list moved: the next-request widget is updated a moment later.
  void ChatScrollerWasMoved(engine::Vector2 newScrollValue);
  void OnScrollToNextRequest() { UpdateJumpToNextRequestWidget(true); }
  // Counts the open requests above the shown rows (the material requests
  // the player can donate to, and duels) and shows the widget with that
  // count, or hides it; with executeJump the list scrolls to the nearest.
  void UpdateJumpToNextRequestWidget(bool executeJump);
  engine::Ref<WRDeckInspectDialog> _deckInspectDialog;
  const engine::Ref<WRDeckInspectDialog>& OpenDeckInspectDialog() const { return _deckInspectDialogInstance; }
  bool ClaimRunning() const { return _donationReceivedTask.running(); }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  engine::Routine Init();
  engine::Routine UpdateRoutine();
  engine::Routine ReloadConfig();
  engine::Routine ProcessDonateTo(std::string id);
  engine::Routine UpdateRequestMaterialsButton();
  engine::Routine ClaimRoutine();
  engine::Routine WhileHidden();
  void Subscribe();
  void Unsubscribe();
  void SyncActive();
  void ScheduleNextRequestJumpUpdate();
  void OnFieldSubmitted(const std::string& text);
  const Net::TeamRosterEntry* GetRosterEntry(const std::string& id) const;

  std::shared_ptr<DynamicRef<TeamsViewModel>> _teams;
  std::shared_ptr<DynamicRef<TeamsChatViewModel>> _chat;
  engine::Ref<TeamsViewModel> _subscribedTeams;
  engine::Ref<TeamsChatViewModel> _subscribedChat;
  std::optional<TeamsConfig> _config;
  std::optional<Net::TeamInfo> _cachedTeamInfo;
  std::optional<CraftingInfo> _cachedCraftingInfo;
  bool _isChatLoaded = false;
  int32_t _rewardPerDonation = 0;
  bool _queueRefreshChat = true;
  bool _queueConfigReload = false;
  bool _started = false;
  engine::RoutineHandle _updateRoutine, _requestButtonRoutine, _donationReceivedTask;
  std::vector<std::string> _donationRewardsPending;
  engine::Ref<WRDeckInspectDialog> _deckInspectDialogInstance;
  bool _nextRequestJumpUpdateScheduled = false;
  float _nextRequestJumpUpdateTime = std::numeric_limits<float>::max();
  bool _useInputField = true;

  BOOST_DESCRIBE_CLASS(TeamsChatMenu, (engine::Behaviour),
                       (_historyRequestBatchSize, _listView, _requestMaterialsButton, _requestMaterialsText,
                        _messageDialog, _materialsReceivedDialog, _delayShowMaterialsReceived,
                        _deckInspectDialog, _nextRequestJumpUpdateDelayTime, _nextRequestWidget,
                        _teamsChatInputField, _teamsShowSoftwareKeyboardButton, _teamsChatSendButton,
                        _teamsRefreshChatButton, _teamsOfflineWarning, _keyboardHandler),
                       (), ())
};

}  // namespace Corvane::UI::Teams
