#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/MetaGameEnums.h"
#include "engine/Behaviour.h"

namespace Corvane {

class ClientStateBehaviour;
class EnableAction;
class Note;

// What the battle asks of its tutorial controller: a component the hub makes
// the first time a tutorial match type loads (ClientStateBehaviour::EnableNUE)
// and then tells of the lesson's messages and the player's plays. The
// tutorial layer implements it; the battle knows no more of it than this.
//
// The allowed-action model and the mode flags are class-wide, so battle
// objects and input read them without a reference to the controller; while
// InNueMode is off, or AllEnabled or OffRails is on, nothing is limited
// (LimitInputs). Main thread only.
class BattleTutorial : public engine::Behaviour {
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

  // The hub that made this controller, unless its template already names
  // one.
  virtual void AttachTo(ClientStateBehaviour& hub) = 0;
  virtual void EnableNUE(SharedConstants::MatchType mode) = 0;
  virtual void ResetEverything() = 0;
  virtual void ClearAllNotes() = 0;
  virtual void ClearPersistentText() = 0;
  virtual void OnTurnStarted() = 0;
  virtual void OnCardPlayed(int32_t livingId) = 0;
  virtual void OnAuraPlayed(int32_t livingId) = 0;
  // Throws std::out_of_range for an action kind outside the protocol.
  virtual void ProcessEnableAction(const EnableAction& action) = 0;
  // Shows a note once the battle UI is visible.
  virtual void ProcessNoteWhenReady(Note note) = 0;

  BOOST_DESCRIBE_CLASS(BattleTutorial, (engine::Behaviour), (), (), ())
};

}  // namespace Corvane
