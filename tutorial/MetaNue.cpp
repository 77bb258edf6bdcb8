/*
 * Drives the menu tutorial as a small state machine over a script given by the server. A menu
 * reply passes through WaitForMenuUpdate into SetDescriptor, whose change event restarts the
 * script at step 0; a context change passes through Dispatch into RunScriptForContext, and
 * Evaluate then starts the due step as a routine. _scriptIndex tells which step is due, _stepOwner
 * which routine holds it, and _stoppedAt that the script waits for another descriptor. Saving a
 * tag fetches the menu again, which closes the loop. Start must have subscribed, and the view be
 * reported available, before descriptor or context changes run the script.
 */
#include "tutorial/MetaNue.h"

#include <algorithm>

#include <boost/describe/enum_to_string.hpp>

#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/IMenuHost.h"
#include "common/Log.h"
#include "common/Preferences.h"
#include "common/SceneOverrides.h"
#include "common/StartUpPreferences.h"
#include "engine/TypeRegistration.h"
#include "engine/math/Guid.h"
#include "engine/routine/Waits.h"
#include "engine/ui/EventSystem.h"
#include "net/PlayerAPIService.h"
#include "platform/json/Json.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "progression/quests/ForgeQuestManager.h"
#include "rewards/CardExplosion.h"
#include "rewards/InventoryViewModel.h"
#include "telemetry/CrashReportManager.h"
#include "tutorial/NueEventViewModel.h"
#include "tutorial/NueText.h"
#include "tutorial/TutorialEntryPoints.h"
#include "ui/CriticalErrorDialog.h"
#include "ui/DialogStack.h"
#include "ui/ErrorModal.h"
#include "ui/MainMenuDirector.h"
#include "ui/MenuSlide.h"
#include "ui/Toaster.h"

ENGINE_TYPE(Corvane::MetaNue, engine::Behaviour);

namespace Corvane {
namespace {

using Ctx = SharedConstants::MenuContext;
using MS = SharedConstants::MenuState;
using MT = SharedConstants::MatchType;
using StepType = MetaNueStep::StepType;
constexpr const char* kMetaNueTag = "MetaNue";

// A Restore step that jumps this often without its context arriving is a
// jump that goes round in a cycle.
constexpr int kMaxJumpsPerStep = 3;

// A Restore step to one of these jumps from whatever context the player is in; the other contexts
// are jumped to from Main alone.
bool IsModeContext(Ctx c) { return c == Ctx::StandardMode || c == Ctx::TrainingMode; }

// The contexts JumpToContext can take the player to.
bool CanJumpTo(Ctx c) {
  // Keep this list in step with the switch in JumpToContext: a context handled there but absent
  // here stops the script at its Restore step, and one listed here but not handled there makes a
  // jump that does nothing.
  switch (c) {
    case Ctx::Store:
    case Ctx::Forge:
    case Ctx::ForgeSelect:
    case Ctx::CardExplosion:
    case Ctx::WayriderSelect:
    case Ctx::OrloTalking1:
    case Ctx::OrloTalking2:
    case Ctx::WayriderMontageVideo:
    case Ctx::RewardsFlowComplete:
    case Ctx::ShowChallenges:
    case Ctx::StandardMode:
    case Ctx::TrainingMode:
      return true;
    default:
      return false;
  }
}

template <class E>
bool IsNamed(E value) {
  // With nullptr as the default, the lookup gives null for a number that matches no enumerator, so
  // an enum value the client does not know is told apart from a named one.
  return boost::describe::enum_to_string(value, nullptr) != nullptr;
}

bool ListHoldsTag(const std::vector<std::string>& tags, const std::string& tag) {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

}  // namespace

// One menu request, shared by the FetchMenu that fills it and by all routines waiting for it. The
// reply holds data only when done is set and failed is not.
struct MetaNue::PendingMenu {
  bool done = false;
  bool failed = false;
  std::string error;
  MenuDescriptor reply;
};

std::string FeatureControlPointerLocation::ToString() const {
  return NueEnumName(Location) + "." + NueEnumName(Style) + " " + (Target ? "target" : "none");
}

// The empty descriptor held until the first reply has no lists, so that it
// equals no reply: a first reply without tags or modes is still stored.
MetaNue::MetaNue() = default;

engine::Ref<MetaNue> MetaNue::Current() { return DynamicRef<>::FindByType<MetaNue>(); }

void MetaNue::Start() {
  // These two subscriptions are what connects the setters to the runner: SetDescriptor and
  // Dispatch only raise events. They are keyed by this, which is how OnDestroy finds them again.
  OnDescriptorChanged.Add(this, [this](const MenuDescriptor&) { RestartWithNewDescriptor(); });
  OnContextChanged.Add(this, [this](Ctx context) { RunScriptForContext(context); });
  Clear();
}

void MetaNue::OnDisable() {
  // The guard of an island start must not leave the player without input.
  if (auto* events = engine::EventSystem::current(); !events && _eventSystemOff) {
    // The reference kept by GuardedIslandStart is needed here, because no event system is current
    // at this point to ask for it.
    if (_guardedEvents) _guardedEvents->SetEnabled(true);
  }
  _eventSystemOff = false;
}

void MetaNue::OnDestroy() {
  OnDescriptorChanged.RemoveAll(this);
  OnContextChanged.RemoveAll(this);
}

// ---- tags and islands

bool MetaNue::HasTag(const std::string& tag) const {
  // A tag counts as reached from the moment SaveTag begins, so the island questions do not wait
  // for the server's answer and the refreshed descriptor.
  if (std::find(_tagsBeingSaved.begin(), _tagsBeingSaved.end(), tag) != _tagsBeingSaved.end()) return true;
  return _descriptor.Tags &&
         std::find(_descriptor.Tags->begin(), _descriptor.Tags->end(), tag) != _descriptor.Tags->end();
}

bool MetaNue::HasCompletedNue() const { return HasTag("NUEComplete"); }
bool MetaNue::HasFirstWayriderPurchased() const { return HasTag("FirstWayriderPurchased"); }
// FirstLoss is in IgnoreTags and thus stripped from each stored descriptor, so the answer comes
// from the tags saved during this run.
bool MetaNue::HasFirstLoss() const { return HasTag("FirstLoss"); }
bool MetaNue::HasCompletedTutorialIsland() const {
  return HasTag("TUTORIAL1") || HasTag("TutorialIslandCompleted");
}
bool MetaNue::IsCurrentlyInTutorialIsland() const {
  return HasTag("TutorialIslandStarted") && !HasTag("TUTORIAL1");
}
bool MetaNue::IsCurrentlyInLossIsland() const {
  return HasTag("LossIslandStarted") && !HasTag("LossIslandCompleted");
}
bool MetaNue::HasCompletedLossIsland() const { return HasTag("LossIslandCompleted"); }
bool MetaNue::IsInKeyIsland() const { return HasTag("KeyIslandStarted") && !HasTag("KeyIslandCompleted"); }
bool MetaNue::HasCompletedKeyIsland() const { return HasTag("KeyIslandCompleted"); }
// True between finishing the first challenge and collecting its reward.
bool MetaNue::InQuestIsland1() const {
  return HasTag("FirstChallengeCompleted") && !HasTag("FirstChallengeCollected");
}
bool MetaNue::InStoreIsland() const {
  return HasTag("StoreIslandStarted") && !HasTag("StoreIslandCompleted");
}
bool MetaNue::HasCompletedStoreIsland() const { return HasTag("StoreIslandCompleted"); }
// Lasts until the first forge is done, so collecting the second challenge does not end it.
bool MetaNue::InQuestIsland2() const {
  return HasTag("SecondChallengeCompleted") && !HasTag("FirstForgeCompleted");
}
bool MetaNue::HasCompletedQuestIsland() const {
  return HasTag("FirstChallengeCompleted") && HasTag("FirstChallengeCollected") &&
         HasTag("SecondChallengeCollected") && HasTag("FirstForgeCompleted");
}
bool MetaNue::HasCollectedSecondChallenge() const { return HasTag("SecondChallengeCollected"); }
bool MetaNue::InEventsIsland() const {
  return HasTag("EventsIslandStarted") && !HasTag("EventsIslandCompleted");
}
bool MetaNue::HasCompletedLeagueIsland() const { return HasTag("LeagueIslandCompleted"); }
// Covers the quest, store and league islands; the tutorial, loss, key and events islands have no
// say.
bool MetaNue::HasCompletedAllIslands() const {
  return HasCompletedQuestIsland() && HasCompletedStoreIsland() && HasCompletedLeagueIsland();
}
bool MetaNue::HasCompletedAllTutorialMatches() const {
  for (const char* t : {"TUTORIAL1", "TUTORIAL2", "TUTORIAL3", "TUTORIAL4", "TUTORIAL5"})
    if (!HasTag(t)) return false;
  return true;
}

bool MetaNue::CanStartIsland() const {
  // Islands exclude one another: while one is open, no other may start.
  if (InQuestIsland1() || InQuestIsland2() || InStoreIsland() || IsInKeyIsland() ||
      IsCurrentlyInLossIsland() || IsCurrentlyInTutorialIsland() || InEventsIsland())
    return false;
  // A script still running would compete with the new island for notes and enabled menu parts, so
  // an active one blocks the start too.
  if (!HasCompletedNue() || _active) return false;
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  return app && app->LoadingScreenFinished;
}

MT MetaNue::NextTrainingMatch() const {
  // Tested from the highest tag down, so gaps do not matter: with TUTORIAL1 and TUTORIAL3 held the
  // next match is TUTORIAL4. With all five held the answer stays TUTORIAL5.
  if (HasTag("TUTORIAL4")) return MT::TUTORIAL5;
  if (HasTag("TUTORIAL3")) return MT::TUTORIAL4;
  if (HasTag("TUTORIAL2")) return MT::TUTORIAL3;
  if (HasTag("TUTORIAL1")) return MT::TUTORIAL2;
  return MT::TUTORIAL1;
}

std::pair<int32_t, int32_t> MetaNue::GetTrainingProgress() const {
  // The first number is the highest tag held, not a count: TUTORIAL1 and TUTORIAL3 together give
  // {3, 5}.
  for (int32_t n = 5; n >= 1; --n)
    if (HasTag("TUTORIAL" + std::to_string(n))) return {n, 5};
  return {0, 5};
}

bool MetaNue::TutorialBadgeActive() const {
  if (!_tutorialDialog) return false;
  // Relies on match types and tags sharing their names; the badge shows as long as one listed
  // match has no tag.
  for (MT type : _tutorialDialog->GetTutorialTypes())
    if (!HasTag(NueEnumName(type))) return true;
  return false;
}

bool MetaNue::TryGetMenuState(MenuUiState& state) const {
  // The output is written even when the answer is false. The two conditions below exclude each
  // other, as one needs the first wayrider bought and the other needs it not bought: NUE2 alone
  // gives NoMenu, a purchase without NUEComplete gives WayriderSelect.
  state = MenuUiState::Uninitialized;
  if (HasTag("NUE2") && !HasFirstWayriderPurchased()) state = MenuUiState::NoMenu;
  if (HasFirstWayriderPurchased() && !HasCompletedNue()) state = MenuUiState::WayriderSelect;
  return state != MenuUiState::Uninitialized;
}

bool MetaNue::CanAct(MS bits) const {
  // One shared bit is enough; a caller that asks with several bits is not told which of them is
  // enabled. Asking with no bits gives false.
  return (static_cast<int32_t>(bits) & static_cast<int32_t>(_enableState)) != 0;
}

// ---- descriptor and script state

bool MetaNue::HasValidScript() const { return _descriptor.Steps && !_descriptor.Steps->empty(); }

bool MetaNue::HasFinishedScript() const {
  // Uses >= because the index passes the end by one once CompleteScript has run: a script of 3
  // steps is finished at index 3 and completed at index 4.
  return HasValidScript() && _scriptIndex >= static_cast<int32_t>(_descriptor.Steps->size());
}

void MetaNue::SetDescriptor(MenuDescriptor descriptor) {
  // Filtering comes before the comparison, so a reply that differs from the held descriptor in
  // ignored tags alone does not restart the script.
  if (descriptor.Tags) {
    std::vector<std::string> kept;
    for (std::string& tag : *descriptor.Tags)
      if (std::find(IgnoreTags.begin(), IgnoreTags.end(), tag) == IgnoreTags.end())
        kept.push_back(std::move(tag));
    descriptor.Tags = std::move(kept);
  }
  // Equality looks at tags and modes, so an unchanged player state keeps the script where it is,
  // even if the reply carries other steps.
  if (descriptor == _descriptor) return;
  _descriptor = std::move(descriptor);
  if (_descriptor.Steps) {
    // Stamps each step with its script and position. A running step works on a copy and takes its
    // successor's index and its error text from these fields.
    for (std::size_t i = 0; i < _descriptor.Steps->size(); ++i) {
      (*_descriptor.Steps)[i].NueId = _descriptor.NueId;
      (*_descriptor.Steps)[i].Step = static_cast<int32_t>(i);
    }
  }
  OnDescriptorChanged(_descriptor);
}

void MetaNue::SetScriptIndex(int32_t index) {
  _scriptIndex = index;
  // Has no effect while a step is in progress, since Evaluate leaves a held step alone; the new
  // index then counts from the next evaluation.
  Evaluate();
}

const MetaNueStep* MetaNue::Step() const {
  // The pointer returned below leads into _descriptor and is valid only until the next
  // SetDescriptor stores another one.
  if (!HasValidScript() || HasFinishedScript() || _scriptIndex < 0) return nullptr;
  return &(*_descriptor.Steps)[static_cast<std::size_t>(_scriptIndex)];
}

const MetaNueStep* MetaNue::NextStep() const {
  if (!HasValidScript() || _scriptIndex < 0) return nullptr;
  const auto next = static_cast<std::size_t>(_scriptIndex) + 1;
  return next < _descriptor.Steps->size() ? &(*_descriptor.Steps)[next] : nullptr;
}

Ctx MetaNue::AwaitedContext() const {
  const MetaNueStep* s = Step();
  const MetaNueStep* n = NextStep();
  if (!s || !n) return Ctx::None;
  // A pointer asks the player to go somewhere, and that place is the context of the step after it.
  // On the last step there is no such context, so nothing is awaited.
  if (s->Type == StepType::Pointer || s->Type == StepType::ItemPointer) return n->Context;
  // All stands here for any place other than the step's own; HasAwaitedContextArrived turns it
  // into a test for leaving.
  if (s->Type == StepType::LingeringPointer) return Ctx::All;
  return Ctx::None;
}

bool MetaNue::HasAwaitedContextArrived(Ctx current) const {
  const Ctx awaited = AwaitedContext();
  if (awaited == Ctx::None) return false;
  // A lingering pointer is done once the player leaves: for one set in Store, Store gives false
  // and Main gives true. Step() cannot be null here, because an awaited context exists only with a
  // step.
  if (Step()->Type == StepType::LingeringPointer) return !IsEquivalentContext(Step()->Context, current);
  return IsEquivalentContext(awaited, current);
}

bool MetaNue::AwaitingContinue() const {
  const MetaNueStep* s = Step();
  return s && s->Type == StepType::Note;
}

bool MetaNue::IsEquivalentContext(Ctx expected, Ctx received) const {
  // The relation has a direction: an expected All accepts whatever is received, while a received
  // All does not satisfy another expected context.
  if (expected == Ctx::All || expected == received) return true;
  const bool landscape = Tolvar::SceneOverrides::IsLandscapeMode();
  // An override also works one way and per orientation. With Forge expected, ForgeSelect
  // acceptable and only InPortrait set, ForgeSelect passes for Forge in portrait but not in
  // landscape, and Forge does not pass for ForgeSelect.
  for (const MetaContextOverride& o : _contextOverrides)
    if (o.Expected == expected && o.Acceptable == received && (landscape ? o.InLandscape : o.InPortrait))
      return true;
  return false;
}

void MetaNue::SetEnableState(MS state) {
  _enableState = state;
  OnEnableChange(state);
}

void MetaNue::SetEnabledGuids(std::optional<std::vector<std::string>> ids) {
  _enabledGuids = std::move(ids);
  OnEnabledGuidsChanged(_enabledGuids);
}

void MetaNue::SetActive(bool active) {
  _active = active;
  OnActive(active);
}

void MetaNue::SetViewAvailable(bool available) {
  const bool was = _viewAvailable;
  _viewAvailable = available;
  // Contexts and descriptors that came in before the view was there were stored without running
  // the script; this first dispatch catches up. Repeating true does not dispatch again.
  if (!was && available) Dispatch();
}

Ctx MetaNue::Context() const { return _dialogContext != Ctx::None ? _dialogContext : _context; }

void MetaNue::SetContext(Ctx context) {
  if (_dialogContext != Ctx::None) {
    // Kept silently, as the dialog hides the screen. If the screen goes from Main to Store under a
    // dialog, Store takes effect when SetDialogContext(None) uncovers it.
    _context = context;
    return;
  }
  const Ctx old = _context;
  _context = context;
  if (old != context && _viewAvailable) Dispatch();
}

void MetaNue::SetDialogContext(Ctx context) {
  const Ctx before = Context();
  _dialogContext = context;
  // Compares the effective contexts, so closing a dialog whose context equals the screen's does
  // not disturb the running step.
  if (Context() != before && _viewAvailable) Dispatch();
}

void MetaNue::Dispatch() {
  // Notes are cleared before the context event, because that event may run a step that shows new
  // ones.
  OnClearNotes();
  OnContextChanged(Context());
}

// ---- the runner

void MetaNue::RestartWithNewDescriptor() {
  // Also lifts a stop, so a script that failed is given a new start by the next differing
  // descriptor. Without a view the first step waits for SetViewAvailable.
  _scriptIndex = 0;
  _stoppedAt.reset();
  _lastError.clear();
  _jumps = 0;
  if (_viewAvailable) Dispatch();
}

void MetaNue::RunScriptForContext(Ctx context) {
  // At most one step is in progress. The old routine is stopped before the index may move, so it
  // cannot act on a context the player has already left.
  if (_scriptStepInProgress) _scriptStepInProgress.Stop();
  _scriptStepInProgress = {};
  _stepOwner = 0;
  if (!HasValidScript()) {
    Clear();
    return;
  }
  if (_stoppedAt) return;  // a stopped script waits for the next descriptor
  if (HasFinishedScript()) {
    CompleteScript();
    return;
  }
  SetActive(true);
  // This is how pointer steps are passed: the arrival of the awaited context moves the index, and
  // Evaluate then runs the step that belongs to that context.
  if (HasAwaitedContextArrived(context)) ++_scriptIndex;
  Evaluate();
}

void MetaNue::Evaluate() {
  // A step that is still held blocks a second start; it is given up by ReleaseStep or by the next
  // context change.
  if (_stoppedAt || HasFinishedScript() || _stepOwner != 0) return;
  const MetaNueStep* step = Step();
  if (!step) return;
  // Ids start at 1, which leaves 0 free to mean that no step is held.
  const uint64_t id = ++_nextStepId;
  engine::RoutineHandle handle = StartCoroutine(RunScriptStep(*step, id));
  // A routine that ended within its first portion holds nothing; one that
  // started a later step within it leaves that one in progress.
  if (handle.running() && _stepOwner == 0) {
    _scriptStepInProgress = handle;
    _stepOwner = id;
  }
}

void MetaNue::ReleaseStep(uint64_t owner) {
  // An ending routine may release only its own hold: if step 8 took over while step 7 was
  // finishing, ReleaseStep(7) changes nothing. Owner 0 releases whichever step holds.
  if (owner != 0 && _stepOwner != owner) return;
  _scriptStepInProgress = {};
  _stepOwner = 0;
}

void MetaNue::Advance() {
  // A tap counts on Note steps alone; pointers move on by context and the other types by
  // themselves.
  if (_stoppedAt || !AwaitingContinue()) return;
  ++_scriptIndex;
  // Taking the full path also covers the end: after the last note of a 3-step script the index is
  // 3, and RunScriptForContext completes the script.
  RunScriptForContext(Context());
}

void MetaNue::CompleteScript() {
  // Moving the index one past the end makes completion happen once: a later context change finds 4
  // instead of 3 for a 3-step script and returns here.
  if (_scriptIndex != static_cast<int32_t>(_descriptor.Steps->size())) return;
  ++_scriptIndex;
  Clear();
  // Without a tag this only fetches the menu again, which brings in the next script if the server
  // has one.
  StartCoroutine(SaveTag(std::nullopt));
}

void MetaNue::Clear() {
  // Leaves the index, the stop and the held step alone; it resets only what the view and the menus
  // see.
  SetActive(false);
  SetEnableState(MS::All);
  SetEnabledGuids(std::nullopt);
  OnClearNotes();
}

void MetaNue::EmitState(const MetaNueStep& step) {
  SetEnableState(step.State);
  SetEnabledGuids(step.Guids);
}

void MetaNue::EmitNotes(const MetaNueStep& step) {
  for (Note note : step.ToNotes()) {
    const bool speech = note.Style == Note::StyleType::Speech || note.Style == Note::StyleType::Text ||
                        note.Style == Note::StyleType::Pyrelle;
    if (!speech) {
      // A screen may have registered its own style for this control, and that wins over the
      // script's. None means nothing was registered with a style, so the script's stays. Speech,
      // Text and Pyrelle notes keep theirs in any case.
      const Note::StyleType registered = GetPointerLocationStyle(note.Component);
      if (registered != Note::StyleType::None) note.Style = registered;
    }
    OnNote(note);
  }
}

std::string MetaNue::StepProblem(const MetaNueStep& step) const {
  // The type is checked first because the later checks depend on it. Each of those covers only
  // fields the step will use, so an odd value in an unused field does not stop a script.
  if (!IsNamed(step.Type)) return "has the unknown type " + NueEnumName(step.Type);
  if (!IsNamed(step.Context)) return "names the unknown context " + NueEnumName(step.Context);
  if (step.Type == StepType::Save && (!step.Label || step.Label->empty())) return "saves no tag";
  const bool points = step.Type == StepType::Pointer || step.Type == StepType::LingeringPointer ||
                      step.Indicator == Note::Indicator::Indicator;
  if (points && !IsNamed(step.Pointer)) return "points at the unknown control " + NueEnumName(step.Pointer);
  if (step.Type == StepType::Note || step.Type == StepType::Pointer || step.Type == StepType::ItemPointer ||
      step.Type == StepType::LingeringPointer) {
    if (!IsNamed(step.Position))
      return "places its note at the unknown location " + NueEnumName(step.Position);
    if (!IsNamed(step.Style)) return "has the unknown note style " + NueEnumName(step.Style);
  }
  return {};
}

void MetaNue::StopScript(const MetaNueStep& step, std::string why) {
  _lastError =
      "The tutorial script " + step.NueId + " stops at step " + std::to_string(step.Step) + ": it " + why;
  // While this is set, RunScriptForContext, Evaluate and Advance do nothing;
  // RestartWithNewDescriptor resets it.
  _stoppedAt = std::make_pair(step.NueId, step.Step);
  Tolvar::Log::Error(kMetaNueTag, _lastError);
  Clear();
}

engine::Routine MetaNue::RunScriptStep(MetaNueStep step, uint64_t id) {
  // The first step of the run is put off until tags left open by an earlier run are closed. The
  // flag is set before the wait, so a restart caused by those saves does not begin the work again.
  if (!_hasStartedAutoComplete) {
    _hasStartedAutoComplete = true;
    co_await AutoCompleteNueTags();
    // The hold must go before the restart, or the script's first step could not start.
    ReleaseStep(id);
    RestartWithNewDescriptor();
    co_return;
  }
  OnClearNotes();
  if (std::string problem = StepProblem(step); !problem.empty()) {
    StopScript(step, std::move(problem));
    co_return;
  }
  const Ctx here = Context();
  const bool inContext = IsEquivalentContext(step.Context, here);
  const int32_t next = step.Step + 1;
  switch (step.Type) {
    case StepType::Note:
    case StepType::Pointer:
    case StepType::ItemPointer:
    case StepType::LingeringPointer:
      // Outside its context a step does nothing and the index stays, so it is tried again at the
      // next context change.
      if (inContext) {
        _jumps = 0;
        EmitState(step);
        EmitNotes(step);
      }
      break;
    case StepType::Save:
      if (inContext) {
        _jumps = 0;
        // The index is not moved here: progress comes with the refreshed descriptor, whose new
        // tags restart the script. That restart stops this step while the save is still under way,
        // hence the save is a routine of its own.
        engine::RoutineHandle save = StartCoroutine(SaveTag(step.Label));
        co_await save;
      }
      break;
    case StepType::Restore:
      if (IsModeContext(step.Context)) {
        co_await JumpToContext(step.Context);
        _scriptIndex = next;
        Evaluate();
      } else if (inContext || (here == Ctx::ForgeSelect && step.Context == Ctx::Forge)) {
        // Standing in ForgeSelect is accepted for Forge as well, which spares a jump to a dialogue
        // that is already open.
        _jumps = 0;
        SetScriptIndex(next);
      } else if (here == Ctx::Main) {
        // The index stays during a jump. Arrival changes the context, this step runs again and
        // takes the branch above. If the player lands in Main instead, the count grows: jumps 1 to
        // 3 are made, the fourth try stops the script.
        if (++_jumps > kMaxJumpsPerStep) {
          StopScript(step, "jumps to " + NueEnumName(step.Context) + " again and again without reaching it");
          co_return;
        }
        if (step.Context == Ctx::Store) {
          engine::Ref<MainMenuDirector> director;
          while (!(director = DynamicRef<>::FindByType<MainMenuDirector>())) co_await engine::NextFrame{};
          // The main menu must have left Uninitialized before the Store jump. The reference is
          // tested in each round because the director can disappear with its scene.
          while (director && director->CurrentMenuUiState() == MenuUiState::Uninitialized)
            co_await engine::NextFrame{};
        }
        if (!CanJumpTo(step.Context)) {
          StopScript(step, "restores " + NueEnumName(step.Context) + ", which cannot be reached by a jump");
          co_return;
        }
        // JumpToContext would pass over a missing dialog in silence, and the script would hang
        // without an error; the check here reports it.
        if (step.Context == Ctx::CardExplosion && !_cardExplosionDialog) {
          StopScript(step, "restores CardExplosion, but this scene has no card explosion dialog");
          co_return;
        }
        // Runs apart from the step, because reaching the context stops the step while the jump may
        // have work left, such as the return to Main after RewardsFlowComplete.
        engine::RoutineHandle jump = StartCoroutine(JumpToContext(step.Context));
        co_await jump;
      }
      break;
    case StepType::WaitFrame:
      if (inContext) {
        EmitState(step);
        co_await engine::NextFrame{};
        ++_scriptIndex;
        // Released first because RunScriptForContext stops the routine in progress, which would
        // otherwise be this one.
        ReleaseStep(id);
        RunScriptForContext(Context());
      }
      break;
    case StepType::PopDialog:
      if (inContext) {
        EmitState(step);
        if (engine::Ref<Tolvar::DialogStack> dialogs = DynamicRef<>::FindByType<Tolvar::DialogStack>())
          dialogs->Pop();
        ++_scriptIndex;
        // As for WaitFrame, the hold is dropped so that the routine does not stop itself.
        ReleaseStep(id);
        RunScriptForContext(Context());
      }
      break;
  }
  ReleaseStep(id);
}

engine::Routine MetaNue::AutoCompleteNueTags() {
  if (!_initialMenuDescriptor) co_return;
  // Uses the tags from the first reply of this run, not the current ones, so an island the player
  // has started since then is not closed under them.
  const std::vector<std::string> tags = _initialMenuDescriptor->Tags.value_or(std::vector<std::string>{});
  for (const TagPair& pair : _autoCompleteTags) {
    // For a pair of LossIslandStarted and LossIslandCompleted, a player holding only the first
    // gets the second saved. The saves run one after another.
    if (ListHoldsTag(tags, pair.StartTag) && !ListHoldsTag(tags, pair.EndTag)) co_await SaveTag(pair.EndTag);
  }
}

engine::Routine MetaNue::JumpToContext(Ctx context) {
  engine::Ref<IMenuHost> host;
  switch (context) {
    case Ctx::Store:
      while ((host = IMenuHost::Live()) && !host->MainMenuSlideIsReady()) co_await engine::NextFrame{};
      // The host went away during the wait, so there is no menu left to slide.
      if (!host) co_return;
      if (engine::Ref<MenuSlide> slide = host->MainMenuSlide()) slide->SnapToMenu("Store");
      co_await engine::Seconds{0.5f};
      break;
    case Ctx::Forge:
    case Ctx::ForgeSelect: {
      engine::Ref<ForgeQuestManager> manager;
      while (!(manager = DynamicRef<>::FindByType<ForgeQuestManager>())) co_await engine::NextFrame{};
      // The dialogue opens only after both forge and quests are updated, and not at all if the
      // manager disappears meanwhile.
      while (manager && !(manager->HasUpdatedForge && manager->HasUpdatedQuests))
        co_await engine::NextFrame{};
      if (manager) manager->OpenQuestForgeDialogue();
      break;
    }
    case Ctx::CardExplosion:
      if (_cardExplosionDialog) (void)_cardExplosionDialog->Show();
      break;
    case Ctx::WayriderSelect: {
      engine::Ref<MainMenuDirector> director;
      while (!(director = DynamicRef<>::FindByType<MainMenuDirector>())) co_await engine::NextFrame{};
      co_await director->EnterWayriderSelectRoutine();
      break;
    }
    case Ctx::OrloTalking1:
      // This context and the two after it are only announced by an event; the jump itself sets no
      // context for them.
      OnOrloPlay1();
      break;
    case Ctx::OrloTalking2:
      OnOrloPlay2();
      break;
    case Ctx::WayriderMontageVideo:
      OnWayriderMontage();
      break;
    case Ctx::RewardsFlowComplete: {
      SetEnableState(MS::Close);
      engine::Ref<MainMenuDirector> director;
      while (!(director = DynamicRef<>::FindByType<MainMenuDirector>())) co_await engine::NextFrame{};
      while (director && !director->HasShownRewards()) co_await engine::NextFrame{};
      // The context is shown for one frame, long enough for the waiting Restore step to see it and
      // move on, and then the player is back in Main.
      SetContext(Ctx::RewardsFlowComplete);
      co_await engine::NextFrame{};
      SetContext(Ctx::Main);
      break;
    }
    case Ctx::ShowChallenges: {
      // Set before the quests are shown, so the script can move on while they are still on screen.
      SetContext(Ctx::ShowChallenges);
      engine::Ref<ForgeQuestManager> manager;
      while (!(manager = DynamicRef<>::FindByType<ForgeQuestManager>())) co_await engine::NextFrame{};
      co_await manager->ShowNewQuestsRoutine();
      break;
    }
    case Ctx::StandardMode:
    case Ctx::TrainingMode: {
      engine::Ref<RunBasedEvents::RunBasedEventsViewModel> events;
      while (!(events = DynamicRef<>::FindByType<RunBasedEvents::RunBasedEventsViewModel>()))
        co_await engine::NextFrame{};
      co_await engine::EnumPtr(context == Ctx::StandardMode ? events->SetStandardMode()
                                                            : events->SetTrainingMode());
      break;
    }
    default:
      break;
  }
}

// ---- gateway

void MetaNue::StartMenuUpdate() { StartCoroutine(WaitForMenuUpdate(false)); }

engine::Routine MetaNue::FetchMenu(std::shared_ptr<PendingMenu> pending) {
  PlayerAPIService* api = _playerApi.Find();
  if (!api) {
    // done has to be set on every way out of this routine, since the waiters loop on it; it comes
    // last so that they find the other fields filled.
    pending->failed = true;
    pending->error = "no gateway services";
    pending->done = true;
    co_return;
  }
  auto call = api->GetMenu();
  co_await call->Call();
  if (call->IsError) {
    pending->failed = true;
    pending->error = call->ErrorText();
  } else {
    try {
      pending->reply = platform::json::FromValue<MenuDescriptor>(call->Response);
    } catch (const std::exception& e) {
      // A reply that cannot be read is treated like a failed call, so the waiters handle one kind
      // of failure.
      pending->failed = true;
      pending->error = std::string("the menu descriptor does not read: ") + e.what();
    }
  }
  pending->done = true;
}

engine::Routine MetaNue::WaitForMenuUpdate(bool onlyInNue) {
  if (onlyInNue && HasCompletedNue()) co_return;
  std::shared_ptr<PendingMenu> pending = _activeMenuDescRequest;
  // Callers that come while a request is under way join it; a finished one is not reused, as its
  // tags may be out of date.
  if (!pending || pending->done) {
    pending = std::make_shared<PendingMenu>();
    _activeMenuDescRequest = pending;
    StartCoroutine(FetchMenu(pending));
  }
  while (!pending->done) co_await engine::NextFrame{};
  if (pending->failed) {
    Tolvar::Log::Error(kMetaNueTag, "The tutorial descriptor could not be fetched: " + pending->error);
    engine::Ref<ErrorModal> modal = DynamicRef<>::FindByType<ErrorModal>();
    if (modal && modal->CriticalErrorDialogTemplate)
      modal->CriticalErrorDialogTemplate->Show("cannotReachInternet");
    // The dialog's own action is the way out: whoever waits stays here.
    for (;;) co_await engine::NextFrame{};
  }
  // Copied rather than moved, because other routines may be waiting for the same request and read
  // it too.
  MenuDescriptor reply = pending->reply;
  if (reply.Tags) {
    // SetDescriptor filters its own argument, but the initial descriptor is stored directly and
    // needs the same treatment here.
    std::erase_if(*reply.Tags, [](const std::string& t) {
      return std::find(IgnoreTags.begin(), IgnoreTags.end(), t) != IgnoreTags.end();
    });
  }
  // Only the first reply is kept. It must be stored before SetDescriptor, which can start the
  // script and with it AutoCompleteNueTags, the reader of this field.
  if (!_initialMenuDescriptor) _initialMenuDescriptor = reply;
  SetDescriptor(std::move(reply));
}

engine::Routine MetaNue::SaveTag(std::optional<std::string> tag) {
  // Without a tag nothing is sent and the routine only refreshes the menu, as CompleteScript uses
  // it.
  if (tag) {
    _tagsBeingSaved.push_back(*tag);
    PlayerAPIService* api = _playerApi.Find();
    if (!api) {
      Tolvar::Log::Error(kMetaNueTag, "The tag " + *tag + " cannot be saved without the gateway services");
      co_return;
    }
    auto call = api->SetTag(*tag);
    co_await call->Call();
    if (call->IsError) {
      Tolvar::Log::Warn(kMetaNueTag, "The tag " + *tag + " was not saved: " + call->ErrorText());
      // A failed save skips the refresh, so the held descriptor and the script index stay as they
      // are.
      co_return;
    }
    if (engine::Ref<CrashReportManager> reports = DynamicRef<>::FindByType<CrashReportManager>())
      reports->AddBreadcrumb("Player finished NUE step", {{"Tag", *tag}});
  }
  co_await WaitForMenuUpdate(false);
  ReleaseStep(0);
  if (engine::Ref<InventoryViewModel> inventory = DynamicRef<>::FindByType<InventoryViewModel>()) {
    inventory->InvalidateCollectionInventory();
    if (tag && *tag == "NUEComplete") inventory->RefreshStore();
  }
}

engine::Routine MetaNue::GuardedIslandStart(std::string tag) {
  _guardedEvents = engine::Ref<engine::EventSystem>(engine::EventSystem::current());
  if (_guardedEvents) {
    _guardedEvents->SetEnabled(false);
    // Tells OnDisable that input is off, in case the component is disabled before the save
    // returns.
    _eventSystemOff = true;
  }
  co_await SaveTag(tag);
  if (_guardedEvents) _guardedEvents->SetEnabled(true);
  _eventSystemOff = false;
}

engine::Routine MetaNue::SkipNue() {
  PlayerAPIService* api = _playerApi.Find();
  if (!api) co_return;
  auto call = api->SetSkipNue();
  co_await call->Call();
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (!app) co_return;
  if (call->IsError) {
    if (engine::Ref<::Toaster> toaster = DynamicRef<>::FindByType<::Toaster>()) {
      ToastMessage toast;
      toast.Message = "Error skipping Nue, please check logs";
      toast.TextColor = engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
      toaster->CreateToast(toast);
    }
    co_return;
  }
  app->RestartEverything();
}

void MetaNue::SendBiMessage(std::string key) { StartCoroutine(ReportStep(std::move(key))); }

engine::Routine MetaNue::ReportStep(std::string key) {
  // Callers may report before the view model exists; the key is held by value and waits here with
  // the routine.
  engine::Ref<NueEventViewModel> reports;
  while (!(reports = DynamicRef<>::FindByType<NueEventViewModel>())) co_await engine::NextFrame{};
  reports->TrySendNueStep(key);
}

// ---- tutorial battles

MT MetaNue::DueTutorialBattle(bool forceStart) const {
  MT preferred = MT::Default;
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance(); app && app->Preferences)
    if (auto prefs = app->Preferences->GetPreference<StartUpPreferences>()) preferred = prefs->MatchType;
  // A start-up preference wins over the mode proposed by the server.
  const MT type = preferred != MT::Default ? preferred : _descriptor.PrimaryGameMode();
  if (type == MT::Default) return MT::Default;
  // Once NUE2 is reached, a battle proposed by the server starts only when forced: with NUE1
  // proposed and NUE2 held, false gives Default and true gives NUE1. A preference is not held back
  // by this.
  if (preferred == MT::Default && HasTag("NUE2") && !forceStart) return MT::Default;
  return type;
}

bool MetaNue::CheckForNUEBypass(bool addToBackStack, bool forceStart) {
  const MT type = DueTutorialBattle(forceStart);
  if (type == MT::Default) return false;
  JumpToScene(addToBackStack, type, "BattleScene");
  return true;
}

bool MetaNue::CheckForIntro() {
  // Asks with forceStart set, so here the NUE2 tag does not hide a battle that is due.
  if (HasTag("NUE1") || DueTutorialBattle(true) == MT::Default) return false;
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (!app) return false;
  app->StartScene(app->CreateIntent(IntroScene), false);
  return true;
}

void MetaNue::JumpToScene(bool addToBackStack, MT matchType, const std::string& sceneToLoad) {
  // The choice follows the tags, not matchType: the first id applies after NUE1 and before NUE2,
  // the second at any other time.
  const std::string hero = HasTag("NUE1") && !HasTag("NUE2") ? "a47c56f3-c262-4b4e-bf78-a7e289be676c"
                                                             : "3e7e50ca-5903-4981-814f-c40c90d7a3fa";
  SendBiMessage("*START_" + NueEnumName(matchType));
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (!app) return;
  auto extras = std::make_shared<Tolvar::Intent::ExtrasMap>();
  extras->Put("WayriderId", hero);
  extras->Put("DeckId", engine::Guid::NewGuid().ToString());
  extras->Put("MatchType", NueEnumName(matchType));
  app->StartScene(app->CreateIntent(sceneToLoad, extras), addToBackStack);
}

void MetaNue::JumpToFirstNue() { JumpToScene(false, MT::NUE1, "BattleScene"); }

// ---- pointer locations

void MetaNue::RegisterPointerLocation(const FeatureControlPointerLocation& record) {
  // One record per location: registering it again replaces the earlier target and style.
  _pointerLocations[record.Location] = record;
  OnRegisterLocation(record.Location);
}

void MetaNue::RegisterPointerLocations(const std::vector<FeatureControlPointerLocation>& records) {
  for (const auto& r : records) RegisterPointerLocation(r);
}

void MetaNue::UnregisterPointerLocation(Note::PointerLocation location) {
  // Goes by location alone, so it drops whichever record holds it now; the event is raised even if
  // there was none.
  _pointerLocations.erase(location);
  OnUnregisterLocation(location);
}

void MetaNue::UnregisterPointerLocations(const std::vector<FeatureControlPointerLocation>& records) {
  for (const auto& r : records) UnregisterPointerLocation(r.Location);
}

engine::Ref<engine::Transform> MetaNue::GetPointerLocationTransform(Note::PointerLocation location) const {
  auto it = _pointerLocations.find(location);
  return it == _pointerLocations.end() ? engine::Ref<engine::Transform>() : it->second.Target;
}

Note::StyleType MetaNue::GetPointerLocationStyle(Note::PointerLocation location) const {
  auto it = _pointerLocations.find(location);
  // None is also what EmitNotes takes as leave to keep the script's own style.
  return it == _pointerLocations.end() ? Note::StyleType::None : it->second.Style;
}

}  // namespace Corvane

ENGINE_COMPONENT_OPS(Corvane::MetaNue);
