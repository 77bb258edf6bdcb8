// The standard dialogs the client ships, built from their templates in the
// content folder and driven through their own buttons.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/ILocalizationSource.h"
#include "common/LocalizationSource.h"
#include "common/TextTableTestSupport.h"
#include "common/Utils.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/ui/TextGraphic.h"
#include "platform/clipboard/Clipboard.h"
#include "ui/ConfirmDialog.h"
#include "ui/ContactCustomerSupportDialog.h"
#include "ui/CopyTextDialog.h"
#include "ui/CriticalErrorDialog.h"
#include "ui/DialogTestSupport.h"
#include "ui/ErrorMessageDialog.h"
#include "ui/FullscreenConfirmDialog.h"
#include "ui/UnderMaintenanceDialog.h"
#include "ui/UpdateClientDialog.h"

namespace Corvane::Test {
namespace {

using Texts = TextTable;

// Replaces the localization source, the server clock and the URL opener, so that each test reads
// its own text table, counts time in stepped frames and records pages instead of opening them.
// These replacements are global, so the destructor has to take them back.
class ContentDialogsTest : public DialogTest {
 protected:
  ContentDialogsTest() {
    // The first text is the page the support test expects to see opened, the second the prefix
    // that the countdown text must start with.
    texts.table = {{"zhetCustomerServiceUrl", "https://support.example.com/ticket?from=game"},
                   {"fullscreenMessage", "Reverting in "},
                   {"timeSecond", "s"}};
    Harrowfen::Localization::LocalizationSource::SetSource(&texts);
    // The countdowns read the server clock: here, game time.
    Utils::ServerEpochMs = [] { return static_cast<double>(engine::Time::time) * 1000.0; };
    engine::Application::openURLHook = [this](const std::string& url) { opened.push_back(url); };
  }
  ~ContentDialogsTest() override {
    // The URL hook captures this and the localization source points at the texts member, so both
    // must be gone before the members are destroyed.
    engine::Application::openURLHook = nullptr;
    Utils::ServerEpochMs = nullptr;
    Harrowfen::Localization::LocalizationSource::Reset(&texts);
  }

  // The dialog component of the content template `name`.
  template <class T>
  engine::Ref<T> Template(const std::string& name) {
    // A missing template and a template without the component both give an empty reference, so
    // callers assert on the result before using it.
    engine::Ref<engine::GameObject> t = DialogContentTemplate(name);
    return t ? t->GetComponent<T>() : engine::Ref<T>();
  }
  // Steps frames of game time up to `seconds` more.
  void Run(float seconds) {
    // Sums of 0.1 carry rounding errors; the 1e-4 of slack keeps a sum that falls just short of
    // the target from adding a frame. Run(0.3f) steps 3 frames.
    for (float t = 0; t < seconds - 1e-4f; t += 0.1f) Frame(0.1f);
  }

  Texts texts;
  // The names of the dialog actions, in the order they ran.
  std::vector<std::string> trace;
  std::vector<std::string> opened;
};

// Runs one script twice: left alone, the countdown must answer no at 15 s; answered yes at 5 s, it
// must add nothing later. Both runs are checked shortly before the deadline, shortly after it and
// long past it.
TEST_F(ContentDialogsTest, AFullscreenConfirmationAnswersNoByItselfWhenItsCountdownRunsOut) {
  engine::Ref<FullscreenConfirmDialog> tmpl = Template<FullscreenConfirmDialog>("FullscreenConfirmDialog");
  ASSERT_TRUE(tmpl);
  struct Case {
    const char* name;
    float answerAt;  // seconds after showing; below 0: never
    std::vector<std::string> trace;
  };
  for (const Case& c : {Case{"left alone", -1, {"no"}}, Case{"kept by the player", 5, {"yes"}}}) {
    SCOPED_TRACE(c.name);
    trace.clear();
    engine::Ref<FullscreenConfirmDialog> d =
        tmpl->Show([this] { trace.push_back("yes"); }, [this] { trace.push_back("no"); });
    ASSERT_TRUE(d);
    EXPECT_TRUE(stack->BackgroundOn());
    // Gives the dialog frames in which to fill in its timer text before that is read.
    Frames(2);
    EXPECT_EQ(d->_timerText->text().rfind("Reverting in ", 0), 0u) << d->_timerText->text();
    if (c.answerAt >= 0) {
      Run(c.answerAt);
      d->_yesControl->Press();
    }
    // Brings both cases to the same moment, about 14.5 s after showing: 14.5 s in one go when left
    // alone, 5 + 9.5 s when answered. The max turns the -1 of "never" into 0.
    Run(14.5f - std::max(c.answerAt, 0.0f));
    EXPECT_EQ(trace, c.answerAt >= 0 ? c.trace : std::vector<std::string>{}) << "nothing before 15 s";
    // Crosses the deadline, to about 16 s.
    Run(1.5f);
    EXPECT_EQ(trace, c.trace);
    EXPECT_EQ(stack->Count(), 0);
    // A countdown still running after the answer would add a second entry to the trace here.
    Run(20);
    EXPECT_EQ(trace, c.trace) << "answered once";
  }
}

TEST_F(ContentDialogsTest, ACopyTextDialogCopiesItsTextAndStaysOpenUntilOkay) {
  engine::Ref<CopyTextDialog> tmpl = Template<CopyTextDialog>("CopyTextDialog");
  ASSERT_TRUE(tmpl);
  // A known earlier text makes it visible that showing the dialog alone does not touch the
  // clipboard.
  platform::Clipboard::SetText("before");
  // Just the header gets a text, so the body has to fall back to its key.
  texts.table["supportIdHeader"] = "Your support id";
  engine::Ref<CopyTextDialog> d = tmpl->Show("supportIdHeader", "supportIdBody", "5f1c-77aa");
  ASSERT_TRUE(d);
  EXPECT_FALSE(stack->BackgroundOn()) << "shown without background";
  EXPECT_EQ(d->_header->text(), "Your support id");
  EXPECT_EQ(d->_body->text(), "supportIdBody") << "a key without a text shows itself";
  EXPECT_EQ(platform::Clipboard::GetText(), "before");
  d->_copyControl->Press();
  EXPECT_EQ(platform::Clipboard::GetText(), "5f1c-77aa");
  EXPECT_TRUE(d->IsOpen());
  d->_okayControl->Press();
  EXPECT_EQ(stack->Count(), 0);
}

// Either button closes the support dialog at once, but the page opens only after a second dialog
// is confirmed. The cancel path is tried first and must open nothing.
TEST_F(ContentDialogsTest, ContactingSupportAsksBeforeLeavingTheGameAndRunsTheActionOfTheButtonPressed) {
  engine::Ref<ContactCustomerSupportDialog> tmpl =
      Template<ContactCustomerSupportDialog>("ContactCustomerSupportDialog");
  ASSERT_TRUE(tmpl);
  // The confirmation shown before a link opens comes from this field, so it is set before the
  // contact button is pressed.
  app->_thirdPartyExitConfirmDialog = Template<CancelConfirmDialog>("ExitConfirmDialog");
  ASSERT_TRUE(app->_thirdPartyExitConfirmDialog);
  auto show = [&] {
    return tmpl->Show([this] { trace.push_back("contact"); }, [this] { trace.push_back("dismiss"); });
  };

  show()->_cancelControl->Press();
  EXPECT_EQ(trace, (std::vector<std::string>{"dismiss"}));
  EXPECT_EQ(stack->Count(), 0);
  EXPECT_TRUE(opened.empty());

  trace.clear();
  show()->_contactControl->Press();
  // The contact action belongs to the press itself and does not wait for the player to agree to
  // leave.
  EXPECT_EQ(trace, (std::vector<std::string>{"contact"}));
  EXPECT_TRUE(opened.empty()) << "nothing opens before the player agrees";
  ASSERT_EQ(stack->Count(), 1);
  engine::Ref<CancelConfirmDialog> leave = stack->TopDialog().as<CancelConfirmDialog>();
  ASSERT_TRUE(leave) << "the support dialog closed under the leave-the-game confirmation";
  // Agreeing opens the address exactly as the text table holds it, query included, and leaves the
  // stack empty.
  leave->_yesControl->Press();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://support.example.com/ticket?from=game"}));
  EXPECT_EQ(stack->Count(), 0);
}

TEST_F(ContentDialogsTest, TheMaintenanceDialogQuitsTheGameAndTheUpdateDialogWithoutAStorePageStaysOpen) {
  engine::Ref<UnderMaintenanceDialog> maintenance =
      Template<UnderMaintenanceDialog>("UnderMaintenanceDialog");
  ASSERT_TRUE(maintenance);
  engine::Ref<UnderMaintenanceDialog> m = maintenance->Show();
  ASSERT_TRUE(m);
  EXPECT_TRUE(stack->BackgroundOn());
  EXPECT_FALSE(engine::Application::quitRequested());
  // The quit is only a recorded request, so the test goes on and can read it.
  m->_okayControl->Press();
  EXPECT_TRUE(engine::Application::quitRequested());
  // Takes the maintenance dialog off by hand before the update dialog is shown.
  m->Dismiss();

  engine::Ref<UpdateClientDialog> update = Template<UpdateClientDialog>("UpdateClientDialog");
  ASSERT_TRUE(update);
  engine::Ref<UpdateClientDialog> u = update->Show();
  ASSERT_TRUE(u);
  u->_updateControl->Press();
  EXPECT_TRUE(opened.empty()) << "no gateway configuration names a store page here";
  EXPECT_TRUE(u->IsOpen()) << "the update dialog never closes itself";
}

// Uses four different strings, so a text that lands in the wrong field fails the check. Confirming
// must both run the action and close the dialog.
TEST_F(ContentDialogsTest, AnErrorMessageDialogShowsEveryTextAsGivenAndRunsItsAction) {
  engine::Ref<ErrorMessageDialog> tmpl = Template<ErrorMessageDialog>("ErrorMessageDialog");
  ASSERT_TRUE(tmpl);
  engine::Ref<ErrorMessageDialog> d = tmpl->ShowMessageDialog(
      "Team full", "The team has 30 members.", "TEAM_FULL", "Conflict", [this] { trace.push_back("ok"); });
  ASSERT_TRUE(d);
  EXPECT_TRUE(stack->BackgroundOn());
  EXPECT_EQ(d->_title->text(), "Team full");
  EXPECT_EQ(d->_message->text(), "The team has 30 members.");
  EXPECT_EQ(d->_errorMessage->text(), "TEAM_FULL");
  EXPECT_EQ(d->_responseType->text(), "Conflict");
  d->_confirmControl->Press();
  EXPECT_EQ(trace, (std::vector<std::string>{"ok"}));
  EXPECT_EQ(stack->Count(), 0);
}

TEST_F(ContentDialogsTest, ACriticalErrorDialogShowsLocalizedTextsWithoutBackground) {
  engine::Ref<CriticalErrorDialog> tmpl = Template<CriticalErrorDialog>("CriticalErrorDialog");
  ASSERT_TRUE(tmpl);
  // Replaces the whole table of the fixture. Show with one argument takes its header from the key
  // "errorTitle", so both keys need a text here.
  texts.table = {{"errorTitle", "Error"}, {"lostData", "Your game data could not be read."}};
  engine::Ref<CriticalErrorDialog> d = tmpl->Show("lostData");
  ASSERT_TRUE(d);
  EXPECT_FALSE(stack->BackgroundOn());
  EXPECT_EQ(d->_header->text(), "Error");
  EXPECT_EQ(d->_body->text(), "Your game data could not be read.");
  // The listener is counted rather than pressed, since a press would restart the application in
  // the middle of the test.
  EXPECT_EQ(d->_okayControl->onClick.listenerCount(), 1u) << "its one button restarts the game";
}

TEST_F(ContentDialogsTest, AConfirmNoticeShowsAndHidesItsOwnObject) {
  engine::Ref<engine::GameObject> notice = engine::GameObject::Create("NetworkNotice");
  // Inactive before the component is added, so Awake waits until Show activates the object. By
  // then _okControl is set and can be wired; an earlier Awake would find no button, and the press
  // below would do nothing.
  notice->SetActive(false);
  engine::Ref<ConfirmDialog> c = notice->AddComponent<ConfirmDialog>();
  c->_title = engine::GameObject::Create("Title")->AddComponent<engine::UiMeshText>();
  c->_okControl = engine::GameObject::Create("Ok")->AddComponent<engine::Button>();
  // The notice has no _content, so Show skips that label and "netLostBody" needs no text.
  texts.table["netLost"] = "Connection lost";
  c->Show("netLost", "netLostBody", [this] { trace.push_back("pressed"); });
  EXPECT_TRUE(notice->activeSelf());
  EXPECT_EQ(c->_title->text(), "Connection lost");
  EXPECT_EQ(stack->Count(), 0) << "not a dialog of the stack";
  c->_okControl->Press();
  EXPECT_EQ(trace, (std::vector<std::string>{"pressed"}));
  EXPECT_FALSE(notice->activeSelf());
}

}  // namespace
}  // namespace Corvane::Test
