#pragma once

#include <string>
#include <vector>

#include "common/MetaGameEnums.h"
#include "tutorial/GameplayNue.h"

namespace Corvane {

// A tutorial controller for the battle hub's tests: EnableNUE switches the process-wide tutorial-battle mode
// on (InNueMode, GameMode) and ResetEverything switches it off again; every call is recorded as one line of
// text, in order, for tests, e.g. "EnableNUE TUTORIAL1", "OnCardPlayed 50", "ProcessEnableAction Cast [5]".
// Main thread only.
class RecordingGameplayNue final : public GameplayNue {
 public:
  // Every recorded line, oldest first.
  const std::vector<std::string>& Calls() const { return _calls; }

  void EnableNUE(SharedConstants::MatchType mode) override;
  void ResetEverything() override;
  void ClearAllNotes() override;
  void ProcessNoteWhenReady(Note note) override;
  void ClearPersistentText() override;
  void OnTurnStarted() override;
  void OnCardPlayed(int32_t livingId) override;
  void OnAuraPlayed(int32_t livingId) override;
  void ProcessEnableAction(const EnableAction& action) override;

  BOOST_DESCRIBE_CLASS(RecordingGameplayNue, (GameplayNue), (), (), ())

 private:
  std::vector<std::string> _calls;
};

}  // namespace Corvane
