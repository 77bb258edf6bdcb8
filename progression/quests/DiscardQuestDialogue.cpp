/*
 * Sends the discard of one quest from its confirmation dialog, and picks the background sprite for
 * a quest type. Show puts a copy on the dialog stack and gives it the quest's id; DiscardQuest
 * then starts a routine that waits for the application and the quest view model, sends the request
 * and dismisses the dialog.
 */
#include "progression/quests/DiscardQuestDialogue.h"

#include "common/App.h"
#include "engine/TypeRegistration.h"
#include "progression/quests/QuestBackgroundMappings.h"
#include "progression/quests/QuestViewModel.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::DiscardQuestDialogue, CanvasDialog);
ENGINE_TYPE(Corvane::QuestBackgroundMappings, engine::DataAsset);

namespace Corvane {

DiscardQuestDialogue::DiscardQuestDialogue()
    : _questViewModel(DynamicRef<>::SearchByType<QuestViewModel>()) {}

engine::Ref<DiscardQuestDialogue> DiscardQuestDialogue::Show(const std::string& questId) const {
  engine::Ref<DiscardQuestDialogue> dialog = ShowOnAppStack(*this, false);
  if (dialog) dialog->_questId = questId;
  return dialog;
}

void DiscardQuestDialogue::DiscardQuest() {
  // The flag is not cleared again, so repeated taps cannot send the request twice.
  if (_discardStarted) return;
  _discardStarted = true;
  _discardRoutine = StartCoroutine(DiscardRoutine());
}

engine::Routine DiscardQuestDialogue::DiscardRoutine() {
  co_await Tolvar::App::IsDoneStartingChildren();
  co_await _questViewModel->Wait();
  auto discard = _questViewModel->Value()->DiscardQuest(_questId);
  co_await engine::EnumPtr(discard);
  Dismiss();
}

engine::Ref<engine::Sprite> QuestBackgroundMappings::GetOrDefault(SharedConstants::QuestType type) const {
  // A type mapped to an empty sprite counts as unmapped and gets the default. A missing default
  // throws when it is first needed.
  if (auto it = _mappings.find(type); it != _mappings.end() && it->second) return it->second;
  if (!_defaultSprite) {
    throw std::runtime_error("The \"Default Sprite\" reference in " + name() + " cannot be null.");
  }
  return _defaultSprite;
}

}  // namespace Corvane
