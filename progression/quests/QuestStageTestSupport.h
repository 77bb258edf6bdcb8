#pragma once

#include <string>

#include "engine/Template.h"
#include "engine/ui/RectTransform.h"
#include "progression/quests/QuestViewModelTestSupport.h"
#include "ui/DialogStack.h"

namespace Corvane::Test {

// The audio layer up for one scope (posts, parameters and states are then
// kept and readable); left as it was when it was up already.
class AudioLayerUp {
 public:
  AudioLayerUp();
  ~AudioLayerUp();
  AudioLayerUp(const AudioLayerUp&) = delete;
  AudioLayerUp& operator=(const AudioLayerUp&) = delete;

 private:
  bool _own = false;
};

// The quest and forge view models of QuestViewModelTest with what their
// screens need: the application's dialog stack, the item displays' bundle,
// a ready gateway configuration, and the team and main-menu HUD references
// findable by type.
class QuestStageTest : public QuestViewModelTest {
 protected:
  void SetUp() override;

  // A new dialog template of type T on a 600x400 root.
  template <class T>
  static engine::Ref<T> DialogTemplate(const std::string& name) {
    engine::Ref<engine::GameObject> root = engine::Template::NewRoot(name);
    root->AddComponent<engine::RectTransform>()->SetSizeDelta({600, 400});
    return root->AddComponent<T>();
  }
  // A new child object with a rectangle.
  static engine::Ref<engine::GameObject> Child(engine::GameObject& parent, const std::string& name);
  // The top dialog of the stack when it is a T.
  template <class T>
  engine::Ref<T> TopDialog() const {
    engine::Ref<Tolvar::DialogStack::Dialog> top = stack->TopDialog();
    return top ? top.as<T>() : engine::Ref<T>();
  }

  engine::Ref<Tolvar::DialogStack> stack;
};

}  // namespace Corvane::Test
