/*
 * Runs the tutorial inside a battle. Enable actions fill the lists and flags of what the player
 * may do, which InputLimits copies out for the input code; notes become text panels, speech
 * bubbles or pointer objects. EnableNUE starts from a full reset, and a new turn clears notes and
 * permissions until the tutorial goes off the rails. An open inspection, tracked by _inspectOpen,
 * holds back narration, bubbles and pointers, and closing it brings them back or dismisses the
 * inspected ids. Messages leave through Refs.ClientState and are dropped while it is unset.
 */
#include "tutorial/GameplayNue.h"

#include <algorithm>
#include <stdexcept>

#include "app/Localization.h"
#include "battle/input/InputTutorial.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/protocol/messages/EnableAction.h"
#include "battle/protocol/messages/RequestProceed.h"
#include "battle/protocol/messages/SendInspect.h"
#include "battle/protocol/messages/SendInspectDismiss.h"
#include "battle/scene/BattleSceneUIEnabler.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPlayer.h"
#include "common/DynamicRef.h"
#include "engine/ComponentOps.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tutorial/MetaNue.h"
#include "tutorial/NueEventViewModel.h"
#include "tutorial/NueText.h"
#include "tutorial/PointerNue.h"

ENGINE_TYPE(Corvane::GameplayNue, Corvane::BattleTutorial);

namespace Corvane {
namespace {

using S = Note::StyleType;
using L = Note::PointerLocation;
using A = EnableAction::ActionType;

bool Contains(const std::vector<int32_t>& ids, int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The screen position a pointer location names (TopLeft .. Auto), if any.
std::optional<Note::ScreenPosition> ScreenPositionOf(L location) {
  const auto v = static_cast<int32_t>(location);
  const auto first = static_cast<int32_t>(L::TopLeft);
  // Locations outside the run yield nothing, and the caller falls back to the note's own Position.
  // Inside it the offset is the position: the third location from TopLeft on gives the value 2, so
  // both enums must keep the same order.
  if (v < first || v > static_cast<int32_t>(L::Auto)) return std::nullopt;
  return static_cast<Note::ScreenPosition>(v - first);
}

}  // namespace

bool GameplayNue::CanQuitMatch() {
  // Outside the tutorial quitting is open. Inside, both tags are needed, and without a MetaNue the
  // answer is no.
  if (!InNueMode) return true;
  engine::Ref<MetaNue> nue = MetaNue::Current();
  return nue && nue->HasTag("NUE1") && nue->HasTag("NUE2");
}

InputTutorial GameplayNue::InputLimits() {
  InputTutorial t;
  t.InNueMode = InNueMode;
  t.AllEnabled = AllEnabled;
  t.OffRails = OffRails;
  t.CanAttackAll = CanAttackAll;
  t.WRPowerEnabled = WRPowerEnabled;
  t.PawnCanBlockLivingIDs = PawnCanBlockLivingIDs;
  t.SpellCanTargetLivingIDs = SpellCanTargetLivingIDs;
  // The id 0 stands for no artifact, so the field is left at its default then.
  if (ArtifactCanCastLivingIDs.first != 0) t.ArtifactCanCastLivingIDs = ArtifactCanCastLivingIDs;
  t.AuraAllowedTargets = AuraAllowedTargets;
  return t;
}

void GameplayNue::OnDestroy() {
  if (InNueMode) ResetEverything();
  // The pointers are children of this object, so they go with it.
  if (_pointerParent) engine::Destroy(_pointerParent);
}

// Puts the plain values back without touching notes, pointers, buttons or the input refresh;
// ResetEverything is the one that also cleans up the scene.
void GameplayNue::ResetModel() {
  CardCanCastLivingIDs.clear();
  ArtifactCanCastLivingIDs = {0, std::nullopt};
  PawnCanAttackLivingIDs.clear();
  SpellCanTargetLivingIDs.clear();
  AuraAllowedTargets.clear();
  PawnCanBlockLivingIDs.clear();
  WRPowerEnabled = CanAttackAll = AllEnabled = false;
  GameMode = SharedConstants::MatchType::Default;
  InNueMode = OffRails = PhaseButtonOverride = false;
}

bool GameplayNue::HasLocalPlayer() const { return Refs.ClientState && Refs.ClientState->LocalPlayer(); }

int32_t GameplayNue::LocalLivingId() const {
  // 0 stands for no player, so callers that compare ids must also check that a player exists.
  return HasLocalPlayer() ? Refs.ClientState->LocalPlayer()->LivingID() : 0;
}

int32_t GameplayNue::OpponentLivingId() const {
  return Refs.ClientState && Refs.ClientState->RemotePlayer() ? Refs.ClientState->RemotePlayer()->LivingID()
                                                              : 0;
}

void GameplayNue::Send(NetMessage& message) {
  if (Refs.ClientState) Refs.ClientState->SendMessage(message);
}

void GameplayNue::RequestPassButton(bool enable) {
  _passButtonEnabled = enable;
  // Listeners also learn whether a local player exists yet; the wish itself is kept in
  // _passButtonEnabled.
  OnPassButtonRequest(enable, HasLocalPlayer());
}

// ---- modes

void GameplayNue::AttachTo(ClientStateBehaviour& hub) {
  // The first hub stays; later calls change nothing while it is set.
  if (!Refs.ClientState) Refs.ClientState = engine::Ref<ClientStateBehaviour>(&hub);
}

void GameplayNue::EnableNUE(SharedConstants::MatchType mode) {
  // Must come first, because the reset clears the mode, the flags and the quit button's state that
  // are set below.
  ResetEverything();
  InNueMode = true;
  GameMode = mode;
  PhaseButtonOverride = true;
  RequestPassButton(false);
  if (Refs.QuitGameButton) Refs.QuitGameButton->SetActive(false);
  RefreshInputLimits();
}

void GameplayNue::ResetEverything() {
  ClearAllNotes();
  ClearAllEnables();
  // ClearAllNotes returns early while an inspection with stored notes is open, so the pointers
  // left in both lists are destroyed here before the lists are emptied.
  for (const auto& p : _inspectPointers) DestroyPointer(p);
  for (const auto& p : _pointers) DestroyPointer(p);
  _pointers.clear();
  _inspectPointers.clear();
  _inspectNotes.clear();
  GameMode = SharedConstants::MatchType::Default;
  InNueMode = OffRails = AllEnabled = PhaseButtonOverride = false;
  if (Refs.QuitGameButton) Refs.QuitGameButton->SetActive(true);
  RefreshInputLimits();
}

void GameplayNue::ClearAllEnables() {
  CardCanCastLivingIDs.clear();
  ArtifactCanCastLivingIDs = {0, std::nullopt};
  EmptyAttackers();
  // EmptyAttackers drops the permitted attackers; the pawns already set to attack are a separate
  // list and are forgotten here.
  _pawnsSetToAttack.clear();
  SpellCanTargetLivingIDs.clear();
  AuraAllowedTargets.clear();
  PawnCanBlockLivingIDs.clear();
  WRPowerEnabled = false;
  RequestPassButton(false);
  CanAttackAll = AllEnabled = false;
  RefreshInputLimits();
}

void GameplayNue::OnTurnStarted() {
  // Once off the rails, a new turn no longer takes back what was enabled.
  if (!InNueMode || OffRails) return;
  ClearAllNotes();
  ClearAllEnables();
}

void GameplayNue::OnCardPlayed(int32_t) { ClearAllNotes(); }
void GameplayNue::OnAuraPlayed(int32_t) { ClearAllNotes(); }

void GameplayNue::EmptyAttackers() {
  PawnCanAttackLivingIDs.clear();
  _forcePhase = false;
  RefreshInputLimits();
}

// ---- enables

void GameplayNue::ProcessEnableAction(const EnableAction& action) {
  // Spell targets do not carry over from one action to the next, whatever its kind. The other
  // lists are replaced or kept by the case that deals with them.
  SpellCanTargetLivingIDs.clear();
  switch (action.Action) {
    case A::All:
      EmptyAttackers();
      AllEnabled = true;
      RequestPassButton(true);
      break;
    case A::Cast:
      if (action.SourceGuids.empty()) {
        CardCanCastLivingIDs = action.Sources;
      } else {
        CardCanCastLivingIDs.clear();
        if (HasLocalPlayer()) {
          const auto& zones = Refs.ClientState->LocalPlayer()->CardZones;
          // Definitions are matched against the hand as it is now, and two copies of a card are
          // both allowed. A card drawn later is not added until another action arrives.
          if (auto hand = zones.find(SharedConstants::CardLocation::Hand); hand != zones.end())
            for (const auto& card : hand->second)
              if (card && std::find(action.SourceGuids.begin(), action.SourceGuids.end(),
                                    card->Definition()) != action.SourceGuids.end())
                CardCanCastLivingIDs.push_back(card->LivingID());
        }
        if (action.Target) SpellCanTargetLivingIDs.push_back(*action.Target);
      }
      break;
    case A::Target:
      SpellCanTargetLivingIDs.insert(SpellCanTargetLivingIDs.end(), action.Sources.begin(),
                                     action.Sources.end());
      break;
    case A::Attack:
    case A::AttackWithoutPhase:
      EmptyAttackers();
      PawnCanAttackLivingIDs = action.Sources;
      // Both kinds allow the same attackers; only Attack makes AddAttacker open the pass button
      // once they are all set.
      _forcePhase = action.Action == A::Attack;
      break;
    case A::Defend:
      // The map goes from a blocker to the attackers it may block. With a target and sources, as
      // in target 5 and sources 8 and 9, pawn 5 may block 8 or 9; otherwise each of the player's
      // pawns may block whatever is attacking now.
      if (action.Target && !action.Sources.empty()) {
        PawnCanBlockLivingIDs[*action.Target] = action.Sources;
      } else if (HasLocalPlayer() && Refs.ClientState->RemotePlayer()) {
        std::vector<int32_t> attackers;
        for (const auto& pawn : Refs.ClientState->RemotePlayer()->AttackingPawns)
          if (pawn) attackers.push_back(pawn->LivingID());
        for (const auto& pawn : Refs.ClientState->LocalPlayer()->PawnGround)
          if (pawn) PawnCanBlockLivingIDs[pawn->LivingID()] = attackers;
      }
      break;
    case A::Use:
      if (!action.Sources.empty()) ArtifactCanCastLivingIDs = {action.Sources.front(), action.Target};
      break;
    case A::Power:
      // Without a target the allowed list stays empty, so targets from an earlier Power action do
      // not linger.
      AuraAllowedTargets.clear();
      WRPowerEnabled = true;
      if (action.Target) AuraAllowedTargets = {*action.Target};
      break;
    case A::Trick:
      break;
    case A::Pass:
      RequestPassButton(true);
      break;
    case A::Offrails:
      EmptyAttackers();
      // From here on OnTurnStarted leaves notes and permissions in place.
      OffRails = true;
      RequestPassButton(true);
      break;
    case A::AttackAll:
      EmptyAttackers();
      PawnCanAttackLivingIDs = action.Sources;
      CanAttackAll = true;
      _forcePhase = true;
      break;
    default:
      // The spell targets were already cleared above, so the input is refreshed before the throw.
      RefreshInputLimits();
      throw std::out_of_range("EnableAction of the unknown kind " + NueEnumName(action.Action));
  }
  RefreshInputLimits();
}

// ---- attackers

void GameplayNue::AddAttacker(int32_t livingID, bool isAttacking) {
  auto at = std::find(_pawnsSetToAttack.begin(), _pawnsSetToAttack.end(), livingID);
  if (isAttacking && at == _pawnsSetToAttack.end()) _pawnsSetToAttack.push_back(livingID);
  if (!isAttacking && at != _pawnsSetToAttack.end()) _pawnsSetToAttack.erase(at);
  // With no prescribed attackers the choice is only recorded, and the pass button is left as it
  // was.
  if (PawnCanAttackLivingIDs.empty()) return;
  // With 4 and 7 prescribed, setting 4 alone keeps passing shut, setting 4 and 7 can open it, and
  // 4 and 9 has the right count but fails the check by id.
  if (_pawnsSetToAttack.size() == PawnCanAttackLivingIDs.size()) {
    const bool allSet = std::all_of(PawnCanAttackLivingIDs.begin(), PawnCanAttackLivingIDs.end(),
                                    [&](int32_t id) { return Contains(_pawnsSetToAttack, id); });
    if (!allSet) {
      RequestPassButton(false);
    } else if (_forcePhase) {
      RequestPassButton(true);
      Note tap;
      tap.Style = S::Tap;
      tap.Type = Note::TargetType::Component;
      tap.Component = L::PassButton;
      tap.Delay = PassButtonDelay;
      // Kept with the other pointers, so ClearAllNotes removes it, and so does the search below
      // when an attacker is withdrawn.
      _pointers.push_back(MakePointer(tap));
    }
    return;
  }
  RequestPassButton(false);
  // The set no longer matches in number, so the latest pass button pointer is taken away. The
  // search runs from the back, because that pointer was appended.
  for (auto it = _pointers.rbegin(); it != _pointers.rend(); ++it) {
    if (*it && (*it)->Note.Component == L::PassButton) {
      DestroyPointer(*it);
      // A reverse iterator's base is one element further on, so it is advanced first to make
      // base() name the element found.
      _pointers.erase(std::next(it).base());
      break;
    }
  }
}

// ---- notes

void GameplayNue::ProcessNoteWhenReady(Note note) {
  // Without a client state there is no battle to wait for, so the note is shown at once.
  if (BattleSceneUIEnabler::Visible() || !Refs.ClientState) {
    ProcessNote(std::move(note));
    return;
  }
  StartCoroutine(ShowWhenReady(std::move(note)));
}

// The note is taken by value because the routine outlives the call that started it.
engine::Routine GameplayNue::ShowWhenReady(Note note) {
  while (!BattleSceneUIEnabler::Visible()) co_await engine::NextFrame{};
  co_await engine::Seconds{1.0f};
  ProcessNote(std::move(note));
}

void GameplayNue::ShowPanel(NuePanel& panel, const Note& note, Note::ScreenPosition at, bool show) {
  panel.Text = Localization::GetLocalizedString(note.Text);
  panel.Chevrons = note.ShowChevron;
  panel.At = at;
  panel.Visible = show;
}

void GameplayNue::ProcessNote(Note note) {
  // The step is reported with the note's untranslated text, before the style is examined.
  if (engine::Ref<NueEventViewModel> reports = DynamicRef<>::FindByType<NueEventViewModel>())
    reports->TrySendNueStep(note.Text);
  // A component that names a screen position wins over the note's Position.
  const Note::ScreenPosition at = ScreenPositionOf(note.Component).value_or(note.Position);
  switch (note.Style) {
    case S::Brakkel:
      // The text is stored even while an inspection hides the panel, and EnableNotes later uses it
      // to decide whether the narrator comes back.
      ShowPanel(_narrator, note, at, !_inspectOpen);
      break;
    case S::Text:
      ShowPanel(_tutorialText, note, at, true);
      break;
    case S::PersistentText:
      ShowPanel(_persistentText, note, at, true);
      break;
    case S::Speech: {
      // LocalLivingId gives 0 without a player, so a source of 0 would match; the player check
      // sends that case to the opponent's bubble.
      const bool local = note.Source && *note.Source == LocalLivingId() && HasLocalPlayer();
      NuePanel& bubble = local ? _playerBubble : _opponentBubble;
      ShowPanel(bubble, note, at, !_inspectOpen);
      if (note.Duration > 0 && Refs.ClientState) StartCoroutine(HideBubbleAfter(local, note.Duration));
      break;
    }
    case S::Inspect: {
      // A portrait note may come without a source and then takes the id of the player shown.
      // OnWayriderInspected finds the note by that id.
      if (!note.Source && note.Component == L::WayriderPortrait) note.Source = LocalLivingId();
      if (!note.Source && note.Component == L::OppWayriderPortrait) note.Source = OpponentLivingId();
      if (note.Component == L::None) {
        _pointers.push_back(MakePointer(note));
      } else {
        const bool known =
            note.Source && Refs.ClientState && Refs.ClientState->NetState().FindNetObject(*note.Source);
        // The first note stored for an id stays until it is cleared or the inspection uses it. Ids
        // the net state does not know are not stored, though their pointer is still made.
        if (known && !_inspectNotes.contains(*note.Source)) _inspectNotes[*note.Source] = note;
        _inspectPointers.push_back(MakePointer(note));
      }
      // -99 means that no inspection is awaited, and OnCardInspected compares against this value.
      _currentInspectPointerLivingID = note.Source.value_or(-99);
      break;
    }
    case S::TextLeft:
    case S::TextRight:
    case S::TextDown:
    case S::TextUp:
    case S::PointerLeft:
    case S::PointerRight:
    case S::PointerDown:
    case S::PointerUp:
    case S::SwipeUp:
    case S::Drag:
    case S::DragTo:
    case S::Tap:
    case S::Hold:
      // Finds the hand card whose definition occurs in SourceGuid. If cards 11 and 15 both match,
      // the later one, 15, becomes the source. Empty definitions are skipped because an empty
      // string is found in any text.
      if (!note.SourceGuid.empty() && HasLocalPlayer()) {
        const auto& zones = Refs.ClientState->LocalPlayer()->CardZones;
        if (auto hand = zones.find(SharedConstants::CardLocation::Hand); hand != zones.end())
          for (const auto& card : hand->second)
            if (card && !card->Definition().empty() &&
                note.SourceGuid.find(card->Definition()) != std::string::npos)
              note.Source = card->LivingID();
      }
      _pointers.push_back(MakePointer(note));
      break;
    default:
      throw std::out_of_range("a tutorial note of the style " + NueEnumName(note.Style) + " cannot be shown");
  }
  // Only a timed text or narration arms TapToContinue, and it stays armed until a tap or a
  // clearing of the notes.
  if (note.Duration > 0 && (note.Style == S::Text || note.Style == S::Brakkel)) _sendClickEvent = true;
  OnNoteReceived();
}

engine::Routine GameplayNue::HideBubbleAfter(bool local, float seconds) {
  co_await engine::Seconds{seconds};
  (local ? _playerBubble : _opponentBubble).Visible = false;
}

// ---- pointers

engine::Ref<engine::Transform> GameplayNue::LocationTransform(Note::PointerLocation location) {
  switch (location) {
    case L::Health:
      return Refs.PlayerHealthTransform;
    case L::OpponentHealth:
      // Looking up this location also lights the opponent's glow, which ClearAllNotes switches off
      // again.
      if (Refs.OpponentWRGlow) Refs.OpponentWRGlow->SetActive(true);
      return Refs.OppponentHealthTransform;
    case L::PassButton:
      return Refs.PassButton;
    case L::PlayerStandardMana:
      return Refs.PlayerStandardMana;
    case L::PlayerMaxMana:
      return Refs.PlayerMaxMana;
    case L::CombatBottomRightUserSelection:
      return Refs.BottomRightInputSource;
    case L::PlayerLand:
      return Refs.PlayerLand;
    default:
      return {};
  }
}

engine::Ref<PointerNue> GameplayNue::MakePointer(const Note& note) {
  // The common parent is made with the first pointer and reused until OnDestroy.
  if (!_pointerParent) {
    _pointerParent = engine::GameObject::Create("NUE Pointers");
    _pointerParent->transform().SetParent(&transform(), false);
  }
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("Pointer");
  object->transform().SetParent(&_pointerParent->transform(), false);
  object->AddComponent<engine::RectTransform>();
  engine::Ref<engine::GameObject> shown = engine::GameObject::Create("Shown");
  shown->transform().SetParent(&object->transform(), false);
  engine::Ref<PointerNue> pointer = object->AddComponent<PointerNue>();
  pointer->_pointer = shown;
  pointer->RectTransform = object->GetComponent<engine::RectTransform>();
  // A pointer made during an inspection starts hidden, and EnableNotes shows it after the
  // inspection closes.
  pointer->Initialize(note, std::nullopt, std::nullopt, PointerContext::Battle, !_inspectOpen);
  // Follows the scene object of the location if there is one. DragTo pointers are left out even
  // when their target is a component.
  if (note.Type == Note::TargetType::Component && note.Style != S::DragTo) {
    if (engine::Ref<engine::Transform> target = LocationTransform(note.Component); target && Refs.Canvas)
      pointer->Follow(*Refs.Canvas, target);
  }
  return pointer;
}

void GameplayNue::DestroyPointer(const engine::Ref<PointerNue>& pointer) {
  // Destroys the scene object only; the caller takes the reference out of its list.
  if (pointer) engine::Destroy(engine::Ref<engine::GameObject>(&pointer->gameObject()));
}

// ---- clearing

void GameplayNue::ClearAllNotes() {
  // During an inspection with stored notes, only those notes go; pointers and narration stay. A
  // second call then finds the map empty and clears the rest.
  if (_inspectOpen && !_inspectNotes.empty()) {
    _inspectNotes.clear();
    return;
  }
  for (const auto& p : _pointers) DestroyPointer(p);
  _pointers.clear();
  if (Refs.OpponentWRGlow) Refs.OpponentWRGlow->SetActive(false);
  _reusable.clear();
  _inspectNotes.clear();
  ClearNarrations();
  _sendClickEvent = false;
}

void GameplayNue::ClearNarrations() {
  // The persistent text is left out on purpose of its own call, ClearPersistentText, so it
  // outlasts ordinary clearing.
  _narrator.Visible = _tutorialText.Visible = _playerBubble.Visible = _opponentBubble.Visible = false;
  _narrator.Text.clear();
  _playerBubble.Text.clear();
  _opponentBubble.Text.clear();
}

void GameplayNue::ClearPersistentText() { _persistentText.Visible = false; }

void GameplayNue::EnableNotes(bool enable) {
  // With no pointers nothing changes, the narrator included. Showing is refused while an
  // inspection is open, but hiding still works.
  if (_pointers.empty() || (enable && _inspectOpen)) return;
  for (const auto& p : _pointers)
    if (p) p->SetVisible(enable);
  _narrator.Visible = enable && !_narrator.Text.empty();
}

// ---- reusable pointers

void GameplayNue::RemoveReusablePointer(int32_t livingID) {
  for (auto it = _pointers.begin(); it != _pointers.end(); ++it) {
    if (*it && (*it)->Note.Source == livingID) {
      // The note is saved before its pointer is destroyed so that RespawnReusablePointer can
      // rebuild it; a copy already saved for this id is kept.
      if (!_reusable.contains(livingID)) _reusable[livingID] = (*it)->Note;
      DestroyPointer(*it);
      _pointers.erase(it);
      return;
    }
  }
}

void GameplayNue::RespawnReusablePointer(int32_t livingID) {
  auto it = _reusable.find(livingID);
  if (it == _reusable.end()) return;
  Note note = it->second;
  // Goes through ProcessNote, so the respawned note is reported and announced like a new one. The
  // entry is then erased by id, and the next removal can save it again.
  ProcessNote(note);
  _reusable.erase(livingID);
}

void GameplayNue::DestroyReusablePointer(int32_t livingID) { _reusable.erase(livingID); }

// ---- inspections

void GameplayNue::OnCardInspected(int32_t livingID) {
  _inspectOpen = true;
  // Only the inspection a note asked for is sent. The awaited id is reset first, so opening the
  // same card again sends nothing until another note asks.
  if (livingID == _currentInspectPointerLivingID) {
    _currentInspectPointerLivingID = -99;
    _inspectingLivingIDs.push_back(livingID);
    _isInspecting = true;
    SendInspect inspect(livingID, std::nullopt);
    Send(inspect);
  }
  EnableNotes(false);
}

void GameplayNue::OnWayriderInspected(int32_t livingId) {
  _inspectOpen = true;
  auto stored = _inspectNotes.find(livingId);
  // Without a stored note the inspection counts as open, but nothing is sent and closing it
  // dismisses nothing.
  if (stored == _inspectNotes.end()) return;
  _isInspecting = true;
  ClearNarrations();
  const std::string text = stored->second.Text;
  if (!text.empty()) {
    Note narration;
    narration.Style = S::Brakkel;
    narration.Text = text;
    narration.Position = Note::ScreenPosition::TopLeft;
    _inspectOpen = false;  // the narration belongs to the open inspection
    ProcessNote(narration);
    _inspectOpen = true;
  }
  // Remembered so that CloseInspect can send the matching dismissal.
  _inspectingLivingIDs.push_back(livingId);
  // Forgets the stored note and the pointer that asked for the inspection.
  _inspectNotes.erase(livingId);
  for (auto it = _inspectPointers.begin(); it != _inspectPointers.end(); ++it) {
    if (*it && (*it)->Note.Source == livingId) {
      DestroyPointer(*it);
      break;
    }
  }
  std::erase_if(_inspectPointers,
                [&](const engine::Ref<PointerNue>& p) { return !p || p->Note.Source == livingId; });
  SendInspect inspect(livingId, std::nullopt);
  Send(inspect);
}

void GameplayNue::CloseInspect() {
  if (!InNueMode) return;
  // Must be cleared before EnableNotes, which refuses to show anything during an inspection.
  _inspectOpen = false;
  if (!_isInspecting) {
    EnableNotes(true);
    return;
  }
  _isInspecting = false;
  // One dismissal goes out for each inspection sent since the last close.
  for (int32_t id : _inspectingLivingIDs) {
    SendInspectDismiss dismiss(id, std::nullopt);
    Send(dismiss);
  }
  ClearNarrations();
  _inspectingLivingIDs.clear();
}

// ---- tap to continue

void GameplayNue::TapToContinue() {
  if (!_sendClickEvent) return;
  // Disarmed before clearing, because ClearAllNotes can return early and leave the flag on; a
  // second tap must not send another proceed.
  _sendClickEvent = false;
  ClearAllNotes();
  RequestProceed proceed;
  Send(proceed);
}

}  // namespace Corvane

ENGINE_COMPONENT_OPS(Corvane::GameplayNue);
