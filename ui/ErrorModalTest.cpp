/*
 * Drives an error modal against a test dialog stack and checks that its queue moves on however the
 * visible dialog ends: by its own button, by a close from outside or by the loss of the stack. The
 * fixture builds the modal on the content's error dialog. The tests raise errors through it, then
 * compare the modal's current error and queue length with the error dialogs counted on the stack.
 */
#include "ui/ErrorModal.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/input/KeyCode.h"
#include "ui/DialogTestSupport.h"
#include "ui/ErrorDialog.h"

namespace Corvane::Test {
namespace {

// The test dialog stack with an error modal on the content's error dialog;
// the back key may close it (as a template may allow).
class ErrorModalTest : public DialogTest {
 protected:
  ErrorModalTest() {
    errorTemplate = DialogContentTemplate("ErrorDialog")->GetComponent<ErrorDialog>();
    // Set on the template before an error is raised, because the back-key case relies on the shown
    // dialog closing on Escape.
    errorTemplate->EscapeDismisses = true;
    modal = engine::GameObject::Create("ErrorModal")->AddComponent<ErrorModal>();
    modal->_errorDialogTemplate = errorTemplate;
    Frame();
  }
  void Raise(const std::string& tag, const std::string& message) {
    modal->ShowError(ErrorInfo(GameConstants::ErrorAnimal::Fox, tag, "exceptionError", message));
  }
  int ErrorDialogsOpen() const {
    // Counts by dialog type, so a dialog of another kind on the stack would not disturb the
    // number.
    return static_cast<int>(std::count_if(stack->Dialogs().begin(), stack->Dialogs().end(),
                                          [](const auto& d) { return d.template as<ErrorDialog>(); }));
  }
  // The placeholder text makes a comparison fail readably when there is no current error, where a
  // plain dereference would break the test run.
  std::string CurrentTag() const { return modal->Current() ? modal->Current()->Tag() : "<none>"; }

  engine::Ref<ErrorDialog> errorTemplate;
  engine::Ref<ErrorModal> modal;
};

// One way to end the shown dialog without its button. The callback receives that dialog, but the
// ways that act on the whole stack ignore it.
struct OutsideClose {
  const char* name;
  std::function<void(engine::Ref<ErrorDialog>)> close;
};

TEST_F(ErrorModalTest, AnErrorDialogClosedFromOutsideLetsTheNextErrorShow) {
  const OutsideClose cases[] = {
      {"the stack is cleared", [this](auto) { stack->Clear(); }},
      {"the top dialog is popped", [this](auto) { stack->Pop(); }},
      {"the back key", [this](auto) { PressKey(engine::KeyCode::Escape); }},
      {"its object is destroyed",
       [this](engine::Ref<ErrorDialog> d) {
         // The frame lets the destruction run its course before the expectations look at the
         // modal.
         engine::Destroy(engine::Ref<engine::Object>(&d->gameObject()));
         Frame();
       }},
  };
  // The cases share one modal and one stack, so each pass has to end with both empty or the next
  // one starts from leftovers.
  for (const OutsideClose& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> pressed;
    modal->ShowError(ErrorInfo(
        GameConstants::ErrorAnimal::Fox, "A", "exceptionError", "socket lost (at read) 1",
        [&pressed] { pressed.push_back("A"); }, false));
    Raise("A2", "socket lost (at read) 2");  // alike: goes with the first
    Raise("B", "deck failed (at save)");
    engine::Ref<ErrorDialog> first = modal->ShownDialog();
    ASSERT_TRUE(first);

    c.close(first);
    EXPECT_EQ(CurrentTag(), "B") << "the alike error went with the closed one";
    // Three errors were raised and one dialog closed, yet one error is left: A2, which differs
    // from A in its tag and the last digit of its message, left together with A, and B remains.
    EXPECT_EQ(modal->QueuedCount(), 1u);
    ASSERT_TRUE(modal->ShownDialog());
    EXPECT_TRUE(modal->ShownDialog()->IsOpen());
    EXPECT_EQ(ErrorDialogsOpen(), 1);
    EXPECT_TRUE(pressed.empty()) << "the error's own action belongs to its button";

    // A press that still reaches the closed dialog closes nothing else.
    if (first && first != modal->ShownDialog()) first->OnPress();
    EXPECT_EQ(CurrentTag(), "B");
    EXPECT_TRUE(pressed.empty());

    modal->CloseCurrent();
    EXPECT_EQ(modal->QueuedCount(), 0u);
    Raise("C", "store closed (at buy)");
    EXPECT_EQ(CurrentTag(), "C") << "later errors are no longer held back";
    EXPECT_EQ(ErrorDialogsOpen(), 1);
    modal->CloseCurrent();
    Frame();
    EXPECT_EQ(stack->Count(), 0);
  }
}

TEST_F(ErrorModalTest, ItsOwnButtonClosesItsErrorOnceAndTheNextOpensAboveIt) {
  Raise("A", "socket lost (at read)");
  Raise("B", "deck failed (at save)");
  Raise("C", "store closed (at buy)");
  // Kept before the press, since afterwards ShownDialog() refers to the dialog of B.
  engine::Ref<ErrorDialog> first = modal->ShownDialog();
  first->OnPress();
  EXPECT_EQ(CurrentTag(), "B") << "one press, one error: its dismissal closes nothing more";
  // The queue length counts the error on screen too: A, B and C make 3, and one press leaves B and
  // C.
  EXPECT_EQ(modal->QueuedCount(), 2u);
  EXPECT_EQ(ErrorDialogsOpen(), 1);
  EXPECT_FALSE(first->IsOpen());
}

TEST_F(ErrorModalTest, ADialogStackBeingTornDownShowsNoFurtherError) {
  Raise("A", "socket lost (at read)");
  Raise("B", "deck failed (at save)");
  // Losing the stack closes the dialog of A. B then becomes the current error but has no place to
  // open, so the modal ends with a current error and no shown dialog.
  engine::Destroy(engine::Ref<engine::Object>(&stack->gameObject()));
  Frame();
  EXPECT_EQ(CurrentTag(), "B") << "the closed error left; the next waits";
  EXPECT_FALSE(modal->ShownDialog());
}

// An error raised while no dialog can be shown waits at the head; the next
// error, once the stack is back, brings it on screen first.
TEST_F(ErrorModalTest, AnErrorThatFoundNoStackIsShownWithTheNextOne) {
  stack->gameObject().SetActive(false);
  Raise("A", "socket lost (at read)");
  Frame();
  EXPECT_FALSE(modal->ShownDialog());
  stack->gameObject().SetActive(true);
  Frame();
  Raise("B", "deck failed (at save)");
  Frame();
  // Raising B makes the modal try the head of the queue, which is still A. B waits behind it, so
  // one dialog is open.
  EXPECT_EQ(CurrentTag(), "A");
  EXPECT_TRUE(modal->ShownDialog()) << "one failed showing held back every later error";
  EXPECT_EQ(ErrorDialogsOpen(), 1);
}

}  // namespace
}  // namespace Corvane::Test
