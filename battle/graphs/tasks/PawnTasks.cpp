// The pawn, combat and targeting actions of card graphs: summons, spawns,
// transformations, copies, destruction, fights, damage, healing and debut
// targets. The client replays the server's messages, with the damage and
// healing sounds and the summon's pause before each new pawn.
#include "battle/graphs/ActionUtilities.h"
#include "battle/graphs/BattleSounds.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/tasks/OverrideMessageTask.h"
#include "battle/graphs/tasks/PresentationTaskSupport.h"
#include "battle/graphs/tasks/StatChangeSound.h"
#include "battle/graphs/tasks/TaskCatalogue.h"
#include "battle/graphs/tasks/TaskCategories.h"
#include "battle/link/BattlePresentation.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/protocol/messages/SpawnPawn.h"
#include "battle/state/ClientPawn.h"
#include "common/DynamicRef.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "platform/graph/ValueType.h"

namespace Corvane {

// Reads up to two amounts by field name and plays one sound for the pair. An empty name leaves its
// amount at 0. A failed read gives false before any sound is played, so callers can return the
// result directly as their own.
bool PlayStatChangeSound(CatalogueTaskAccess& task, std::string_view powerField, std::string_view healthField,
                         bool healthIsLoss) {
  int32_t power = 0;
  int32_t health = 0;
  if (!powerField.empty() && !task.Read(powerField, power)) return false;
  if (!healthField.empty() && !task.Read(healthField, health)) return false;
  // Negating the lowest int would overflow: it is as much a loss as any.
  if (healthIsLoss) health = health == INT32_MIN ? INT32_MAX : -health;
  // Having no BattleSounds object is no failure: the sound is left out and the result is still
  // true.
  if (engine::Ref<BattleSounds> audio = DynamicRef<>::FindByType<BattleSounds>())
    audio->PlayBuffOrDebuffSound(power, health);
  return true;
}

namespace {

// The loss flag turns the sign: a Damage of 3 reaches the sound as power 0 and health -3.
bool DamageSound(CatalogueTaskAccess& t) { return PlayStatChangeSound(t, {}, "Damage", true); }
// The amount keeps its sign: a Heal of 4 is passed on as health 4.
bool HealSound(CatalogueTaskAccess& t) { return PlayStatChangeSound(t, {}, "Heal", false); }

// A transformation without targets (none, or an empty list) has nothing to
// show: it ends at once and leaves its messages filed. Before the replay
// shows the new pawns, each target's view drops its looping effects and its
// special meshes; other objects, unknown ids and pawns without a view are
// passed over.
bool TransformHasTargets(CatalogueTaskAccess& t) {
  platform::graph::ListRef<int32_t> targets;
  // A failed read also gives false, but without ending the task here; only the case of no targets
  // calls End.
  if (!t.Read("Target", targets)) return false;
  if (!targets || targets->empty()) {
    // The task is ended as a success first, and the false result then keeps the caller from going
    // on to the replay.
    t.End(true);
    return false;
  }
  // Without a hub there are no views to clear, but the transformation does have targets, so the
  // result stays true.
  ClientStateBehaviour* state = Presentation::State(t);
  if (!state) return true;
  for (int32_t id : *targets) {
    std::shared_ptr<ClientPawn> pawn = Presentation::Find<ClientPawn>(state->NetState(), id);
    if (!pawn || !pawn->PawnBehavior) continue;
    if (pawn->ProxyObject)
      if (platform::graph::Blackboard* bb = pawn->ProxyObject->Blackboard()) KillLoopingParticles(*bb);
    // Reached for a pawn without a proxy or a blackboard too, since only the particle step needs
    // those. The meshes are addressed by the pawn's id.
    IBattleBoardView& board = state->Presentation().Board();
    board.TogglePawnMesh(id, false, GameConstants::CustomMeshUIType::DeathtouchIcons);
    board.TogglePawnMesh(id, false, GameConstants::CustomMeshUIType::EzmarSwordIcon);
  }
  return true;
}

bool HookSpawns(CatalogueTaskAccess& t) {
  // The cast succeeds only for a task built on OverrideMessageTask with this agent type; for
  // another one nothing is hooked and the action still goes on. Of is instantiated here because
  // the hub's full definition is included in this file. Calling this again while hooks are
  // installed changes nothing, since InstallOverrides returns early.
  if (auto* hooking = dynamic_cast<OverrideMessageTask<ClientProxy>*>(&t.task()))
    hooking->RegisterOverrides(HookedMessageType::Of<SpawnPawn>());
  return true;
}

// Kept apart so that BeforeSpawn can stay an ordinary function with plain returns: a co_await in
// its body would turn all of it into a coroutine. The seconds are taken by value, so the suspended
// routine holds its own copy.
engine::Routine WaitBeforeSpawn(float seconds) { co_await engine::Seconds{seconds}; }

// Each summoned pawn's slot opens with the arrival effect, and the pawn
// arrives the configured time after that.
engine::Routine BeforeSpawn(CatalogueTaskAccess& t, ClientStateBehaviour&,
                            std::shared_ptr<NetMessage> message) {
  // A null message gives a null cast and ends here too, with an empty routine that adds no wait.
  if (!dynamic_cast<SpawnPawn*>(message.get())) return {};
  engine::Ref<engine::ParticleSystem> effect;
  bool forOpponent = false;
  float wait = 0.0f;
  // All three values are read before anything is shown, so one failed read means neither an effect
  // nor a pause. The names have to match the field list of SummonTargetCreatures, the row that
  // uses this callback.
  if (!t.Read("ParticleSystem", effect) || !t.Read("SummonForOpponent", forOpponent) ||
      !t.Read("WaitTimeBetweenVFXAndSummoningPawn", wait))
    return {};
  // Only the effect needs the agent; without one the pause below still takes place.
  if (auto* agent = dynamic_cast<ClientProxy*>(t.task().agentComponent()))
    ActionUtilities::PlayVFXAtNewPawnSlot(*agent, effect, "SyncedActionTask", true, forOpponent);
  // Written as a negated comparison so that a NaN ends here along with zero and negative times. A
  // wait of 1.5 goes on and delays the pawn by one and a half seconds.
  if (!(wait > 0.0f)) return {};
  return WaitBeforeSpawn(wait);
}

// These groups are named once because several rows share them. Groups with a single row here, such
// as the artifact one, are written out in the row, and kConflictCategory comes from an included
// header.
constexpr const char* kCreation = "! Mirelle Actions/Creatures/Creation";
constexpr const char* kTransferral = "! Mirelle Actions/Creatures/Transferral";
constexpr const char* kCreatureRemoval = "! Mirelle Actions/Creatures/Removal";
constexpr const char* kDebut = "! Mirelle Actions/Creatures/Debut";

// The optional callbacks follow the summary. The first runs before the replay and can stop it by
// returning false, as TransformHasTargets does; the third is the routine that runs before a hooked
// message. Only SummonTargetCreatures gives the third, and it is also the only row on the Override
// base, which HookSpawns needs for its cast. The callbacks read fields by text, so renaming
// Target, Damage, Heal or ParticleSystem in a row means changing the matching Read as well. An
// empty field list, as for PerformRelentless, declares a task without parameters.
const TaskRow kPawnTaskRows[] = {
    {"SummonTargetCreatures", TaskBase::Override,
     "SummonFromGUIDs:bool; Target:list<int>!; GUIDs:list<string>; TargetPawnSpawned:list<int>!; "
     "VariablesToPreserve:list<string>; KeyWordPreserveMode:BuffCopyMode; CustomVFXPerSpawn:bool; "
     "SummonForOpponent:bool; ForceCanonicalData:bool; ParticleSystem:ParticleSystem; "
     "WaitTimeBetweenVFXAndSummoningPawn:float[0,10]; _overrideTypes:list<string>#",
     kCreation, "Summon creatures from Target list or GUIDs",
     "Summon creatures from {?SummonFromGUIDs|pawns GUID list {GUIDs}|card list {Target}}", &HookSpawns,
     nullptr, &BeforeSpawn},
    {"SummonCreature", TaskBase::Synced,
     "PawnID:string; Target:list<int>!; CopyFromTarget:list<int>; SummonForOpponent:bool; "
     "ForceCanonicalData:bool",
     kCreation, "Summon a creature on the board", "Summon Creature from its raw definition."},
    {"SpawnCreature", TaskBase::Synced, "PawnID:string!", kCreation,
     "Spawn a creature on the board(For creature cards ONLY!)", "Spawn Creature with values from this card."},
    {"SpawnArtifactToBoard", TaskBase::Synced, "ArtifactID:string!", "! Mirelle Actions/Artifacts",
     "Spawn an Artifact on the board from card", "Spawn Bound Artifact from card"},
    {"TransformTargetCreature", TaskBase::Synced, "Target:list<int>!Target; PawnID:string!; IsFlip:bool",
     kTransferral, "Transform target creature", "Transform {Target} creature", &TransformHasTargets},
    {"TransformPawnsFromPawnIDs", TaskBase::Synced, "Target:list<int>; GUIDs:list<string>", kTransferral,
     "Transform Pawns from PawnIDs", "Transform {Target} Pawns from {GUIDs}", &TransformHasTargets},
    {"CopyPawnToTargetCreature", TaskBase::Synced,
     "TargetSource:list<int>!Target; TargetCopy:list<int>!Target", kTransferral,
     "Copy pawn to target creature", "Copy {TargetSource} properties and apply to {TargetCopy}"},
    {"DestroyTargetCreature", TaskBase::Synced, "Target:list<int>!Target; OverrideToKillPawnsTogether:bool",
     kCreatureRemoval, "Destroy a targeted pawn/artifact on board", "Destroy {Target} Pawns/Artifacts"},
    {"PreDestroyPawn", TaskBase::Synced, "Target:list<int>!Target; TargetsToPostDestroy:list<int>",
     kCreatureRemoval,
     "Process pre destroy and destroy routine for a list of targets, then sets Targets to post destroy list",
     "Run pre destroy for Pawns/Artifacts in {Target}"},
    {"PostDestroyPawn", TaskBase::Synced, "TargetsToPostDestroy:list<int>", kCreatureRemoval,
     "Process post destroy for list of targets",
     "Run post destroy for Pawns/Artifacts in {TargetsToPostDestroy}"},
    {"CleanupSubstitutionOfPawns", TaskBase::Synced, "TargetToBeSubbedBack:list<int>!",
     "! Mirelle Actions/Game Flow", "Bring back substituted pawn and getting rid of the substitute",
     "Substituted pawn is brought back and placed in slot where {TargetToBeSubbedBack} is placed"},
    {"GainControlOfTarget", TaskBase::Synced, "Target:list<int>!Target", kTransferral,
     "Gain control of target", "Gain control of {Target}"},
    {"Fight", TaskBase::Synced, "Target:list<int>!Target; TargetFriendly:list<int>!; RegisterAsCombat:bool",
     kConflictCategory, "Fight a target creature.",
     "Fight {Target} (Leave Target Friendly Empty to use self)"},
    {"DamageTarget", TaskBase::Synced, "Target:list<int>!Target; Damage:int", kConflictCategory,
     "Damage target object with spell card", "Damage {Target} by {Damage}", &DamageSound},
    {"HealTarget", TaskBase::Synced, "Target:list<int>!Target; Heal:int!", kConflictCategory,
     "Heal target object with spell card", "Heal {Target} by {Heal}", &HealSound},
    {"UpdateAttackingPawnsList", TaskBase::Synced,
     "OperationType:DSOperationType; Target:list<int>!; ForceAttackPosition:bool",
     "! Mirelle Actions/List Editing/Special", "Update attacking pawn list",
     "{OperationType.value}{Target} and Update attacking pawns list"},
    {"PerformFinaleBehaviour", TaskBase::Synced, "", kCreatureRemoval,
     "Run the graph of FinaleBehaviour on current pawn", "Run FinaleBehaviour of this pawn"},
    {"PerformRelentless", TaskBase::Synced, "", kCreatureRemoval, "Perform Relentless for this pawn",
     "Perform Relentless behaviour of this pawn"},
    {"SelectTargetForDebutCard", TaskBase::Synced,
     "Target:list<int>!Target; Number:int; PlayerType:PlayerType; TargetType:TargetType", kDebut,
     "Select Target Cards", "User selects {Number} targets for debut and place in {Target}"},
    {"SelectTargetFromOptionsForDebut", TaskBase::Synced,
     "Target:list<int>!Target; Number:int; OptionsToChooseFrom:list<int>; "
     "SelectionDisplayType:SelectionDisplayType",
     kDebut, "Select Some Targets from built pool for Debut",
     "User selects {Number} targets from {OptionsToChooseFrom} and place in {Target}"},
    {"GetTargetComparingCardValues", TaskBase::Synced,
     "TargetToCompare:list<int>; TargetListB:list<int>; CardVariable:BlackboardVariableSelection; "
     "LogicSigns:LogicSigns; TargetResult:list<int>",
     "! Mirelle Actions/Cards/Attribute", "Get Target card by comparison of target values",
     "Returns Targets that compare {TargetToCompare} to {TargetListB} by {CardVariable.value} with "
     "{LogicSigns.value}"},
};

// Runs during static initialisation, after the table above it has been set up. The first argument
// names this group of rows, as "lists" does for the list rules. The constant itself is not read,
// hence the attribute.
[[maybe_unused]] const bool kPawnTasksRegistered = TaskCatalogue::Register("pawns", kPawnTaskRows);

}  // namespace
}  // namespace Corvane
