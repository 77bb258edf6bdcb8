/*
 * Drives the error dialogs of a started client from the raised or logged error to the closed
 * dialog. The fixture boots the client's start scene, keeps its application, error modal and
 * dialog stack, and catches opened links in a list. Errors enter through the log or RaiseError,
 * wait in the modal's queue and show one at a time on the stack; CloseCurrent ends the shown one
 * and brings up the next that is not alike. Tests that boot with reports also read what the
 * gateway received. Boot has to come first in each test, since it fills the fixture's pointers.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <boost/json/parse.hpp>

#include "app/AppTestSupport.h"
#include "common/Log.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/ui/TextGraphic.h"
#include "telemetry/MirelleAnalytics.h"
#include "tools/gateway/GatewayServer.h"
#include "ui/CriticalErrorDialog.h"
#include "ui/DialogStack.h"
#include "ui/ErrorDefaults.h"
#include "ui/ErrorDialogVersion.h"
#include "ui/ErrorModal.h"
#include "ui/ExampleToast.h"
#include "ui/StandardDialogs.h"

namespace Corvane::Test {
namespace {

// The client's start scene with its real dialog stack and error dialog.
class ErrorModalFlow : public ::testing::Test {
 protected:
  // With `reports`, the gateway's configuration names the two error-report
  // paths, which answer with success.
  void Boot(const std::string& mainSceneOverride = "", bool reports = false) {
    // The setup flag and the overrides are written ahead of h.Boot, so they are in place when the
    // client starts.
    h.setup.clientStartup = true;
    h.WriteOverride("ServerPreferences", R"({"GatewayIP": "127.0.0.1"})");
    if (!mainSceneOverride.empty())
      h.WriteOverride("AppPreferences", R"({"MainScene": ")" + mainSceneOverride + R"("})");
    h.Boot({"Startup", "LoadScreen", "HUD"});
    if (reports) {
      // Served after h.Boot but before scene 0 loads, so the starting client can find both report
      // paths in its configuration.
      h.ServeGatewayConfig("", R"("bi_send_popup_error_v2.0":")" + h.gateway->Url("/bi/shown") +
                                   R"(","bi_send_popup_error_complete_v2.0":")" +
                                   h.gateway->Url("/bi/closed") + R"(",)");
      for (const char* path : {"/bi/shown", "/bi/closed"})
        h.gateway->Script(path, gateway::ScriptedReply::Json(R"({"success":true,"payload":{}})"));
    }
    engine::SceneManager::LoadScene(0);
    // An application object alone is not enough: its start routines and the loading screen must be
    // over too, or the tests would act on a client that is still starting.
    h.RunUntil(
        [this] { return h.App() && h.App()->HasFinishedStartRoutines() && h.App()->LoadingScreenFinished; },
        60);
    app = h.App();
    ASSERT_TRUE(app);
    modal = app->ErrorModal;
    stack = app->DialogStack;
    ASSERT_TRUE(modal);
    ASSERT_TRUE(stack);
    engine::Application::openURLHook = [this](const std::string& url) { opened.push_back(url); };
  }
  // The hook is static and its lambda captures this fixture, so it must not outlive it.
  ~ErrorModalFlow() override { engine::Application::openURLHook = nullptr; }

  // Counts error dialogs only. Another dialog, such as the leave confirmation, shows in
  // stack->Count() but not here.
  int ErrorDialogsOpen() const {
    return static_cast<int>(std::count_if(stack->Dialogs().begin(), stack->Dialogs().end(),
                                          [](const auto& d) { return d.template as<ErrorDialog>(); }));
  }
  struct Shown {
    std::string header, body, button;
  };
  Shown Texts() const {
    engine::Ref<ErrorDialog> d = modal->ShownDialog();
    // With no dialog shown the three texts are empty, so a comparison fails instead of reading
    // through an empty reference.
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
  // Joined before the check, so the exception has already been logged and an empty stack means
  // that showing it waits for a frame of the main thread.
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

TEST_F(ErrorModalFlow, ErrorsRaisedOnAWorkerWhileTheMainThreadChangesHandlersAllReachTheQueue) {
  Boot();
  constexpr int kErrors = 200;
  std::thread worker([this] {
    for (int i = 0; i < kErrors; ++i)
      modal->RaiseError(
          ErrorInfo(GameConstants::ErrorAnimal::Fox, "Worker", "exceptionError", "lost (at read)"));
  });
  // The main thread adds and removes a handler while the worker raises. The handler matches
  // another tag, so it returns false for these errors and may not swallow one: all 200 must be
  // queued.
  for (int i = 0; i < kErrors; ++i)
    modal->UnregisterHandler(
        modal->RegisterHandler([](const ErrorInfo& e) { return e.Tag() == "Elsewhere"; }));
  worker.join();
  h.Frame();
  // The shown error still counts as queued, so the count is 200 with one dialog open.
  EXPECT_EQ(modal->QueuedCount(), static_cast<std::size_t>(kErrors));
  EXPECT_EQ(ErrorDialogsOpen(), 1);
}

TEST_F(ErrorModalFlow, ABurstOfAlikeErrorsShowsOneDialogAndTheRestGoWithIt) {
  Boot();
  // The texts differ only after the first ")", the part ErrorInfo::IsSimilar leaves out: #0 to #99
  // share the 24 characters "texture missing (at load".
  for (int i = 0; i < 100; ++i) Tolvar::Log::Assert(false, "texture missing (at load) #{0}", i);
  EXPECT_EQ(modal->QueuedCount(), 100u);
  // No frame was stepped: an error logged on the main thread shows at once, unlike one from a
  // worker.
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

  // The arguments choose the form: a scene name gives the main menu button, a callback with true a
  // confirmation, and a label with an address an external link. None of the three is like another,
  // so closing one does not drop the next.
  modal->RaiseError(ErrorInfo(GameConstants::ErrorAnimal::Snake, "A", "exceptionError", "first (a)", "HUD"));
  modal->RaiseError(ErrorInfo(
      GameConstants::ErrorAnimal::Snake, "B", "Leave the match?", "Your progress is kept.",
      [&trace] { trace.push_back("confirmed"); }, true));
  modal->RaiseError(ErrorInfo(GameConstants::ErrorAnimal::Crab, "C", "exceptionError", "third (c)", "Help",
                              "https://support.example/help?case=1"));
  // The error holds the key "mainMenu" and the dialog shows its text, "Main menu". In the same way
  // "Ok" shows as "OK" below.
  EXPECT_EQ(Texts().button, "Main menu");
  modal->CloseCurrent();
  EXPECT_EQ(ErrorDialogsOpen(), 1);
  // In a confirmation the debug message becomes the header and the exception message the body;
  // other errors show the general texts.
  EXPECT_EQ(Texts().header, "Leave the match?") << "a confirmation shows its own texts";
  EXPECT_EQ(Texts().body, "Your progress is kept.");
  EXPECT_EQ(Texts().button, "OK");
  modal->CloseCurrent();
  // Closing the dialog is what runs the callback, and it runs once.
  EXPECT_EQ(trace, (std::vector<std::string>{"confirmed"}));
  ASSERT_TRUE(modal->ShownDialog());
  EXPECT_TRUE(modal->ShownDialog()->_externalLink->gameObject().activeSelf());
  EXPECT_EQ(modal->ShownDialog()->_externalLink->text(), "Help");
  // Following the link closes the error first and then asks. The error dialog is gone while the
  // confirmation lies on top of the stack, and the address is opened only by the yes button.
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
  // The dialog does not tell the cause, so the log must name the scene that could not be loaded.
  const auto lines = h.LogLines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("Unable to load scene 'Nowhere'") != std::string::npos;
  }));
}

// The reports' bodies as the gateway received them, in order.
std::vector<boost::json::object> Bodies(const gateway::GatewayServer& server, const std::string& path) {
  // A body that is not a JSON object throws here, so a malformed report cannot pass unnoticed.
  std::vector<boost::json::object> out;
  for (const auto& r : server.RequestsTo(path)) out.push_back(boost::json::parse(r.body).as_object());
  return out;
}

TEST_F(ErrorModalFlow, EveryShownAndEveryClosedErrorDialogIsReportedUnderTheErrorsOwnId) {
  Boot("", true);
  // The first two errors have the same type and the same text up to "(at save", so they are alike.
  // Three errors are raised, but only two are shown and two reported closed.
  modal->RaiseError(
      ErrorInfo(GameConstants::ErrorAnimal::Crab, "Deck", "exceptionError", "deck 7 failed (at save) first"));
  modal->RaiseError(
      ErrorInfo(GameConstants::ErrorAnimal::Crab, "Deck", "exceptionError", "deck 7 failed (at save) again"));
  modal->RaiseError(ErrorInfo(
      GameConstants::ErrorAnimal::Fox, "Match", "Leave the match?", "Your progress is kept.", [] {}, true));
  // The id is read while the error is current, because CloseCurrent moves on to the next one.
  const std::string first = modal->Current()->Uuid().ToString();
  // Waiting for the first report before closing keeps the order of arrival fixed, and the checks
  // by index below depend on it.
  ASSERT_TRUE(h.RunUntil([&] { return h.gateway->CountTo("/bi/shown") == 1; }));
  EXPECT_THAT(app->MirelleAnalytics->Events(),
              ::testing::Contains("error_dialog_displayed  Crab: exceptionError"));
  modal->CloseCurrent();  // the alike one behind it goes; the confirmation shows
  ASSERT_TRUE(h.RunUntil([&] { return h.gateway->CountTo("/bi/shown") == 2; }));
  const std::string third = modal->Current()->Uuid().ToString();
  modal->CloseCurrent();
  ASSERT_TRUE(h.RunUntil([&] { return h.gateway->CountTo("/bi/closed") == 2; }));
  // Further frames give a surplus report time to arrive before the exact counts are checked.
  h.Frames(20);

  const std::string scene = engine::SceneManager::GetActiveScene().name();
  const auto shown = Bodies(*h.gateway, "/bi/shown");
  const auto closed = Bodies(*h.gateway, "/bi/closed");
  ASSERT_EQ(shown.size(), 2u) << "the alike error was never shown";
  ASSERT_EQ(closed.size(), 2u) << "nor reported closed";
  const std::string body = "Something went wrong. Please restart the game.";
  // Whole objects are compared, so an extra or missing member fails too. The errorMessage is the
  // text the player saw, while details carries the raw exception message.
  EXPECT_EQ(shown[0], (boost::json::object{{"screenName", scene},
                                           {"errorMessage", body},
                                           {"details", "deck 7 failed (at save) first"},
                                           {"transactionId", first}}));
  EXPECT_EQ(closed[0], (boost::json::object{{"screenName", scene},
                                            {"errorMessage", body},
                                            {"action", "Close"},
                                            {"options", boost::json::array{"Close"}},
                                            {"transactionId", first}}));
  EXPECT_EQ(shown[1].at("errorMessage"), "Your progress is kept.")
      << "a confirmation reports its own message";
  EXPECT_EQ(closed[1].at("errorMessage"), "Your progress is kept.");
  EXPECT_EQ(closed[1].at("action"), "OK");
  EXPECT_EQ(shown[1].at("transactionId"), boost::json::value(third));
  EXPECT_EQ(closed[1].at("transactionId"), boost::json::value(third));
  EXPECT_EQ(stack->Count(), 0);
}

TEST_F(ErrorModalFlow, AnErrorDialogClearedWithTheStackIsReportedClosedAndTheNextShows) {
  Boot("", true);
  modal->RaiseError(
      ErrorInfo(GameConstants::ErrorAnimal::Crab, "Store", "exceptionError", "no funds (at buy)"));
  modal->RaiseError(
      ErrorInfo(GameConstants::ErrorAnimal::Fox, "Deck", "exceptionError", "deck 7 failed (at save)"));
  const std::string first = modal->Current()->Uuid().ToString();
  // The dialog goes by way of the stack, without CloseCurrent, and the modal must still notice: it
  // reports the closing and moves its queue on.
  stack->Clear();  // as a dialog that takes the player elsewhere does
  ASSERT_TRUE(h.RunUntil([&] { return h.gateway->CountTo("/bi/closed") == 1; }));
  EXPECT_EQ(Bodies(*h.gateway, "/bi/closed")[0].at("transactionId"), boost::json::value(first));
  // The two errors differ in type, so the second is not dropped as alike and opens on the stack
  // that was just cleared.
  EXPECT_EQ(modal->Current()->Tag(), "Deck");
  EXPECT_EQ(ErrorDialogsOpen(), 1);
}

TEST_F(ErrorModalFlow, TheCriticalErrorDialogsOneButtonRestartsTheGame) {
  Boot();
  ASSERT_TRUE(modal->CriticalErrorDialogTemplate);
  ASSERT_TRUE(modal->ErrorDialogVersionAsset());
  EXPECT_TRUE(modal->ErrorDialogVersionAsset()->IsProductionVersion())
      << "the client ships the player's dialog";
  // Shown straight from its template and not raised, so it does not pass through the modal's
  // queue.
  engine::Ref<CriticalErrorDialog> d = modal->CriticalErrorDialogTemplate->Show("exceptionError");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->_header->text(), "Error");
  EXPECT_EQ(d->_body->text(), "Something went wrong. Please restart the game.");
  EXPECT_FALSE(stack->BackgroundOn());
  d->_okayControl->Press();
  // The fixture still holds the old application, so a different live one that has finished its
  // start routines proves the restart.
  ASSERT_TRUE(h.RunUntil([&] { return h.App() && h.App() != app && h.App()->HasFinishedStartRoutines(); }))
      << "a new application object starts";
}

// The developer error box's ignore button reports the box closed with its
// own body, id and both labels, and hides it.
TEST_F(ErrorModalFlow, TheDeveloperErrorBoxReportsItsClosingAndIgnoreHidesIt) {
  Boot("", true);
  engine::Ref<engine::GameObject> box = engine::GameObject::Create("DevErrorBox");
  const auto label = [&](const char* name, const char* text) {
    engine::Ref<engine::UiMeshText> t = engine::GameObject::Create(name)->AddComponent<engine::UiMeshText>();
    t->transform().SetParent(&box->transform(), false);
    t->SetText(text);
    return t;
  };
  // No error is raised here: box, labels, body and id are put into the modal by hand, so the
  // report can only have been built from these fields.
  modal->_dialogBox = box;
  modal->_ignoreText = label("Ignore", "close");
  modal->_restartText = label("Restart", "restart");
  modal->_devErrorBody = "a developer's message";
  modal->_devErrorId = engine::Guid::NewGuid();
  modal->OnIgnoreButtonClicked();
  ASSERT_TRUE(h.RunUntil([&] { return h.gateway->CountTo("/bi/closed") == 1; }));
  EXPECT_EQ(Bodies(*h.gateway, "/bi/closed")[0],
            (boost::json::object{{"screenName", engine::SceneManager::GetActiveScene().name()},
                                 {"errorMessage", "a developer's message"},
                                 {"action", "Close"},
                                 {"options", boost::json::array{"Close", "Restart"}},
                                 {"transactionId", modal->_devErrorId.ToString()}}));
  EXPECT_FALSE(box->activeSelf());
}

TEST_F(ErrorModalFlow, TheClientHoldsItsToasterAndTheLeaveTheGameConfirmation) {
  Boot();
  EXPECT_TRUE(app->ErrorDefaults);
  ASSERT_TRUE(app->_thirdPartyExitConfirmDialog);
  ASSERT_TRUE(app->Toaster);
  engine::Ref<engine::GameObject> sample = engine::GameObject::Create("ExampleToast");
  engine::Ref<engine::GameObject> button = engine::GameObject::Create("ToastButton");
  engine::Ref<ExampleToast> example = sample->AddComponent<ExampleToast>();
  example->toastButton = button;
  // The message and the button are set before the first frame, since the sample hides its button
  // when it starts.
  example->ToastMessage.Message = "Hello";
  h.Frame();
  EXPECT_FALSE(button->activeSelf()) << "the sample hides its button when it starts";
  example->CreateToast();
  // The toast is not there as soon as it is created, so frames run until the toaster displays one.
  ASSERT_TRUE(h.RunUntil([&] { return static_cast<bool>(app->Toaster->ToastDisplay()); }));
  EXPECT_EQ(app->Toaster->ToastDisplay().as<Toast>()->_toastText->text(), "Hello");
  // Nothing dismisses the toast: it has to go by itself within the limit of 400.
  ASSERT_TRUE(h.RunUntil([&] { return !app->Toaster->IsDisplayingToast(); }, 400)) << "shown, then gone";
}

}  // namespace
}  // namespace Corvane::Test
