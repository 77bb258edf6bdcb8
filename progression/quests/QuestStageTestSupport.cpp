/*
 * Prepares what quest screen tests stand on: an audio layer held for one scope and a fixture whose
 * SetUp wires a dialog stack into the application. The stack must exist before it gets its root
 * template and before the application points to it.
 */
#include "progression/quests/QuestStageTestSupport.h"

#include <gtest/gtest.h>

#include "client/CorvaneApp.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/audio/AudioMiddleware.h"
#include "net/GatewayReadinessTestSupport.h"
#include "social/TeamsViewModel.h"
#include "ui/DialogRoot.h"
#include "ui/DialogTestSupport.h"
#include "ui/MainMenuHUDRefs.h"

namespace Corvane::Test {

AudioLayerUp::AudioLayerUp() {
  // Returning here leaves _own false, so the destructor does not shut down a layer that someone
  // else started.
  if (engine::AudioMiddleware::IsInitialized()) return;
  _own = engine::AudioMiddleware::Init({}) == engine::AudioResult::Success;
  EXPECT_TRUE(_own) << "the audio layer did not start";
}

AudioLayerUp::~AudioLayerUp() {
  if (_own) engine::AudioMiddleware::Term();
}

void QuestStageTest::SetUp() {
  QuestViewModelTest::SetUp();
  OpenContentBundle("skus");  // the item displays of the rewards and the forge
  GatewayReadiness::MarkReady();
  engine::Ref<engine::GameObject> rootTemplate = DialogContentTemplate("DialogRoot");
  stack = engine::Instantiate(*DialogContentTemplate("DialogStack"))->GetComponent<Tolvar::DialogStack>();
  // Stops SetUp before the lines below use a null stack.
  ASSERT_TRUE(stack);
  stack->_dialogRootTemplate = rootTemplate->GetComponent<Tolvar::DialogRoot>();
  h.App()->DialogStack = stack;
  Add<UI::Teams::TeamsViewModel>();
  Add<MainMenuHUDRefs>();
}

engine::Ref<engine::GameObject> QuestStageTest::Child(engine::GameObject& parent, const std::string& name) {
  engine::Ref<engine::GameObject> child = engine::GameObject::Create(name);
  child->AddComponent<engine::RectTransform>();
  child->transform().SetParent(&parent.transform(), false);
  return child;
}

}  // namespace Corvane::Test
