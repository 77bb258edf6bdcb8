// The account dialogs over a running account machine and the local identity
// model: which logo shows, what the buttons do while the machine is busy or
// idle, and the conflict choice's two presses.
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scripts/Account/AccountFsm.h"
#include "Scripts/Account/AccountTestSupport.h"
#include "Scripts/User/AccountConflictDialog.h"
#include "Scripts/User/AccountConflictOption.h"
#include "Scripts/User/AccountInfoDialog.h"
#include "Scripts/User/AccountLinkingDialog.h"
#include "Scripts/User/AccountOptions.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "platform/json/Json.h"
#include "platform/signin/ScriptedSignIn.h"

namespace Corvane::Test {
namespace {

using Account::AccountOption;

// The name is what the tests compare, so they can tell which logo a dialog picked without looking
// at pixels.
engine::Ref<engine::Sprite> NewSprite(const std::string& name) {
  engine::Ref<engine::Sprite> s =
      engine::Sprite::Create(engine::Texture2D::Create(4, 4), engine::Rect(0, 0, 4, 4));
  s->SetName(name);
  return s;
}

template <class T>
engine::Ref<T> Child(engine::GameObject& parent, const std::string& name) {
  engine::Ref<engine::GameObject> g = engine::GameObject::Create(name);
  g->transform().SetParent(&parent.transform(), false);
  return g->AddComponent<T>();
}

class AccountDialogsTest : public AccountFsmTest {
 protected:
  // An info or linking dialog with its labels, logo image and sprites.
  template <class D>
  engine::Ref<D> MakeDialog() {
    engine::Ref<engine::GameObject> root = engine::GameObject::Create("AccountDialog");
    // The dialog is wired while inactive and activated last, so code that runs on activation finds
    // its fields set.
    root->SetActive(false);
    engine::Ref<D> d = root->AddComponent<D>();
    d->_userName = Child<engine::UiMeshText>(*root, "Name");
    d->_externalId = Child<engine::UiMeshText>(*root, "Id");
    d->_platformImage = Child<engine::Image>(*root, "Platform");
    d->_zhetLogo = NewSprite("zhet");
    d->_googleLogo = NewSprite("google");
    d->_gameCenterLogo = NewSprite("gamecenter");
    d->_steamLogo = NewSprite("steam");
    engine::Ref<engine::GameObject> confirm = engine::GameObject::Create("LogoutConfirm");
    confirm->transform().SetParent(&root->transform(), false);
    // Starts hidden, so a test can tell whether ShowLogout opened it.
    confirm->SetActive(false);
    d->_logoutConfirm = confirm;
    root->SetActive(true);
    return d;
  }
};

// Runs one dialog through a table of linked-account lists and checks the logo picked for each,
// then the name and id labels before and after a refresh.
TEST_F(AccountDialogsTest, TheInfoDialogShowsThePublisherLogoWheneverItIsLinkedElseTheFirstLinkedKind) {
  engine::Ref<AccountInfoDialog> d = MakeDialog<AccountInfoDialog>();
  struct Case {
    const char* name;
    std::vector<AccountOption> options;
    const char* logo;
  };
  // The first case lists the publisher second, so it must replace a pick already made. With apple
  // and steam both linked the earlier one stays. An unlinked entry never counts, and a kind with
  // no logo of its own falls back to the publisher's.
  const std::vector<Case> cases = {
      {"platform listed first, both linked", {{"googletoken", true}, {"zhet", true}}, "zhet"},
      {"nothing linked", {{"zhet", false}, {"googletoken", false}}, "zhet"},
      {"no options", {}, "zhet"},
      {"only the platform", {{"zhet", false}, {"googletoken", true}}, "google"},
      {"the first linked wins", {{"apple", true}, {"steam", true}}, "gamecenter"},
      {"steam", {{"steam", true}}, "steam"},
      {"a kind without a logo", {{"wechat", true}}, "zhet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same dialog serves all cases, so each call must overwrite the logo of the one before:
    // after "steam", the "wechat" case has to return to "zhet".
    d->Initialize(c.options, Scripts::User::AccountInfo{"Robin#7", "p-42"});
    ASSERT_TRUE(d->_platformImage->sprite());
    EXPECT_EQ(d->_platformImage->sprite()->name(), c.logo);
  }
  EXPECT_TRUE(d->_userName->gameObject().activeSelf());
  EXPECT_EQ(d->_userName->text(), "Robin#7");
  EXPECT_TRUE(d->_externalId->gameObject().activeSelf());
  // The label starts with a localized prefix, so only its last four characters, the length of
  // "p-42", are compared.
  EXPECT_EQ(d->_externalId->text().substr(d->_externalId->text().size() - 4), "p-42");

  // A refresh (an account change) knows no name or id: both are hidden.
  SignInAnon("device-1");
  // Invalidate asks the machine for the options and gets them through a callback, so the machine
  // has to run to idle before the labels are checked.
  d->Invalidate();
  ASSERT_TRUE(RunToIdle());
  EXPECT_FALSE(d->_userName->gameObject().activeSelf());
  EXPECT_FALSE(d->_externalId->gameObject().activeSelf());
}

// Drives the linking dialog through a busy and an idle phase with the same presses. While busy
// they must leave no trace; once idle they must start a link and a logout.
TEST_F(AccountDialogsTest, LogoutAndLinkActOnlyWhileTheMachineIsIdle) {
  engine::Ref<AccountLinkingDialog> d = MakeDialog<AccountLinkingDialog>();
  d->_buttonGroup = d->gameObject().AddComponent<engine::CanvasGroup>();
  d->_accountButtonLinkDisabledSprite = NewSprite("disabled");
  // The rows are added in the order of the options passed to Initialize below; index 0 is later
  // read as the zhet row and index 1 as the google row.
  for (const char* row : {"Zhet", "Google"}) {
    engine::Ref<AccountOptions> o = Child<AccountOptions>(d->gameObject(), row);
    o->_button = Child<engine::Button>(o->gameObject(), "Button");
    // The disabled sprite is expected on an Image of the button's own object, so one is added
    // there.
    o->_button->gameObject().AddComponent<engine::Image>();
    o->_statusText = Child<engine::UiMeshText>(o->gameObject(), "Status");
    o->_logoOn = engine::GameObject::Create("On");
    o->_logoOff = engine::GameObject::Create("Off");
    d->_accountOptions.push_back(o);
  }
  model->AddPublisherAccount("robin@example.com", "pw-robin-1");
  SignInZhet("robin@example.com", "pw-robin-1");
  d->Initialize({{"zhet", true}, {"googletoken", false}});
  engine::Ref<AccountOptions> zhet = d->_accountOptions[0], google = d->_accountOptions[1];
  // A linked account's row offers nothing to press: its button is not interactable and carries the
  // disabled sprite. The unlinked row below stays pressable.
  EXPECT_EQ(zhet->StatusText()->text(), "linked");
  EXPECT_FALSE(zhet->Button()->interactable());
  EXPECT_EQ(zhet->Button()->gameObject().GetComponent<engine::Image>()->sprite()->name(), "disabled");
  EXPECT_TRUE(zhet->LogoOff()->activeSelf());
  EXPECT_FALSE(zhet->LogoOn()->activeSelf());
  EXPECT_EQ(google->StatusText()->text(), "signInToLink");
  EXPECT_TRUE(google->Button()->interactable());

  // Busy: a link waits for the platform sign-in, which the player cancels.
  auto& platformSignIn = platform::signin::ScriptedSignIn::MobileAccount();
  platformSignIn.Script({platform::signin::Outcome::Cancel, "", "", 30});
  fsm->Link("googletoken");
  // The checks that follow mean something only while the link is still pending, so the test stops
  // here if the machine has already finished.
  ASSERT_FALSE(fsm->IsIdle());
  // The alpha is read only after a frame has been stepped, here for the busy value and again below
  // for the idle one.
  engine->StepFrame(0.0f);
  EXPECT_FLOAT_EQ(d->_buttonGroup->alpha(), AccountLinkingDialog::kBusyAlpha);
  d->ShowLogout();
  EXPECT_FALSE(d->_logoutConfirm->activeSelf());
  // Both actions are tried while busy. Their effects are counted only after the machine is idle,
  // so a late one would show up too.
  google->Button()->Press();
  d->LogOutConfirm();
  ASSERT_TRUE(RunToIdle());
  // The single request is the one made by the direct Link call above.
  EXPECT_EQ(platformSignIn.Requests(), 1) << "the press while busy asked nothing";
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "logout"), 0);

  engine->StepFrame(0.0f);
  EXPECT_FLOAT_EQ(d->_buttonGroup->alpha(), 1.0f);
  // The cancelled sign-in left google unlinked, so the same button can start a second attempt and
  // the request count goes from 1 to 2.
  google->Button()->Press();
  ASSERT_TRUE(RunToIdle());
  EXPECT_EQ(platformSignIn.Requests(), 2) << "the idle machine starts the link";
  d->ShowLogout();
  EXPECT_TRUE(d->_logoutConfirm->activeSelf());
  // The same call that did nothing while busy now leaves exactly one "logout" entry.
  d->LogOutConfirm();
  ASSERT_TRUE(RunToIdle());
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "logout"), 1);
}

// Provokes a real link conflict in the model first, then resolves it through a dialog built by
// hand, counting the link calls around each press.
TEST_F(AccountDialogsTest, TheFirstConflictSubmitOnlyWarnsAndTheSecondKeepsTheChosenSide) {
  model->AddPublisherAccount("robin@example.com", "pw-robin-1");
  SignInZhet("robin@example.com", "pw-robin-1");
  platform::signin::ScriptedSignIn::MobileAccount().Script(
      {platform::signin::Outcome::Success, "google-id-token-9", "", 1});
  // Scripted before Link, so that this link attempt is the one that meets the conflict.
  model->ScriptConflict();
  fsm->Link("googletoken");
  ASSERT_TRUE(RunToIdle());
  ASSERT_EQ(shown.size(), 1u);
  // Taken after the conflicting link, so the later comparisons count only calls caused by the
  // dialog.
  const std::size_t linkCalls = model->LinkBodies().size();

  engine::Ref<engine::GameObject> root = engine::GameObject::Create("Conflict");
  root->SetActive(false);
  // Only the parts the test looks at are wired. The subtitles, button labels and toggles stay
  // empty, which the dialog accepts.
  engine::Ref<AccountConflictDialog> d = root->AddComponent<AccountConflictDialog>();
  d->_titleText = Child<engine::UiMeshText>(*root, "Title");
  d->_warningTitleText = Child<engine::UiMeshText>(*root, "Warning");
  d->_warningTitleText->gameObject().SetActive(false);
  d->_submitButton = Child<engine::Button>(*root, "Submit");
  // Hidden at first, so that its showing up below proves a choice was made.
  d->_submitButton->gameObject().SetActive(false);
  d->_contactSupportButton = Child<engine::Button>(*root, "Support");
  d->_contactSupportButton->gameObject().SetActive(false);
  d->_cloudConflictOption = Child<AccountConflictOption>(*root, "Cloud");
  d->_cloudConflictOption->_isCloud = true;
  d->_deviceConflictOption = Child<AccountConflictOption>(*root, "Device");
  root->SetActive(true);
  Net::PlayerConflictData cloud = Net::PlayerConflictData::New(), device = Net::PlayerConflictData::New();
  // The two sides get different persona types, so the request body reveals which side was kept.
  cloud.PersonaType = Account::PersonaType::External;
  device.PersonaType = Account::PersonaType::Account;
  d->_cloudConflictOption->Initialize(cloud);
  d->_deviceConflictOption->Initialize(device);

  // The toggle callbacks are called directly. Device is chosen first and cloud last, so the result
  // must be the cloud side and not merely the dialog's initial device choice.
  d->ToggleDeviceChangedState(true);
  d->ToggleCloudChangedState(false);  // a toggle switched off changes nothing
  d->ToggleCloudChangedState(true);
  EXPECT_TRUE(d->_submitButton->gameObject().activeSelf());
  d->Submit();
  EXPECT_TRUE(d->Warned());
  EXPECT_FALSE(d->_titleText->gameObject().activeSelf());
  EXPECT_TRUE(d->_warningTitleText->gameObject().activeSelf());
  EXPECT_TRUE(d->_contactSupportButton->gameObject().activeSelf());
  // Running to idle before counting gives a request wrongly sent by the first press time to
  // appear.
  ASSERT_TRUE(RunToIdle());
  EXPECT_EQ(model->LinkBodies().size(), linkCalls) << "the first press resolves nothing";

  // The first of these two presses starts the resolution and the second finds it under way, so the
  // count must rise by one, not two.
  d->Submit();
  d->Submit();  // pressed again while resolving: nothing more is sent
  ASSERT_TRUE(RunToIdle());
  ASSERT_EQ(model->LinkBodies().size(), linkCalls + 1);
  // "External" is the cloud side's persona type; the device side would have sent its own type.
  EXPECT_EQ(platform::json::Parse(model->LinkBodies().back()).as_object().at("forceKeepAccountTypeOption"),
            "External");
  ExpectNoSecretsLeaked({"pw-robin-1", "google-id-token-9"});
}

// Checks the reading of raw timestamps apart from their formatting, then the formatted text for
// both units and for values that have no date.
TEST(AccountConflictOptionTest, DatesReadSecondsOrMillisecondsAndShowDashesWhenMissing) {
  const int64_t seconds = 1700000000;  // 2023-11-14 UTC
  EXPECT_EQ(AccountConflictOption::UnixTimeStampToDateTime(seconds), seconds);
  EXPECT_EQ(AccountConflictOption::UnixTimeStampToDateTime(seconds * 1000 + 999), seconds)
      << "too large for seconds: milliseconds, the remainder dropped";
  // Comparing the two units with each other instead of with a fixed date keeps the test
  // independent of the local time zone.
  EXPECT_EQ(AccountConflictOption::ShortDate(seconds), AccountConflictOption::ShortDate(seconds * 1000));
  EXPECT_EQ(AccountConflictOption::ShortDate(std::nullopt), "--");
  // Still past the last date after the division by 1000, so it prints dashes.
  EXPECT_EQ(AccountConflictOption::ShortDate(std::numeric_limits<int64_t>::max()), "--");
}

}  // namespace
}  // namespace Corvane::Test
