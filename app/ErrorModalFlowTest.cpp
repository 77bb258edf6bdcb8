#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "app/Log.h"
#include "engine/Application.h"
#include "engine/SceneManager.h"
#include "ui/DialogStack.h"
#include "ui/ErrorModal.h"
#include "ui/StandardDialogs.h"

namespace Corvane::Test {
namespace {

// The client's start scene with its real dialog stack and error dialog.
class ErrorModalFlow : public ::testing::Test {
 protected:
  void Boot(const std::string& mainSceneOverride = "") {
    h.setup.clientStartup = true;
    h.WriteOverride("ServerPreferences", R"({"GatewayIP": "127.0.0.1"})");
    if (!mainSceneOverride.empty()) h.WriteOverride("AppPreferences", R"({"MainScene": ")" + mainSceneOverride + R"("})");
    h.BootAndStart({"Startup", "LoadScreen", "HUD"});
    app = h.App();
    ASSERT_TRUE(app);
    modal = app->ErrorModal;
    stack = app->DialogStack;
    ASSERT_TRUE(modal);
    ASSERT_TRUE(stack);
    engine::Application::openURLHook = [this](const std::string& url) { opened.push_back(url); };
  }
  ~ErrorModalFlow() override { engine::Application::openURLHook = nullptr; }

  int ErrorDialogsOpen() const {
    return static_cast<int>(std::count_if(stack->Dialogs().begin(), stack->Dialogs().end(),
                                          [](const auto& d) { return d.template as<ErrorDialog>(); }));
  }
  struct Shown {
    std::string header, body, button;
  };
  Shown Texts() const {
    engine::Ref<ErrorDialog> d = modal->ShownDialog();
    if (!d) return {};
    return {d->_header->text(), d->_body->text(), d->_button->text()};
  }

  AppHarness h;
  engine::Ref<CorvaneApp> app;
  engine::Ref<ErrorModal> modal;
  engine::Ref<Tolvar::DialogStack> stack;
  std::vector<std::string> opened;
};

TEST_F(ErrorModalFlow, TheClientStartsWithNoDialogOpen) {
  Boot();
  h.Frames(10);
  EXPECT_EQ(stack->Count(), 0);
  EXPECT_FALSE(modal->Current());
}

TEST_F(ErrorModalFlow, AnExceptionLoggedOnAWorkerShowsTheErrorDialogOnTheMainThreadNextFrame) {
  Boot();
  std::thread worker([] { Tolvar::Log::Exception("Worker", std::runtime_error("socket closed (at read)")); });
  worker.join();
  EXPECT_EQ(stack->Count(), 0) << "nothing is shown from the worker itself";
  h.Frame();
  ASSERT_EQ(ErrorDialogsOpen(), 1);
  EXPECT_EQ(stack->TopDialog(), modal->ShownDialog());
  const Shown s = Texts();
  EXPECT_EQ(s.header, "Error");
  EXPECT_EQ(s.body, "Something went wrong. Please restart the game.");
  EXPECT_EQ(s.button, "Close");
  EXPECT_EQ(modal->Current()->Tag(), "Worker");
  modal->CloseCurrent();
  h.Frame();
  EXPECT_EQ(stack->Count(), 0);
}

TEST_F(ErrorModalFlow, ABurstOfAlikeErrorsShowsOneDialogAndTheRestGoWithIt) {
  Boot();
  for (int i = 0; i < 100; ++i) Tolvar::Log::Assert(false, "texture missing (at load) #{0}", i);
  EXPECT_EQ(modal->QueuedCount(), 100u);
  EXPECT_EQ(ErrorDialogsOpen(), 1) << "one dialog at a time";
  modal->CloseCurrent();
  EXPECT_EQ(modal->QueuedCount(), 0u);
  EXPECT_EQ(ErrorDialogsOpen(), 0) << "the alike ones behind it go without showing";
  h.Frame();
  EXPECT_EQ(stack->Count(), 0);
}

TEST_F(ErrorModalFlow, WaitingErrorsShowInTurnInTheFormTheyAskFor) {
  Boot();
  std::vector<std::string> trace;
  const auto id = modal->RegisterHandler([](const ErrorInfo& e) { return e.Tag() == "Swallowed"; });
  modal->RaiseError(ErrorInfo(GameConstants::ErrorAnimal::Fox, "Swallowed", "exceptionError", "consumed"));
  EXPECT_FALSE(modal->Current()) << "a handler that returns true hides the error";
  modal->UnregisterHandler(id);

  modal->RaiseError(ErrorInfo(GameConstants::ErrorAnimal::Snake, "A", "exceptionError", "first (a)", "HUD"));
  modal->RaiseError(ErrorInfo(GameConstants::ErrorAnimal::Snake, "B", "Leave the match?", "Your progress is kept.",
                              [&trace] { trace.push_back("confirmed"); }, true));
  modal->RaiseError(ErrorInfo(GameConstants::ErrorAnimal::Crab, "C", "exceptionError", "third (c)", "Help",
                              "https://support.example/help?case=1"));
  EXPECT_EQ(Texts().button, "Main menu");
  modal->CloseCurrent();
  EXPECT_EQ(ErrorDialogsOpen(), 1);
  EXPECT_EQ(Texts().header, "Leave the match?") << "a confirmation shows its own texts";
  EXPECT_EQ(Texts().body, "Your progress is kept.");
  EXPECT_EQ(Texts().button, "OK");
  modal->CloseCurrent();
  EXPECT_EQ(trace, (std::vector<std::string>{"confirmed"}));
  ASSERT_TRUE(modal->ShownDialog());
  EXPECT_TRUE(modal->ShownDialog()->_externalLink->gameObject().activeSelf());
  EXPECT_EQ(modal->ShownDialog()->_externalLink->text(), "Help");
  modal->ShownDialog()->OnExternalLink();
  EXPECT_FALSE(modal->Current());
  EXPECT_EQ(ErrorDialogsOpen(), 0);
  EXPECT_TRUE(opened.empty()) << "the player is asked before leaving the game";
  engine::Ref<CancelConfirmDialog> leave = stack->TopDialog().as<CancelConfirmDialog>();
  ASSERT_TRUE(leave);
  EXPECT_EQ(leave->_header->text(), "Leave the game?");
  leave->_yesControl->Press();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://support.example/help?case=1"}));
  EXPECT_EQ(stack->Count(), 0);
}

TEST_F(ErrorModalFlow, AMissingMainSceneShowsTheErrorModalAndSaysWhy) {
  Boot("Nowhere");
  h.Frames(5);
  ASSERT_TRUE(modal->Current());
  EXPECT_EQ(ErrorDialogsOpen(), 1);
  const auto lines = h.LogLines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("Unable to load scene 'Nowhere'") != std::string::npos;
  }));
}

}  // namespace
}  // namespace Corvane::Test
