/*
 * Runs a battle on the client. The pump takes messages from the link one at a time and awaits the
 * handler before taking the next; handlers and input share the phase, turn and player state kept
 * here. Input goes the other way: a pass-button press or a card play usually changes the local
 * state first and then sends its request. The phase methods therefore expect to be called again
 * for a phase that is already running, and do little or nothing then. The battle scene is set up
 * once both players are known.
 */
#include "battle/link/ClientStateBehaviour.h"
#include "engine/ComponentOps.h"

#include <algorithm>

#include "battle/link/ProcessMessageTool.h"
#include "battle/protocol/BBVariables.h"
#include "battle/protocol/messages/MoveToNextState.h"
#include "battle/state/BattleMessages.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "common/App.h"
#include "common/AudioPreferences.h"
#include "common/Log.h"
#include "common/UIPreferences.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/routine/Waits.h"

namespace Corvane {
namespace {

constexpr std::string_view kWaitTag = "ClientStateBehaviour.WaitForTasks";

// Heroes with a counter on the deck-inspect views, by definition id: the
// mentor hero counts its mentors on its own deck, the nightmare hero the
// nightmares it made on its opponent's.
constexpr std::string_view kMentorHero = "0943717c-e0c4-47b1-8bc2-8fc987bd1222";
constexpr std::string_view kNightmareHero = "e5baecdd-f3f7-4926-ba9a-a9a8399e2d73";
// Blackboard variable names. The mentor count is read from its variable; the nightmare one is only
// tested for, as the number shown comes from the board.
constexpr std::string_view kMentorCount = "RukanBuff";
constexpr std::string_view kNightmareTargets = "TargetNightmareCards";

}  // namespace

// Copies the values, so a later change to the preferences does not reach the battle until this
// runs again.
void BattleHubTimings::ReadFrom(const UIPreferences& prefs) {
  CoroutineWaitTimeout = prefs.CoroutineWaitTimeout;
  TextDisplayTimeBattleMode = prefs.TextDisplayTimeBattleMode;
  CoinFlipMessageAdditionalDuration = prefs.CoinFlipMessageAdditionalDuration;
  TimerBuffer = prefs.TimerBuffer;
  CounterspellDistFromCam = prefs.CounterspellDistFromCam;
  CounterspellDistFromCamStep = prefs.CounterspellDistFromCamStep;
  VfxMessageShowInterval = prefs.VfxMessageShowInterval;
  ToolTipShowInterval = prefs.ToolTipShowInterval;
  TurnBeginCardDrawDelay = prefs.TurnBeginCardDrawDelay;
  TurnBeginDelayAfterCardDraw = prefs.TurnBeginDelayAfterCardDraw;
}

void BattleHubTimings::ReadFrom(const AudioPreferences& prefs) {
  BigPlayPlayerDamageRecieved = prefs.BigPlayPlayerDamageRecieved;
  BigPlayPawnPower = prefs.BigPlayPawnPower;
}

ClientStateBehaviour::ClientStateBehaviour() : _link(std::make_unique<BattleLink>()) { ConfigureLink({}); }

ClientStateBehaviour::~ClientStateBehaviour() { _link->Shutdown(); }

// Replaces the whole link, so whatever the old one held is gone and the providers must be set
// again on the new one. They capture this hub, which is sound because the hub owns the link. They
// read the hub's state when called: the local player's id is empty until SetLocalPlayer has run,
// and present afterwards.
void ClientStateBehaviour::ConfigureLink(BattleLinkSettings settings) {
  _link = std::make_unique<BattleLink>(std::move(settings));
  _link->SetPayloadProvider([this] { return _payload; });
  _link->SetLocalPlayerProvider([this]() -> std::optional<int32_t> {
    if (!_localPlayer) return std::nullopt;
    return _localPlayer->LivingID();
  });
  _link->SetGameOverProvider([this] { return MainPhase() == MainStatePhase::GameOver; });
}

// ---- life cycle ----

void ClientStateBehaviour::Start() { StartCoroutine(StartUp()); }

engine::Routine ClientStateBehaviour::StartUp() {
  // In the game the application's services start first; a headless battle
  // has no application object.
  if (Tolvar::App::Instance()) {
    engine::Routine started = Tolvar::App::IsDoneStartingChildren();
    co_await started;
  }
  // The task list exists only from here on. Until then StartTrackedCoroutine starts its tasks
  // untracked, and WaitForAllCoroutines returns an empty handle that callers must test before
  // awaiting.
  _allTasks.emplace(std::string(kWaitTag), _timings.CoroutineWaitTimeout, *this);
  _started = true;
  co_await engine::NextFrame{};
}

void ClientStateBehaviour::Update() {
  _link->Update();
  // A scene without a pass button has no timer to run.
  IPassButtonView* button = _presentation.Current().PassButton;
  // A tick that returns true counts as a press by the local player and takes the same path as the
  // real button. Without a local player the tick still runs, but nothing is sent.
  if (button && button->TickTurnTimer(engine::Time::deltaTime) && _localPlayer)
    PhaseButtonPressed(*_localPlayer);
}

// Clears the flag and no more: a pump that has already ended on it stays ended until
// EnableProcessNetMessages is called again.
void ClientStateBehaviour::OnEnable() { _desireShutdown = false; }

// Both message loops test the flag at the top of a pass, so a handler that is already running is
// not cut short by it.
void ClientStateBehaviour::OnDisable() {
  _desireShutdown = true;
  _link->Shutdown();
}

void ClientStateBehaviour::OnDestroy() {
  // The list holds the names whose load was requested, whether or not the load succeeded. It is
  // cleared afterwards so that a second call has nothing to unload.
  for (const std::string& bank : _banksToUnload) _presentation.Scenes().UnloadSoundBank(bank);
  _banksToUnload.clear();
}

engine::Routine ClientStateBehaviour::EnterBattle() {
  // Messages ahead of the coin toss are handled here in order, and the toss itself stays in the
  // queue as the first message for the pump. Two loops must not take from the link at once, so the
  // pump starts only after this one has ended.
  engine::Routine beforeToss = ProcessNetMessagesBeforeFlagMessage(NetMessage::IDs::CoinToss);
  co_await beforeToss;
  // A stalled gap before the toss went on as a rejoin, whose replay starts
  // the pump.
  if (!Rejoining()) EnableProcessNetMessages();
}

// ---- pump ----

void ClientStateBehaviour::EnableProcessNetMessages() { _pump = StartCoroutine(ProcessNetMessages()); }

// Looks up by the message's dynamic type, so hooks registered for a base class do not match a
// derived message. Do not keep the pointer across a co_await: a hook may add groups in the
// meantime and move the entry.
ClientStateBehaviour::OverrideGroup* ClientStateBehaviour::FindOverrides(const NetMessage& message) {
  auto it = _messageOverrides.find(std::type_index(typeid(message)));
  return it == _messageOverrides.end() ? nullptr : &it->second;
}

engine::Routine ClientStateBehaviour::ProcessNetMessages() {
  for (;;) {
    if (_desireShutdown) co_return;
    // An empty result means nothing can be handled this frame. That is the moment to test for a
    // stalled gap; if no rejoin starts, the loop sleeps one frame. While messages are available it
    // does not sleep between them, so several may be handled in the same frame.
    std::shared_ptr<NetMessage> message = _link->TakeNextMessage();
    if (!message) {
      if (RejoinIfStalled()) co_return;
      co_await engine::NextFrame{};
      continue;
    }
    // Lives until the end of this loop pass, so it spans the pre hooks, the handler and the post
    // hooks, including the frames they wait.
    const Handling handling(_handling);
    // Looked up once: a hook may add groups, which moves the map's entries.
    const bool hooked = FindOverrides(*message) != nullptr;
    if (hooked) {
      // Hooks are awaited directly and not on the process stack. Clearing the stack on a
      // concession therefore abandons the handler alone, and the post hooks below still run.
      engine::Routine pre = FindOverrides(*message)->RunMessageOverrides(*this, true, message);
      co_await pre;
    }
    engine::Routine handled = StepOnProcessStack(ProcessSingleClientMessage(message));
    co_await handled;
    if (hooked) {
      engine::Routine post = FindOverrides(*message)->RunMessageOverrides(*this, false, message);
      co_await post;
    }
  }
}

bool ClientStateBehaviour::RejoinIfStalled() {
  // Returns true only when a rejoin has been started, and the calling loop must then end: the
  // replay brings its own pump, and two would compete for the same messages.
  if (!_link->GapOutlastedResend()) return false;
  // A frame refused again after the rejoin made for it: passed over, and the
  // pump goes on.
  if (_link->PassOverRefusedGap()) return false;
  // The server's snapshot takes the stream past the gap; the replay starts
  // the pump again.
  _link->RejoinAfterStall();
  StartCoroutine(ProcessRejoinMessages(nullptr));
  return true;
}

// Runs a routine by hand, one step at a time, on a stack held in a member, so that other code can
// clear it while the routine waits. A fault is logged and ends this message only; the caller's
// loop goes on with the next one.
engine::Routine ClientStateBehaviour::StepOnProcessStack(engine::Routine routine) {
  _netMessageProcessStack = engine::RoutineStack(routine);
  for (;;) {
    const engine::RoutineStack::Status status = _netMessageProcessStack.Step();
    if (status == engine::RoutineStack::Status::Faulted) {
      Tolvar::Log::Exception(NetMessage::NetMessageIncoming, _netMessageProcessStack.fault());
      break;
    }
    if (status != engine::RoutineStack::Status::Waiting) break;
    // Taken out of the stack before suspending, because the stack may be cleared during the wait.
    const engine::Yield wait = _netMessageProcessStack.wait();
    co_await wait;
    // A concession clears the stack: the half-run handler is abandoned.
    if (_netMessageProcessStack.empty()) co_return;
  }
  // Drops the finished or faulted routine, so that an empty stack again means no handler is in
  // progress.
  _netMessageProcessStack.Clear();
}

engine::Routine ClientStateBehaviour::ProcessSingleClientMessage(std::shared_ptr<NetMessage> nm) {
  // The message is written out only when it fails the check: every frame
  // of a battle passes here.
  if (dynamic_cast<IClientMessage*>(nm.get()) == nullptr)
    Tolvar::Log::Assert(false, "Received a non IClientMessage over socket: {0}", nm->Serialize());
  // Observers are told before the handler runs, so they still see the battle state as it was
  // before this message.
  OnMessageReceived(*nm);
  engine::Routine run = ProcessMessageTool::Process(nm, this, "MessageStartEnd");
  co_await run;
  // Reached only when the handler runs to its end. A handler that faults or is abandoned on a
  // concession is not reported to the link as processed.
  _link->MessageProcessed(*nm);
}

// Runs a message with its hooks inside the caller's own routine. Unlike the pump it neither uses
// the process stack nor calls OnMessageReceived or MessageProcessed, so the link is not told of
// it. The hooks are looked up afresh after the handler, since it may have added or removed some
// while it ran.
engine::Routine ClientStateBehaviour::FullyProcessSingleClientMessage(std::shared_ptr<NetMessage> nm) {
  if (FindOverrides(*nm)) {
    engine::Routine pre = FindOverrides(*nm)->RunMessageOverrides(*this, true, nm);
    co_await pre;
  }
  engine::Routine run = ProcessMessageTool::Process(nm, this, "Graph");
  co_await run;
  if (FindOverrides(*nm)) {
    engine::Routine post = FindOverrides(*nm)->RunMessageOverrides(*this, false, nm);
    co_await post;
  }
}

// Handles queued messages until flagMessage is at the head, and leaves it there for whoever reads
// the queue next. Message hooks are not run on this path.
engine::Routine ClientStateBehaviour::ProcessNetMessagesBeforeFlagMessage(NetMessage::IDs flagMessage) {
  for (;;) {
    if (_desireShutdown) co_return;
    DediShared::MessageQueue& queue = _link->Queue();
    std::shared_ptr<NetMessage> next;
    bool headSeen = false;
    {
      // Peek and Dequeue share one lock, so the message tested is still the head when it is taken.
      // The block ends before any co_await: holding the mutex across a suspended frame would block
      // the other users of the queue.
      std::lock_guard<std::mutex> guard(queue.Lock());
      if (queue.HasContent()) {
        std::optional<std::shared_ptr<NetMessage>> head = queue.Peek();
        if (head && *head) {
          headSeen = true;
          // The flag stops the loop only while the link accepts messages; otherwise it goes on to
          // Dequeue like any other message.
          if (_link->AcceptMessages.load() && (*head)->ID == flagMessage) co_return;
          next = queue.Dequeue();
        }
      }
    }
    if (!headSeen) {
      // This loop reads the queue itself and does not go through TakeNextMessage, so it sends the
      // pending resend request explicitly before testing for a stall.
      _link->SendPendingResend();
      if (RejoinIfStalled()) co_return;
      co_await engine::NextFrame{};
      continue;
    }
    if (next) {
      const Handling handling(_handling);
      engine::Routine handled = StepOnProcessStack(ProcessSingleClientMessage(next));
      co_await handled;
    }
  }
}

engine::Routine ClientStateBehaviour::OverrideGroup::RunMessageOverrides(ClientStateBehaviour& state,
                                                                         bool forStart,
                                                                         std::shared_ptr<NetMessage> target) {
  // A copy: a hook may add or remove hooks. One taken away by an earlier hook
  // (or while an earlier one ran) is skipped, since its owner may be gone.
  const auto procs = forStart ? PreMessage : PostMessage;
  for (const auto& entry : procs) {
    const auto& live = forStart ? PreMessage : PostMessage;
    const void* key = entry.first;
    if (std::none_of(live.begin(), live.end(), [key](const auto& e) { return e.first == key; })) continue;
    // Called through the copy, so a hook that removes itself does not destroy the function being
    // run. With hooks A and B, if A removes B and adds C, B is skipped and C first runs for a
    // later message.
    engine::Routine run = entry.second(state, target);
    co_await run;
  }
}

// The key is compared by address and never dereferenced. It is removed from both lists whatever
// the bool says.
void ClientStateBehaviour::RemoveMessageOverride(std::type_index forMessage, bool, const void* key) {
  auto it = _messageOverrides.find(forMessage);
  if (it == _messageOverrides.end()) return;
  for (auto* list : {&it->second.PreMessage, &it->second.PostMessage}) {
    // The group stays in the map even when both lists end up empty. ProcessNetMessages looks it up
    // again after its awaits and dereferences the result without a null test, so erasing the group
    // here would break the pump.
    std::erase_if(*list, [key](const auto& entry) { return entry.first == key; });
  }
}

engine::RoutineHandle ClientStateBehaviour::StartTrackedCoroutine(engine::Routine task) {
  if (!_allTasks) return StartCoroutine(std::move(task));
  return _allTasks->AddTask(std::move(task), nullptr);
}

engine::RoutineHandle ClientStateBehaviour::WaitForAllCoroutines(std::string_view debugWhy) {
  if (!_allTasks) return {};
  return _allTasks->WaitForAllTasks(debugWhy);
}

// ---- players ----

std::shared_ptr<ClientPlayer> ClientStateBehaviour::FindPlayer(int32_t livingId) const {
  return _netState.FindNetObject<ClientPlayer>(livingId);
}

// The first player set wins. A second attempt is reported and ignored, which SetLocalPlayer
// detects by comparing the member afterwards.
void ClientStateBehaviour::SetLocalPlayerOnce(std::shared_ptr<ClientPlayer> player) {
  Tolvar::Log::Assert(!_localPlayer, "Attempted to set a new LocalPlayer with one already set");
  if (_localPlayer) return;
  _localPlayer = std::move(player);
}

// Players may arrive before or after the local one is named. If it is known, the newcomer must be
// the opponent and is set up here; if not, it just waits in Players until SetLocalPlayer goes
// through the list.
void ClientStateBehaviour::ReceivedPlayer(std::shared_ptr<ClientPlayer> player) {
  _netState.Players.push_back(player);
  if (_localPlayer) {
    _remotePlayer = player;
    Initialize(*player, false);
  }
  OnPlayerRecieved();
}

void ClientStateBehaviour::SetLocalPlayer(std::shared_ptr<ClientPlayer> localPlayer,
                                          SharedConstants::Color deckColor) {
  // A rejoin's snapshot names the local player again: it is bound already.
  if (localPlayer && localPlayer == _localPlayer) {
    localPlayer->DeckColor = deckColor;
    return;
  }
  SetLocalPlayerOnce(localPlayer);
  // The binding was refused because another local player is already set, so nothing about this one
  // is changed.
  if (_localPlayer != localPlayer) return;
  localPlayer->DeckColor = deckColor;
  Initialize(*localPlayer, true);
  for (const auto& entry : _netState.Players) {
    if (entry != localPlayer) {
      _remotePlayer = std::static_pointer_cast<ClientPlayer>(entry);
      Initialize(*_remotePlayer, false);
    }
    OnPlayerRecieved();
  }
}

void ClientStateBehaviour::Initialize(ClientPlayer& player, bool localPlayer) {
  // The concession is noted both here and in the link; the two are cleared together so that they
  // cannot disagree.
  _hasConceded = false;
  _link->SetHasConceded(false);
  player.SetClientState(engine::Ref<ClientStateBehaviour>(this));
  _presentation.Board().BindPlayer(player.LivingID(), localPlayer);
  _presentation.Banners().NoteHero(localPlayer, player.Definition());
  // The hero's graph host answers for this player.
  player.Initialize();
}

void ClientStateBehaviour::OnPlayerRecieved() {
  if (_localPlayer && _remotePlayer) StartCoroutine(AwaitBattlesceneInit());
}

// At most one branch runs, and the local hero is tested first. The first argument of
// ShowDeckInspectCount picks the deck, true being the local player's: mentors sit on their owner's
// deck, so true; a local nightmare hero marks the opponent's deck, so false; a remote one marks
// ours, so true again.
void ClientStateBehaviour::OnPlayerUpdated(ClientPlayer& player) {
  const bool local = &player == _localPlayer.get();
  const std::shared_ptr<BBVariables>& variables = player.BBVariables;
  if (local && player.Definition() == kMentorHero) {
    const bool held = variables && variables->ContainsKey(kMentorCount);
    Tolvar::Log::Assert(
        held,
        "The variable associated with number of Mentors isn't present on Blackboard. Please add "
        "{0} to Blackboard",
        kMentorCount);
    // Reported once above; the count cannot be read, so the caller ends here.
    if (!held) throw MissingVariableError(std::string(kMentorCount) + " variable not there in Blackboard");
    const int32_t mentors = variables->GetValue<int32_t>(kMentorCount);
    _presentation.Board().ShowDeckInspectCount(true, mentors, kMentorHero);
  } else if (local && player.Definition() == kNightmareHero) {
    // The count is the board's, so a missing variable is only reported.
    Tolvar::Log::Assert(
        variables && variables->ContainsKey(kNightmareTargets),
        "The variable associated with number of Nightmares isn't present on Blackboard. Please "
        "add {0} to Blackboard",
        kNightmareTargets);
    IBattleBoardView& board = _presentation.Board();
    board.ShowDeckInspectCount(false, board.NightmareCountCreatedBy(player.LivingID()), kNightmareHero);
  } else if (_remotePlayer && _remotePlayer->Definition() == kNightmareHero) {
    IBattleBoardView& board = _presentation.Board();
    board.ShowDeckInspectCount(true, board.NightmareCountCreatedBy(_remotePlayer->LivingID()),
                               kNightmareHero);
  }
}

engine::Routine ClientStateBehaviour::AwaitBattlesceneInit() {
  std::shared_ptr<ClientPlayer> local = _localPlayer;
  std::shared_ptr<ClientPlayer> remote = _remotePlayer;
  if (!local || !remote) co_return;
  const std::string localHero = local->Definition();
  const std::string remoteHero = remote->Definition();
  for (const std::string& bank :
       {"PairedBanter_" + localHero + "_" + remoteHero, "PairedBanter_" + remoteHero + "_" + localHero}) {
    // Noted before the load is requested, so OnDestroy also unloads a bank whose load has not
    // answered yet. Heroes X and Y give PairedBanter_X_Y and PairedBanter_Y_X, one for each order
    // of the pair.
    _banksToUnload.push_back(bank);
    _presentation.Scenes().LoadSoundBank(bank);
  }
  OnBattleSceneInitialized();
}

// ---- phases ----

void ClientStateBehaviour::DoPhaseChange(MainStatePhase value, int32_t step) {
  // Stored first, so it is updated even when the phase stays the same. PhaseButtonPressed sends it
  // back to the server.
  _serverPhaseStep = step;
  // The phase being left. The cases below compare against it, so it must be read before _phase is
  // written.
  const MainStatePhase current = MainPhase();
  switch (value) {
    case MainStatePhase::Main:
      _presentation.Board().RefreshPawnSlots();
      if (_netState.GlobalTurnCount == 1) _presentation.Heroes().TriggerReaction("FirstRoundStart");
      break;
    case MainStatePhase::Defense:
      if (current == MainStatePhase::GameOver) return;
      // In this phase the active player is the defender, because StartDefense moves the flag
      // before calling here. The local player is thus asked for blockers only when it is the one
      // under attack.
      if (_localPlayer && _localPlayer->IsActivePlayer) {
        _presentation.Banners().ShowBattleMessage(GameConstants::TurnMessage::ChooseBlockers,
                                                  _timings.TextDisplayTimeBattleMode);
      } else {
        _presentation.Board().LocalGlowsOff();
      }
      break;
    case MainStatePhase::SecondMain:
      // The banner belongs to the step from Defense to SecondMain. Going from Main straight to
      // SecondMain shows none, nor does a repeated call, where current is already SecondMain.
      if (_localPlayer && _localPlayer->IsActivePlayer && current == MainStatePhase::Defense) {
        _presentation.Banners().ShowBattleMessage(GameConstants::TurnMessage::YourMove,
                                                  _timings.TextDisplayTimeBattleMode);
      }
      break;
    case MainStatePhase::GameOver:
      if (BattleTutorial::InNueMode && _gameplayNue) _gameplayNue->ResetEverything();
      _presentation.Banners().StopAllMessages();
      _presentation.Cards().HideInspectTooltips();
      break;
    default:
      break;
  }
  // GameOver is final.
  if (current == MainStatePhase::GameOver) return;
  _netState._phase = value;
  // Raised after the write, so listeners find the new phase in _netState, and not at all when the
  // phase is unchanged.
  if (value != current) OnMainPhaseChange(value);
}

// Moves the local battle on without waiting for the server, then sends the request. In Main
// without attackers it starts the opponent's turn, in Main with attackers it goes to Defense, from
// Defense to SecondMain, and from there to the opponent's turn. With an empty deck the local turn
// change is left out, but the request is still sent.
void ClientStateBehaviour::PhaseButtonPressed(ClientPlayer& player) {
  const MainStatePhase phase = MainPhase();
  // Phase and step are read before the local changes, which store -1 as the step. The request must
  // carry the values that held when the button was pressed.
  const int32_t step = _serverPhaseStep;
  const bool deckEmpty = _localPlayer && _localPlayer->DeckCount <= 0;
  const int32_t remoteId = _remotePlayer ? _remotePlayer->LivingID() : -1;
  if (phase == MainStatePhase::Main && _localPlayer) {
    if (_localPlayer->AttackingPawns.empty()) {
      if (!deckEmpty) {
        StartCoroutine(StartTurn(remoteId, std::nullopt));
        _presentation.Heroes().TriggerReaction("FriendlyTurnEnd");
      }
    } else {
      // Must come before StartDefense, which clears the attacker's IsActivePlayer; LaunchAttack
      // switches the local board off only while that flag is still set.
      LaunchAttack(*_localPlayer);
      StartCoroutine(StartDefense(_localPlayer, _remotePlayer, -1));
    }
  } else if (phase == MainStatePhase::Defense) {
    StartCoroutine(StartSecondMain(remoteId, -1));
  } else if (phase == MainStatePhase::SecondMain && !deckEmpty) {
    StartCoroutine(StartTurn(remoteId, std::nullopt));
    _presentation.Heroes().TriggerReaction("FriendlyTurnEnd");
  }
  MoveToNextState request;
  request.PhaseStep = step;
  request.PlayerLivingID = player.LivingID();
  request.WhichTurn = player.CurrentTurn();
  if (phase == MainStatePhase::Main) {
    request.AttackingPawns = NetObject::GetLivingIDList(player.AttackingPawns);
  }
  SendMessage(request);
}

engine::Routine ClientStateBehaviour::StartTurn(int32_t turnPlayersLivingID,
                                                std::optional<int32_t> turnCount) {
  // A local start passes no count and adds one, so 4 becomes 5. A call that carries a count
  // overwrites it, so a following call with 5 leaves 5 rather than counting the turn twice.
  _netState.GlobalTurnCount = turnCount ? *turnCount : _netState.GlobalTurnCount + 1;
  // The turn has already begun. The count above is still corrected, but the banner, the cleanup
  // and the player's own turn counter must not run a second time.
  if (MainPhase() == MainStatePhase::Warmup) co_return;
  engine::RoutineHandle tracked = WaitForAllCoroutines("StartTurn");
  // Tracked coroutines from the previous turn finish before the active player and phase change
  // under them.
  if (tracked) co_await tracked;
  // Null when no player has the id, as with the -1 passed while the opponent is unknown; hence the
  // test before the turn counter is raised.
  std::shared_ptr<ClientPlayer> player = SetPlayerTurn(turnPlayersLivingID);
  SetMainPhase(MainStatePhase::Warmup);
  if (player) player->SetCurrentTurn(player->CurrentTurn() + 1);
  const bool local = player && player == _localPlayer;
  // A scripted tutorial scenario opens on its starting turn without a banner.
  if (!(BattleTutorial::InNueMode && turnCount && *turnCount == BattleTutorial::StartingTurn)) {
    _presentation.Banners().ShowBattleMessage(
        local ? GameConstants::TurnMessage::YourTurn : GameConstants::TurnMessage::OpponentTurn,
        _timings.TextDisplayTimeBattleMode);
  }
  if (local) {
    if (_gameplayNue) _gameplayNue->OnTurnStarted();
    _localPlayer->ReservedTricks.clear();
    _localPlayer->Mana().SetReserved(0);
  } else {
    _presentation.Board().HighlightVignetteOff();
  }
  for (const auto& p : _netState.Players) {
    _presentation.Board().PawnsStartOfTurnCleanup(p->LivingID());
  }
}

engine::Routine ClientStateBehaviour::StartSecondMain(int32_t turnPlayersLivingID, int32_t phaseStep) {
  if (MainPhase() == MainStatePhase::SecondMain) {
    // After a pass-button press the phase is already SecondMain with step -1. A later call with
    // the real step just stores it: DoPhaseChange then shows no banner and raises no phase event.
    DoPhaseChange(MainStatePhase::SecondMain, phaseStep);
    co_return;
  }
  SetPlayerTurn(turnPlayersLivingID);
  _presentation.Heroes().TriggerReaction("SecondMain");
  DoPhaseChange(MainStatePhase::SecondMain, phaseStep);
  ClearTutorialNotes();
  while (_presentation.Banners().IsMessageDisplayed()) co_await engine::NextFrame{};
  // SetPlayerTurn switched board input off. The board is opened again only after the banner has
  // gone, and the active player is read at that point because it may have changed during the wait.
  ActivePlayersBoardEnabled = _localPlayer && _localPlayer->IsActivePlayer;
  if (ActivePlayersBoardEnabled) _presentation.Board().EnableBoard(_localPlayer->LivingID());
}

engine::Routine ClientStateBehaviour::StartDefense(std::shared_ptr<ClientPlayer> attacker,
                                                   std::shared_ptr<ClientPlayer> defender,
                                                   int32_t phaseStep) {
  if (MainPhase() == MainStatePhase::Defense) co_return;
  if (attacker) {
    // The attacker keeps the turn (IsCurrentPlayer) while the defender is the one to act
    // (IsActivePlayer). Both are set before DoPhaseChange, which picks the banner by the active
    // flag.
    attacker->IsCurrentPlayer = true;
    attacker->IsActivePlayer = false;
  }
  if (defender) defender->IsActivePlayer = true;
  _presentation.PassButton().ResetTurnTimer();
  DoPhaseChange(MainStatePhase::Defense, phaseStep);
  ClearTutorialNotes();
  while (_presentation.Banners().IsMessageDisplayed()) co_await engine::NextFrame{};
  if (defender != _localPlayer) _presentation.Board().DisableLocalAttackSliders();
  _presentation.Heroes().TriggerReaction("DefenseStart");
}

void ClientStateBehaviour::LaunchAttack(ClientPlayer& attackingPlayer) {
  if (&attackingPlayer == _localPlayer.get() && attackingPlayer.IsActivePlayer) {
    attackingPlayer.IsActivePlayer = false;
    _presentation.Board().DisableLocalAttackSliders();
    _presentation.Board().SetBoardInput(false);
    _presentation.Board().LocalGlowsOff();
  }
  ClearTutorialNotes();
  _presentation.Heroes().TriggerReaction("AttackLaunched");
}

// Gives the turn to one player and takes it from the others. The loop does not stop at the match,
// because the remaining players' flags have to be cleared too; an unknown id leaves nobody active
// and returns null.
std::shared_ptr<ClientPlayer> ClientStateBehaviour::SetPlayerTurn(int32_t currTurnPlayerLivingID) {
  _presentation.Board().SetBoardInput(false);
  std::shared_ptr<ClientPlayer> found;
  for (std::size_t i = 0; i < _netState.Players.size(); ++i) {
    auto player = std::dynamic_pointer_cast<ClientPlayer>(_netState.Players[i]);
    if (!player) continue;
    const bool match = player->LivingID() == currTurnPlayerLivingID;
    if (match) {
      _netState.CurrTurnPlayerIndex = static_cast<int32_t>(i);
      found = player;
    }
    player->IsCurrentPlayer = match;
    player->IsActivePlayer = match;
    player->IsChoosing = false;
  }
  _presentation.PassButton().ResetTurnTimer();
  return found;
}

// Closes the board for the local player while it defends; in any other phase, or on its own turn,
// it does nothing. ReturnToDefenseIfAppropriate opens the board again under the same conditions,
// provided a pawn can still block.
void ClientStateBehaviour::WaitForSecondMain() {
  if (MainPhase() != MainStatePhase::Defense || !_localPlayer || _localPlayer->IsCurrentPlayer) return;
  ActivePlayersBoardEnabled = false;
  _presentation.Board().SetBoardInput(false);
  _presentation.Board().LocalGlowsOff();
}

bool ClientStateBehaviour::HasPawnThatCanDefend(const ClientPlayer& player) const {
  // Empty slots are null and are skipped.
  return std::any_of(player.PawnGround.begin(), player.PawnGround.end(),
                     [this](const auto& pawn) { return pawn && pawn->CanBlock(_netState); });
}

bool ClientStateBehaviour::ReturnToDefenseIfAppropriate() {
  if (MainPhase() != MainStatePhase::Defense || !_localPlayer || _localPlayer->IsCurrentPlayer) return false;
  if (!HasPawnThatCanDefend(*_localPlayer)) return false;
  ActivePlayersBoardEnabled = true;
  _presentation.Board().SetBoardInput(true);
  _presentation.Board().EnableBoard(_localPlayer->LivingID());
  return true;
}

bool ClientStateBehaviour::CanDefendAfter(ClientPawn& defensePawn, ClientPawn& targetPawn) {
  // The question matters only during Defense; elsewhere the answer is always yes.
  if (MainPhase() != MainStatePhase::Defense) return true;
  auto* attacker = dynamic_cast<ClientPlayer*>(targetPawn.Player());
  auto* defender = dynamic_cast<ClientPlayer*>(defensePawn.Player());
  // No attackers are left to block, so the defender's glows are switched off and defending is
  // over, even if pawns could still block.
  if (attacker && attacker->AttackingPawns.empty()) {
    if (defender) {
      for (const auto& pawn : defender->PawnGround) {
        if (pawn) _presentation.Board().HardDefenseGlowOff(pawn->LivingID());
      }
    }
    return false;
  }
  return defender && HasPawnThatCanDefend(*defender);
}

void ClientStateBehaviour::ClearTutorialNotes() {
  if (_gameplayNue) _gameplayNue->ClearAllNotes();
}

// ---- requests ----

void ClientStateBehaviour::PrepPlayRequest(ClientCard& card, bool shouldCutMana) {
  // The cost is spent and the card hidden before the server has answered. Tricks pass false, so
  // enabling or disabling one spends no mana here.
  if (shouldCutMana && _localPlayer) _localPlayer->Mana().Spend(card.ManaCost());
  _presentation.Cards().HideCardForPlay(card.LivingID());
}

void ClientStateBehaviour::RequestPlaySpell(ClientCard& card, const NetObject* target) {
  if (_gameplayNue) _gameplayNue->OnCardPlayed(card.LivingID());
  PrepPlayRequest(card, true);
  PlaySpellRequest request = BattleMessages::PlaySpell(card, target);
  SendMessage(request);
}

void ClientStateBehaviour::RequestPlayCreature(ClientCard& card, int32_t fieldIndex,
                                               int32_t livingIdToReplace) {
  if (_gameplayNue) _gameplayNue->OnCardPlayed(card.LivingID());
  PrepPlayRequest(card, true);
  PlayCreatureRequest request = BattleMessages::PlayCreature(card, fieldIndex, livingIdToReplace);
  SendMessage(request);
}

void ClientStateBehaviour::RequestPlayArtifact(ClientCard& card, int32_t livingIDtoReplace) {
  if (_gameplayNue) _gameplayNue->OnCardPlayed(card.LivingID());
  PrepPlayRequest(card, true);
  PlayArtifactRequest request = BattleMessages::PlayArtifact(card, livingIDtoReplace);
  SendMessage(request);
}

void ClientStateBehaviour::RequestPlayWayriderAura(ClientPlayer& player) {
  PlayWayriderAuraRequest request = BattleMessages::PlayWayriderAura(player);
  SendMessage(request);
  if (_gameplayNue) _gameplayNue->OnAuraPlayed(player.LivingID());
}

void ClientStateBehaviour::RequestPlayWayriderAura(ClientPlayer& player, const NetObject* target) {
  PlayWayriderAuraRequest request = BattleMessages::PlayWayriderAura(player, target);
  SendMessage(request);
  if (_gameplayNue) _gameplayNue->OnAuraPlayed(player.LivingID());
}

void ClientStateBehaviour::RequestPlayWayriderAura(ClientPlayer& player, int32_t fieldIndex,
                                                   std::optional<int32_t> livingIdToReplace) {
  PlayWayriderAuraRequest request = BattleMessages::PlayWayriderAura(player, fieldIndex, livingIdToReplace);
  SendMessage(request);
  if (_gameplayNue) _gameplayNue->OnAuraPlayed(player.LivingID());
}

void ClientStateBehaviour::EnableDisableTrick(ClientCard& card) {
  PrepPlayRequest(card, false);
  RequestPlayTrick request = BattleMessages::PlayTrick(card);
  SendMessage(request);
}

// ---- tutorial battles ----

BattleTutorial& ClientStateBehaviour::EnableTutorial(
    SharedConstants::MatchType mode, engine::Ref<BattleTutorial> (*addPlain)(engine::GameObject&)) {
  // The controller is made on the first call and reused later, when only the mode is applied
  // again. With a template it is cloned under this hub; otherwise addPlain puts the concrete
  // component on a new object, so this code needs no knowledge of that class.
  if (!_gameplayNue) {
    engine::Ref<engine::GameObject> object;
    if (_gameplayNuePrefab) {
      object = engine::Instantiate(_gameplayNuePrefab->gameObject(), &transform());
      _gameplayNue = object->GetComponent<BattleTutorial>();
    } else {
      object = engine::GameObject::Create("GameplayNue");
      object->transform().SetParent(&transform(), false);
      _gameplayNue = addPlain(*object);
    }
    object->SetActive(true);
    // Comes before EnableNUE, so the controller has its hub when the mode starts.
    _gameplayNue->AttachTo(*this);
  }
  _gameplayNue->EnableNUE(mode);
  return *_gameplayNue;
}

// The start message's id wins unless it is empty; then the active-game response's id is used, and
// with neither the result is an empty string.
std::string ClientStateBehaviour::MatchId() const {
  if (_link->StartGame && !_link->StartGame->MatchId.empty()) return _link->StartGame->MatchId;
  if (_link->ActiveGameResponse) return _link->ActiveGameResponse->MatchId;
  return {};
}

}  // namespace Corvane

ENGINE_COMPONENT_OPS(Corvane::ClientStateBehaviour);
