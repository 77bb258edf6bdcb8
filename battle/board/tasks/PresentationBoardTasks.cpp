// The board, card, sound, camera and flow tasks of card graphs: camera
// shakes and colour fades, sounds, voice and hero character events, pawn and
// interface updates, card presentation and granted descriptions, and the
// waits that hold a graph until a message, a flag or a move is done.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <boost/describe/enum_to_string.hpp>

#include "app/Localization.h"
#include "app/PlayerPreferences.h"
#include "battle/board/SpringFollow.h"
#include "battle/graphs/ActionUtilities.h"
#include "battle/graphs/BattleSounds.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/tasks/PresentationTaskSupport.h"
#include "battle/graphs/tasks/PresentationValues.h"
#include "battle/link/BattlePresentation.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/presentation/IBattleBanners.h"
#include "battle/presentation/IBattleInput.h"
#include "battle/presentation/ICardViews.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"
#include "battle/scene/CameraShakeTracker.h"
#include "battle/state/ClientArtifact.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "cards/view/CardInspect.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "common/VOPairings.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Waits.h"
#include "platform/graph/Blackboard.h"
#include "platform/graph/Graph.h"
#include "platform/graph/GraphOwner.h"

namespace Corvane {

namespace P = Presentation;

// Counts matches that do not overlap, since the search goes on behind each match: "aa" occurs once
// in "aaa". An empty search text must return early, because it would match at the same place
// forever.
std::size_t CountLiteral(std::string_view text, std::string_view what) {
  if (what.empty()) return 0;
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + what.size()))
    ++n;
  return n;
}

namespace {
// Replaces each run of digits by a single "_", so texts that differ only in their numbers become
// equal: "Deal 12 to 3" turns into "Deal _ to _".
std::string DigitsToMarks(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    // The cast is needed because isdigit is undefined for negative char values, which the bytes of
    // non-ASCII text can have.
    if (std::isdigit(static_cast<unsigned char>(s[i]))) {
      out += '_';
      while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    } else {
      out += s[i++];
    }
  }
  return out;
}
}  // namespace

bool IsSamePatternAsTargetAndSourceText(std::string_view cardText, std::string_view entry,
                                        std::string_view granted) {
  // Tells whether the entry already holds the granted text apart from the card's own wording.
  // Granted is used as it stands, so its numbers must already be "_" marks. With granted "Gain _
  // health" and a card that says "Gain 1 health", an entry with one such line gives false, as that
  // line is the card's own; an entry with two gives true.
  const std::string card = DigitsToMarks(cardText);
  const std::string held = DigitsToMarks(entry);
  const std::size_t inEntry = CountLiteral(held, granted);
  if (inEntry == 0) return false;
  return !(inEntry <= 1 && CountLiteral(card, granted) > 0);
}

std::string AggregateValuesOfTargetText(std::string_view text, const std::vector<int32_t>& values) {
  // Adds the values to the last numbers of the text and leaves earlier ones alone, because the
  // granted line stands at the end: "Costs 3\nGain 2 health" with {2} becomes "Costs 3\nGain 4
  // health". An empty text, or one with fewer numbers than values, gives an empty result.
  if (text.empty()) return "";
  std::vector<std::string> pieces;
  std::vector<int64_t> numbers;
  const bool digitFirst = std::isdigit(static_cast<unsigned char>(text.front()));
  // Cuts the text into runs of digits and runs of other characters. The two kinds strictly
  // alternate, so the order can be rebuilt later from digitFirst alone.
  for (std::size_t i = 0; i < text.size();) {
    const bool digit = std::isdigit(static_cast<unsigned char>(text[i]));
    std::size_t j = i;
    while (j < text.size() && static_cast<bool>(std::isdigit(static_cast<unsigned char>(text[j]))) == digit)
      ++j;
    const std::string_view run = text.substr(i, j - i);
    if (digit) {
      int64_t v = 0;
      // Capping after each digit keeps a very long number from overflowing; the later sum is made
      // in 64 bits and cannot overflow either.
      for (char c : run) v = std::min<int64_t>(v * 10 + (c - '0'), INT32_MAX);
      numbers.push_back(v);
    } else {
      pieces.emplace_back(run);
    }
    i = j;
  }
  if (numbers.size() < values.size()) return "";
  // The index of the first number that gets a value: with three numbers and one value it is 2, so
  // just the last one changes.
  const std::size_t first = numbers.size() - values.size();
  for (std::size_t i = 0; i < values.size(); ++i) numbers[first + i] += values[i];
  std::string out;
  std::size_t p = 0;
  std::size_t n = 0;
  // A text that starts with words gets its first piece here; after that the loop can always put a
  // number first and a piece second.
  if (!digitFirst && p < pieces.size()) out += pieces[p++];
  while (n < numbers.size() || p < pieces.size()) {
    if (n < numbers.size()) out += std::to_string(numbers[n++]);
    if (p < pieces.size()) out += pieces[p++];
  }
  return out;
}

namespace {

// --- Camera and shader ---

bool IsCorrectScreen(CatalogueTaskAccess& t) {
  // Compares the "Player" value of the graph's blackboard with the local player. A missing state
  // or player value counts as the wrong screen, so the caller ends the task without a shake.
  platform::graph::Blackboard* bb = t.task().blackboard();
  const int32_t* player = bb ? bb->GetValue<int32_t>("Player") : nullptr;
  ClientStateBehaviour* state = P::State(t);
  Tolvar::Log::Assert(state != nullptr, "ClientStateBehaviour value found is null");
  if (!state || !player) return false;
  const bool local = state->LocalPlayer() && state->LocalPlayer()->LivingID() == *player;
  const auto who = static_cast<int32_t>(P::Param<SharedConstants::PlayerType>(t, "WhosScreenShouldShake"));
  // The setting is a bit set: 1 stands for the screen of the player named by the blackboard, 2 for
  // the other screens, and 3 shakes on both.
  return ((who & 2) && !local) || ((who & 1) && local);
}

// The application's shaker shakes the cameras enrolled with it by the
// preset; the task ends when the shake has (at once without a shaker).
engine::Routine Shake(CatalogueTaskAccess* t, CameraShakePreset preset) {
  if (const engine::Ref<CameraShakeTracker> tracker = DynamicRef<>::FindByType<CameraShakeTracker>()) {
    // The preset is a by-value parameter, so it lives in the coroutine for the whole wait. A
    // reference to the caller's local would dangle after the first suspension.
    engine::Routine shake = tracker->ShakeCameras(preset.Intensity, preset.Duration);
    co_await shake;
  }
  t->End(true);
}

bool ShakeCamera(CatalogueTaskAccess& t) {
  if (!IsCorrectScreen(t)) return P::Done(t);
  const auto type = P::Param<GameConstants::ShakeType>(t, "ShakeType");
  const std::optional<CameraShakePreset> preset = PlayerPreferences::ShakePreset(type);
  Tolvar::Log::Assert(preset.has_value(),
                      std::string("PlayerPreferences does not contain the preset values for ") +
                          boost::describe::enum_to_string(type, "?"));
  if (!preset) return P::Done(t);
  // From here on the Shake routine owns the end of the task and calls End itself, so this function
  // must not report it done.
  t.StartOnTask(Shake(&t, *preset));
  return false;
}

// The fade of the materials of the agent's object (or of its "Target"
// objects): a time of 0 or less gives the end colour at once.
struct LerpState {
  // Seconds since the fade began, added up frame by frame.
  float elapsed = 0.0f;
  // Each material with its colour at the start of the fade. Blending from this stored colour, not
  // from the one shown last, keeps the course independent of the frame rate.
  std::vector<std::pair<engine::Ref<engine::Material>, engine::Color>> mats;
};

// Collects the non-null materials of the renderers found by the child search. One without the
// property gets black as a start colour, but Blend writes to it only if it has the property by
// then.
void SetupMaterials(LerpState& s, engine::GameObject& go, const std::string& property) {
  for (const auto& r : go.GetComponentsInChildren<engine::Renderer>())
    for (const engine::Ref<engine::Material>& m : r->materials())
      if (m)
        s.mats.emplace_back(m, m->HasProperty(property) ? m->GetColor(property) : engine::Color{0, 0, 0, 1});
}

void Blend(CatalogueTaskAccess& t, LerpState& s, float fraction) {
  const std::string property = P::Param<std::string>(t, "VariableName");
  const engine::Color to = P::Param<engine::Color>(t, "TargetColour");
  GraphCurve rate = P::Param<GraphCurve>(t, "RateOfChangeGraph");
  const float x = std::clamp(fraction, 0.0f, 1.0f);
  // Only the curve's input is clamped. Its result is used as it comes, so a curve that leaves the
  // range 0 to 1 overshoots the two colours; without a curve the fade is linear.
  const float k = rate.curve ? rate.curve->Evaluate(x) : x;
  for (auto& [m, from] : s.mats)
    if (m && m->HasProperty(property))
      m->SetColor(property, engine::Color{from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k,
                                          from.b + (to.b - from.b) * k, from.a + (to.a - from.a) * k});
}

// Only gathers materials and their start colours; UpdateLerpShaderColor does the fading and ends
// the task.
bool LerpShaderColor(CatalogueTaskAccess& t) {
  auto& s = t.StateAs<LerpState>();
  // Clears what an earlier run of the same task left behind; otherwise its materials and elapsed
  // time would carry over.
  s = {};
  const std::string property = P::Param<std::string>(t, "VariableName");
  ClientStateBehaviour* state = P::State(t);
  if (!P::Param<bool>(t, "ApplyToTarget")) {
    if (engine::Transform* node = P::AgentNode(t)) SetupMaterials(s, node->gameObject(), property);
  } else if (ClientProxy* host = P::Host(t); host && state && host->ClientPlayable()) {
    platform::graph::ListRef<int32_t> targets;
    if (auto vars = host->ClientPlayable()->GetBBVariables()) {
      // A "Target" variable that cannot be read as a list of ids counts as no targets instead of
      // breaking the graph.
      try {
        vars->TryGetValue("Target", targets);
      } catch (const std::exception&) {
        targets = nullptr;
      }
    }
    if (targets)
      for (int32_t id : *targets)
        if (engine::Transform* node = P::NodeOf(id, *state)) SetupMaterials(s, node->gameObject(), property);
  }
  // The task stays running even when no material was found, so the graph still waits for the
  // configured time.
  return false;
}

// Adds the frame's time, blends, and ends the task when the time is up.
bool UpdateLerpShaderColor(CatalogueTaskAccess& t) {
  auto& s = t.StateAs<LerpState>();
  s.elapsed += engine::Time::deltaTime;
  const float last = P::Param<float>(t, "TimeItShouldLast");
  // Written as "not greater than 0" so that NaN ends the fade too, along with zero, negative and
  // infinite times. None of them could serve as a divisor or an end below.
  const bool done = !(last > 0.0f) || !std::isfinite(last) || s.elapsed >= last;
  // The last frame blends with exactly 1: with a time of 2 s and 2.03 s elapsed the fade still
  // lands on its end point.
  Blend(t, s, done ? 1.0f : s.elapsed / last);
  if (done) {
    // Releases the material references as soon as they are no longer needed.
    s.mats.clear();
    t.End(true);
  }
  return false;
}

// The target highlight: on for each listed pawn, artifact or player with a
// board view, or (ForceDisable) off for every pawn of every row.
bool UpdateVignette(CatalogueTaskAccess& t) {
  ClientStateBehaviour* state = P::State(t);
  if (!state) return P::Done(t);
  IBattleInput& input = state->Presentation().Input();
  if (P::Param<bool>(t, "ForceDisable")) {
    // Goes over the pawns of both sides and ignores the target list, so highlights set by an
    // earlier task are cleared without knowing their ids. The cast also drops null players.
    for (const std::shared_ptr<NetPlayer>& player : state->NetState().Players)
      if (auto side = std::dynamic_pointer_cast<ClientPlayer>(player))
        for (const auto& pawn : side->PawnGround)
          if (pawn) input.SetTargetHighlight(pawn->LivingID(), false);
    return P::Done(t);
  }
  const NetGameState& net = state->NetState();
  for (int32_t id : P::Ids(t, "TargetableObjects")) {
    // A pawn or artifact counts only once it has its behaviour object; a player needs no such
    // check. Other ids are skipped.
    const auto pawn = P::Find<ClientPawn>(net, id);
    const auto artifact = P::Find<ClientArtifact>(net, id);
    if ((pawn && pawn->PawnBehavior) || (artifact && artifact->ArtifactBehavior) ||
        P::Find<ClientPlayer>(net, id))
      input.SetTargetHighlight(id, true);
  }
  return P::Done(t);
}

// --- Sound, voice and hero events ---

struct WaitState {
  // True when no end report is awaited, so only the configured time holds the task.
  bool complete = false;
  // Set by a character's finished callback, which may come after the task
  // has gone.
  std::shared_ptr<bool> finished;
  // Measured from the start of the task, not from the reported end: with after = 2 and an end
  // reported at 3 s, the task ends at 3 s and not at 5 s.
  float elapsed = 0.0f;
  // The least number of seconds the task lasts, even if the end is reported earlier.
  float after = 0.0f;
};

// A character that never reports its event's end holds the graph at most
// kMaxEffectWaitSeconds past the configured wait, then one warning line.
bool WaitUpdate(CatalogueTaskAccess& t) {
  auto& s = t.StateAs<WaitState>();
  s.elapsed += engine::Time::deltaTime;
  // Either source will do: the flag set at the start, or the shared one raised by the character's
  // callback.
  const bool complete = s.complete || (s.finished && *s.finished);
  if (complete && s.elapsed >= s.after) {
    t.End(true);
  } else if (!complete && s.elapsed >= s.after + P::kMaxEffectWaitSeconds) {
    const platform::graph::GraphOwner* owner = t.task().ownerSystem();
    Tolvar::Log::Warn(
        "Graphs",
        fmt::format("{} in graph {}: no end reported after {} s, going on", t.task().className(),
                    owner && owner->graph() ? owner->graph()->graphId : "(none)", P::kMaxEffectWaitSeconds));
    t.End(true);
  }
  return false;
}

// Serves two tasks, told apart by their class name: one plays the sound once, the other once for
// each damaged player. Afterwards WaitUpdate holds the graph for the configured time.
bool PlayAudioEventSound(CatalogueTaskAccess& t) {
  auto& s = t.StateAs<WaitState>();
  // Resets the state, so that elapsed time or a raised flag from an earlier run cannot end this
  // one early.
  s = {};
  const std::string name = P::Param<std::string>(t, "AudioEventID");
  engine::Ref<BattleSounds> audio = DynamicRef<>::FindByType<BattleSounds>();
  if (!audio || P::SceneHidden() || name.empty()) return P::Done(t);
  ClientProxy* host = dynamic_cast<ClientProxy*>(t.task().agentComponent());
  // LocalOnly has an effect only when the agent is a client proxy; with another agent, or none,
  // the sound plays for everyone.
  if (host && P::Param<bool>(t, "LocalOnly") && !P::AgentIsLocal(t)) return P::Done(t);
  engine::Ref<engine::GameObject> go;
  if (t.task().agentComponent())
    go = engine::Ref<engine::GameObject>(&t.task().agentComponent()->gameObject());
  if (t.task().className() == "PlayAudioEventSoundOnPlayerDamage") {
    ClientStateBehaviour* state = P::State(t);
    const std::vector<int32_t> targets = P::Ids(t, "Targets");
    // Nothing is heard unless the host is a card, its power is above 0 and there is at least one
    // target.
    if (!P::CardHost(t) || P::Param<int32_t>(t, "Power") <= 0 || targets.empty() || !state) return P::Done(t);
    for (int32_t id : targets)
      if (P::Find<ClientPlayer>(state->NetState(), id)) audio->PlaySound(name, go);
    // The last target decides about the wait: if it is no player, the task ends right away, even
    // when a sound was started for an earlier target.
    if (!P::Find<ClientPlayer>(state->NetState(), targets.back())) return P::Done(t);
  } else {
    audio->PlaySound(name, go);
  }
  // The sound player reports no end of a posted event: the task does not
  // wait for one.
  s.complete = true;
  s.after = P::Param<float>(t, "WaitForSecondsAfterStartingAudio");
  return false;
}

// The opening lines of this pair of heroes, when the audio player's pairings
// list it; without a listed pair only UsesPair is written.
bool GetVOPairing(CatalogueTaskAccess& t) {
  // Written before any lookup, so each early exit below leaves a definite false for the graph to
  // branch on.
  if (!t.Write("UsesPair", std::any(false))) return false;
  engine::Ref<BattleSounds> audio = DynamicRef<>::FindByType<BattleSounds>();
  const VOPairings* pairings = audio ? audio->OpeningLinePairings() : nullptr;
  std::shared_ptr<ClientPlayer> own = P::OwnerSide(t, false);
  std::shared_ptr<ClientPlayer> other;
  // The opponent is the last other player in player order.
  if (ClientStateBehaviour* state = P::State(t); state && own)
    for (const std::shared_ptr<NetPlayer>& p : state->NetState().Players)
      if (p && p->LivingID() != own->LivingID()) other = std::dynamic_pointer_cast<ClientPlayer>(p);
  // A missing table or side is a normal outcome: the task ends as done and the graph reads
  // UsesPair.
  if (!pairings || !own || !other) return P::Done(t);
  const std::optional<VOPairings::Lines> lines = pairings->LinesFor(
      own->Definition(), other->Definition(), own->Definition(), P::Param<bool>(t, "IsPlayerOne"));
  if (!lines) return P::Done(t);
  if (!t.Write("UsesPair", std::any(true)) || !t.Write("SpeaksFirst", std::any(lines->askerSpeaksFirst)) ||
      !t.Write("CharacterEventId1", std::any(lines->first)) ||
      !t.Write("CharacterEventId2", std::any(lines->second)))
    return false;
  return P::Done(t);
}

// Asks the hero character to play an event and then leaves the waiting to WaitUpdate. The checks
// that find nothing to play end the task at once, without the configured wait.
bool TriggerCharacterEvent(CatalogueTaskAccess& t) {
  auto& s = t.StateAs<WaitState>();
  s = {};
  ClientStateBehaviour* state = P::State(t);
  ClientProxy* host = P::Host(t);
  if (!state || !host) return P::Done(t);
  // The owner is needed only for the check of the assigned hero. If it cannot be found, or the
  // host is no card, that check is passed over and the event goes on.
  auto owner = P::Find<ClientPlayer>(state->NetState(), host->PlayerLivingID());
  if (AgentProxy* card = P::CardHost(t);
      card && P::Param<bool>(t, "OnlyAssignedWayrider") && owner && card->WayriderID != owner->Definition())
    return P::Done(t);
  bool local = P::AgentIsLocal(t);
  // The side is flipped before OnlyLocal is tested, so with both options set the event plays just
  // on the screen of the agent's opponent.
  if (P::Param<bool>(t, "TriggerOnOpponent")) local = !local;
  const bool waitForEnd = P::Param<bool>(t, "WaitForEnd");
  s.complete = !waitForEnd;
  s.after = P::Param<float>(t, "WaitForSecondsAfterStarting");
  if (P::Param<bool>(t, "OnlyLocal") && !local) return P::Done(t);
  std::shared_ptr<ICharacterEvents> events = DynamicRef<>::FindShared<ICharacterEvents>();
  const std::string id = P::Param<std::string>(t, "EventID");
  if (!events || id.empty()) return P::Done(t);
  // The character may finish after the task's graph has gone: the callback
  // holds only the shared flag.
  if (waitForEnd) s.finished = std::make_shared<bool>(false);
  events->TriggerCharacterEvent(id, local,
                                waitForEnd
                                    ? std::function<void()>([finished = s.finished] { *finished = true; })
                                    : std::function<void()>());
  return false;
}

// The reaction a hero plays for a signature card, on its own side or the
// opponent's.
const char* SignatureEvent(std::string_view cls, bool local) {
  // Chooses by the task's class name, so these strings must match the names in the sound table. A
  // name not listed here falls through to the artifact reaction.
  if (cls == "TriggerSigCreatureEvent") return local ? "SigCreature" : "OPPSigCreature";
  if (cls == "TriggerSigSpellEvent") return local ? "SigSpell" : "OPPSigSpell";
  if (cls == "TriggerSigTrickEvent") return local ? "SigTrick" : "OPPSigTrick";
  return local ? "SigArtifact" : "OPPSigArtifact";
}

bool TriggerEvent(CatalogueTaskAccess& t) {
  ClientStateBehaviour* state = P::State(t);
  const bool local = P::AgentIsLocal(t);
  if (state) {
    const std::string_view cls = t.task().className();
    // The plain task takes its event names from the graph, while the signature tasks take a fixed
    // one from SignatureEvent.
    if (cls == "TriggerEvent") {
      // The owner's screen uses Event. The other screen uses OppEvent, and only when OnlyLocal is
      // off; with the default of true it plays nothing.
      if (local || !P::Param<bool>(t, "OnlyLocal", true)) {
        const std::string e = P::Param<std::string>(t, local ? "Event" : "OppEvent");
        if (!e.empty()) state->Presentation().Heroes().TriggerReaction(e);
      }
    } else {
      state->Presentation().Heroes().TriggerReaction(SignatureEvent(cls, local));
    }
  }
  return P::Done(t);
}

bool ShowSpeechBubble(CatalogueTaskAccess& t) {
  // Plays the named sound, if there is one, and ends in the same step without waiting for it.
  const std::string audio = P::Param<std::string>(t, "Audio");
  if (engine::Ref<BattleSounds> player = DynamicRef<>::FindByType<BattleSounds>(); player && !audio.empty())
    player->PlaySound(audio);
  return P::Done(t);
}

// The board's message for the local owner only; it shows and hides on its
// own while the graph goes on.
bool ShowGameMessage(CatalogueTaskAccess& t) {
  ClientStateBehaviour* state = P::State(t);
  // The coroutine runs on the client state and not on the task, so it goes on after the task has
  // ended on the next line.
  if (state && P::AgentIsLocal(t))
    state->StartCoroutine(state->Presentation().Banners().ShowToolTipMessage(
        P::Param<std::string>(t, "LocID"), P::Param<float>(t, "Duration")));
  return P::Done(t);
}

// --- Board and interface ---

bool UpdatePawnPositions(CatalogueTaskAccess& t) {
  const auto who = static_cast<int32_t>(P::Param<SharedConstants::PlayerType>(t, "PlayerType"));
  // One refresh serves either side or both, as the call takes no side; a value without bits 1 and
  // 2 does nothing.
  if (ClientStateBehaviour* state = P::State(t); state && (who & 3))
    state->Presentation().Board().RefreshPawnSlots();
  return P::Done(t);
}

bool UpdatePawnVisuals(CatalogueTaskAccess& t) {
  auto targets = P::Param<platform::graph::ListRef<int32_t>>(t, "Target");
  ClientStateBehaviour* state = P::State(t);
  // A missing list fails the task, whereas an empty one runs through and succeeds.
  if (!targets || !state) {
    t.End(false);
    return false;
  }
  // Ids that no longer belong to a pawn are skipped, so one dead target does not hold up the
  // others.
  for (int32_t id : *targets)
    if (P::Find<ClientPawn>(state->NetState(), id)) state->Presentation().Board().UpdatePawnStatText(id);
  return P::Done(t);
}

bool CreateNewPawnSlot(CatalogueTaskAccess& t) {
  ClientStateBehaviour* state = P::State(t);
  std::shared_ptr<ClientPlayer> side = P::OwnerSide(t, P::Param<bool>(t, "CreateForOpponent"));
  // Opens a slot only while the row is below its limit: with 4 pawns and a limit of 5 one is
  // opened, with 5 pawns none.
  if (state && side && static_cast<int32_t>(side->PawnGround.size()) < side->GetPawnGroundLimit(false))
    state->Presentation().Board().OpenPawnSlot(side->LivingID());
  return P::Done(t);
}

bool UpdateCustomMeshUIElement(CatalogueTaskAccess& t) {
  ClientStateBehaviour* state = P::State(t);
  const auto type = P::Param<GameConstants::CustomMeshUIType>(t, "CustomMeshTypeToUpdate");
  const bool active = P::Param<bool>(t, "IsActive");
  // A target that is not a pawn, or has no behaviour object yet, is left out, and the task still
  // ends as done.
  for (int32_t id : P::Ids(t, "Target"))
    if (auto pawn = state ? P::Find<ClientPawn>(state->NetState(), id) : nullptr; pawn && pawn->PawnBehavior)
      state->Presentation().Board().TogglePawnMesh(id, active, type);
  return P::Done(t);
}

bool PulseKeywordIconOnCreature(CatalogueTaskAccess& t) {
  ClientStateBehaviour* state = P::State(t);
  ClientProxy* host = P::Host(t);
  // There is no target field: the pawn is the one the graph itself runs on, found by its host's
  // id.
  if (auto pawn = state && host ? P::Find<ClientPawn>(state->NetState(), host->LivingID()) : nullptr;
      pawn && pawn->PawnBehavior)
    state->Presentation().Board().RunStatusIconTriggerVFX(*pawn, SharedConstants::KeyWords::SpecialEffect);
  return P::Done(t);
}

// The owner's mana refill, when its sync step is taken: to the maximum, or
// by the amount (kept within int range).
bool RefreshPlayerMana(CatalogueTaskAccess& t) {
  std::shared_ptr<ClientPlayer> owner = P::OwnerSide(t, false);
  // A refused sync step leaves the mana as it is and still counts as done, so the graph goes on.
  if (!owner || !P::SyncAccepted(*owner)) return P::Done(t);
  NetMana& mana = owner->Mana();
  // Adding in 64 bits keeps a large amount from wrapping: INT32_MAX plus 1 is clamped back to
  // INT32_MAX. The increase is not held to Max() here, so 9 plus 3 asks for 12 even with a maximum
  // of 10.
  const int64_t next = P::Param<bool>(t, "PerformCompleteRefresh")
                           ? mana.Max()
                           : int64_t{mana.Standard()} + P::Param<int32_t>(t, "AmountToIncrease");
  mana.SetStandard(static_cast<int32_t>(std::clamp<int64_t>(next, INT32_MIN, INT32_MAX)));
  return P::Done(t);
}

bool UpdatePawnAttackSlide(CatalogueTaskAccess& t) {
  // Only Enable = false has an effect; with true the task ends without touching the sliders.
  if (ClientStateBehaviour* state = P::State(t); state && !P::Param<bool>(t, "Enable"))
    state->Presentation().Board().DisableLocalAttackSliders();
  return P::Done(t);
}

bool BlankTargetCreature(CatalogueTaskAccess& t) {
  ClientStateBehaviour* state = P::State(t);
  for (int32_t id : P::Ids(t, "Target")) {
    auto pawn = state ? P::Find<ClientPawn>(state->NetState(), id) : nullptr;
    if (!pawn) continue;
    // The looping particles are reached through the proxy's blackboard, and either may be missing.
    // The status icons below are switched off in any case.
    if (pawn->ProxyObject)
      if (platform::graph::Blackboard* bb = pawn->ProxyObject->Blackboard()) KillLoopingParticles(*bb);
    // The state needs no check here, because a pawn can only have been found with one.
    state->Presentation().Board().DisablePawnStatusIcons(id);
  }
  return P::Done(t);
}

bool ActivateOrDeactivateBoardObject(CatalogueTaskAccess& t) {
  ClientStateBehaviour* state = P::State(t);
  // Ids without a node on the board are skipped.
  for (int32_t id : P::Ids(t, "Target"))
    if (engine::Transform* node = state ? P::NodeOf(id, *state) : nullptr)
      node->gameObject().SetActive(P::Param<bool>(t, "ShouldActivate"));
  return P::Done(t);
}

bool UpdateAuraUI(CatalogueTaskAccess& t) {
  ClientStateBehaviour* state = P::State(t);
  // The value goes to the local player's display, whichever side the agent belongs to.
  if (state && state->LocalPlayer())
    state->Presentation().Heroes().ShowAuraValue(state->LocalPlayer()->LivingID(),
                                                 P::Param<int32_t>(t, "ValueToSetTo"));
  return P::Done(t);
}

// Joins a movement to the end of a task. The routine is taken by value so that the coroutine owns
// it while it waits; the caller's variable is gone by then.
engine::Routine UntilArrived(CatalogueTaskAccess* t, engine::Routine move) {
  co_await move;
  t->End(true);
}

// The owner's hero power widget flies over the first target pawn and back.
// No widget, no target or a first target that is no pawn: failure.
bool MoveAuraUIToPawn(CatalogueTaskAccess& t) {
  ClientStateBehaviour* state = P::State(t);
  std::shared_ptr<ClientPlayer> owner = P::OwnerSide(t, false);
  const std::vector<int32_t> targets = P::Ids(t, "TargetToMoveTo");
  const auto pawn =
      state && !targets.empty() ? P::Find<ClientPawn>(state->NetState(), targets.front()) : nullptr;
  // The board is asked only when both the owner and the pawn are known, and an empty result from
  // it means the same as a missing target: there is nothing to wait for.
  std::optional<engine::Routine> move =
      owner && pawn ? state->Presentation().Board().MoveHeroPowerToPawn(owner->LivingID(), pawn->LivingID(),
                                                                        P::Param<float>(t, "TimeInSeconds"))
                    : std::nullopt;
  if (!move) {
    t.End(false);
    return false;
  }
  t.StartOnTask(UntilArrived(&t, std::move(*move)));
  return false;
}

// The owner's hero power widget's bench pawn is made from PawnID when it
// shows none, then shows the one target pawn (when exactly one is given),
// then its stats with the buffs. No widget with a bench pawn: success.
bool UpdatePawnOnTheBenchDetails(CatalogueTaskAccess& t) {
  ClientStateBehaviour* state = P::State(t);
  std::shared_ptr<ClientPlayer> owner = P::OwnerSide(t, false);
  if (!state || !owner) return P::Done(t);
  const std::vector<int32_t> targets = P::Ids(t, "Target");
  // Stays empty for no target, for several, or for one that is no pawn; the bench is then updated
  // without a board pawn to show.
  std::optional<int32_t> target;
  if (targets.size() == 1 && P::Find<ClientPawn>(state->NetState(), targets.front()))
    target = targets.front();
  std::optional<engine::Routine> run = state->Presentation().Board().UpdateBenchPawn(
      owner->LivingID(), P::Param<std::string>(t, "PawnID"), target, P::Param<int32_t>(t, "HealthBuff"),
      P::Param<int32_t>(t, "PowerBuff"));
  if (!run) return P::Done(t);
  t.StartOnTask(UntilArrived(&t, std::move(*run)));
  return false;
}

bool UpdateCardDrag(CatalogueTaskAccess& t) {
  ClientStateBehaviour* state = P::State(t);
  // Hand interaction is switched for the local player only, even when the graph belongs to the
  // opponent.
  if (state && state->LocalPlayer())
    state->Presentation().Board().SetHandInteraction(state->LocalPlayer()->LivingID(),
                                                     P::Param<bool>(t, "Enable"));
  return P::Done(t);
}

// --- Cards and descriptions ---

std::shared_ptr<ClientCard> AgentCard(CatalogueTaskAccess& t) {
  // A card in the result proves that host and state were both found, which is why the callers use
  // them without another check once they hold a card.
  ClientProxy* host = P::Host(t);
  ClientStateBehaviour* state = P::State(t);
  return host && state ? P::Find<ClientCard>(state->NetState(), host->LivingID()) : nullptr;
}

// Runs on after the task has ended, so it takes its own shared card and state reference and must
// not touch the task. The order is fixed: show the card, play its destruction effects, then remove
// it.
engine::Routine PresentThenDestroy(std::shared_ptr<ClientCard> card, engine::Ref<ClientStateBehaviour> state,
                                   bool present, bool destroy) {
  if (present && state) co_await card->PresentCardFromHand(state, false, false);
  card->PlayDestructionEffects();
  // The state is tested again because the presentation above can take many frames, in which the
  // state object may go away.
  if (destroy && state)
    co_await card->CardDestroy(state, SharedConstants::CardLocation::Destroyed, true, true);
}

// Starts the card's showing and removal and lets the graph go on at once.
bool PresentCard(CatalogueTaskAccess& t) {
  std::shared_ptr<ClientCard> card = AgentCard(t);
  if (!card) return P::Done(t);
  bool trick = false;
  // A card whose type cannot be read is treated as no trick, so it is still handled by the other
  // two conditions.
  try {
    trick = card->CardType() == SharedConstants::CardType::Trick;
  } catch (const std::exception&) {
    trick = false;
  }
  // The local player already knows the own card, so it is shown only for a trick or when forced;
  // an opponent's card is always shown. Without the showing, the effects and the removal still
  // run.
  const bool present = trick || P::Param<bool>(t, "ForcePresentation") || !P::AgentIsLocal(t);
  // Started on the host because the task ends on the next line and could not carry the coroutine.
  P::Host(t)->StartCoroutine(PresentThenDestroy(card, P::Host(t)->ClientState(), present,
                                                P::Param<bool>(t, "DeleteSelfWhenDone", true)));
  return P::Done(t);
}

bool DeleteClientCard(CatalogueTaskAccess& t) {
  // Goes straight to the removal: unlike PresentCard, it neither shows the card nor asks for its
  // destruction effects.
  if (std::shared_ptr<ClientCard> card = AgentCard(t))
    P::Host(t)->StartCoroutine(
        card->CardDestroy(P::Host(t)->ClientState(), SharedConstants::CardLocation::Destroyed, true, true));
  return P::Done(t);
}

bool UpdateDescriptionText(CatalogueTaskAccess& t) {
  // A found card implies a state, so the call chain needs no null check.
  if (std::shared_ptr<ClientCard> card = AgentCard(t))
    P::State(t)->Presentation().Cards().RefreshCardDescription(card->LivingID());
  return P::Done(t);
}

// The agent card's description with the value in that many placeholders (a
// negative count: none); a count of 0 leaves it as it is. The count is
// capped: a graph's number must not make the client build a huge list.
bool SetIntParametersInDescription(CatalogueTaskAccess& t) {
  constexpr int32_t kMaxPlaceholders = 64;
  const int32_t count = P::Param<int32_t>(t, "NumberOfOccurrencesInDefinition");
  std::shared_ptr<ClientCard> card = AgentCard(t);
  // A count of 3 with value 5 passes {5, 5, 5}, a count of -1 passes an empty list, and 1000
  // passes 64 entries. Zero has to be caught before the clamp, which would otherwise treat it like
  // a negative count.
  if (card && count != 0)
    P::State(t)->Presentation().Cards().ChangeCardDescription(
        card->LivingID(),
        std::vector<int32_t>(static_cast<std::size_t>(std::clamp(count, 0, kMaxPlaceholders)),
                             P::Param<int32_t>(t, "ParameterValue")));
  return P::Done(t);
}

// The countered card comes to the camera: each further one stops a step
// nearer than the one before, face up and shown.
bool MoveTargetToPosition(CatalogueTaskAccess& t) {
  auto targets = P::Param<platform::graph::ListRef<int32_t>>(t, "Target");
  Tolvar::Log::Assert(targets != nullptr, "Target.value == null");
  if (targets)
    Tolvar::Log::Assert(
        targets->size() == 1,
        fmt::format("Expected length of Target List should be 1. It is {}.", targets->size()));
  ClientStateBehaviour* state = P::State(t);
  // Only the first target is used, and an empty or missing list ends in the same early exit as a
  // card that is gone.
  const auto card = state && targets && !targets->empty()
                        ? P::Find<ClientCard>(state->NetState(), targets->front())
                        : nullptr;
  engine::Ref<engine::Camera> cam = engine::Camera::main();
  if (!card || !cam) return P::Done(t);
  card->PrepareCardFromRemoval();
  ICardViews& cards = state->Presentation().Cards();
  const engine::Transform& eye = cam->transform();
  // A point straight ahead of the camera, at the distance currently kept in the client state.
  const engine::Vector3 destination = eye.position() + eye.forward() * state->CounterspellDistFromCam;
  engine::Routine move = cards.MoveCardViewToPoint(card->LivingID(), destination,
                                                   engine::Quaternion::LookRotation(eye.forward(), eye.up()));
  // Changed only after the destination is computed, so it affects the next card: from 5 with a
  // step of 0.5, this card stops at 5 and the following one at 4.5. Nothing in this task puts the
  // distance back.
  state->CounterspellDistFromCam -= state->UIPrefs().CounterspellDistFromCamStep;
  cards.SetCardViewVisible(card->LivingID(), CardViewKind::Detail, true);
  // FlipCardView toggles, so it may be called only when the card is face down.
  if (cards.IsCardViewFlipped(card->LivingID(), CardViewKind::Detail)) cards.FlipCardView(card->LivingID());
  t.StartOnTask(UntilArrived(&t, std::move(move)));
  return false;
}

// Adds a granted line to each target's description, or raises the numbers of a line granted
// before. For "Gain _ health" with {2}, the first grant appends "Gain 2 health" and a second one
// turns it into "Gain 4 health".
bool GrantTargetDynamicDescription(CatalogueTaskAccess& t) {
  const std::string key = P::Param<std::string>(t, "TargetText");
  ClientStateBehaviour* state = P::State(t);
  auto targets = P::Param<platform::graph::ListRef<int32_t>>(t, "Target");
  if (!targets || key.empty() || !state) return P::Done(t);
  auto values = P::Param<platform::graph::ListRef<int32_t>>(t, "AggregatableValues");
  for (int32_t id : *targets) {
    auto pawn = P::Find<ClientPawn>(state->NetState(), id);
    AgentProxy* card = pawn && pawn->ProxyObject ? pawn->ProxyObject.get() : nullptr;
    // The id is needed to build the key of the card's own text, so a pawn without one is skipped.
    if (!card || card->TolvarID.empty()) continue;
    const std::string cardText = Localization::GetLocalizedString(card->TolvarID + "_Desc");
    std::string granted = Localization::GetLocalizedString(key);
    const std::string* entry = CardInspect::ModifiedDescription(id);
    // The first grant, or an entry that holds only the card's own wording, gets a new line. A
    // repeated grant without values reaches neither branch and leaves the description unchanged.
    if (!entry || !IsSamePatternAsTargetAndSourceText(cardText, *entry, granted)) {
      if (values) {
        // The "_" marks take the values from left to right; marks beyond
        // the last value stay.
        std::string filled;
        std::size_t v = 0;
        for (char c : granted)
          filled += c == '_' && v < values->size() ? std::to_string((*values)[v++]) : std::string(1, c);
        granted = std::move(filled);
      }
      // A copy, because entry points at text held by CardInspect and the call below replaces that
      // text.
      const std::string base = entry ? *entry : cardText;
      CardInspect::SetModifiedDescription(id, base.empty() ? granted : base + "\n" + granted);
    } else if (values) {
      CardInspect::SetModifiedDescription(id, AggregateValuesOfTargetText(*entry, *values));
    }
  }
  return P::Done(t);
}

// --- Flow and waits ---

engine::Routine ProcessInOrder(CatalogueTaskAccess* t, platform::graph::ListRef<std::string> messages,
                               engine::Ref<ClientStateBehaviour> state) {
  // The state is tested before each message, since processing the previous one may have taken many
  // frames. The list's size is also read anew each time.
  for (std::size_t i = 0; state && i < messages->size(); ++i) {
    std::shared_ptr<NetMessage> m;
    // One unreadable entry costs a warning and nothing more; the messages after it are still
    // processed.
    try {
      m = NetMessage::DeSerialize(std::string_view((*messages)[i]));
    } catch (const std::exception& e) {
      Tolvar::Log::Warn("Graphs",
                        fmt::format("ProcessClientMessagesInOrder: entry {} skipped: {}", i, e.what()));
      continue;
    }
    if (!m || !dynamic_cast<IClientMessage*>(m.get())) continue;  // an id without a client message
    // The next message is not even decoded until this one has been fully processed, which is what
    // keeps them in order.
    co_await state->FullyProcessSingleClientMessage(m);
  }
  t->End(true);
}

bool ProcessClientMessagesInOrder(CatalogueTaskAccess& t) {
  const std::string name = P::Param<std::string>(t, "MessageContainer");
  platform::graph::Blackboard* bb = t.task().blackboard();
  // MessageContainer holds the name of a blackboard variable, not the messages themselves. The
  // variable may be absent, or present with a null list, and both are checked below.
  auto* list = bb && !name.empty() ? bb->GetValue<platform::graph::ListRef<std::string>>(name) : nullptr;
  ClientStateBehaviour* state = P::State(t);
  if (!list || !*list || !state || !P::Host(t)->ClientPlayable()) return P::Done(t);
  t.StartOnTask(ProcessInOrder(&t, *list, engine::Ref<ClientStateBehaviour>(state)));
  return false;
}

// How long a graph waits for a flag that nothing raises.
constexpr float kMaxFlagWaitSeconds = 180.0f;

// Waits for the targets one by one, so it ends when each has shown the flag as raised once; a flag
// lowered again later is not looked at twice. Ids and flag name are copies, as the wait outlives
// the caller's variables.
engine::Routine WaitForFlags(CatalogueTaskAccess* t, std::vector<int32_t> ids, std::string flag) {
  ClientStateBehaviour* state = P::State(*t);
  // Shared by the whole list, so the limit holds for all targets together and not for each of
  // them.
  float waited = 0.0f;
  for (int32_t id : ids) {
    if (!state) break;
    engine::Ref<platform::graph::Blackboard> bb;
    // A pawn is looked up through its proxy's blackboard, a player through its own. Ids that give
    // neither are skipped and do not block the graph.
    if (auto pawn = P::Find<ClientPawn>(state->NetState(), id); pawn && pawn->ProxyObject)
      bb = engine::Ref<platform::graph::Blackboard>(pawn->ProxyObject->Blackboard());
    else if (auto player = P::Find<ClientPlayer>(state->NetState(), id))
      bb = player->Blackboard();
    else
      continue;
    for (;;) {
      // Looked up again each frame, because the variable may be created later or the blackboard
      // may go away. A missing one counts as not raised and runs into the time limit.
      const bool* v = bb ? bb->GetValue<bool>(flag) : nullptr;
      if (v && *v) break;
      if (waited >= kMaxFlagWaitSeconds) {
        Tolvar::Log::Warn("Graphs", fmt::format("WaitUntilBoolFlagRaises: {} not raised after {} s, going on",
                                                flag, kMaxFlagWaitSeconds));
        t->End(true);
        co_return;
      }
      co_await engine::NextFrame{};
      // Read after the wait, so it is the length of the frame just begun.
      waited += engine::Time::deltaTime;
    }
  }
  t->End(true);
}

bool WaitUntilBoolFlagRaises(CatalogueTaskAccess& t) {
  auto targets = P::Param<platform::graph::ListRef<int32_t>>(t, "Target");
  // A missing list ends the task here; an empty one reaches the routine, which finds nothing to
  // wait for and ends it as well.
  if (!targets) return P::Done(t);
  t.StartOnTask(WaitForFlags(&t, *targets, P::Param<std::string>(t, "FlagName")));
  return false;
}

// What a movement wait waits for.
enum class Movement { NearTarget, Stopped, Arrived };

bool MovementDone(const SpringFollow& follower, Movement kind, float distance) {
  // Arrived is the loosest test: a follower that still swings within 0.5 units of its target
  // counts, and so does one that stopped elsewhere.
  switch (kind) {
    case Movement::NearTarget:
      return follower.IsLessThanDistanceFromTarget(distance);
    case Movement::Stopped:
      return follower.IsFinishedMoving();
    case Movement::Arrived:
      return follower.IsFinishedMoving() || follower.IsLessThanDistanceFromTarget(0.5f);
  }
  // Reached only with a value outside the enum; true lets the wait end instead of running to the
  // limit.
  return true;
}

// A follower that never gets there holds the graph no longer than the flag
// waits do.
engine::Routine WaitForFollower(CatalogueTaskAccess* t, engine::Ref<SpringFollow> follower, Movement kind,
                                float distance, std::string task) {
  float waited = 0.0f;
  // Tested before the first wait, so a move that is already over costs no frame. A follower
  // destroyed on the way ends the wait as a success.
  while (follower && !MovementDone(*follower, kind, distance)) {
    if (waited >= kMaxFlagWaitSeconds) {
      Tolvar::Log::Warn(
          "Graphs", fmt::format("{}: the move did not end after {} s, going on", task, kMaxFlagWaitSeconds));
      break;
    }
    co_await engine::NextFrame{};
    waited += engine::Time::deltaTime;
  }
  t->End(true);
}

// The agent's view's follower is taken once; without one the wait ends at
// once.
bool MovementWait(CatalogueTaskAccess& t, Movement kind, float distance, std::string task) {
  // Common start of the three movement tasks. The distance matters only for NearTarget, and the
  // task name is used just for the warning.
  ClientProxy* host = P::Host(t);
  ClientStateBehaviour* state = P::State(t);
  engine::Ref<SpringFollow> follower = host && state
                                           ? state->Presentation().Board().ObjectFollower(host->LivingID())
                                           : engine::Ref<SpringFollow>();
  if (!follower) return P::Done(t);
  t.StartOnTask(WaitForFollower(&t, std::move(follower), kind, distance, std::move(task)));
  return false;
}

bool WaitTillCertainDistanceAwayFromTarget(CatalogueTaskAccess& t) {
  return MovementWait(t, Movement::NearTarget, P::Param<float>(t, "DistanceFromTarget"),
                      "WaitTillCertainDistanceAwayFromTarget");
}
bool WaitTillCompletelyStopped(CatalogueTaskAccess& t) {
  return MovementWait(t, Movement::Stopped, 0.0f, "WaitTillCompletelyStopped");
}
bool WaitTillMovementStops(CatalogueTaskAccess& t) {
  return MovementWait(t, Movement::Arrived, 0.0f, "WaitTillMovementStops");
}

// Builds the description of the shake task from its field values; the text column of that task's
// row is left empty for it.
std::string ShakeInfo(const CatalogueFields& f) {
  return "Perform a " + f.ValueText("ShakeType") + " camera shake on " +
         f.ValueText("WhosScreenShouldShake") + " player's screen ";
}

// The menu paths of the rows below; kBoard serves the board tasks and the card text tasks alike.
constexpr const char* kCamera = "! Mirelle Actions/Camera";
constexpr const char* kAudio = "! Mirelle Actions/Audio";
constexpr const char* kBoard = "! Mirelle Actions/UI";
constexpr const char* kTaskFlow = "! Mirelle Actions/Flow";

// The field strings declare name and type, with an optional range in brackets and a default after
// "=". The names must match those the functions read through Param. The last column is the
// function run each frame, which the colour fade needs because its start function never ends it.
const TaskRow kCameraRows[] = {
    {"ShakeCamera", TaskBase::Rule, "ShakeType:ShakeType; WhosScreenShouldShake:PlayerType", kCamera, nullptr,
     "", &ShakeCamera, nullptr, nullptr, &ShakeInfo},
    {"LerpShaderColor", TaskBase::ProxyRule,
     "VariableName:string; TargetColour:ColorRGBA; RateOfChangeGraph:Curve; TimeItShouldLast:float[0,30]; "
     "ApplyToTarget:bool",
     kCamera, nullptr, "Lerp Shader variable {VariableName} to {TargetColour}", &LerpShaderColor, nullptr,
     nullptr, nullptr, &UpdateLerpShaderColor},
    {"UpdateVignette", TaskBase::ProxyRule, "TargetableObjects:list<int>; ForceDisable:bool", kCamera,
     nullptr, "Update Vignette", &UpdateVignette},
};

// A macro and not a constant, so that the damage row can append its own fields by joining string
// literals.
#define AUDIO_FIELDS                                              \
  "AudioEventID:string; LocalOnly:bool; WaitForEndOfAudio:bool; " \
  "WaitForSecondsAfterStartingAudio:float[0,30]"

// Several rows share one function that branches on the class name, so renaming a row also means
// changing the comparison in PlayAudioEventSound, TriggerEvent or SignatureEvent. Rows whose start
// leaves the task running need WaitUpdate in the last column, or nothing would end them.
const TaskRow kSoundRows[] = {
    {"PlayAudioEventSound", TaskBase::Rule, AUDIO_FIELDS, kAudio, nullptr, "Play audio event {AudioEventID}",
     &PlayAudioEventSound, nullptr, nullptr, nullptr, &WaitUpdate},
    {"PlayAudioEventSoundOnPlayerDamage", TaskBase::Rule, AUDIO_FIELDS "; Targets:list<int>; Power:int",
     kAudio, nullptr, "Play voice-over {AudioEventID} on a player attack", &PlayAudioEventSound, nullptr,
     nullptr, nullptr, &WaitUpdate},
    {"GetVOPairing", TaskBase::ClientRule,
     "VoPairs:string#; CharacterEventId1:string; CharacterEventId2:string; SpeaksFirst:bool; UsesPair:bool; "
     "IsPlayerOne:bool",
     kAudio, nullptr, "Get VO Pairing and events for current Skariths", &GetVOPairing},
    {"TriggerCharacterEvent", TaskBase::ClientRule,
     "EventID:string; OnlyLocal:bool; TriggerOnOpponent:bool; OnlyAssignedWayrider:bool; WaitForEnd:bool; "
     "WaitForSecondsAfterStarting:float[0,30]",
     kAudio, nullptr, "Trigger Character Event", &TriggerCharacterEvent, nullptr, nullptr, nullptr,
     &WaitUpdate},
    {"TriggerEvent", TaskBase::ClientRule, "Event:string; OppEvent:string; OnlyLocal:bool=true", kAudio,
     nullptr, "Trigger Event", &TriggerEvent},
    {"TriggerSigArtifactEvent", TaskBase::ClientRule, "", kAudio, nullptr, "Trigger Signiture Artifact Event",
     &TriggerEvent},
    {"TriggerSigCreatureEvent", TaskBase::ProxyRule, "", kAudio, nullptr, "Trigger Signiture Creature Event",
     &TriggerEvent},
    {"TriggerSigSpellEvent", TaskBase::ProxyRule, "", kAudio, nullptr, "Trigger Signiture Spell Event",
     &TriggerEvent},
    {"TriggerSigTrickEvent", TaskBase::ProxyRule, "", kAudio, nullptr, "Trigger Signiture Trick Event",
     &TriggerEvent},
    {"ShowSpeechBubble", TaskBase::ClientRule, "TargetSpeaker:list<int>; Line:string; Audio:string", kAudio,
     nullptr, "Show speech bubble", &ShowSpeechBubble},
    {"ShowGameMessage", TaskBase::ClientRule, "LocID:string; Duration:float[0,30]", kAudio, nullptr,
     "Display message ID {LocID} for {Duration} second(s)", &ShowGameMessage},
};

// No row here has a function for each frame: these tasks end within their start call or through a
// routine they start.
const TaskRow kBoardRows[] = {
    {"UpdatePawnPositions", TaskBase::ClientRule, "PlayerType:PlayerType", kBoard, nullptr,
     "Update pawn positions for {PlayerType} ground", &UpdatePawnPositions},
    {"UpdatePawnVisuals", TaskBase::ClientRule, "Target:list<int>", kBoard, nullptr,
     "Update pawn visuals for {Target}", &UpdatePawnVisuals},
    {"UpdatePawnAttackSlide", TaskBase::ClientRule, "Enable:bool", kBoard, nullptr,
     "{?Enable|Enable|Disable} attack slide for all friendly pawns", &UpdatePawnAttackSlide},
    {"UpdatePawnOnTheBenchDetails", TaskBase::ClientRule,
     "PawnID:string; Target:list<int>; HealthBuff:int; PowerBuff:int", kBoard, nullptr,
     "Update the details on the pawn on the bench", &UpdatePawnOnTheBenchDetails},
    {"CreateNewPawnSlot", TaskBase::ClientRule, "CreateForOpponent:bool", kBoard, nullptr,
     "Create new pawn slot on pawn board", &CreateNewPawnSlot},
    {"UpdateCustomMeshUIElement", TaskBase::ClientRule,
     "Target:list<int>; CustomMeshTypeToUpdate:CustomMeshUIType; IsActive:bool", kBoard, nullptr,
     "Update {CustomMeshTypeToUpdate} for {Target} to {IsActive}", &UpdateCustomMeshUIElement},
    {"BlankTargetCreature", TaskBase::ProxyRule, "Target:list<int>", kBoard, nullptr, "Blank {Target} Pawns",
     &BlankTargetCreature},
    {"ActivateOrDeactivateBoardObject", TaskBase::ProxyRule, "Target:list<int>; ShouldActivate:bool", kBoard,
     nullptr, "Activate or deactivate {Target}", &ActivateOrDeactivateBoardObject},
    {"PulseKeywordIconOnCreature", TaskBase::ProxyRule, "", kBoard, nullptr, "Pulse SpecialEffect icon",
     &PulseKeywordIconOnCreature},
    {"UpdateAuraUI", TaskBase::ClientRule, "ValueToSetTo:int; AlternativeValueToSetTo:string", kBoard,
     nullptr, "Update friendly players's aura UI", &UpdateAuraUI},
    {"MoveAuraUIToPawn", TaskBase::ClientRule, "TimeInSeconds:float[0,10]; TargetToMoveTo:list<int>", kBoard,
     nullptr, "Move a player's aura UI to position", &MoveAuraUIToPawn},
    {"UpdateCardDrag", TaskBase::ClientRule, "Enable:bool", kBoard, nullptr,
     "{?Enable|Enable|Disable} card drag for all friendly cards", &UpdateCardDrag},
    {"RefreshPlayerMana", TaskBase::ProxyRule, "PerformCompleteRefresh:bool; AmountToIncrease:int", kBoard,
     nullptr, "Refresh player's mana", &RefreshPlayerMana},
};

// The default of DeleteSelfWhenDone is given here and again where PresentCard reads it; the two
// have to stay equal.
const TaskRow kCardTextRows[] = {
    {"PresentCard", TaskBase::ClientRule, "ForcePresentation:bool; DeleteSelfWhenDone:bool=true", kBoard,
     nullptr, "Present this Card.", &PresentCard},
    {"DeleteClientCard", TaskBase::ClientRule, "", kBoard, nullptr, "Delete this Card.", &DeleteClientCard},
    {"MoveTargetToPosition", TaskBase::ProxyRule, "Target:list<int>", kBoard, nullptr,
     "Move{Target} to Camera Center", &MoveTargetToPosition},
    {"UpdateDescriptionText", TaskBase::ClientRule, "", kBoard, nullptr,
     "Updates the description using dynamic text", &UpdateDescriptionText},
    {"SetIntParametersInDescription", TaskBase::ClientRule,
     "ParameterValue:int; NumberOfOccurrencesInDefinition:int", kBoard, nullptr,
     "Set dynamic parameter in description to {ParameterValue} {NumberOfOccurrencesInDefinition} times",
     &SetIntParametersInDescription},
    {"GrantTargetDynamicDescription", TaskBase::ProxyRule,
     "Target:list<int>; TargetText:string; AggregatableValues:list<int>", kBoard, nullptr,
     "Grant {Target} description of localized {TargetText} dynamically", &GrantTargetDynamicDescription},
};

// The waits in this table run as routines started on the task, and each routine calls End itself
// on every way out.
const TaskRow kFlowRows[] = {
    {"ProcessClientMessagesInOrder", TaskBase::ProxyRule, "MessageContainer:string", kTaskFlow, nullptr,
     "Process messages for client in order", &ProcessClientMessagesInOrder},
    {"WaitUntilBoolFlagRaises", TaskBase::ClientRule, "Target:list<int>; FlagName:string", kTaskFlow, nullptr,
     "Wait until some boolean flag {FlagName} on target is set to true.", &WaitUntilBoolFlagRaises},
    {"WaitTillCertainDistanceAwayFromTarget", TaskBase::ProxyRule, "DistanceFromTarget:float[0,1000]",
     kTaskFlow, nullptr, "Waits until object is certain distance away from target",
     &WaitTillCertainDistanceAwayFromTarget},
    {"WaitTillCompletelyStopped", TaskBase::ProxyRule, "", kTaskFlow, nullptr,
     "Waits until all movement is completely stopped", &WaitTillCompletelyStopped},
    {"WaitTillMovementStops", TaskBase::ProxyRule, "", kTaskFlow, nullptr,
     "Waits until movement has stopped.", &WaitTillMovementStops},
};

// The registration is the side effect of initialising this constant, whose value nobody reads. It
// must stand below the tables, since objects in one source file are initialised from top to
// bottom. A table that fails to register stops the ones after it.
[[maybe_unused]] const bool kBoardTasksRegistered =
    TaskCatalogue::Register("camera", kCameraRows) && TaskCatalogue::Register("sound", kSoundRows) &&
    TaskCatalogue::Register("board", kBoardRows) && TaskCatalogue::Register("card-text", kCardTextRows) &&
    TaskCatalogue::Register("flow", kFlowRows);

}  // namespace
}  // namespace Corvane

#undef AUDIO_FIELDS
