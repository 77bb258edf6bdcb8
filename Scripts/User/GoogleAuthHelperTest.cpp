// The options menu's platform-account button on a guest's main menu, through
// the sign-in helper against the local identity model.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scripts/User/AuthAndLogin.h"
#include "Scripts/User/DisplayNameDialog.h"
#include "Scripts/User/GoogleAuthHelper.h"
#include "Scripts/User/LoginTestSupport.h"
#include "client/CorvaneApp.h"
#include "common/MirelleInputFieldHandler.h"
#include "device/AndroidGoogleAuth.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "platform/signin/ScriptedSignIn.h"
#include "ui/OptionsMenuDialog.h"
#include "ui/StandardDialogs.h"

namespace Corvane::Test {
namespace {

// Presses the same button twice: first with no helper attached, then with one, following the
// creation through the terms and the name.
TEST(GoogleAuthHelperTest, TheOptionsMenusPlatformButtonStartsTheAccountCreationAndWithoutAHelperLogsOnce) {
  LoginClient client;
  ASSERT_TRUE(client.Start());
  // Signs in as a guest first, because the creation links an account to an existing install id.
  client.Login()->LoginAnonymously();
  ASSERT_TRUE(client.RunToMenu());

  // Under the application object, which outlives scene changes.
  engine::Ref<engine::GameObject> menuObject = engine::GameObject::Create("Options");
  menuObject->transform().SetParent(&client.h.App()->transform(), false);
  engine::Ref<OptionsMenuDialog> menu = menuObject->AddComponent<OptionsMenuDialog>();
  // With no helper set, the press must leave exactly one log line and start nothing.
  menu->GoogleAccountButtonPressed();
  const std::vector<std::string> lines = client.h.LogLines();
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(),
                    [](const std::string& l) { return l.find("no sign-in helper") != std::string::npos; }),
      1);

  engine::Ref<GoogleAuthHelper> helper = menuObject->AddComponent<GoogleAuthHelper>();
  // Uses the platform sign-in object already present in the running application, while the two
  // dialogs are loaded as templates.
  helper->_androidAuthPrefab = engine::FindObjectOfType<AndroidGoogleAuth>();
  helper->_zhetTosDialogPrefab = engine::Resources::Load<SimpleDialog>("TermsDialog");
  helper->_displayNameDialog = engine::Resources::Load<DisplayNameDialog>("DisplayNameDialog");
  ASSERT_TRUE(helper->_androidAuthPrefab && helper->_zhetTosDialogPrefab && helper->_displayNameDialog);
  menu->_googleAuthHelper = helper;
  // Sets the sign-in's answer before the press that asks for it.
  platform::signin::ScriptedSignIn::MobileAccount().Script(
      {platform::signin::Outcome::Success, "google-linked-5", "", 1});
  menu->GoogleAccountButtonPressed();
  // Finds an open SimpleDialog, or gives an empty reference when there is none, so it can serve as
  // the condition of a wait.
  auto terms = [] {
    for (const auto& d : engine::FindObjectsOfType<SimpleDialog>())
      if (d->IsOpen()) return d;
    return engine::Ref<SimpleDialog>();
  };
  ASSERT_TRUE(client.RunUntil([&] { return static_cast<bool>(terms()); })) << "the terms come first";
  // Accepting sets _agreed in the helper, whose routine moves on to the name once the dialog has
  // closed.
  terms()->OnYes();
  ASSERT_TRUE(client.RunUntil([&] { return static_cast<bool>(client.OpenNameDialog()); }))
      << "then the display name";
  // The name typed and confirmed is the one the account is created with
  // (typed once the dialog has started: its input field binds then).
  client.RunUntil([] { return false; }, 2);
  engine::Ref<DisplayNameDialog> named = client.OpenNameDialog();
  named->_displayNameTextInput->SetText("Robin Linked");
  named->ConfirmDisplayName();
  client.RunUntil([&] { return !client.OpenNameDialog(); });
  // The condition is never true, so the run uses its whole limit and gives the registration time
  // to finish.
  client.RunUntil([] { return false; }, 30);
  const std::vector<std::string> after = client.h.LogLines();
  // A name rejected by the display name rules would be logged and never sent, so no such line
  // means the typed name passed them.
  EXPECT_EQ(
      std::count_if(after.begin(), after.end(),
                    [](const std::string& l) { return l.find("Display name refused") != std::string::npos; }),
      0);
  // Checks for the string scripted as the sign-in's answer above, now that it has passed through
  // the whole creation.
  client.ExpectNoSecretsLeaked({"google-linked-5"});
}

}  // namespace
}  // namespace Corvane::Test
