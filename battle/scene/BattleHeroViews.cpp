/*
 * Carries out what the hub asks of the heroes' views, turning a player id into a board side and
 * passing the request to its aura widget, its graphs or the reaction player. ShowOn puts the
 * object into the hub's presentation, after which the hub's calls arrive here. A player, side or
 * widget that is absent makes a request do nothing, in some cases with a warning, so the hub may
 * call before the board is complete. The graph tasks' character events take their own way through
 * HeroCharacterEvents to the same reaction player. MakeBattleReactionPlayer builds such a player
 * with its listeners and reaction assets; SetReactionPlayer makes it the preferred one.
 */
#include "battle/scene/BattleHeroViews.h"

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <utility>

#include <boost/json/parse.hpp>

#include "audio/SoundComponents.h"
#include "battle/board/BattleBoard.h"
#include "battle/board/Player.h"
#include "battle/graphs/CardBehaviourTree.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/ExtensionBlackboard.h"
#include "battle/graphs/WayriderProxy.h"
#include "battle/input/WayriderHover.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/protocol/BBValueConversion.h"
#include "battle/scene/AuraUIHandler.h"
#include "battle/scene/AuraWidgets.h"
#include "battle/scene/ReactionPlayer.h"
#include "battle/scene/character/CharacterEventReciever.h"
#include "battle/state/ClientPlayer.h"
#include "common/App.h"
#include "common/CharacterEventID.h"
#include "common/GameConstants.h"
#include "common/GameEvent.h"
#include "common/GameEventListener.h"
#include "common/Log.h"
#include "common/MirelleAudioEvent.h"
#include "common/Wayrider.h"
#include "engine/Camera.h"
#include "engine/DataAsset.h"
#include "engine/FieldTable.h"
#include "engine/GameObject.h"
#include "platform/graph/Blackboard.h"
#include "platform/graph/ValueType.h"

namespace Corvane {
namespace {

constexpr const char* kHeroViewsTag = "HeroViews";
// A reactions file is a small record; a larger one is not one.
constexpr std::size_t kMaxReactionsBytes = 1 << 20;

// The graph owners of a hero: on its graph host and on its board view.
std::vector<engine::Ref<CardBehaviourTree>> HeroGraphOwners(const ClientPlayer* player, const Player* side) {
  std::vector<engine::Ref<CardBehaviourTree>> owners;
  // Either argument may be null and then simply adds no graphs.
  if (player && player->ProxyAgent)
    for (const engine::Ref<CardBehaviourTree>& g : player->ProxyAgent->Graphs)
      if (g) owners.push_back(g);
  // Inactive children are searched too. A graph can be found both on the host and under the view,
  // so the ones already listed are skipped by identity and each owner appears once.
  if (side && side->Wayrider)
    for (const engine::Ref<CardBehaviourTree>& g :
         side->Wayrider->gameObject().GetComponentsInChildren<CardBehaviourTree>(true))
      if (std::find_if(owners.begin(), owners.end(), [&](const auto& o) { return o.get() == g.get(); }) ==
          owners.end())
        owners.push_back(g);
  return owners;
}

// A hero blackboard value of its JSON text: integers as the server's
// integers, arrays as the server's lists, texts and flags as themselves.
std::any HeroValueOf(const boost::json::value& v) {
  // The parser yields a signed integer whenever the number fits, so 7 arrives as int64 and only
  // values above the int64 maximum reach the unsigned case. A number written 7.0 is a double and
  // falls through to the last test.
  if (v.is_int64()) return v.as_int64();
  if (v.is_uint64()) return v.as_uint64();
  if (v.is_array()) return platform::graph::JsonArrayRef::Of(v);
  if (v.is_string()) return std::string(v.as_string());
  if (v.is_bool()) return v.as_bool();
  if (v.is_double()) return v.as_double();
  // Null and objects have no counterpart here and become an empty value, which is still handed on
  // to the blackboard.
  return {};
}

// The character events of the graph tasks, by name, on the views' reaction
// player; each name is one event asset, made when first raised.
class HeroCharacterEvents final : public ICharacterEvents {
 public:
  // Both references are kept for the object's whole life, so the views and the board must outlive
  // whoever holds these events.
  HeroCharacterEvents(const BattleHeroViews& views, BattleBoard& board) : _views(views), _board(board) {}
  // The finished callback is honoured even when nothing can be played: without a reaction player,
  // a side or a portrait receiver it is called at once, so a task waiting for it is not left
  // hanging.
  void TriggerCharacterEvent(const std::string& eventId, bool friendly,
                             std::function<void()> finished) override {
    ReactionPlayer* player = _views.Reactions();
    const engine::Ref<Player> side = _board.Side(friendly);
    if (!player || !side || !side->PortraitCharReceiver()) {
      if (finished) finished();
      return;
    }
    // A first use inserts an empty handle into the map, and the reference lets the new asset be
    // stored in that same slot. Later events of the name find it there.
    engine::Ref<CharacterEventID>& id = _ids[eventId];
    if (!id) {
      id = engine::DataAsset::CreateInstance<CharacterEventID>();
      id->SetName(eventId);
    }
    // An absent callback is passed on as an empty one. Wrapping it would make it look present, and
    // calling the empty function inside would throw.
    player->TriggerCharacterEvent(
        id, friendly,
        finished
            ? GameEvent::FinishedCallback([finished](const engine::Ref<CharacterEventID>&) { finished(); })
            : GameEvent::FinishedCallback());
  }

 private:
  const BattleHeroViews& _views;
  BattleBoard& _board;
  std::map<std::string, engine::Ref<CharacterEventID>> _ids;
};

}  // namespace

// The events object receives this one before its construction has ended, which works because its
// constructor only stores the reference.
BattleHeroViews::BattleHeroViews(ClientStateBehaviour& hub, BattleBoard& board)
    : _hub(hub), _board(board), _characterEvents(std::make_shared<HeroCharacterEvents>(*this, board)) {}

void BattleHeroViews::ShowOn(ClientStateBehaviour& hub) {
  // Starts from the views already set and replaces just the heroes, since Set takes the complete
  // record and would otherwise drop the others.
  BattlePresentation::Views views = hub.Presentation().Current();
  views.Heroes = this;
  hub.Presentation().Set(views);
}

void BattleHeroViews::SetReactionPlayer(engine::Ref<ReactionPlayer> player) {
  _reactions = std::move(player);
}

// The player given to SetReactionPlayer wins; once it is unset or destroyed, the current
// registered one is used. The result can be null, and callers check it.
ReactionPlayer* BattleHeroViews::Reactions() const {
  if (_reactions) return _reactions.get();
  return ReactionPlayer::Current().get();
}

// The lookup for requests that expect a side: a failed one is logged with the player id. WidgetOf
// asks the board directly instead, because having no widget is an ordinary answer there.
engine::Ref<Player> BattleHeroViews::SideOf(int32_t playerId) const {
  engine::Ref<Player> side = _board.SideOf(playerId);
  if (!side)
    Tolvar::Log::Warn(kHeroViewsTag, "No side of the board shows player " + std::to_string(playerId));
  return side;
}

// Null when the player has no side, the side no handler, or the handler no current widget. The
// widget belongs to the handler, so the pointer is for immediate use.
IAuraUI* BattleHeroViews::WidgetOf(int32_t playerId) const {
  const engine::Ref<Player> side = _board.SideOf(playerId);
  return side && side->AuraUIHandler ? side->AuraUIHandler->CurrAuraUI : nullptr;
}

// An unknown name is logged, while a known reaction without a player to show it is dropped
// quietly.
void BattleHeroViews::TriggerReaction(std::string_view reaction) {
  const std::optional<ReactionPlayer::Events> e = ReactionPlayer::EventNamed(reaction);
  if (!e) {
    Tolvar::Log::Warn(kHeroViewsTag, "No reaction is named '" + std::string(reaction) + "'");
    return;
  }
  if (ReactionPlayer* player = Reactions()) player->TriggerEvent(*e);
}

engine::Routine BattleHeroViews::RunHeroTree(ClientPlayer&, std::string) {
  // The player runs its hero's graphs on its graph host itself
  // (ClientPlayer::RunBehaviourTree); its board view adds nothing before them.
  co_return;
}

// The value comes as JSON text, so a string needs its quotes: "abc" in quotes is stored as text,
// while a bare abc is reported as not being JSON. Each failure is logged and leaves the call
// without an exception for the cases handled here.
void BattleHeroViews::SetHeroValue(const ClientPlayer& player, std::string_view name, std::string json) {
  const engine::Ref<platform::graph::Blackboard> blackboard = player.Blackboard();
  if (!blackboard) {
    Tolvar::Log::Warn(kHeroViewsTag, "The hero of player " + std::to_string(player.LivingID()) +
                                         " has no blackboard to take " + std::string(name));
    return;
  }
  // This overload reports a syntax error through ec and does not throw, which is why the check
  // below is enough.
  boost::system::error_code ec;
  const boost::json::value value = boost::json::parse(json, ec);
  if (ec) {
    Tolvar::Log::Warn(kHeroViewsTag, "The hero value " + std::string(name) + " is not JSON: " + ec.message());
    return;
  }
  // Only a value that does not convert to the variable's type is caught; other exceptions travel
  // on to the caller.
  try {
    ExtensionBlackboard::SetVariableValue(*blackboard, name, HeroValueOf(value));
  } catch (const VariableConversionError& e) {
    Tolvar::Log::Warn(kHeroViewsTag, "The hero value " + std::string(name) + " does not fit: " + e.what());
  }
}

void BattleHeroViews::AssignHeroGraphIds(int32_t, std::size_t) {
  // The graph host takes the ids itself (before the board binds its side):
  // nothing of the hero's views changes.
}

void BattleHeroViews::PlayerUpdated(int32_t playerId) {
  // The hero-power widget follows the hero's variables.
  if (auto player = _hub.NetState().FindNetObject<ClientPlayer>(playerId)) player->UpdateAuraUI();
}

// Side(true) is the local player's side. There is only a way to allow the clicks here, none to
// withdraw them.
void BattleHeroViews::AllowLocalHeroClicks() {
  if (const engine::Ref<Player> side = _board.Side(true); side && side->WRHover)
    side->WRHover->SetAllowClicks(true);
}

bool BattleHeroViews::HasAuraWidget(int32_t playerId) const { return WidgetOf(playerId) != nullptr; }

// No text goes with the value, which matters for widgets that react to its presence: TarvikAuraUI,
// for one, then shows its pawn icon and not the creature aura.
void BattleHeroViews::ShowAuraValue(int32_t playerId, int32_t value) {
  if (IAuraUI* widget = WidgetOf(playerId)) widget->UpdateAuraUi(value, std::nullopt);
}

// Goes to the handler and not to the widget, so it also works while no widget is assigned. Unlike
// the widget calls it warns when the player has no side.
void BattleHeroViews::UpdateAuraDisplay(int32_t playerId, bool shouldDisplay) {
  const engine::Ref<Player> side = SideOf(playerId);
  if (side && side->AuraUIHandler) side->AuraUIHandler->UpdateAuraUIDisplay(shouldDisplay);
}

void BattleHeroViews::SetAuraUsable(int32_t playerId, bool usable) {
  if (IAuraUI* widget = WidgetOf(playerId)) widget->CanBeUsed(usable);
}

// The graph host is stopped first and independently of the board, so its routines end even when
// the player has no side. The side's hero and the side itself follow.
void BattleHeroViews::StopHeroRoutines(int32_t playerId) {
  const auto player = _hub.NetState().FindNetObject<ClientPlayer>(playerId);
  if (player && player->ProxyAgent) player->ProxyAgent->StopAllCoroutines();
  const engine::Ref<Player> side = _board.SideOf(playerId);
  if (!side) return;
  if (side->Wayrider) side->Wayrider->StopAllCoroutines();
  side->StopAllCoroutines();
}

// Stops the coroutines of both heroes' graph owners, whatever their type; StopHeroTrees is the
// selective counterpart.
void BattleHeroViews::StopGraphUpdates() {
  for (const bool local : {true, false}) {
    const std::shared_ptr<ClientPlayer>& player = local ? _hub.LocalPlayer() : _hub.RemotePlayer();
    const engine::Ref<Player> side = _board.Side(local);
    for (const engine::Ref<CardBehaviourTree>& g : HeroGraphOwners(player.get(), side.get()))
      if (g) g->StopAllCoroutines();
  }
}

// Only these three names are known. Any other leaves the table null and stops nothing.
void BattleHeroViews::StopHeroTrees(std::string_view graphSet) {
  const GameConstants::GraphTable* table = graphSet == "CommonGraphs"    ? &GameConstants::CommonGraphs
                                           : graphSet == "TriggerGraphs" ? &GameConstants::TriggerGraphs
                                           : graphSet == "VfxGraphs"     ? &GameConstants::VfxGraphs
                                                                         : nullptr;
  if (!table) {
    Tolvar::Log::Warn(kHeroViewsTag, "No graph set is named '" + std::string(graphSet) + "'");
    return;
  }
  for (const bool local : {true, false}) {
    const std::shared_ptr<ClientPlayer>& player = local ? _hub.LocalPlayer() : _hub.RemotePlayer();
    const engine::Ref<Player> side = _board.Side(local);
    for (const engine::Ref<CardBehaviourTree>& g : HeroGraphOwners(player.get(), side.get())) {
      // The owners were collected before this loop, so the handle is tested again in case stopping
      // an earlier graph destroyed this one.
      if (!g) continue;
      for (const auto& entry : *table) {
        const engine::TypeInfo* type = ClientProxy::GraphTypeOf(entry.first);
        // Compares the exact type, so a graph derived from a listed type does not match. Entries
        // without a client graph type are passed over. The break ends the search at the first
        // match, so a graph is stopped once even if several entries name its type.
        if (type && &g->type() == type) {
          g->StopBehaviour(true);
          break;
        }
      }
    }
  }
}

// The player is returned even when the reactions cannot be read; what went wrong is appended to
// problems, and entries already in that list are kept. The board is captured by reference in a
// listener, so it must outlive the player.
engine::Ref<ReactionPlayer> MakeBattleReactionPlayer(BattleBoard& board,
                                                     const std::filesystem::path& reactions,
                                                     std::vector<std::string>& problems) {
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("ReactionPlayer");
  // Inactive until the end, so that no component wakes before its events, responses and assets are
  // set.
  object->SetActive(false);
  engine::Ref<ReactionPlayer> player = object->AddComponent<ReactionPlayer>();
  // A player and its listener are joined by holding the same event asset; the name given here
  // plays no part in that.
  const auto channel = [](const char* name) {
    engine::Ref<GameEvent> event = engine::DataAsset::CreateInstance<GameEvent>();
    event->SetName(name);
    return event;
  };
  player->VfxGameEvent = channel("ReactionVfx");
  player->AudioTriggerEvent = channel("ReactionAudio");
  player->WayriderTLTriggerEvent = channel("ReactionHeroTimeline");

  // The channels' listeners, as the battle scene wires them.
  engine::Ref<ReactionEventVFX> effects = object->AddComponent<ReactionEventVFX>();
  // The camera is looked up once, at this moment, so the main camera should exist before the
  // player is built.
  effects->Cam = engine::Camera::main();
  engine::Ref<GameEventListener> vfx = object->AddComponent<GameEventListener>();
  vfx->Event = player->VfxGameEvent;
  // The callback holds a handle and tests it, because the effects component may be destroyed while
  // the event can still be raised.
  vfx->ObjFloatResponse.Add(effects.get(),
                            [effects](const engine::Ref<engine::GameObject>& tmpl, float distance) {
                              if (effects) effects->TriggerVFX(tmpl, distance);
                            });
  // The reactions' sounds play through the battle scene's audio, silent
  // while the battle scene is hidden.
  engine::Ref<Battle::BattleSceneAudio> sound = object->AddComponent<Battle::BattleSceneAudio>();
  engine::Ref<GameEventListener> audio = object->AddComponent<GameEventListener>();
  audio->Event = player->AudioTriggerEvent;
  audio->AudioTriggerResponse.Add(audio.get(), [sound](const MirelleAudioEvent& e) {
    if (sound) sound->Play(e);
  });
  engine::Ref<GameEventListener> timeline = object->AddComponent<GameEventListener>();
  timeline->Event = player->WayriderTLTriggerEvent;
  // Both sides receive each timeline event, with the same friendly flag and the same finished
  // callback.
  timeline->WayriderTimelineResponse.Add(timeline.get(),
                                         [&board](const engine::Ref<CharacterEventID>& id, bool friendly,
                                                  const GameEvent::FinishedCallback& finished) {
                                           for (const bool local : {true, false})
                                             if (const engine::Ref<Player> side = board.Side(local))
                                               side->OnTimeline(id, friendly, finished);
                                         });

  std::ifstream in(reactions, std::ios::binary);
  // Reads through the stream's buffer, which leaves the stream's own state alone. Testing the
  // stream below therefore tells whether the file could be opened, even after its end was reached.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  boost::system::error_code ec;
  // Parses only an opened file of at most 1048576 bytes; otherwise the document stays null and the
  // branches below report why.
  const boost::json::value doc =
      in && text.size() <= kMaxReactionsBytes ? boost::json::parse(text, ec) : boost::json::value();
  if (!in) {
    problems.push_back("no reactions file '" + reactions.string() + "'");
  } else if (text.size() > kMaxReactionsBytes || ec || !doc.is_object()) {
    problems.push_back("'" + reactions.string() + "' is not a JSON object");
  } else {
    // Entries are taken one by one: a bad one is reported and skipped, and the rest still load.
    for (const auto& [name, fields] : doc.as_object()) {
      const std::optional<ReactionPlayer::Events> e = ReactionPlayer::EventNamed(name);
      // The address of the player's own slot for this event, or null when the name is unknown or
      // the event has no asset.
      engine::Ref<ReactionEvent>* field = e ? player->AssetField(*e) : nullptr;
      if (!field || !fields.is_object()) {
        problems.push_back(std::string(name) +
                           (field ? ": not an object" : ": no reaction event of that name"));
        continue;
      }
      engine::Ref<ReactionEvent> asset = engine::DataAsset::CreateInstance<ReactionEvent>();
      asset->SetName(std::string(name));
      std::string bad;
      // Only the first failing field is kept for the message, but any failure discards the whole
      // asset, so the slot is never filled with a partly set reaction.
      for (const engine::FieldResult& r : engine::FieldTable::SetAll(*asset, fields.as_object()))
        if (r.kind != engine::FieldResult::Kind::Ok && bad.empty()) bad = r.field + ": " + r.error;
      if (!bad.empty()) {
        problems.push_back(std::string(name) + ": " + bad);
        continue;
      }
      *field = asset;
    }
  }
  // Without an application the player would assert as it registers: it
  // wakes (its map is built) but stays off the registry.
  if (!Tolvar::App::Instance()) player->SetEnabled(false);
  // Has to come after the assets are assigned, because the player builds its map from them as it
  // wakes.
  object->SetActive(true);
  return player;
}

}  // namespace Corvane
