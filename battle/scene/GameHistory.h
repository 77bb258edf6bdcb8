#pragma once

#include <boost/describe/class.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "battle/protocol/GameHistoryEvent.h"
#include "cards/view/CardInspect.h"
#include "engine/Behaviour.h"
#include "engine/DataAsset.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/BaseRaycaster.h"
#include "platform/graph/Blackboard.h"

namespace engine {
class GameObject;
class GraphicRaycaster;
class Transform;
}  // namespace engine

namespace platform::graph {
class Blackboard;
}

namespace Corvane {

// The log channel of the history panel and its thumbnails.
inline constexpr const char* kGameHistoryLogTag = "gamehistory";

class CardInspect;
class ClientStateBehaviour;
class GameHistoryInspectManager;
class WayriderHover;

// The item templates of the history panel, by the events' UIPrefab key.
class GameHistoryPrefabs : public engine::DataAsset {
 public:
  std::unordered_map<std::string, engine::Ref<engine::GameObject>> GameHistoryItemUis;
};

// What a tap on a history item inspects; the base does nothing. One inspect
// at a time: a tap while one runs is ignored.
class GameHistoryInspectBase : public engine::Behaviour {
 public:
  engine::Ref<GameHistoryInspectManager> InspectManager;
  engine::RoutineHandle showInspectCoroutine;

  void OnInspect(const engine::Ref<platform::graph::Blackboard>& gameHistoryBlackboard);
  virtual engine::Routine ShowInspect(engine::Ref<platform::graph::Blackboard> blackboard);
};

// One thumbnail of the panel, made from its event's template: its variable
// store is filled from the event; the thumbnail draws itself on
// _onUpdateThumbnail and the inspect runs on _onInspect.
class GameHistoryUIItem : public engine::Behaviour {
 public:
  engine::Ref<platform::graph::Blackboard> Blackboard;
  engine::Ref<GameHistoryInspectBase> InspectBase;
  Corvane::ClientStateBehaviour* ClientStateBehaviour = nullptr;
  int32_t OriginPlayerLivingID = 0;
  engine::Event<> _onUpdateThumbnail;
  engine::Event<> _onInspect;

  void UpdateThumbnail() { _onUpdateThumbnail(); }
  void Inspect() { _onInspect(); }

  BOOST_DESCRIBE_CLASS(GameHistoryUIItem, (engine::Behaviour),
                       (Blackboard, InspectBase, OriginPlayerLivingID), (), ())
};

// A played card's inspect: the card's view, loaded once by the item's
// "CardID" and kept, takes every set variable of the item and opens in the
// card inspector. A card that cannot be loaded is refused with one log line.
class GameHistoryInspectPlayCard : public GameHistoryInspectBase {
 public:
  std::string _cardID;
  engine::Ref<engine::GameObject> _loadedAssetCard;
  engine::Ref<platform::graph::Blackboard> _blackboard;

  engine::Routine ShowInspect(engine::Ref<platform::graph::Blackboard> blackboard) override;
};

// A hero power's inspect: the local hero's panel shows the power details of
// the hero the item names ("Name").
class GameHistoryInspectActivateWRPower : public GameHistoryInspectBase {
 public:
  engine::Routine ShowInspect(engine::Ref<platform::graph::Blackboard> blackboard) override;
};

// Hides the inspect tooltips of the panel (the options button uses it too)
// and shows what a history item inspects. The hero hovers are not owned.
class GameHistoryInspectManager : public engine::Behaviour {
 public:
  engine::Ref<Corvane::CardInspect> CardInspect;
  WayriderHover* _wayriderLocalHover = nullptr;
  WayriderHover* _wayriderRemoteHover = nullptr;
  Corvane::ClientStateBehaviour* _clientStateBehaviour = nullptr;
  // Raised on HideAllTooltips, after the inspector and hovers hid theirs.
  engine::Event<> OnHideAllTooltips;

  // In a tutorial battle the tutorial closes its inspect first.
  void HideAllTooltips();
  void ShowCard();
  void ShowWRActivate(const std::string& wrId, const engine::Ref<platform::graph::Blackboard>& blackboard);

  BOOST_DESCRIBE_CLASS(GameHistoryInspectManager, (engine::Behaviour), (CardInspect), (), ())
};

// The fold-out bar of thumbnails, one per recorded event of the match.
//
// Rules:
// - A message's events are walked from its last entry to its first; each
//   goes under the newest turn-start item unless it is a turn start itself
//   (those always go under the container).
// - Items accumulate for the whole match, up to MaxItems: events past the cap
//   are refused with one log line per message. Unknown template keys are
//   skipped with one log line per message; a RawData entry naming a variable
//   the template lacks, or of the wrong type, is skipped and logged.
// - While the bar is open every item redraws once per message.
// - A press outside the toggle button and the bar's hit area closes the bar.
// Main thread only.
class GameHistory : public engine::Behaviour {
 public:
  static constexpr std::string_view PlayerTurnBegin = "PlayerTurnBegin";
  static constexpr std::size_t MaxItems = 10000;

  engine::Ref<engine::Transform> _historyParent;
  engine::Ref<engine::GameObject> _historyBar;
  engine::Ref<GameHistoryPrefabs> _gameHistoryPrefabs;
  engine::Ref<engine::GameObject> _gameHistoryButton;
  engine::Ref<engine::GameObject> _gameHistoryButtonInactive;
  engine::Ref<engine::GameObject> _gameHistoryMask;
  engine::Ref<GameHistoryInspectManager> gameHistoryInspectManager;
  ClientStateBehaviour* _csb = nullptr;
  // The parent canvas's hit-tester (found above the panel when not set).
  engine::Ref<engine::GraphicRaycaster> _raycaster;

  void RefreshGameHistoryUI(const std::vector<GameHistoryEvent>& events);
  void GameHistoryButton();
  void UpdateThumbnails();
  void ResetGameHistory();
  // A press at the screen point while the bar is open closes it unless it
  // hits the toggle button or the bar.
  void PressedAt(float x, float y);

  bool Open() const { return _gameHistoryEnabled; }
  const std::vector<engine::Ref<GameHistoryUIItem>>& Items() const { return _gameHistoryUIItems; }

 protected:
  void Update() override;

 private:
  engine::Ref<GameHistoryUIItem> MakeItem(const GameHistoryEvent& e, std::string& problem);

  std::vector<engine::Ref<GameHistoryUIItem>> _gameHistoryUIItems;
  bool _gameHistoryEnabled = false;
  engine::Ref<GameHistoryUIItem> _playerTurnBeginItem;

  BOOST_DESCRIBE_CLASS(GameHistory, (engine::Behaviour),
                       (_historyParent, _historyBar, _gameHistoryPrefabs, _gameHistoryButton,
                        _gameHistoryButtonInactive, _gameHistoryMask, gameHistoryInspectManager, _raycaster),
                       (), ())
};

}  // namespace Corvane
