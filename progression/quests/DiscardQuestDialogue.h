#pragma once

#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "common/DynamicRef.h"
#include "engine/routine/RoutineHandle.h"
#include "ui/CanvasDialog.h"

namespace Corvane {

class QuestViewModel;

// Asks whether to discard one quest; the confirm button discards it (once
// per dialog) and the dialog closes whether or not the gateway agreed.
// Main thread only.
class DiscardQuestDialogue : public CanvasDialog {
 public:
  DiscardQuestDialogue();

  // On the template: a new instance on the application's dialog stack,
  // without the dimmed background, for the quest of that name.
  engine::Ref<DiscardQuestDialogue> Show(const std::string& questId) const;
  void DiscardQuest();
  const std::string& QuestId() const { return _questId; }

 private:
  engine::Routine DiscardRoutine();

  std::shared_ptr<DynamicRef<QuestViewModel>> _questViewModel;
  std::string _questId;
  engine::RoutineHandle _discardRoutine;
  bool _discardStarted = false;

  BOOST_DESCRIBE_CLASS(DiscardQuestDialogue, (CanvasDialog), (), (), ())
};

}  // namespace Corvane
