/*
 * Tests the shared spinner and the question and message dialogs through what the stack counts and
 * which actions ran. The tests build templates, show copies of them and step frames by hand where
 * work, time-outs or destruction need them. WaitDialog keeps its spinner and count in statics, so
 * the fixture's destructor clears the stack when a test leaves a spinner open.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/routine/Waits.h"
#include "engine/ui/TextGraphic.h"
#include "ui/DialogTestSupport.h"
#include "ui/HierarchyVisible.h"
#include "ui/StandardDialogs.h"

namespace Corvane::Test {
namespace {

// The entry is added only when the work runs to its end, so a stopped routine leaves no trace. The
// vector must outlive the routine.
engine::Routine FramesOfWork(int frames, std::vector<std::string>* trace) {
  co_await engine::Frames{frames};
  trace->push_back("work done");
}

class StandardDialogsTest : public DialogTest {
 protected:
  engine::Ref<WaitDialog> waitTemplate = MakeTemplate<WaitDialog>("Wait");
  ~StandardDialogsTest() override {
    // The spinner's shared state outlives one engine: let it go with the stack.
    if (WaitDialog::Master()) stack->Clear();
  }
  engine::Ref<engine::TextGraphic> Text(engine::GameObject& parent, const std::string& name,
                                        const std::string& text) {
    engine::Ref<engine::GameObject> g = engine::Template::NewChild(parent, name);
    engine::Ref<engine::UiMeshText> t = g->AddComponent<engine::UiMeshText>();
    t->SetText(text);
    return t;
  }
};

TEST_F(StandardDialogsTest, TheSpinnerClosesWhenEveryHandleGaveItsShareBackOnce) {
  engine::Ref<WaitDialog> first = waitTemplate->Show();
  engine::Ref<WaitDialog> second = waitTemplate->Show();
  ASSERT_TRUE(first);
  EXPECT_EQ(WaitDialog::Master(), first);
  EXPECT_EQ(WaitDialog::RefCount(), 2);
  EXPECT_EQ(stack->Count(), 1) << "one spinner for both handles";
  // The first handle is the spinner dialog, yet it stays on the stack while the second still holds
  // a share.
  first->Dismiss();
  EXPECT_EQ(stack->Count(), 1);
  first->Dismiss();
  EXPECT_EQ(stack->Count(), 1) << "a second release of the same handle takes nothing more";
  EXPECT_EQ(WaitDialog::RefCount(), 1);
  // The second handle is not the dialog on the stack; its release closes the spinner through the
  // master.
  second->Dismiss();
  EXPECT_EQ(stack->Count(), 0);
  EXPECT_FALSE(WaitDialog::Master());
  EXPECT_EQ(WaitDialog::RefCount(), 0);
}

TEST_F(StandardDialogsTest, WorkUnderAHandleClosesItWhenDoneOrAtItsTimeOut) {
  std::vector<std::string> trace;
  engine::Ref<WaitDialog> handle = waitTemplate->Show();
  handle->StartWait(FramesOfWork(2, &trace));
  Frame();
  EXPECT_EQ(stack->Count(), 1);
  Frame();
  EXPECT_EQ(trace, (std::vector<std::string>{"work done"}));
  EXPECT_EQ(stack->Count(), 0) << "closed on the frame the work ended";

  handle = waitTemplate->Show();
  // Far more frames than the test steps, so only the time-out can end this wait.
  handle->StartWait(FramesOfWork(100000, &trace));
  // 499 frames of 0.02 s make 9.98 s, just under the default 10 s.
  for (int i = 0; i < 499; ++i) Frame(0.02f);
  EXPECT_EQ(stack->Count(), 1);
  Frames(3);
  EXPECT_EQ(stack->Count(), 0) << "the time-out closes the handle";
  // The one entry is from the first wait.
  EXPECT_EQ(trace.size(), 1u) << "and stops its work";
}

TEST_F(StandardDialogsTest, APlaceholderHandleNeverTouchesTheSpinner) {
  engine::Ref<engine::GameObject> hidden = engine::GameObject::Create("HiddenScreen");
  // The spinner is up before the placeholder, so a share wrongly taken or returned would show in
  // RefCount.
  engine::Ref<WaitDialog> spinner = waitTemplate->Show();
  engine::Ref<WaitDialog> placeholder = waitTemplate->AllocHidden(*hidden);
  EXPECT_EQ(placeholder->transform().parent(), &hidden->transform());
  EXPECT_EQ(WaitDialog::RefCount(), 1);
  placeholder->Dismiss();
  // Destruction shows after a frame: then the reference reads as empty.
  Frame();
  EXPECT_FALSE(placeholder);
  EXPECT_EQ(WaitDialog::RefCount(), 1);
  EXPECT_EQ(stack->Count(), 1);
  spinner->Dismiss();
}

// A screen asks for the spinner only while it is visible; a hidden one gets
// a placeholder under itself.
TEST_F(StandardDialogsTest, ShowIfVisibleShowsTheSpinnerOnlyForAVisibleScreen) {
  engine::Ref<engine::GameObject> screen = engine::GameObject::Create("Screen");
  engine::Ref<HierarchyVisible> tracker = screen->AddComponent<HierarchyVisible>();
  engine::Ref<engine::GameObject> part = engine::GameObject::Create("Part");
  // The tracker sits on the screen and the question is asked of a child, so visibility has to be
  // found through the parents.
  part->transform().SetParent(&screen->transform(), false);
  tracker->SetIsVisible(false);
  engine::Ref<WaitDialog> hidden = waitTemplate->ShowIfVisible(*part);
  ASSERT_TRUE(hidden);
  EXPECT_EQ(hidden->transform().parent(), &part->transform());
  EXPECT_EQ(WaitDialog::RefCount(), 0);
  EXPECT_EQ(stack->Count(), 0) << "nothing shows over another screen";
  tracker->SetIsVisible(true);
  engine::Ref<WaitDialog> shown = waitTemplate->ShowIfVisible(*part);
  EXPECT_EQ(WaitDialog::RefCount(), 1);
  EXPECT_EQ(stack->Count(), 1);
  // Dismissing the placeholder gives back no share; the spinner closes through the other handle
  // alone.
  hidden->Dismiss();
  shown->Dismiss();
  Frame();
  EXPECT_EQ(stack->Count(), 0);
}

TEST_F(StandardDialogsTest, QuestionsRunTheAnswerGivenThenClose) {
  std::vector<std::string> trace;
  engine::Ref<SimpleDialog> simple = MakeTemplate<SimpleDialog>("Simple");
  simple->_noTransform = engine::Template::NewChild(simple->gameObject(), "No");
  struct Case {
    const char* name;
    bool withNo, sayYes;
    std::vector<std::string> trace;
  };
  for (const Case& c : {Case{"yes", true, true, {"yes"}}, Case{"no", true, false, {"no"}},
                        Case{"no action: no button", false, true, {"yes"}}}) {
    SCOPED_TRACE(c.name);
    trace.clear();
    // Left empty when the case has no No action, which is what hides the button.
    SimpleDialog::Action no;
    if (c.withNo) no = [&trace] { trace.push_back("no"); };
    engine::Ref<SimpleDialog> d = simple->Show([&trace] { trace.push_back("yes"); }, no);
    EXPECT_EQ(d->_noTransform->activeSelf(), c.withNo);
    EXPECT_TRUE(stack->BackgroundOn());
    c.sayYes ? d->OnYes() : d->OnNo();
    EXPECT_EQ(trace, c.trace);
    // Each answer has to close its dialog, or the next case would start with one on the stack.
    EXPECT_EQ(stack->Count(), 0);
  }

  engine::Ref<CancelConfirmDialog> confirm = MakeTemplate<CancelConfirmDialog>("Confirm");
  confirm->_header = Text(confirm->gameObject(), "Header", "Template header");
  confirm->_body = Text(confirm->gameObject(), "Body", "Template body");
  // The background was on for the questions above, so its being off below shows that the
  // template's flag is used.
  confirm->_showBlurBackground = false;
  engine::Ref<CancelConfirmDialog> cc = confirm->Show(
      nullptr, [&trace] { trace.push_back("cancelled"); }, "", "Sure?", "", "");
  EXPECT_EQ(cc->_header->text(), "Template header") << "an empty text keeps the template's";
  EXPECT_EQ(cc->_body->text(), "Sure?");
  EXPECT_FALSE(stack->BackgroundOn());
  cc->OnNo();
  EXPECT_EQ(trace.back(), "cancelled");

  engine::Ref<MessageDialog> message = MakeTemplate<MessageDialog>("Message");
  // Only the title is set; the missing _message field has to be passed over.
  message->_title = Text(message->gameObject(), "Title", "");
  engine::Ref<MessageDialog> m =
      message->ShowMessageDialog("Title", "Body", [&trace] { trace.push_back("ok"); });
  EXPECT_EQ(m->_title->text(), "Title");
  m->ConfirmPressed();
  EXPECT_EQ(trace.back(), "ok");
  EXPECT_EQ(stack->Count(), 0);
}

}  // namespace
}  // namespace Corvane::Test
