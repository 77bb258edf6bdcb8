#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "battle/link/BattleLink.h"
#include "battle/link/BattlePresentation.h"
#include "battle/link/BattleTutorial.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"
#include "battle/state/NetGameState.h"
#include "common/BattleEnums.h"
#include "common/CardColors.h"
#include "common/GameConstants.h"
#include "common/MetaGameEnums.h"
#include "common/WaitForTasks.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutineStack.h"

namespace Corvane {

class HandCardChoice;

class UnboundGraphTool;

class ArenaReferences;
class ClientCard;
class ClientPawn;
class ClientPlayer;
class NetObject;
class UIPreferences;
class AudioPreferences;

// A handler's step used a battle object that the state does not hold (or
// holds as another kind): the handler ends at that step and the pump's guard
// logs it.
class MissingBattleObjectError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Timings the hub reads from the UI preferences at start.
struct BattleHubTimings {
  float CoroutineWaitTimeout = 5.0f;       // real seconds a tracked-routine wait may last
  float TextDisplayTimeBattleMode = 2.0f;  // seconds a centre banner shows
  float CoinFlipMessageAdditionalDuration = 2.0f;
  float TimerBuffer = 0.25f;  // seconds before the urgent time at which the timer turns urgent
  float CounterspellDistFromCam = 15.0f;
  float CounterspellDistFromCamStep = 0.5f;  // how much nearer each further countered card stops
  // Seconds a server text stays when its message gives none: on the centre
  // banner, and as a tooltip.
  float VfxMessageShowInterval = 1.25f;
  float ToolTipShowInterval = 2.0f;
  // Seconds before a turn-start card is made, and after its deck view is.
  float TurnBeginCardDrawDelay = 0.25f;
  float TurnBeginDelayAfterCardDraw = 0.25f;
  // From the audio preferences: a player's loss of more health than this is
  // a big hit for the heroes' reactions, a pawn spawned with at least this
  // power a big summon.
  int32_t BigPlayPlayerDamageRecieved = 0;
  int32_t BigPlayPawnPower = 0;
  // From the pawn effect preferences: seconds after the n-th attacker's hit
  // on a hero, and how long a blocker's reticle travels and then stays.
  std::vector<float> TimeBetweenPawnsWhenAttackingWR{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
  float TravelTimeForReticle = 0.3f;
  float TimeReticleStays = 0.5f;
  void ReadFrom(const UIPreferences& prefs);
  void ReadFrom(const AudioPreferences& prefs);
};

// The battle hub: the one component of the battle scene that owns the battle
// link, its two queues and the message pump, the client's battle state and
// its two players, the phase and its changes, the pass button's forecast,
// the play requests, the concession and the game over, and the rejoin
// replay.
//
// Threads: the link's receive thread files frames into the queues (see
// BattleLink); everything here runs on the main thread. Handlers run one at
// a time, each to its end, stepped by the pump from its own routine stack:
// a handler's waits hold the whole stream. Work a handler starts with
// StartTrackedCoroutine may overlap later messages until someone waits with
// WaitForAllCoroutines.
//
// The board, HUD, dialogs and scenes are reached through Presentation(): the
// views whoever builds the battle scene sets on the hub before it runs (see
// BattlePresentation).
class ClientStateBehaviour : public engine::Behaviour {
 public:
  using MainStatePhase = SharedConstants::MainStatePhase;

  // The battle state of the hub: its main phase is the hub's stored phase.
  class ClientNetGameState final : public NetGameState {
   public:
    MainStatePhase MainState() const override { return _phase; }

   private:
    friend class ClientStateBehaviour;
    MainStatePhase _phase = MainStatePhase::Init;
  };

  // A hook run before or after every message of one class.
  using MessageOverrideProc =
      std::function<engine::Routine(ClientStateBehaviour& state, std::shared_ptr<NetMessage> message)>;
  // The hooks of one message class, each list in subscription order; a hook
  // is known by the key it was added with.
  struct OverrideGroup {
    std::vector<std::pair<const void*, MessageOverrideProc>> PreMessage;
    std::vector<std::pair<const void*, MessageOverrideProc>> PostMessage;
    // Runs each hook of the list, in order, each to its end; a hook taken
    // away before its turn is not run.
    engine::Routine RunMessageOverrides(ClientStateBehaviour& state, bool forStart,
                                        std::shared_ptr<NetMessage> target);
  };

  ClientStateBehaviour();
  ~ClientStateBehaviour() override;

  // ---- set-up (before the hub first runs) ----
  // Replaces the link's settings (tests: a clock, short time-outs).
  void ConfigureLink(BattleLinkSettings settings);
  void SetPayload(std::string payload) { _payload = std::move(payload); }
  void SetTimings(BattleHubTimings timings) {
    _timings = timings;
    CounterspellDistFromCam = timings.CounterspellDistFromCam;
  }
  const BattleHubTimings& UIPrefs() const { return _timings; }

  // The distance from the camera at which the next countered card is shown:
  // a counter sets it to the preference, each card brought to the camera
  // lowers it by the step.
  float CounterspellDistFromCam = BattleHubTimings{}.CounterspellDistFromCam;

  BattleLink& Link() { return *_link; }
  BattlePresentation& Presentation() { return _presentation; }
  ClientNetGameState& NetState() { return _netState; }
  // The object of kind T under the id; otherwise the lookup's assertion and
  // MissingBattleObjectError naming `what`.
  template <class T>
  std::shared_ptr<T> RequireNetObject(int32_t livingID, std::string_view what) const {
    std::shared_ptr<T> found = _netState.FindNetObject<T>(livingID);
    if (!found) {
      throw MissingBattleObjectError(std::string(what) + ": no " + NetGameState::SimpleTypeName(typeid(T)) +
                                     " with living id " + std::to_string(livingID));
    }
    return found;
  }
  const ClientNetGameState& NetState() const { return _netState; }

  // ---- entering a battle (the match entry's side) ----
  void JoinGame(BattleEndpoint startGame) { _link->JoinGame(std::move(startGame)); }
  void FullRejoinGame(BattleEndpoint activeGame) { _link->FullRejoinGame(std::move(activeGame)); }
  // The match entry of a new battle: everything before the coin toss, then
  // the pump.
  engine::Routine EnterBattle();
  // The loaded arena's references, given by the match entry once the arena
  // is staged; none before (or without an arena).
  const engine::Ref<ArenaReferences>& Arena() const { return _arenaReferences; }
  void SetArenaReferences(engine::Ref<ArenaReferences> arena) { _arenaReferences = std::move(arena); }

  // ---- message pump ----
  void EnableProcessNetMessages();
  bool ProcessingNetMessages() const { return _pump.running(); }
  // A message taken from the stream is still being handled (its handler or
  // its class's hooks have not ended: a wait of theirs holds what comes
  // next), or the rejoin snapshot is being collected or replayed. What the
  // state says meanwhile is half of a step: the phase may have changed while
  // the board's input is still to be enabled, and LastMessageReceived names
  // the message before.
  bool HandlingMessage() const { return _handling > 0; }
  // Handles queued messages until one of flagMessage is at the head (once
  // the server accepts messages), leaving it queued.
  engine::Routine ProcessNetMessagesBeforeFlagMessage(NetMessage::IDs flagMessage);
  engine::Routine ProcessSingleClientMessage(std::shared_ptr<NetMessage> nm);
  // A message a graph task held back, with its class's hooks; it neither
  // raises OnMessageReceived nor moves LastMessageReceived.
  engine::Routine FullyProcessSingleClientMessage(std::shared_ptr<NetMessage> nm);

  template <class T>
  void AddMessageOverride(bool atStart, const void* key, MessageOverrideProc proc) {
    if constexpr (!std::is_base_of_v<IClientMessage, T>) {
      Tolvar::Log::Assert(false, "Can't override a non-IClientMessage {0}",
                          NetGameState::SimpleTypeName(typeid(T)));
      return;
    } else {
      auto& group = _messageOverrides[std::type_index(typeid(T))];
      (atStart ? group.PreMessage : group.PostMessage).emplace_back(key, std::move(proc));
    }
  }
  // Removes the hook from both lists of the class (atStart is not read).
  template <class T>
  void RemovePreMessageOverride(bool atStart, const void* key) {
    RemoveMessageOverride(std::type_index(typeid(T)), atStart, key);
  }
  void RemoveMessageOverride(std::type_index forMessage, bool atStart, const void* key);

  // Tracked routines: work a handler starts that may outlast its message.
  engine::RoutineHandle StartTrackedCoroutine(engine::Routine task);
  // Ends when every tracked routine has ended or the set's time-out passed.
  engine::RoutineHandle WaitForAllCoroutines(std::string_view debugWhy);

  engine::Event<const NetMessage&> OnMessageReceived;
  int32_t LastMessageReceived() const { return _link->LastMessageReceived; }

  // ---- phases and players ----
  MainStatePhase MainPhase() const { return _netState._phase; }
  void SetMainPhase(MainStatePhase value) { DoPhaseChange(value, -1); }
  void DoPhaseChange(MainStatePhase value, int32_t step);
  int32_t ServerPhaseStep() const { return _serverPhaseStep; }
  engine::Event<MainStatePhase> OnMainPhaseChange;

  const std::shared_ptr<ClientPlayer>& LocalPlayer() const { return _localPlayer; }
  void SetLocalPlayerOnce(std::shared_ptr<ClientPlayer> player);
  const std::shared_ptr<ClientPlayer>& RemotePlayer() const { return _remotePlayer; }
  bool HasConceded() const { return _hasConceded; }
  bool CanActivateArtifacts() const { return _canActivateArtifacts; }
  void SetCanActivateArtifacts(bool v) { _canActivateArtifacts = v; }
  bool ActivePlayersBoardEnabled = false;
  // The battle scene's store of graphs the server attaches by name; absent
  // without one.
  engine::Ref<UnboundGraphTool> UnboundGraphs() const { return _unboundGraphs; }
  void SetUnboundGraphs(engine::Ref<UnboundGraphTool> store) { _unboundGraphs = std::move(store); }
  std::set<int32_t> PresentingCards;
  // The server choice the local player answers by clicking hand cards, while
  // one is open (a target choice or a discard); none otherwise.
  std::shared_ptr<HandCardChoice> OpenHandChoice;

  void ReceivedPlayer(std::shared_ptr<ClientPlayer> player);
  void SetLocalPlayer(std::shared_ptr<ClientPlayer> localPlayer, SharedConstants::Color deckColor);
  // A player of this battle, as the local or the remote side: the concession
  // is cleared, its views are bound, the crash reports name its hero and its
  // hero's graph host answers for it.
  void Initialize(ClientPlayer& player, bool localPlayer);
  void OnPlayerRecieved();
  // Refreshes the hero-specific counters of the deck-inspect views after a
  // player's variable map changed. A mentor hero without its "RukanBuff"
  // value fails (MissingVariableError), which ends the calling handler.
  void OnPlayerUpdated(ClientPlayer& player);
  // Both heroes are in place and the battle's sound banks have answered.
  engine::Routine AwaitBattlesceneInit();
  engine::Event<> OnBattleSceneInitialized;

  // ---- turns (the turn and combat messages and the pass button) ----
  void PhaseButtonPressed(ClientPlayer& player);
  engine::Routine StartTurn(int32_t turnPlayersLivingID, std::optional<int32_t> turnCount);
  engine::Routine StartSecondMain(int32_t turnPlayersLivingID, int32_t phaseStep);
  engine::Routine StartDefense(std::shared_ptr<ClientPlayer> attacker, std::shared_ptr<ClientPlayer> defender,
                               int32_t phaseStep);
  void LaunchAttack(ClientPlayer& attackingPlayer);
  // The player whose turn it is now, or null.
  std::shared_ptr<ClientPlayer> SetPlayerTurn(int32_t currTurnPlayerLivingID);
  void WaitForSecondMain();
  bool ReturnToDefenseIfAppropriate();
  // Whether the defending side (the owner of defensePawn) may still defend
  // against targetPawn's side: always outside Defense; never once the
  // attacking side has no attackers left (its pawns' defence glows then go
  // off at once).
  bool CanDefendAfter(ClientPawn& defensePawn, ClientPawn& targetPawn);

  // ---- requests ----
  void PrepPlayRequest(ClientCard& card, bool shouldCutMana);
  void RequestPlaySpell(ClientCard& card, const NetObject* target);
  void RequestPlayCreature(ClientCard& card, int32_t fieldIndex, int32_t livingIdToReplace);
  void RequestPlayArtifact(ClientCard& card, int32_t livingIDtoReplace);
  void RequestPlayWayriderAura(ClientPlayer& player);
  void RequestPlayWayriderAura(ClientPlayer& player, const NetObject* target);
  void RequestPlayWayriderAura(ClientPlayer& player, int32_t fieldIndex,
                               std::optional<int32_t> livingIdToReplace);
  void EnableDisableTrick(ClientCard& card);
  void SendMessage(NetMessage& toServer, bool evenInGameOver = false) {
    _link->SendMessage(toServer, evenInGameOver);
  }

  // ---- tutorial battles ----
  // The tutorial controller; absent until EnableNUE.
  BattleTutorial* GameplayNue() const { return _gameplayNue.get(); }
  // Copies the controller from its template the first time (as a child of
  // the hub, active, attached to the hub), switches tutorial-battle mode on
  // with the match type and returns the controller. Without a template the
  // controller is a plain Controller on a child object. std::bad_cast when
  // the controller is not a Controller.
  template <class Controller>
  Controller& EnableNUE(SharedConstants::MatchType mode) {
    return dynamic_cast<Controller&>(EnableTutorial(mode, [](engine::GameObject& object) {
      return engine::Ref<BattleTutorial>(object.AddComponent<Controller>());
    }));
  }
  // The battle scene's controller template EnableNUE copies.
  void SetGameplayNuePrefab(engine::Ref<BattleTutorial> prefab) { _gameplayNuePrefab = std::move(prefab); }
  const engine::Ref<BattleTutorial>& GameplayNuePrefab() const { return _gameplayNuePrefab; }

  // ---- leaving the battle ----
  engine::Routine SendQuitMessage(bool disableClientState);
  void ActivateGameOver(GameConstants::GameOverState gameOverState);
  engine::Routine EndGameFlow(GameConstants::GameOverState gameOverState);
  void DisableInteractables();
  void RaiseException(std::string message);
  engine::Event<> GameEnded;
  // The intent extra "ExtraEventData" the battle was entered with (the
  // event it came from), carried to the menu hub when the battle is left.
  std::optional<std::string> ExtraEventData;
  // The outcome the end-of-game flow was started with.
  std::optional<GameConstants::GameOverState> Outcome() const { return _outcome; }
  // The match id given to the outro: the start message's, else the
  // active-game answer's.
  std::string MatchId() const;

  // ---- rejoin ----
  // Collects the server's snapshot, replays it in priority order and starts
  // the live pump. onLoadScreenReturned runs when the load screen would be
  // returned.
  engine::Routine ProcessRejoinMessages(std::function<void()> loadScreenLock);
  bool Rejoining() const { return _link->Rejoining.load(); }
  std::shared_ptr<NetMessage> RejoinPlayerInfo() { return _link->TakeRejoinPlayerInfo(); }
  // The snapshot as collected and sorted (tests, diagnostics).
  const std::vector<std::shared_ptr<NetMessage>>& RejoinMessages() const { return _rejoinMessages; }
  bool InMulligan() const { return _inMulligan; }

 protected:
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine StartUp();
  // EnableNUE's work; addPlain adds the controller when there is no template.
  BattleTutorial& EnableTutorial(SharedConstants::MatchType mode,
                                 engine::Ref<BattleTutorial> (*addPlain)(engine::GameObject&));
  engine::Routine ProcessNetMessages();
  // Counts a handling for as long as it lives: a routine holding one counts
  // until it ends or is stopped.
  class Handling {
   public:
    explicit Handling(int32_t& count) : _count(count) { ++_count; }
    ~Handling() { --_count; }
    Handling(const Handling&) = delete;
    Handling& operator=(const Handling&) = delete;

   private:
    int32_t& _count;
  };
  // A gap that outlasted its resend: starts the rejoin (the reader of the
  // stream ends then) and answers true.
  bool RejoinIfStalled();
  // Steps one routine to its end on the process stack, handing waits to
  // the engine.
  engine::Routine StepOnProcessStack(engine::Routine routine);
  OverrideGroup* FindOverrides(const NetMessage& message);
  engine::Routine RestartPumpAfter(float seconds);
  void StopHeroAndPawnWork(ClientPlayer* player, bool local);
  std::shared_ptr<ClientPlayer> FindPlayer(int32_t livingId) const;
  bool HasPawnThatCanDefend(const ClientPlayer& player) const;
  // Tutorial notes go when a phase of the turn ends.
  void ClearTutorialNotes();

  std::unique_ptr<BattleLink> _link;
  BattlePresentation _presentation;
  ClientNetGameState _netState;
  BattleHubTimings _timings;
  std::string _payload;
  engine::Ref<ArenaReferences> _arenaReferences;

  engine::Ref<UnboundGraphTool> _unboundGraphs;
  std::shared_ptr<ClientPlayer> _localPlayer;
  std::shared_ptr<ClientPlayer> _remotePlayer;
  int32_t _serverPhaseStep = 0;
  bool _hasConceded = false;
  bool _canActivateArtifacts = true;

  engine::RoutineStack _netMessageProcessStack;
  std::unordered_map<std::type_index, OverrideGroup> _messageOverrides;
  std::optional<Corvane::Util::WaitForTasks> _allTasks;
  bool _desireShutdown = false;
  bool _started = false;
  engine::RoutineHandle _pump;
  int32_t _handling = 0;

  engine::Ref<BattleTutorial> _gameplayNuePrefab;
  engine::Ref<BattleTutorial> _gameplayNue;

  std::vector<std::string> _banksToUnload;
  std::optional<engine::RoutineHandle> _endGameCoroutine;
  std::optional<GameConstants::GameOverState> _outcome;

  std::vector<std::shared_ptr<NetMessage>> _rejoinMessages;
  bool _inMulligan = false;
};

}  // namespace Corvane
