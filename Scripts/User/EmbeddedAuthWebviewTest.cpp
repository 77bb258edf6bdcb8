// The account-page web view and the session-conflict dialog on the client's
// own dialog stack.
#include <string>

#include <gtest/gtest.h>

#include "Scripts/User/EmbeddedAuthWebview.h"
#include "Scripts/User/LoginTestSupport.h"
#include "Scripts/User/SessionConflictDialog.h"
#include "client/CorvaneApp.h"
#include "device/DeepLinkRegistration.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchScreenKeyboard.h"
#include "platform/webview/WebViewObject.h"
#include "ui/DialogRoot.h"
#include "ui/ErrorModal.h"

namespace Corvane::Test {
namespace {

using Account::EmbeddedAuthWebview;
using platform::webview::WebViewObject;

// A web-view dialog template whose page covers the middle of the screen.
engine::Ref<EmbeddedAuthWebview> WebviewTemplate() {
  // Leaves _waitDisplay unset, so the routine runs without a wait dialog. The web view sits on a
  // child of its own because the dialog's OnDestroy destroys the object that carries it.
  engine::Ref<engine::GameObject> root = engine::Template::NewRoot("AccountPage");
  root->AddComponent<engine::RectTransform>();
  engine::Ref<EmbeddedAuthWebview> d = root->AddComponent<EmbeddedAuthWebview>();
  engine::Ref<engine::GameObject> cover = engine::Template::NewChild(*root, "Cover");
  d->_coverArea = cover->AddComponent<engine::RectTransform>();
  d->_coverArea->SetSizeDelta({800, 600});
  engine::Ref<engine::GameObject> view = engine::Template::NewChild(*root, "WebView");
  d->_webViewObject = view->AddComponent<WebViewObject>();
  return d;
}

// Starts a client and opens one page on its dialog stack; a test still has to run frames until the
// address reaches the web view.
struct PageClient {
  PageClient() {
    EXPECT_TRUE(client.Start());
    page = WebviewTemplate()->Show("https://accounts.example.com/forgot");
  }
  // The keyboard's state is static and would otherwise carry over into the next test.
  ~PageClient() { engine::TouchScreenKeyboard::Reset(); }
  WebViewObject& View() { return *page->_webViewObject; }
  // Frames of 50 ms.
  void Pass(int frames) {
    // At 0.05 s a frame, 40 frames make up the 2 s of grace.
    for (int i = 0; i < frames; ++i) client.h.Frame(0.05f);
  }
  // Declared before page, so the page reference is released before the client is torn down.
  LoginClient client;
  engine::Ref<EmbeddedAuthWebview> page;
};

TEST(EmbeddedAuthWebviewTest, APageIsShownWhenItLoadsEvenAfterAnHttpErrorWithinTheGraceTime) {
  PageClient p;
  ASSERT_TRUE(p.page);
  // The address is loaded only after the routine has found an AccountFsm and a non-empty _url,
  // hence the run until it appears.
  ASSERT_TRUE(p.client.RunUntil([&] { return p.View().url() == "https://accounts.example.com/forgot"; }));
  EXPECT_EQ(p.View().textZoom(), 100);
  // Loading alone does not reveal the view; it stays hidden until the page reports that it has
  // loaded.
  EXPECT_FALSE(p.View().visible());
  p.View().DriverHttpError("502");
  p.Pass(10);  // half a second of the two
  EXPECT_FALSE(p.View().visible());
  p.View().DriverLoaded();
  // Gives the grace loop frames in which to see the load and make the view visible.
  p.client.h.Frames(2);
  EXPECT_TRUE(p.View().visible());
  EXPECT_FALSE(p.client.h.App()->ErrorModal->Current()) << "no error for a page that loaded";
}

TEST(EmbeddedAuthWebviewTest, APageThatDoesNotLoadRaisesOneConnectionErrorWhoseCloseEndsTheDialog) {
  PageClient p;
  ASSERT_TRUE(p.client.RunUntil([&] { return !p.View().url().empty(); }));
  p.View().DriverError("net::ERR_NAME_NOT_RESOLVED");
  p.Pass(30);  // 1.5 s: still waiting
  EXPECT_FALSE(p.client.h.App()->ErrorModal->Current());
  // Brings the total to 42 frames, or 2.1 s, just past the 2 s limit with a little room for the
  // routine to resume and raise the error.
  p.Pass(12);
  const ErrorInfo* error = p.client.h.App()->ErrorModal->Current();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->ErrorType(), GameConstants::ErrorAnimal::Zebra);
  EXPECT_EQ(error->Tag(), EmbeddedAuthWebview::LogTag);
  EXPECT_FALSE(p.View().visible());
  ASSERT_TRUE(error->OnClose());
  // Runs the handler the dialog gave to the modal, as closing the error would, and that handler
  // dismisses the page.
  error->OnClose()();
  EXPECT_FALSE(p.page->IsOpen());
}

TEST(EmbeddedAuthWebviewTest, MarginsFollowTheKeyboardOnceAndAnyDeepLinkClosesThePage) {
  PageClient p;
  ASSERT_TRUE(p.client.RunUntil([&] { return !p.View().url().empty(); }));
  // Taken after the address was loaded, so the margins set by the routine itself are already
  // counted.
  const int changes = p.View().marginChanges();
  const auto margins = p.View().margins();
  // Only the sums are checked, so the cover may sit anywhere on the screen. On a 1920 wide screen
  // left and right together must come to 1120.
  EXPECT_EQ(margins.left + margins.right, engine::Screen::width() - 800);
  EXPECT_EQ(margins.top + margins.bottom, engine::Screen::height() - 600);
  p.client.h.Frames(3);
  EXPECT_EQ(p.View().marginChanges(), changes) << "a frame without change does nothing";
  // Changes the visibility that Update compares. The first frame afterwards stores the new state,
  // so the following frames find no difference and log nothing.
  engine::TouchScreenKeyboard::Open("");
  p.client.h.Frames(3);
  int keyboardLines = 0;
  for (const auto& l : p.client.h.LogLines())
    keyboardLines += l.find("Keyboard True area") != std::string::npos;
  EXPECT_EQ(keyboardLines, 1) << "the keyboard's change is seen once";

  // Calls the handler directly with a link that has nothing to do with signing in, since the
  // handler ignores the address.
  p.page->OnDeeplinkDetected("skariths://anything?at=all");
  EXPECT_FALSE(p.page->IsOpen());
}

TEST(EmbeddedAuthWebviewTest, TheOpenPageClosesOnTheSignInCallbackFromTheIntakeButNotOnAHostileLink) {
  PageClient p;
  ASSERT_TRUE(p.client.RunUntil([&] { return !p.View().url().empty(); }));
  engine::Ref<DeepLinkRegistration> intake = engine::FindObjectOfType<DeepLinkRegistration>();
  ASSERT_TRUE(intake);
  // The intake reports this link as refused, and the page must not have been told of it.
  EXPECT_FALSE(intake->OnAuthDeepLinkURLOpened("evil://auth?code=x"));
  p.client.h.Frames(2);
  EXPECT_TRUE(p.page->IsOpen());
  EXPECT_TRUE(intake->OnAuthDeepLinkURLOpened("skariths://auth"));
  p.client.h.Frames(2);
  // Two frames after the dismissal the dialog may be closed or already destroyed, and a reference
  // to a destroyed one tests false, so both states pass.
  EXPECT_TRUE(!p.page || !p.page->IsOpen());
  EXPECT_TRUE(intake->OnAuthDeepLinkURLOpened("skariths://auth?state=again")) << "a gone page is not told";
}

TEST(SessionConflictDialogTest, EachOriginSetsItsOwnDismissalAndBackground) {
  using Dialog = Scripts::UI::Collections::SessionConflictDialog;
  LoginClient client;
  ASSERT_TRUE(client.Start());
  engine::Ref<engine::GameObject> root = engine::Template::NewRoot("SessionConflict");
  root->AddComponent<engine::RectTransform>();
  engine::Ref<Dialog> conflictTemplate = root->AddComponent<Dialog>();
  engine::Ref<engine::GameObject> quad = engine::Template::NewChild(*root, "Background");
  // Starts inactive on the template, so a background that is active in a shown copy must have been
  // switched on by Show.
  quad->SetActive(false);
  conflictTemplate->_backgroundQuad = quad;
  conflictTemplate->BlockerEnabled = true;
  // One row for each origin: what Show is given, then whether escape dismisses, whether the
  // background is active and whether pressing the blocker closes the dialog.
  struct Case {
    const char* name;
    Dialog::From from;
    bool escape, background, blockerDismisses;
  };
  for (const Case& c : {Case{"menus", Dialog::From::HUD, false, false, false},
                        Case{"a match", Dialog::From::Gameplay, false, true, false},
                        Case{"the debug menu", Dialog::From::DebugMenu, true, true, true}}) {
    // Adds the origin's name to a failure message, as the rows share the same checks.
    SCOPED_TRACE(c.name);
    engine::Ref<Dialog> shown = conflictTemplate->Show(c.from);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->EscapeDismisses, c.escape);
    EXPECT_EQ(shown->_backgroundQuad->activeSelf(), c.background);
    engine::Ref<Tolvar::DialogRoot> dialogRoot = shown->GetDialogRoot();
    ASSERT_TRUE(dialogRoot && dialogRoot->BlockerButton);
    // Must close only the debug menu's dialog; the other two stay open after the press.
    dialogRoot->BlockerButton->Press();
    EXPECT_EQ(!shown->IsOpen(), c.blockerDismisses);
    // Closes what the blocker left open and lets frames pass, so the next origin does not begin
    // with this dialog still showing.
    if (shown->IsOpen()) shown->Dismiss();
    client.h.Frames(2);
  }
}

}  // namespace
}  // namespace Corvane::Test
