// The dialog debug menu: its buttons over the game's dialogs, the chord that
// clears the dialog stack, and that developer tools exist only in a
// development build.
#include "devtools/DialogDebugMenu.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "devtools/BoardTools.h"
#include "devtools/CutCardValidatorDialog.h"
#include "devtools/DebugDropDown.h"
#include "devtools/EventArtPreview.h"
#include "devtools/EventSearchDialog.h"
#include "devtools/FakePackOpeningDialog.h"
#include "devtools/TestCardPawnList.h"
#include "devtools/TrackThatPack.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "ui/DialogTestSupport.h"

namespace Corvane {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// The dialog stack of the ui tests in a development build, with references
// that hold an info-message template.
class DialogDebugMenuTest : public Corvane::Test::DialogTest {
 protected:
  DialogDebugMenuTest() {
    // The flag must be set before a menu is shown, or its Awake would destroy it.
    engine::Application::SetDevelopmentBuild(true);
    refs = engine::DataAsset::CreateInstance<DialogDebugMenuReferences>();
    // This is the only template set, enough for the info message and for the fallback of the
    // generic button.
    refs->InfoMessageDialogTemplate = MakeTemplate<InfoMessageDialog>("Info");
    DialogDebug::SetCached(refs);
  }
  // Both the cache and the build flag are static and outlive the fixture, so they are reset to
  // keep them from leaking into later tests.
  ~DialogDebugMenuTest() override {
    DialogDebug::ClearCache();
    engine::Application::SetDevelopmentBuild(false);
  }
  engine::Ref<DialogDebugMenu> ShowMenu() {
    engine::Ref<DialogDebugMenu> menu = Show<DialogDebugMenu>("Menu");
    // The frames let Start run, so the labels are filled in before the menu is returned.
    Frames(2);
    return menu;
  }
  engine::Ref<DialogDebugMenuReferences> refs;
};

TEST_F(DialogDebugMenuTest, TheMenuListsItsButtonsAndOpensWhatItsReferencesHold) {
  engine::Ref<DialogDebugMenu> menu = ShowMenu();
  ASSERT_TRUE(menu);
  const std::vector<std::string> labels = menu->ButtonLabels();
  // ElementsAre checks order and number as well as text, so a button added in AddButtons needs its
  // label at the same place here.
  EXPECT_THAT(labels,
              ElementsAre("Video Dialog", "Network Interruption Dialog", "Critical Error Dialog",
                          "Info Message Dialog", "Message Dialog", "Reward Dialog", "Cancel Confirm Dialog",
                          "Wait Dialog", "Terms Of Service Dialog", "Message Dialog View",
                          "Confirm Download Dialog", "Generic Simple Dialog", "Cut Card Validator Dialog",
                          "Contact Customer Support Dialog", "Session Conflict Dialog"));
  const std::vector<LockerItem> fake = DialogDebugMenu::FakeLockerItems();
  ASSERT_EQ(fake.size(), 1u);
  EXPECT_EQ(fake[0].Sku.Name, "Gold100");
  EXPECT_EQ(fake[0].Sku.MetaData.at("Count"), "100");
  EXPECT_THAT(labels, Contains("Generic Simple Dialog"));
  EXPECT_THAT(labels, Contains("Cut Card Validator Dialog"));
  // Only the menu is on the stack: building the buttons opens none of the dialogs.
  EXPECT_EQ(stack->Count(), 1);
}

TEST_F(DialogDebugMenuTest, WithoutReferencesTheMenuClosesItself) {
  // An empty cache sends LoadReferences to the built-in resource, so this test relies on that
  // asset being absent.
  DialogDebug::ClearCache();
  engine::Ref<DialogDebugMenu> menu = Show<DialogDebugMenu>("Menu");
  Frames(3);
  EXPECT_EQ(stack->Count(), 0);
}

TEST_F(DialogDebugMenuTest, ShiftOneAndAFourthFingerClearTheStackOncePerPress) {
  engine::InputDriver& input = engine::InputDriver::Main();
  ShowMenu();
  // A second dialog shows that the chord clears the whole stack and not just the menu.
  Show<Corvane::Test::TestDialog>("Other");
  Frames(1);
  ASSERT_EQ(stack->Count(), 2);
  input.KeyDown(engine::KeyCode::LeftShift);
  // No frame runs between the two key presses, so the menu sees "1" newly pressed and Shift held
  // in the same Update.
  input.KeyDown(engine::KeyCode::Alpha1);
  Frames(2);
  EXPECT_EQ(stack->Count(), 0);
  // Held longer: nothing more (a new menu stays).
  ShowMenu();
  // "1" is still down but no longer newly pressed, so GetKeyDown stays false for the new menu.
  Frames(3);
  EXPECT_EQ(stack->Count(), 1);
  input.KeyUp(engine::KeyCode::Alpha1);
  input.KeyUp(engine::KeyCode::LeftShift);
  Frames(1);

  // One finger is added per frame, so the menu sees 1, 2 and 3 touches, none of which triggers it.
  for (int finger = 0; finger < 3; ++finger) {
    input.TouchDown(finger, {10.0f * finger, 10.0f});
    Frames(1);
  }
  EXPECT_EQ(stack->Count(), 1);
  // The count goes from 3 to 4, the rise that Update looks for.
  input.TouchDown(3, {40.0f, 10.0f});
  Frames(2);
  EXPECT_EQ(stack->Count(), 0);
  // Lifting one and placing it again clears again.
  ShowMenu();
  // Four fingers are still down as this menu opens. Start records 4, so its first Update compares
  // 4 with 4 and leaves the stack alone.
  EXPECT_EQ(stack->Count(), 1);
  input.TouchUp(3);
  Frames(2);  // the lifted finger still counts in the frame it ends
  // By now the menu has recorded 3, so this touch is a new rise to 4. After a single frame it
  // would still hold 4, and the touch would go unnoticed.
  input.TouchDown(3, {40.0f, 10.0f});
  Frames(2);
  EXPECT_EQ(stack->Count(), 0);
  for (int finger = 0; finger < 4; ++finger) input.TouchUp(finger);
  Frames(1);
}

TEST_F(DialogDebugMenuTest, AButtonOpensItsDialogOrItsFallback) {
  engine::Ref<DialogDebugMenu> menu = MakeTemplate<DialogDebugMenu>("Menu");
  // The template button is a separate object and not a child of the menu; as a child it would be
  // counted below, and the number of buttons would no longer match the labels.
  engine::Ref<engine::GameObject> buttonObject = engine::GameObject::Create("DebugButton");
  engine::Ref<DebugButton> button = buttonObject->AddComponent<DebugButton>();
  button->Button = buttonObject->AddComponent<engine::Button>();
  menu->ButtonTemplate = button;
  // Content is the menu's own transform, so the buttons are made beneath the menu, where the child
  // search below finds them.
  menu->Content = &menu->transform();
  engine::Ref<DialogDebugMenu> shown = stack->ShowDialog(*menu, true);
  Frames(2);
  ASSERT_TRUE(shown);
  // "Generic Simple Dialog" without its template: the info message instead.
  const std::vector<std::string> labels = shown->ButtonLabels();
  // Labels and buttons are added in the same order, so the position of a label is also the
  // position of its button once the sizes agree.
  const auto index = std::find(labels.begin(), labels.end(), "Generic Simple Dialog") - labels.begin();
  std::vector<engine::Ref<DebugButton>> buttons = shown->gameObject().GetComponentsInChildren<DebugButton>();
  ASSERT_EQ(buttons.size(), labels.size());
  buttons[index]->Button->onClick.Invoke();
  Frames(1);
  // The menu stays on the stack beneath the dialog that its button opened.
  EXPECT_EQ(stack->Count(), 2);
  EXPECT_THAT(StackNames().back(), ::testing::HasSubstr("Info"));
}

TEST(DialogDebugTest, TheDebugScenesReferencesAreFoundBelowARootAndCached) {
  engine::Ref<DialogDebugMenuReferences> sceneRefs;
  Corvane::Test::Stage stage(Corvane::Test::Stage::Options{
      .buildScenes = {{"Main", {}},
                      {"DialogDebug", [&sceneRefs](engine::Scene) {
                         // This root has no DialogDebug, so the search must pass over it and go on
                         // to the next one.
                         engine::GameObject::Create("Empty");
                         engine::Ref<engine::GameObject> root = engine::GameObject::Create("Debug");
                         engine::Ref<engine::GameObject> child = engine::GameObject::Create("Holder");
                         // Placing the holder below the root makes the direct lookup on the root
                         // fail and exercises the search among its children.
                         child->transform().SetParent(&root->transform());
                         sceneRefs = engine::DataAsset::CreateInstance<DialogDebugMenuReferences>();
                         child->AddComponent<DialogDebug>()->References = sceneRefs;
                       }}}});
  // The cache is static, so it is emptied to prove that the value found later comes from the
  // scene.
  DialogDebug::ClearCache();
  engine::Ref<engine::GameObject> host = engine::GameObject::Create("Host");
  // DebugButton serves here only as a Behaviour that can run the coroutine.
  engine::Ref<DebugButton> runner = host->AddComponent<DebugButton>();
  engine::RoutineHandle load = runner->StartCoroutine(DialogDebug::LoadRefsFromScene());
  ASSERT_TRUE(stage.RunUntil([&load] { return !load.running(); }));
  // The scene callback fills sceneRefs when the scene loads; without this check, two empty
  // references would compare equal below.
  ASSERT_TRUE(sceneRefs);
  EXPECT_EQ(DialogDebug::Cached(), sceneRefs);
  EXPECT_EQ(DialogDebug::LoadReferences(), sceneRefs);
  // Emptying the cache makes the next call try the built-in resource, and also leaves nothing
  // behind for later tests.
  DialogDebug::ClearCache();
  EXPECT_FALSE(DialogDebug::LoadReferences()) << "no built-in references";
}

TEST(DevelopmentBuildTest, AReleaseBuildHasNoDeveloperTools) {
  // The development pass shows that the tools survive there, so their absence in the other pass is
  // due to the flag.
  for (bool development : {false, true}) {
    SCOPED_TRACE(development ? "development" : "release");
    Corvane::Test::Stage stage;
    // Set before the components are added, because the tools ask for it as they wake.
    engine::Application::SetDevelopmentBuild(development);
    // Each tool gets its own object, since a tool that removes itself takes its whole object
    // along.
    std::vector<engine::Ref<engine::GameObject>> tools = {
        engine::GameObject::Create("Validator"), engine::GameObject::Create("Search"),
        engine::GameObject::Create("List"),      engine::GameObject::Create("Menu"),
        engine::GameObject::Create("DropDown"),  engine::GameObject::Create("SpringBoard"),
        engine::GameObject::Create("Reticle"),   engine::GameObject::Create("Emitter"),
        engine::GameObject::Create("ItemLoader")};
    tools[0]->AddComponent<CutCardValidatorDialog>();
    tools[1]->AddComponent<EventSearchDialog>();
    tools[2]->AddComponent<TestCardPawnList>();
    tools[3]->AddComponent<DialogDebugMenu>();
    tools[4]->AddComponent<DebugDropDown>();
    tools[5]->AddComponent<BoardClick>();
    tools[6]->AddComponent<KillPawn>();
    tools[7]->AddComponent<TestEmitter>();
    tools[8]->AddComponent<TestSkuAssetLoader>();
    stage.Frames(2);
    // A Ref turns false once its object is destroyed, so its truth value should match the build
    // flag.
    for (size_t i = 0; i < tools.size(); ++i) EXPECT_EQ(static_cast<bool>(tools[i]), development) << i;
    engine::Application::SetDevelopmentBuild(false);
  }
}

}  // namespace
}  // namespace Corvane
