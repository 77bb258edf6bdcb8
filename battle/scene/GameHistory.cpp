/*
 * Turns game events into items of a history panel, draws their thumbnails and opens a closer look
 * at the one tapped. RefreshGameHistoryUI builds an item per event through MakeItem, which copies
 * a template, fills the item's blackboard and connects its events to the copy's own thumbnail and
 * inspect components. A tap then runs OnInspect, whose coroutine reads that blackboard and goes
 * through the shared GameHistoryInspectManager to the card or wayrider tooltips. Opening and
 * closing both pass through GameHistoryButton, and thumbnails are drawn only while the panel is
 * open.
 */
#include "battle/scene/GameHistory.h"

#include <algorithm>
#include <string>

#include "app/AssetLoader.h"
#include "battle/input/WayriderHover.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/protocol/BBVariables.h"
#include "battle/scene/GameHistoryThumbnails.h"
#include "battle/state/ClientPlayer.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/input/Input.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "platform/graph/Blackboard.h"
#include "platform/graph/ValueType.h"
#include "tutorial/GameplayNue.h"

ENGINE_TYPE(Corvane::GameHistoryPrefabs, engine::DataAsset);
ENGINE_TYPE(Corvane::GameHistoryInspectBase, engine::Behaviour);
ENGINE_TYPE(Corvane::GameHistoryUIItem, engine::Behaviour);
ENGINE_TYPE(Corvane::GameHistoryInspectManager, engine::Behaviour);
// MakeItem looks the inspect up by its base type, so a template may carry either of these two
// kinds without the panel knowing which.
ENGINE_TYPE(Corvane::GameHistoryInspectPlayCard, Corvane::GameHistoryInspectBase);
ENGINE_TYPE(Corvane::GameHistoryInspectActivateWRPower, Corvane::GameHistoryInspectBase);
ENGINE_TYPE(Corvane::GameHistory, engine::Behaviour);

namespace Corvane {
namespace {

// A RawData entry's "_value" onto the template's variable of that name;
// false with the reason when the template lacks it or the value does not fit.
bool StoreRaw(platform::graph::Blackboard& bb, const std::string& name, const boost::json::object& raw,
              std::string& problem) {
  platform::graph::Variable* variable = bb.FindVariable(name);
  if (!variable) {
    problem = "no variable \"" + name + "\"";
    return false;
  }
  const boost::json::value* value = raw.if_contains("_value");
  // A variable whose type has no JSON converter is reported with the same reason as an entry
  // without "_value".
  if (!value || !variable->type().fromJson) {
    problem = "no value for \"" + name + "\"";
    return false;
  }
  // The conversion or the assignment may throw on JSON of the wrong shape; the exception becomes
  // the reason, so one bad entry does not stop the rest of the history.
  try {
    variable->SetValue(variable->type().fromJson(*value));
  } catch (const std::exception& e) {
    problem = "\"" + name + "\": " + e.what();
    return false;
  }
  return true;
}

// Unlike StoreRaw this cannot refuse: a string variable is overwritten in place, while a missing
// one, or one of another type, is replaced by a new string variable of that name.
void StoreString(platform::graph::Blackboard& bb, const std::string& name, const std::string& text) {
  if (platform::graph::Variable* v = bb.FindVariable(name); v && v->Holds<std::string>()) {
    v->SetValue(text);
    return;
  }
  bb.RemoveVariable(name);
  bb.AddVariable<std::string>(name, text);
}

}  // namespace

void GameHistoryInspectBase::OnInspect(
    const engine::Ref<platform::graph::Blackboard>& gameHistoryBlackboard) {
  // One inspect at a time per item: taps that arrive while the coroutine still runs are dropped.
  // The overrides reset the handle when they end.
  if (showInspectCoroutine.running()) return;
  showInspectCoroutine = StartCoroutine(ShowInspect(gameHistoryBlackboard));
}

engine::Routine GameHistoryInspectBase::ShowInspect(engine::Ref<platform::graph::Blackboard>) { co_return; }

// Loads the card on the first inspect and keeps the copy for later ones, then lays the event's
// values over the card's own and hands the result to the card inspector.
engine::Routine GameHistoryInspectPlayCard::ShowInspect(engine::Ref<platform::graph::Blackboard> blackboard) {
  if (InspectManager) InspectManager->ShowCard();
  // "CardID" is read only while no copy is held. After a failed load the copy stays null, so the
  // next inspect tries again.
  if (!_loadedAssetCard) {
    const std::string* id = blackboard ? blackboard->GetValue<std::string>("CardID") : nullptr;
    _cardID = id ? *id : std::string();
    engine::Ref<AssetLoader> loader = DynamicRef<>::FindByType<AssetLoader>();
    engine::Ref<engine::GameObject> cardTemplate;
    try {
      if (loader && !_cardID.empty()) cardTemplate = loader->LoadCard(_cardID);
    } catch (const std::exception&) {
      cardTemplate = {};  // the card bundle is not open: refused below
    }
    if (cardTemplate) {
      _loadedAssetCard = engine::Instantiate(*cardTemplate, &transform());
      // The copy is never shown by this method; it serves as the source of the card's variables.
      _loadedAssetCard->SetActive(false);
      _blackboard = _loadedAssetCard->GetComponent<platform::graph::Blackboard>();
    }
  }
  if (!_loadedAssetCard || !_blackboard) {
    Tolvar::Log::Warn(kGameHistoryLogTag,
                      "inspect of card \"" + _cardID.substr(0, 64) + "\" refused: its view cannot be loaded");
    showInspectCoroutine = {};
    co_return;
  }
  // Only names the card already has are taken over, and empty values are skipped. If the event
  // holds Cost 2 and Foo 1 and the card declares Cost 3 but no Foo, the inspector gets Cost 2 and
  // no Foo.
  if (blackboard)
    for (const auto& v : blackboard->variables())
      if (v->value().has_value())
        if (platform::graph::Variable* same = _blackboard->FindVariable(v->name())) {
          try {
            same->SetValue(v->value());
          } catch (const std::exception&) {
            // Of another type on the card: the card's own value stays.
          }
        }
  // The inspector receives a separate set of variables, filled after the merge above so that it
  // carries the event's values.
  auto variables = std::make_shared<BBVariables>();
  for (const auto& v : _blackboard->variables()) variables->SetValue(v->name(), v->value());
  const ClientStateBehaviour* hub = InspectManager ? InspectManager->_clientStateBehaviour : nullptr;
  auto item = gameObject().GetComponent<GameHistoryUIItem>();
  // Without a hub, a local player or a history item the card counts as not local; otherwise the ID
  // of the player the event came from decides.
  const bool local =
      hub && hub->LocalPlayer() && item && item->OriginPlayerLivingID == hub->LocalPlayer()->LivingID();
  engine::Ref<CardInspect> inspector =
      InspectManager ? InspectManager->CardInspect : engine::Ref<CardInspect>();
  if (inspector) {
    inspector->HideAllTooltips();
    engine::Routine show = inspector->ShowInspect(variables, local);
    co_await show;
  }
  showInspectCoroutine = {};
}

engine::Routine GameHistoryInspectActivateWRPower::ShowInspect(
    engine::Ref<platform::graph::Blackboard> blackboard) {
  const std::string* name = blackboard ? blackboard->GetValue<std::string>("Name") : nullptr;
  if (InspectManager) InspectManager->ShowWRActivate(name ? *name : std::string(), blackboard);
  showInspectCoroutine = {};
  co_return;
}

void GameHistoryInspectManager::HideAllTooltips() {
  if (GameplayNue::InNueMode && _clientStateBehaviour)
    if (auto* nue = dynamic_cast<GameplayNue*>(_clientStateBehaviour->GameplayNue())) nue->CloseInspect();
  if (CardInspect) CardInspect->HideAllTooltips();
  for (WayriderHover* hover : {_wayriderLocalHover, _wayriderRemoteHover})
    if (hover) hover->HideTooltips();
  OnHideAllTooltips();
}

// Clears the wayrider tooltips before a card is inspected. ShowWRActivate does the reverse and
// clears the card's, so the two kinds do not overlap.
void GameHistoryInspectManager::ShowCard() {
  for (WayriderHover* hover : {_wayriderLocalHover, _wayriderRemoteHover})
    if (hover) hover->HideTooltips();
}

void GameHistoryInspectManager::ShowWRActivate(const std::string& wrId,
                                               const engine::Ref<platform::graph::Blackboard>&) {
  if (CardInspect) CardInspect->HideAllTooltips();
  if (_wayriderLocalHover) _wayriderLocalHover->ShowWRDetails(wrId);
}

// Returns null only when the template is missing or has no history item. A problem may also be set
// beside a valid item, when some of its raw values did not fit, so callers must test the item and
// not the text.
engine::Ref<GameHistoryUIItem> GameHistory::MakeItem(const GameHistoryEvent& e, std::string& problem) {
  const bool turnStart = e.UIPrefab == PlayerTurnBegin;
  engine::Ref<engine::GameObject> itemTemplate;
  if (_gameHistoryPrefabs) {
    auto at = _gameHistoryPrefabs->GameHistoryItemUis.find(e.UIPrefab);
    if (at != _gameHistoryPrefabs->GameHistoryItemUis.end()) itemTemplate = at->second;
  }
  if (!itemTemplate) {
    problem = "no item template \"" + e.UIPrefab.substr(0, 64) + "\"";
    return {};
  }
  // Items go under the latest turn item, or directly under the history root while there is none; a
  // turn item itself always goes under the root.
  engine::Transform* parent =
      _playerTurnBeginItem && !turnStart ? &_playerTurnBeginItem->transform() : _historyParent.get();
  engine::Ref<engine::GameObject> copy = engine::Instantiate(*itemTemplate, parent);
  engine::Ref<GameHistoryUIItem> item = copy ? copy->GetComponent<GameHistoryUIItem>() : nullptr;
  // The copy is already in the panel's hierarchy at this point, so it has to be destroyed before
  // giving up.
  if (!item) {
    if (copy) engine::Destroy(engine::Ref<engine::Object>(copy));
    problem = "item template \"" + e.UIPrefab.substr(0, 64) + "\" has no history item";
    return {};
  }
  // A template kept in the scene stays inactive so that it never wakes; its
  // items show (and run their drawing).
  if (!copy->activeSelf()) copy->SetActive(true);
  item->ClientStateBehaviour = _csb;
  item->OriginPlayerLivingID = e.OriginPlayerLivingId;
  if (turnStart) _playerTurnBeginItem = item;
  // The store must be settled before the handlers below are added, because they capture this
  // reference by value and would not see a later replacement.
  if (!item->Blackboard) item->Blackboard = copy->GetComponent<platform::graph::Blackboard>();
  // A copy's variable store starts empty: it takes the variables the template
  // declares, with their defaults.
  if (auto declared = itemTemplate->GetComponent<platform::graph::Blackboard>();
      declared && item->Blackboard && item->Blackboard->size() == 0)
    for (const auto& v : declared->variables()) item->Blackboard->AddVariable(v->name(), v->value());
  if (!item->InspectBase) item->InspectBase = copy->GetComponent<GameHistoryInspectBase>();
  if (item->InspectBase) item->InspectBase->InspectManager = gameHistoryInspectManager;
  // The item's events reach its own thumbnail and inspect with its own store.
  if (auto thumbnail = copy->GetComponent<GameHistoryThumbnailBase>())
    item->_onUpdateThumbnail.Add(item.get(), [thumbnail, bb = item->Blackboard] {
      if (thumbnail) thumbnail->CreateThumbnail(bb);
    });
  if (item->InspectBase)
    item->_onInspect.Add(item.get(), [inspect = item->InspectBase, bb = item->Blackboard] {
      if (inspect) inspect->OnInspect(bb);
    });
  // A tap on the item's button inspects it.
  if (auto button = copy->GetComponent<engine::Button>())
    button->onClick.AddListener(item.get(), &GameHistoryUIItem::Inspect);
  if (item->Blackboard) {
    // Raw values go first and strings second, so a name present in both ends up with the string.
    // Only the first problem is kept; the remaining entries are still stored.
    for (const auto& [name, raw] : e.RawData) {
      std::string why;
      if (!StoreRaw(*item->Blackboard, name, raw, why) && problem.empty()) problem = why;
    }
    for (const auto& [name, text] : e.StringData) StoreString(*item->Blackboard, name, text);
  }
  return item;
}

// Adds to the items already there and walks the events from last to first. A turn start must
// therefore stand after its turn's events in the vector, so that its item exists when they look
// for a parent.
void GameHistory::RefreshGameHistoryUI(const std::vector<GameHistoryEvent>& events) {
  std::size_t refused = 0;
  std::string firstProblem;
  for (auto e = events.rbegin(); e != events.rend(); ++e) {
    // Existing items count towards the limit. With room for two and events A, B, C, the items for
    // C and B are made and A is refused.
    if (_gameHistoryUIItems.size() >= MaxItems) {
      ++refused;
      continue;
    }
    std::string problem;
    engine::Ref<GameHistoryUIItem> item = MakeItem(*e, problem);
    if (!problem.empty() && firstProblem.empty()) firstProblem = problem;
    if (item) _gameHistoryUIItems.push_back(item);
  }
  if (refused > 0)
    Tolvar::Log::Warn(kGameHistoryLogTag, std::to_string(refused) +
                                              " history events refused: the panel holds at most " +
                                              std::to_string(MaxItems));
  if (!firstProblem.empty())
    Tolvar::Log::Warn(kGameHistoryLogTag, "history events skipped in part: " + firstProblem);
  // While the panel is closed drawing is left out, since GameHistoryButton draws all thumbnails on
  // opening.
  if (_gameHistoryEnabled) UpdateThumbnails();
}

void GameHistory::GameHistoryButton() {
  _gameHistoryEnabled = !_gameHistoryEnabled;
  if (_historyBar) _historyBar->SetActive(_gameHistoryEnabled);
  if (_gameHistoryEnabled) UpdateThumbnails();
  if (_gameHistoryButton) _gameHistoryButton->SetActive(_gameHistoryEnabled);
  if (_gameHistoryButtonInactive) _gameHistoryButtonInactive->SetActive(!_gameHistoryEnabled);
  if (gameHistoryInspectManager) gameHistoryInspectManager->HideAllTooltips();
}

void GameHistory::UpdateThumbnails() {
  for (const auto& item : _gameHistoryUIItems)
    if (item) item->UpdateThumbnail();
}

// Destroys the item objects before dropping the references to them; the emptied list also gives
// the full MaxItems back to the next refresh.
void GameHistory::ResetGameHistory() {
  for (const auto& item : _gameHistoryUIItems)
    if (item) engine::Destroy(engine::Ref<engine::Object>(&item->gameObject()));
  _gameHistoryUIItems.clear();
}

// Closes the open panel when a press lands outside both the button and the mask area. With no
// raycaster the hit list stays empty, which counts as outside.
void GameHistory::PressedAt(float x, float y) {
  if (!_gameHistoryEnabled) return;
  if (!_raycaster) _raycaster = gameObject().GetComponentInParent<engine::GraphicRaycaster>(true);
  std::vector<engine::RaycastResult> hits;
  if (_raycaster) {
    engine::PointerEventData pointer(engine::EventSystem::current());
    pointer.position = {x, y};
    _raycaster->Raycast(pointer, hits);
  }
  // A hit on any descendant of an area counts as the area itself, so pressing an item inside the
  // mask keeps the panel open.
  auto under = [](const engine::Ref<engine::GameObject>& hit, const engine::Ref<engine::GameObject>& area) {
    return area && hit && (hit == area || hit->transform().IsChildOf(area->transform()));
  };
  for (const auto& hit : hits)
    if (under(hit.gameObject, _gameHistoryButton) || under(hit.gameObject, _gameHistoryMask)) return;
  // The panel is known to be open here, so the toggle can only close it.
  GameHistoryButton();
}

void GameHistory::Update() {
  if (!_gameHistoryEnabled || !engine::Input::GetMouseButtonDown(0)) return;
  const engine::Vector3 at = engine::Input::mousePosition();
  PressedAt(at.x, at.y);
}

}  // namespace Corvane
