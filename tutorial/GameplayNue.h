#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <boost/describe/class.hpp>
#include "battle/input/InputTutorial.h"
#include "battle/link/BattleTutorial.h"
#include "battle/protocol/messages/Note.h"
#include "common/MetaGameEnums.h"

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class Canvas;
class GameObject;
class Transform;
}  // namespace engine

namespace Corvane {

class ClientStateBehaviour;
class EnableAction;
class PointerNue;

// The battle scene's references the tutorial controller reads; each may be
// missing (then whatever needs it is skipped).
struct GameplayNueRefs {
  engine::Ref<engine::GameObject> OpponentWRGlow;
  engine::Ref<ClientStateBehaviour> ClientState;
  engine::Ref<engine::Transform> PlayerHealthTransform;
  engine::Ref<engine::Transform> OppponentHealthTransform;
  engine::Ref<engine::Transform> PassButton;
  engine::Ref<engine::Transform> BottomRightInputSource;
  engine::Ref<engine::Transform> PlayerStandardMana;
  engine::Ref<engine::Transform> PlayerMaxMana;
  engine::Ref<engine::Transform> PlayerLand;
  engine::Ref<engine::GameObject> QuitGameButton;
  engine::Ref<engine::Canvas> Canvas;
};

// One text panel of the tutorial battle (the narrator, the tutorial text,
// the persistent text, a hero's speech bubble) as the player sees it.
struct NuePanel {
  bool Visible = false;
  std::string Text;  // localised
  bool Chevrons = false;
  Note::ScreenPosition At = Note::ScreenPosition::Auto;
};

// The tutorial battle controller: one per battle scene, a component the
// battle hub copies from the battle scene's controller template, as a child
// of the hub, the first time a tutorial match type loads (EnableNUE). The server
// drives the lesson with Note (show a hint), EnableAction (allow one kind of
// action) and ClearNotes; the controller answers with RequestProceed when
// the player taps through a hint and with SendInspect / SendInspectDismiss
// around an inspection the lesson asked for.
//
// The allowed-action model and the mode flags are the battle's class-wide
// ones (BattleTutorial). ResetEverything restores every initial value but
// StartingTurn, so no state survives into the next battle; so does the
// controller's destruction while tutorial mode is on. Main thread only.
class GameplayNue : public BattleTutorial {
 public:
  // Quitting is allowed: outside tutorial mode, or once "NUE1" and "NUE2"
  // are held.
  static bool CanQuitMatch();
  // The model in the form the input layer reads.
  static InputTutorial InputLimits();
  // The same, held by this controller and brought up to date by every change
  // it makes to the model (lessons, resets, attackers): the battle's input
  // controller reads it through SetTutorial(&CurrentInputLimits()) for as
  // long as this controller lives.
  const InputTutorial& CurrentInputLimits() const { return _inputLimits; }

  // Restores the class-wide model's initial values (all but StartingTurn)
  // without a controller, as ResetEverything does with one.
  static void ResetModel();

  GameplayNueRefs Refs;
  // Seconds before the pass button's tap pointer shows.
  float PassButtonDelay = 1.0f;
  BOOST_DESCRIBE_CLASS(GameplayNue, (BattleTutorial), (PassButtonDelay), (), ())
  // Raised after each note is shown.
  engine::Event<> OnNoteReceived;
  // The pass button's tutorial block changes: (enabled, has a local player).
  engine::Event<bool, bool> OnPassButtonRequest;

  // Refs.ClientState, unless the template set it.
  void AttachTo(ClientStateBehaviour& hub) override;
  void EnableNUE(SharedConstants::MatchType mode) override;
  void ResetEverything() override;
  void ClearAllNotes() override;
  void OnTurnStarted() override;
  void OnCardPlayed(int32_t livingId) override;
  void OnAuraPlayed(int32_t livingId) override;
  // Throws std::out_of_range for an action kind outside the protocol (the
  // spell targets are already emptied then).
  void ProcessEnableAction(const EnableAction& action) override;

  // Shows a note once the battle UI is visible.
  void ProcessNoteWhenReady(Note note) override;
  // Throws std::out_of_range for a style with no panel or pointer.
  void ProcessNote(Note note);
  void ClearAllEnables();
  void ClearNarrations();
  void ClearPersistentText() override;
  void EnableNotes(bool enable);
  void AddAttacker(int32_t livingID, bool isAttacking);
  void RemoveReusablePointer(int32_t livingID);
  void RespawnReusablePointer(int32_t livingID);
  void DestroyReusablePointer(int32_t livingID);
  void OnCardInspected(int32_t livingID);
  void OnWayriderInspected(int32_t livingId);
  void CloseInspect();
  void TapToContinue();

  // ---- what the player sees and what the controller holds
  bool PassButtonEnabled() const { return _passButtonEnabled; }
  bool IsInspecting() const { return _isInspecting; }
  bool TapArmed() const { return _sendClickEvent; }
  bool RaycastBlockerShown() const { return _sendClickEvent; }
  const NuePanel& Narrator() const { return _narrator; }
  const NuePanel& TutorialText() const { return _tutorialText; }
  const NuePanel& PersistentText() const { return _persistentText; }
  const NuePanel& PlayerBubble() const { return _playerBubble; }
  const NuePanel& OpponentBubble() const { return _opponentBubble; }
  const std::vector<engine::Ref<PointerNue>>& Pointers() const { return _pointers; }
  const std::vector<engine::Ref<PointerNue>>& PointersInsideInspections() const { return _inspectPointers; }
  const std::map<int32_t, Note>& InspectNotes() const { return _inspectNotes; }
  const std::map<int32_t, Note>& ReusablePointers() const { return _reusable; }
  const std::vector<int32_t>& PawnsSetToAttack() const { return _pawnsSetToAttack; }

 protected:
  void OnDestroy() override;

 private:
  void RequestPassButton(bool enable);
  void RefreshInputLimits() { _inputLimits = InputLimits(); }
  void EmptyAttackers();
  void ShowPanel(NuePanel& panel, const Note& note, Note::ScreenPosition at, bool show);
  engine::Ref<PointerNue> MakePointer(const Note& note);
  void DestroyPointer(const engine::Ref<PointerNue>& pointer);
  engine::Ref<engine::Transform> LocationTransform(Note::PointerLocation location);
  engine::Routine ShowWhenReady(Note note);
  engine::Routine HideBubbleAfter(bool local, float seconds);
  void Send(class NetMessage& message);
  bool HasLocalPlayer() const;
  int32_t LocalLivingId() const;
  int32_t OpponentLivingId() const;

  std::vector<int32_t> _pawnsSetToAttack;
  std::vector<engine::Ref<PointerNue>> _pointers;
  std::vector<engine::Ref<PointerNue>> _inspectPointers;
  std::map<int32_t, Note> _inspectNotes;
  std::map<int32_t, Note> _reusable;
  std::vector<int32_t> _inspectingLivingIDs;
  int32_t _currentInspectPointerLivingID = -99;
  bool _isInspecting = false;
  bool _inspectOpen = false;
  bool _sendClickEvent = false;
  bool _forcePhase = false;
  bool _passButtonEnabled = false;
  NuePanel _narrator, _tutorialText, _persistentText, _playerBubble, _opponentBubble;
  // Parent of the pointers, a child of the controller's object.
  engine::Ref<engine::GameObject> _pointerParent;
  InputTutorial _inputLimits;
};

}  // namespace Corvane
