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
#include "battle/link/messages/Note.h"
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
// The allowed-action model and the mode flags are class-wide, so battle
// objects and input read them without a reference to the controller; while
// InNueMode is off, or AllEnabled or OffRails is on, nothing is limited
// (LimitInputs). ResetEverything restores every initial value but
// StartingTurn, so no state survives into the next battle; so does the
// controller's destruction while tutorial mode is on. Main thread only.
class GameplayNue : public engine::Behaviour {
 public:
  static inline bool InNueMode = false;
  static inline SharedConstants::MatchType GameMode = SharedConstants::MatchType::Default;
  static inline bool AllEnabled = false;
  static inline bool OffRails = false;
  // The pass button turns itself non-interactable after each press.
  static inline bool PhaseButtonOverride = false;
  static inline bool WRPowerEnabled = false;
  static inline bool CanAttackAll = false;
  static inline std::vector<int32_t> PawnCanAttackLivingIDs;
  static inline std::vector<int32_t> SpellCanTargetLivingIDs;
  static inline std::vector<int32_t> AuraAllowedTargets;
  // For each pawn allowed to block, the attackers it may block.
  static inline std::map<int32_t, std::vector<int32_t>> PawnCanBlockLivingIDs;
  // The one artifact allowed to activate (0: none), and its one target.
  static inline std::pair<int32_t, std::optional<int32_t>> ArtifactCanCastLivingIDs{0, std::nullopt};
  // Hand cards allowed to be cast. Class-wide like the rest of the model:
  // the card rules read it without the controller.
  static inline std::vector<int32_t> CardCanCastLivingIDs;
  // The turn a scripted scenario starts at; its banner is not shown.
  static inline int32_t StartingTurn = 0;

  // The model restricts input now.
  static bool LimitInputs() { return InNueMode && !AllEnabled && !OffRails; }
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
  BOOST_DESCRIBE_CLASS(GameplayNue, (engine::Behaviour), (PassButtonDelay), (), ())
  // Raised after each note is shown.
  engine::Event<> OnNoteReceived;
  // The pass button's tutorial block changes: (enabled, has a local player).
  engine::Event<bool, bool> OnPassButtonRequest;

  virtual void EnableNUE(SharedConstants::MatchType mode);
  virtual void ResetEverything();
  virtual void ClearAllNotes();
  virtual void OnTurnStarted();
  virtual void OnCardPlayed(int32_t livingId);
  virtual void OnAuraPlayed(int32_t livingId);
  // Throws std::out_of_range for an action kind outside the protocol (the
  // spell targets are already emptied then).
  virtual void ProcessEnableAction(const EnableAction& action);

  // Shows a note once the battle UI is visible.
  virtual void ProcessNoteWhenReady(Note note);
  // Throws std::out_of_range for a style with no panel or pointer.
  void ProcessNote(Note note);
  void ClearAllEnables();
  void ClearNarrations();
  virtual void ClearPersistentText();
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
