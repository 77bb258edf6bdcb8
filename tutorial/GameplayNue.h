#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "app/SharedConstants.h"

namespace Corvane {

class EnableAction;
class Note;

// The tutorial battle controller: the object the battle hub creates for a
// tutorial battle (EnableNUE) and tells about turns, plays and phase ends,
// and the class-wide gating that the tutorial steps write and the battle
// rules read (who may attack, block or cast). Main thread only. Outside a
// tutorial battle (InNueMode off) nothing is gated.
//
// The steps of a tutorial are not built yet: the hub's template is the
// recording stand-in (RecordingGameplayNue), which switches the mode and
// records every other call.
class GameplayNue {
 public:
  static inline bool InNueMode = false;
  static inline bool AllEnabled = false;
  // The tutorial has lifted its restrictions.
  static inline bool OffRails = false;
  static inline bool CanAttackAll = false;
  static inline std::vector<int32_t> PawnCanAttackLivingIDs;
  static inline std::vector<int32_t> CardCanCastLivingIDs;
  // Its keys are the living ids of the pawns allowed to block.
  static inline std::map<int32_t, bool> PawnCanBlockLivingIDs;
  static inline SharedConstants::MatchType GameMode = SharedConstants::MatchType::Default;
  // The turn a scripted tutorial scenario starts at; that turn's banner is
  // not shown in a tutorial battle.
  static inline int32_t StartingTurn = 0;

  virtual ~GameplayNue() = default;

  // Switches tutorial-battle mode on for the match type.
  virtual void EnableNUE(SharedConstants::MatchType mode) = 0;
  // The battle is over: the tutorial lets go of everything it shows.
  virtual void ResetEverything() = 0;
  // Removes every tutorial note, pointer and narration shown.
  virtual void ClearAllNotes() = 0;
  // Shows a note of the server's (or the tutorial's own) once the battle
  // scene's interface is up.
  virtual void ProcessNoteWhenReady(const Note& /*note*/) {}
  // Hides the persistent tutorial text.
  virtual void ClearPersistentText() {}
  // The local player's turn started.
  virtual void OnTurnStarted() = 0;
  // The local player played the card (spell, creature or artifact).
  virtual void OnCardPlayed(int32_t livingId) = 0;
  // The player used its hero's power.
  virtual void OnAuraPlayed(int32_t livingId) = 0;
  // The server's gating: which action the player may take next.
  virtual void ProcessEnableAction(const EnableAction& action) = 0;
};

}  // namespace Corvane
