#include "tools/player/ScriptedPlayer.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unordered_set>

#include <boost/describe/enum_to_string.hpp>

#include "battle/input/BattleInputViews.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/MessageQueue.h"
#include "battle/protocol/BBVariables.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/messages/FinishedProcessing.h"
#include "battle/protocol/messages/PawnDefenseRejected.h"
#include "battle/scene/PhaseButton.h"
#include "battle/state/ClientArtifact.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "common/GraphNames.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/input/InputDriver.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Corvane {

uint64_t SplitMix64::Next() {
  uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t SplitMix64::Below(uint64_t bound) { return bound == 0 ? 0 : Next() % bound; }

namespace {

std::string Id(int32_t id) { return std::to_string(id); }

std::string Ids(const std::vector<int32_t>& ids) {
  std::string out;
  for (int32_t id : ids) out += (out.empty() ? "" : ",") + Id(id);
  return out;
}

PlayerMove Make(PlayerMove::Kind kind, int32_t subject, std::string target, std::string key) {
  PlayerMove m;
  m.kind = kind;
  m.subject = subject;
  m.target = std::move(target);
  m.key = std::move(key);
  return m;
}

// The touch object a move presses first.
std::string Source(const PlayerMove& m) {
  switch (m.kind) {
    case PlayerMove::Kind::ToggleMulligan:
      return "mulligan-" + Id(m.subject);
    case PlayerMove::Kind::ConfirmMulligan:
      return "mulligan-confirm";
    case PlayerMove::Kind::PlayCard:
    case PlayerMove::Kind::ChooseCard:
      return "hand-" + Id(m.subject);
    case PlayerMove::Kind::ActivateArtifact:
      return "artifact-" + Id(m.subject);
    case PlayerMove::Kind::HeroPower:
    case PlayerMove::Kind::Substitute:
      return "hero-power";
    case PlayerMove::Kind::Attack:
    case PlayerMove::Kind::Block:
      return "pawn-" + Id(m.subject);
    case PlayerMove::Kind::NoBlock:
    case PlayerMove::Kind::Pass:
      return {};
  }
  return {};
}

// The moves of the pass button.
bool Passes(const PlayerMove& m) {
  return m.kind == PlayerMove::Kind::Pass || m.kind == PlayerMove::Kind::NoBlock;
}

// A swipe straight up out of the fan (or off the hero power's widget), one
// sample a frame, before the card or token goes to its target: the hand
// hands the card its drag once the stroke's samples have run upward from
// the card.
std::string Swipe(const std::string& from, const std::string& to) {
  return "+0 press " + from + "\n+1 move " + from + "+0,12\n+1 move " + from + "+0,24\n+1 move " + from +
         "+0,40\n+1 move " + from + "+0,60\n+1 move " + from + "+0,80\n+2 move " + to + "\n+2 release " + to +
         "\n";
}

// The pointer actions of a move, in the input script's form.
std::string Gesture(const PlayerMove& m, const std::string& passPoint) {
  const std::string from = Source(m);
  switch (m.kind) {
    case PlayerMove::Kind::ToggleMulligan:
    case PlayerMove::Kind::ConfirmMulligan:
      return "+0 press " + from + "\n+1 release " + from + "\n";
    case PlayerMove::Kind::PlayCard:
    case PlayerMove::Kind::ChooseCard:
    case PlayerMove::Kind::Substitute:
      return Swipe(from, m.target);
    case PlayerMove::Kind::Attack:
      return "+0 press " + from + "\n+2 move " + m.target + "\n+2 release " + m.target + "\n";
    case PlayerMove::Kind::HeroPower:
      // A summoning power's token is swiped onto the row.
      if (!m.target.empty()) return Swipe(from, m.target);
      [[fallthrough]];
    case PlayerMove::Kind::ActivateArtifact:
      // Held past the press-and-hold counter (1 s at 20 frames a second).
      return "+0 press " + from + "\n+30 release " + from + "\n";
    case PlayerMove::Kind::Block:
      // Pressed a while after the defence's start, so the input knows which
      // attackers the pawn may block.
      return "+31 press " + from + "\n+100 move " + m.target + "\n+2 release " + m.target + "\n";
    case PlayerMove::Kind::NoBlock:
    case PlayerMove::Kind::Pass:
      return "+0 press " + passPoint + "\n+1 release " + passPoint + "\n";
  }
  return {};
}

}  // namespace

std::string MoveKindName(const PlayerMove& move) {
  using K = PlayerMove::Kind;
  switch (move.kind) {
    case K::ToggleMulligan:
      return "mulligan choice";
    case K::ConfirmMulligan:
      return "mulligan confirm";
    case K::PlayCard:
      return move.target == "board" ? "play a card" : "play on a target";
    case K::ChooseCard:
      return "server choice";
    case K::ActivateArtifact:
      return "artifact activation";
    case K::HeroPower:
      return "hero power";
    case K::Substitute:
      return "substitution";
    case K::Attack:
      return move.target == "hand" ? "attack taken back" : "attack";
    case K::Block:
      return "block";
    case K::NoBlock:
      return "no block";
    case K::Pass:
      return "pass";
  }
  return "?";
}

std::vector<PlayerMove> LegalMoves(const PlayerView& view) {
  using K = PlayerMove::Kind;
  std::vector<PlayerMove> moves;
  if (!view.battleFound || view.gameOver) return moves;
  const auto touchable = [&view](const std::string& name) { return view.touchable.contains(name); };
  const auto add = [&](PlayerMove m) {
    if ((Passes(m) || touchable(Source(m))) && (m.target.empty() || touchable(m.target) || Passes(m)))
      moves.push_back(std::move(m));
  };
  // The mulligan and a server's choice hold every other input back.
  if (view.mulligan) {
    for (int32_t id : view.mulliganCards) add(Make(K::ToggleMulligan, id, "", "mulligan " + Id(id)));
    if (view.mulliganConfirm) add(Make(K::ConfirmMulligan, 0, "", "mulligan confirm"));
    return moves;
  }
  if (view.choicePending) {
    for (int32_t id : view.choiceTargets) add(Make(K::ChooseCard, id, "board", "choose " + Id(id)));
    return moves;
  }
  const bool mainPhase = view.phase == "Main" || view.phase == "SecondMain";
  if (view.localTurn && mainPhase) {
    for (const PlayerView::Card& card : view.hand) {
      if (card.cost > view.mana) continue;
      if (card.spell && !card.targets.empty()) {
        for (int32_t target : card.targets) {
          const std::string hero = "hero-" + Id(target);
          const std::string name = touchable(hero) ? hero : "pawn-" + Id(target);
          add(Make(K::PlayCard, card.id, name, "play " + Id(card.id) + " " + name));
        }
      } else {
        add(Make(K::PlayCard, card.id, "board", "play " + Id(card.id) + " board"));
      }
    }
    for (int32_t id : view.artifacts) add(Make(K::ActivateArtifact, id, "", "activate " + Id(id)));
    if (view.heroPowerReady && !view.heroPowerSummons) {
      add(Make(K::HeroPower, 0, "", "hero power"));
    } else if (view.heroPowerReady && !view.rowFull) {
      add(Make(K::HeroPower, 0, "board", "hero power board"));
    } else if (view.heroPowerReady) {
      for (int32_t id : view.localPawns)
        add(Make(K::Substitute, id, "pawn-" + Id(id), "substitute " + Id(id)));
    }
    if (view.phase == "Main") {
      const std::string hero = "hero-" + Id(view.remotePlayer);
      for (int32_t id : view.attackers) add(Make(K::Attack, id, hero, "attack " + Id(id)));
      // A mark the server did not take stays on the pawn until it is slid
      // back toward the hand.
      for (int32_t id : view.marked) add(Make(K::Attack, id, "hand", "unmark " + Id(id)));
    }
  }
  if (view.phase == "Defense" && !view.localTurn) {
    for (const auto& [pawn, attacker] : view.blocks)
      add(Make(K::Block, pawn, "pawn-" + Id(attacker), "block " + Id(attacker) + " with " + Id(pawn)));
  }
  if (view.passAvailable) {
    if (view.phase == "Defense" && !view.localTurn)
      add(Make(K::NoBlock, 0, "", "no block"));
    else
      add(Make(K::Pass, 0, "", "pass"));
  }
  return moves;
}

std::string RefusalMemory::StateKey(const PlayerView& view) {
  std::ostringstream key;
  key << view.phase << (view.localTurn ? "/local" : "/remote") << " at " << view.lastMessage << " mana "
      << view.mana << " hand";
  for (const auto& card : view.hand) key << ' ' << card.id;
  if (!view.marked.empty()) key << " attacking [" << Ids(view.marked) << "]";
  if (view.mulligan) key << " mulligan [" << Ids(view.mulliganSelected) << "]";
  if (view.choicePending) key << " choice [" << Ids(view.choiceTargets) << "]";
  return key.str();
}

void RefusalMemory::Refuse(const std::string& state, const std::string& move) {
  _refused[state].insert(move);
}

bool RefusalMemory::Refused(const std::string& state, const std::string& move) const {
  auto it = _refused.find(state);
  return it != _refused.end() && it->second.contains(move);
}

std::vector<PlayerMove> RefusalMemory::Open(const std::string& state,
                                            const std::vector<PlayerMove>& moves) const {
  std::vector<PlayerMove> open;
  for (const PlayerMove& m : moves)
    if (!Refused(state, m.key)) open.push_back(m);
  return open;
}

void RefusalMemory::Forget(const std::string& state) { _refused.erase(state); }

std::size_t RefusalMemory::Size() const {
  std::size_t n = 0;
  for (const auto& [state, moves] : _refused) n += moves.size();
  return n;
}

// The battle as the player finds it in the scene, and the move in progress.
struct ScriptedPlayer::Battle {
  engine::Ref<ClientStateBehaviour> hub;
  // The highest index of the local requests the server acknowledged. After a
  // rejoin the client sends its unacknowledged requests again and the server
  // acknowledges them anew: a move's own request is acknowledged only when
  // its index is.
  int32_t acknowledged = -1;
  // Refusals handled: answers outside the stream (no index) of the classes
  // the server refuses a request with, each with the object it names (0:
  // none). After a rejoin the server refuses again the refused requests the
  // client sends anew: a refusal answers a move only when it is of the
  // move's class and names the move's object.
  std::vector<std::pair<std::string, int32_t>> refusals;
  std::unique_ptr<engine::InputScript> gesture;
  // Frames the stream has been quiet: nothing queued, no message being
  // handled or handled anew (one outside the stream, as the answer to a
  // request, included: it moves no stream index).
  int32_t quietFrames = 0;
  int32_t handled = 0;
  int32_t handledSeen = 0;

  ~Battle() { Unbind(); }

  void Bind(engine::Ref<ClientStateBehaviour> found) {
    Unbind();
    hub = std::move(found);
    refusals.clear();
    quietFrames = handled = handledSeen = 0;
    acknowledged = -1;
    if (!hub) return;
    hub->OnMessageReceived.Add(this, [this](const NetMessage& message) {
      ++handled;
      if (const auto* ack = dynamic_cast<const FinishedProcessing*>(&message)) {
        acknowledged = std::max(acknowledged, ack->SourceMessageIndex);
        return;
      }
      if (message.MessageIndex() >= 0) return;
      static const std::set<std::string> kRefusals = {
          "PlayCardRejected", "PlayWayriderAuraRejected", "ActivationRejected", "PawnDefenseRejected",
          "ShowAttacker",     "DisplayMulligan",          "UserSelectRequest",  "BeginDefense"};
      const std::string id(NetMessage::IdName(message.ID));
      if (!kRefusals.contains(id)) return;
      int32_t subject = 0;
      if (const auto* about = dynamic_cast<const ISubjectMessage*>(&message))
        subject = about->Subject();
      else if (const auto* defence = dynamic_cast<const PawnDefenseRejected*>(&message))
        subject = defence->DefenderLivingID;
      refusals.emplace_back(id, subject);
    });
  }

  // Whether a refusal handled since the first `from` answers the move.
  bool Refuses(const PlayerMove& move, std::size_t from) const {
    using K = PlayerMove::Kind;
    for (std::size_t i = from; i < refusals.size(); ++i) {
      const auto& [id, subject] = refusals[i];
      const bool own = subject == move.subject;
      switch (move.kind) {
        case K::ToggleMulligan:
        case K::ConfirmMulligan:
          if (id == "DisplayMulligan") return true;
          break;
        case K::PlayCard:
          if (id == "PlayCardRejected" && own) return true;
          break;
        case K::ChooseCard:
          if (id == "UserSelectRequest") return true;
          break;
        case K::ActivateArtifact:
          if (id == "ActivationRejected" && own) return true;
          break;
        case K::HeroPower:
        case K::Substitute:
          if (id == "PlayWayriderAuraRejected") return true;
          break;
        case K::Attack:
          if (id == "ShowAttacker" && own) return true;
          break;
        case K::Block:
          if (id == "PawnDefenseRejected" && own) return true;
          break;
        case K::NoBlock:
        case K::Pass:
          if (id == "BeginDefense") return true;
          break;
      }
    }
    return false;
  }

  void Unbind() {
    if (!hub) return;
    hub->OnMessageReceived.RemoveAll(this);
    hub = {};
  }

  // Once a frame: how long the stream has been quiet. A message whose
  // handler still runs (a phase's start waiting for its banner before it
  // enables the board) is not quiet: the state it left so far is not the
  // one the player may move in.
  void Watch() {
    DediShared::MessageQueue& queue = hub->Link().Queue();
    int32_t queued = 0;
    {
      std::lock_guard<std::mutex> guard(queue.Lock());
      queued = queue.Count();
    }
    if (queued > 0 || hub->HandlingMessage() || handled != handledSeen) {
      quietFrames = 0;
      handledSeen = handled;
    } else {
      ++quietFrames;
    }
  }

  // The input's word on the local hand's cards (at rest without an input).
  bool HandAtRest() const {
    auto* views = hub ? dynamic_cast<BattleInputViews*>(hub->Presentation().Current().Input) : nullptr;
    return !views || views->HandAtRest();
  }

  // The screen point of the pass button, when it takes a press now.
  std::optional<std::string> PassPoint() const {
    // Read from the buttons' registry: searching the scenes for it each
    // frame was a sixteenth of a match.
    const engine::Ref<PhaseButton> pass = engine::SceneRegistry<PhaseButton>::First();
    if (!pass || !pass->Button || !pass->Button->interactable() ||
        !pass->Button->gameObject().activeInHierarchy())
      return std::nullopt;
    // A pointer reaches the button only through its canvas.
    engine::Ref<engine::Canvas> canvas = pass->Button->gameObject().GetComponentInParent<engine::Canvas>();
    if (!canvas) return std::nullopt;
    const engine::Camera* camera = canvas->renderMode() == engine::RenderMode::ScreenSpaceOverlay
                                       ? nullptr
                                       : canvas->worldCamera().get();
    const engine::Vector2 screen =
        engine::RectTransformUtility::WorldToScreenPoint(camera, pass->Button->transform().position());
    std::ostringstream point;
    point << screen.x << ',' << screen.y;
    return point.str();
  }

  PlayerView Read() const {
    PlayerView view;
    if (!hub || !hub->LocalPlayer()) return view;
    const ClientPlayer& local = *hub->LocalPlayer();
    const ClientPlayer* remote = hub->RemotePlayer().get();
    const NetGameState& state = hub->NetState();
    view.battleFound = true;
    view.gameOver =
        hub->Outcome().has_value() || hub->MainPhase() == SharedConstants::MainStatePhase::GameOver;
    view.phase = boost::describe::enum_to_string(hub->MainPhase(), "?");
    try {
      view.localTurn = state.CurrTurnPlayer().LivingID() == local.LivingID();
    } catch (const std::out_of_range&) {
      view.localTurn = false;  // before the first turn
    }
    view.localPlayer = local.LivingID();
    view.remotePlayer = remote ? remote->LivingID() : 0;
    view.mana = local.Mana().Standard();
    view.lastMessage = hub->LastMessageReceived();
    // The names of the objects active in the loaded scenes, gathered in one
    // walk over them: searching the scenes once for each name the player may
    // touch was a sixth of a match's time under the sanitizers.
    std::unordered_set<std::string> active;
    engine::detail::VisitLoadedRoots([&active](engine::GameObject& root) {
      root.VisitTree(
          [&active](const engine::GameObject& g) {
            active.insert(g.name());
            return false;
          },
          false);
      return false;
    });
    const auto has = [&view, &active](const std::string& name) {
      if (!active.contains(name)) return false;
      view.touchable.insert(name);
      return true;
    };
    for (const std::string name : {"board", "hand", "mulligan-confirm", "hero-power"}) has(name);
    has("hero-" + Id(view.localPlayer));
    has("hero-" + Id(view.remotePlayer));
    auto* views = dynamic_cast<BattleInputViews*>(hub->Presentation().Current().Input);
    BattleInput* input = views ? views->Input() : nullptr;
    if (input && input->CardClick().ShouldListenToUserInput) {
      // The local player's row is up when its cards (or its confirm, which
      // is there only while the row shows it) may be touched.
      const CardClickMulliganState& row = input->CardClick();
      bool shown = view.touchable.contains("mulligan-confirm");
      std::vector<int32_t> cards;
      for (const auto& [id, object] : state.NetObjects()) {
        if (!row.LookOf(id) || !has("mulligan-" + Id(id))) continue;
        shown = true;
        if (!row.Dimmed(id)) cards.push_back(id);
      }
      if (shown) {
        view.mulligan = true;
        view.mulliganSelected = row.GetSelectedTargets();
        view.mulliganConfirm = row.ConfirmShown && view.touchable.contains("mulligan-confirm");
        view.mulliganCards = std::move(cards);
      }
    }
    if (const auto zone = local.CardZones.find(SharedConstants::CardLocation::Hand);
        zone != local.CardZones.end()) {
      for (const auto& held : zone->second) {
        auto card = std::dynamic_pointer_cast<ClientCard>(held);
        if (!card || !has("hand-" + Id(card->LivingID()))) continue;
        if (card->HandSelectMode) {
          view.choicePending = true;
          view.choiceTargets.push_back(card->LivingID());
        }
        // A card of no known kind has no drag to play it with.
        if (!card->CanBeCast() || !card->BBVariables ||
            !card->BBVariables->ContainsKey(SharedConstants::CardTypeString))
          continue;
        PlayerView::Card c;
        c.id = card->LivingID();
        c.cost = card->ManaCost();
        c.spell = card->CardType() == SharedConstants::CardType::Sorcery;
        if (c.spell && card->BBVariables->ContainsKey(SharedConstants::TargetableObjects))
          if (auto targets = card->BBVariables->GetValue<platform::graph::ListRef<int32_t>>(
                  SharedConstants::TargetableObjects))
            c.targets = *targets;
        view.hand.push_back(std::move(c));
      }
    }
    std::vector<int32_t>& localPawns = view.localPawns;
    // Full at the limit the input's row judges a play by (a pawn using the
    // extended slot makes room for one more).
    view.rowFull = local.PawnGround.size() >= static_cast<std::size_t>(local.GetPawnGroundLimit(false));
    for (const auto& p : local.PawnGround) {
      auto* pawn = dynamic_cast<ClientPawn*>(p.get());
      if (!pawn || !has("pawn-" + Id(pawn->LivingID()))) continue;
      localPawns.push_back(pawn->LivingID());
      if (pawn->PawnBehavior && pawn->PawnBehavior->SelectedToAttack)
        view.marked.push_back(pawn->LivingID());
      else if (pawn->CanAttack(state))
        view.attackers.push_back(pawn->LivingID());
    }
    if (remote) {
      std::vector<int32_t> blocked;
      for (const auto& [defender, attacker] : local.PendingDefenders)
        if (defender) blocked.push_back(defender->LivingID());
      for (int32_t attacker : remote->GetAttackingPawns()) {
        if (!has("pawn-" + Id(attacker))) continue;
        for (int32_t pawn : localPawns)
          if (!ContainsId(blocked, pawn)) view.blocks.emplace_back(pawn, attacker);
      }
    }
    for (const auto& a : local.ArtifactGround) {
      auto* artifact = dynamic_cast<ClientArtifact*>(a.get());
      if (artifact && artifact->IsOnBoard() && artifact->CanBeCast() &&
          has("artifact-" + Id(artifact->LivingID())))
        view.artifacts.push_back(artifact->LivingID());
    }
    view.heroPowerReady = local.CanAuraBePlayed() && view.touchable.contains("hero-power");
    view.heroPowerSummons = local.AuraType() == SharedConstants::WayriderAuraType::SpawnCreature;
    const bool mainPhase = view.phase == "Main" || view.phase == "SecondMain";
    view.passAvailable = ((view.localTurn && mainPhase) || (!view.localTurn && view.phase == "Defense")) &&
                         PassPoint().has_value();
    return view;
  }
};

ScriptedPlayer::ScriptedPlayer(uint64_t seed, std::ostream& log)
    : _random(seed), _log(log), _battle(std::make_unique<Battle>()) {}

ScriptedPlayer::~ScriptedPlayer() = default;

void ScriptedPlayer::Stall(const std::string& why) {
  if (_stalled) return;
  _stalled = true;
  _waitingFor = why;
  _log << "player: stalled: waiting for " << why << std::endl;
}

void ScriptedPlayer::Tick() {
  if (_stalled) return;
  Battle& battle = *_battle;
  if (!battle.hub || !battle.hub->LocalPlayer()) {
    engine::Ref<ClientStateBehaviour> hub = engine::FindObjectOfType<ClientStateBehaviour>();
    if (hub != battle.hub) {
      // A new battle: nothing learnt in the last one holds.
      battle.Bind(hub);
      battle.gesture.reset();
      _current.reset();
      _memory = RefusalMemory();
      _visited.clear();
      _rounds.clear();
      _mulliganHeld.reset();
      _idleFrames = 0;
    }
    if (!hub || !hub->LocalPlayer()) {
      _waitingFor = "the battle";
      return;
    }
  }
  battle.Watch();
  const PlayerView view = battle.Read();
  if (view.gameOver) {
    _waitingFor = {};
    return;
  }
  if (battle.gesture) {
    battle.gesture->Advance(engine::InputDriver::Main());
    if (!battle.gesture->Done()) return;
    if (!battle.gesture->Refusals().empty()) {
      // The move could not be made (its object went meanwhile).
      _log << "player: " << _current->key << " not made: " << battle.gesture->Refusals().front() << std::endl;
      _memory.Refuse(_stateBefore, _current->key);
      battle.gesture.reset();
      _current.reset();
      return;
    }
    battle.gesture.reset();
    _waitFrames = 0;
    return;
  }
  if (_current) return Judge(view);
  Choose(view);
}

void ScriptedPlayer::Judge(const PlayerView& view) {
  Battle& battle = *_battle;
  const bool sent = battle.hub->Link().OutgoingMessageIndex() != _sentBefore;
  // The move's requests take the indices from _sentBefore on.
  const bool acknowledged = sent && battle.acknowledged >= _sentBefore;
  const bool refusal = battle.Refuses(*_current, _refusalsBefore);
  ++_waitFrames;
  _waitingFor = "the server's answer to " + _current->key;
  if (sent && !acknowledged && !refusal && _waitFrames < kAnswerFrames) {
    // Frames run unpaced here; the answer comes in real time.
    std::this_thread::sleep_for(std::chrono::milliseconds(kAnswerFrameMillis));
    return;
  }
  // A refused hero power clears the client's word that the power may be
  // used; the server's word on it follows the refusal in its own frame,
  // which may come a while later: the moves open meanwhile (perhaps only the
  // pass) are not the state's.
  const bool power =
      _current->kind == PlayerMove::Kind::HeroPower || _current->kind == PlayerMove::Kind::Substitute;
  if (refusal && power && !view.heroPowerReady && _waitFrames < 2 * kAnswerFrames) {
    std::this_thread::sleep_for(std::chrono::milliseconds(kAnswerFrameMillis));
    return;
  }
  // Then until the answer has been handled.
  if (battle.quietFrames < kSettleFrames && _waitFrames < kAnswerFrames + kSettleFrames) return;
  // The server refuses with a refusal of the request's class or by not
  // processing the request at all; a move that sent nothing was accepted
  // when the battle went on.
  const bool refused = refusal || (sent && !acknowledged) || (!sent && view.lastMessage == _messageAtStart);
  if (refused) {
    _memory.Refuse(_stateBefore, _current->key);
    _log << "player: " << _current->key
         << (refusal ? " refused"
             : sent  ? " not processed"
                     : " changed nothing")
         << std::endl;
  } else {
    if (_current->kind == PlayerMove::Kind::ToggleMulligan)
      _mulliganHeld = view.mulliganSelected;  // the server holds this selection now
    // A move taken that leaves the player where it already was (a trick
    // armed or disarmed, a mark taken back: the stream has not gone on)
    // would be taken again and again: it is not chosen again there.
    if (_visited.contains(RefusalMemory::StateKey(view))) {
      _memory.Refuse(_stateBefore, _current->key);
      _log << "player: " << _current->key << " led back to a state it was in" << std::endl;
    }
  }
  _waitingFor = {};
  _current.reset();
}

void ScriptedPlayer::Choose(const PlayerView& view) {
  Battle& battle = *_battle;
  // Only once what the server sent has been handled, and with the hand's
  // cards in the fan: a card still on its way is not yet where a finger
  // finds it.
  if (battle.quietFrames < kSettleFrames) {
    _waitingFor = "the battle's messages to be handled";
    return;
  }
  if (!battle.HandAtRest()) {
    // As long as nothing else would be done: a hand that never comes to
    // rest stalls the player as a missing move does.
    _waitingFor = "the hand's cards to come to rest";
    if (view.lastMessage != _idleMessage) {
      _idleMessage = view.lastMessage;
      _idleFrames = 0;
    }
    if (++_idleFrames >= kStallFrames) Stall(_waitingFor);
    return;
  }
  const std::string state = RefusalMemory::StateKey(view);
  std::vector<PlayerMove> legal = LegalMoves(view);
  // A mulligan's confirm sends the selection and closes the row for good:
  // only for the selection the server took last.
  if (view.mulligan) {
    if (!_mulliganHeld) _mulliganHeld = view.mulliganSelected;  // as the row opened
    std::vector<int32_t> now = view.mulliganSelected, held = *_mulliganHeld;
    std::sort(now.begin(), now.end());
    std::sort(held.begin(), held.end());
    if (now != held)
      std::erase_if(legal, [](const PlayerMove& m) { return m.kind == PlayerMove::Kind::ConfirmMulligan; });
  }
  std::vector<PlayerMove> open = _memory.Open(state, legal);
  if (open.empty() && !legal.empty() && ++_rounds[state] <= kRetryRounds) {
    // What was refused may be taken now that the server's script went on.
    _memory.Forget(state);
    open = legal;
  }
  if (open.empty()) {
    // Nothing to do until the server says more (the opponent's turn, a
    // banner) or the turn's timer runs out.
    _waitingFor = legal.empty() ? "a legal move in " + state : "a move not yet refused in " + state;
    if (view.lastMessage != _idleMessage) {
      _idleMessage = view.lastMessage;
      _idleFrames = 0;
    }
    if (++_idleFrames >= kStallFrames) Stall(_waitingFor);
    return;
  }
  _idleFrames = 0;
  // Pass only when nothing else is left; a defence's end without a block
  // is a choice as any block is.
  std::vector<PlayerMove> plays;
  for (const PlayerMove& m : open)
    if (m.kind != PlayerMove::Kind::Pass) plays.push_back(m);
  const std::vector<PlayerMove>& pool = plays.empty() ? open : plays;
  const PlayerMove move = pool[_random.Below(pool.size())];
  std::set<std::string> kinds;
  for (const PlayerMove& m : pool) kinds.insert(MoveKindName(m));
  for (const std::string& kind : kinds) ++_tally.offered[kind];
  ++_tally.chosen[MoveKindName(move)];
  std::string passPoint;
  if (Passes(move)) passPoint = battle.PassPoint().value_or("0,0");
  battle.gesture =
      std::make_unique<engine::InputScript>(engine::InputScript::Parse(Gesture(move, passPoint), "player"));
  _current = move;
  _stateBefore = state;
  _visited.insert(state);
  _messageAtStart = view.lastMessage;
  _sentBefore = battle.hub->Link().OutgoingMessageIndex();
  _refusalsBefore = battle.refusals.size();
  _waitingFor = {};
  ++_moves;
  _log << "player: move " << _moves << ": " << move.key << " (" << open.size() << " of " << legal.size()
       << " moves open in " << state << ")" << std::endl;
  battle.gesture->Advance(engine::InputDriver::Main());
}

BattlePlayerFactory SeededBattlePlayers() {
  return [](uint64_t seed, std::ostream& log) {
    auto player = std::make_shared<ScriptedPlayer>(seed, log);
    return BattlePlayer{[player] { player->Tick(); },
                        [player] { return player->Stalled() ? player->WaitingFor() : std::string(); }};
  };
}

}  // namespace Corvane
