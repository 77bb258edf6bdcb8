// The chat's on-screen keyboard: filtering while typing, and how it closes.
#include "ui/MobileKeyboardHandler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "engine/GameObject.h"
#include "ui/IOSKeyboardBlocker.h"

namespace Corvane {
namespace {

// A keyboard the tests steer by hand: they set text and status, run a frame and look at what the
// handler did.
class FakeKeyboard : public IOnScreenKeyboard {
 public:
  std::string Text() const override { return text; }
  void SetText(std::string t) override { text = std::move(t); }
  Status GetStatus() const override { return status; }
  void Close() override { closed = true; }
  // Not empty at the start, so the test can tell that OpenKeyboard really cleared it.
  std::string text = "left over";
  Status status = Status::Visible;
  bool closed = false;
};

class MobileKeyboardHandlerTest : public ::testing::Test {
 protected:
  MobileKeyboardHandlerTest() {
    // Reads the keyboard member at each call, so a test can swap in a new fake and open again.
    MobileKeyboardHandler::OpenPlatformKeyboard = [this] { return keyboard; };
    handler = engine::GameObject::Create("Keyboard")->AddComponent<MobileKeyboardHandler>();
    handler->OpenKeyboard([this](const std::string& text) { submitted.push_back(text); });
  }
  // The hook is static and holds this fixture's pointer, so it must be cleared before the fixture
  // goes.
  ~MobileKeyboardHandlerTest() override { MobileKeyboardHandler::OpenPlatformKeyboard = {}; }

  Corvane::Test::Stage stage;
  std::shared_ptr<FakeKeyboard> keyboard = std::make_shared<FakeKeyboard>();
  engine::Ref<MobileKeyboardHandler> handler;
  std::vector<std::string> submitted;
};

TEST_F(MobileKeyboardHandlerTest, TabsBecomeBlanksWhileTypingAndDoneSubmitsTheText) {
  EXPECT_EQ(keyboard->text, "") << "opens with empty text";
  keyboard->text = "hi\tthere";
  // One frame runs one Update, which filters the typed tab before the status turns to Done.
  stage.Frame();
  EXPECT_EQ(keyboard->text, "hi there");
  keyboard->status = IOnScreenKeyboard::Status::Done;
  stage.Frame();
  EXPECT_THAT(submitted, ::testing::ElementsAre("hi there"));
  EXPECT_TRUE(keyboard->closed);
  EXPECT_FALSE(handler->IsOpen());
}

TEST_F(MobileKeyboardHandlerTest, EmptyDoneCancelAndLostFocusCloseWithoutSubmitting) {
  for (auto status : {IOnScreenKeyboard::Status::Done, IOnScreenKeyboard::Status::Canceled,
                      IOnScreenKeyboard::Status::LostFocus}) {
    // A fresh fake per status, because closed stays true once it is set.
    keyboard = std::make_shared<FakeKeyboard>();
    handler->OpenKeyboard([this](const std::string& text) { submitted.push_back(text); });
    // Done is tried with no text, the other two with text, so each case has its own reason not to
    // submit.
    keyboard->text = status == IOnScreenKeyboard::Status::Done ? "" : "typed";
    keyboard->status = status;
    stage.Frame();
    EXPECT_TRUE(keyboard->closed);
    EXPECT_FALSE(handler->IsOpen());
  }
  EXPECT_TRUE(submitted.empty());
}

TEST_F(MobileKeyboardHandlerTest, ClosingTheKeyboardDismissesAndForgetsTheBlocker) {
  engine::Ref<IOSKeyboardBlocker> blocker =
      engine::GameObject::Create("Blocker")->AddComponent<IOSKeyboardBlocker>();
  int hits = 0;
  blocker->SetBlockerCallback([&] { ++hits; });
  blocker->OnBlockerHit();
  EXPECT_EQ(hits, 1);
  handler->KeyboardBlocker = blocker;
  handler->ClearAndCloseKeyboard();
  EXPECT_FALSE(handler->KeyboardBlocker);
  // The fixture's constructor opened this keyboard, so the same call closes it along with the
  // blocker.
  EXPECT_TRUE(keyboard->closed);
  handler->ClearAndCloseKeyboard();  // nothing open: nothing to do
  EXPECT_FALSE(handler->IsOpen());
}

}  // namespace
}  // namespace Corvane
