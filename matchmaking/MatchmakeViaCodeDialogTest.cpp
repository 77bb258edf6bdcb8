/*
 * Checks that the code dialog stores its text on a press of the match button and puts it back into
 * the field when shown, using a dialog built by hand with just an input field.
 */
#include "matchmaking/MatchmakeViaCodeDialog.h"

#include <gtest/gtest.h>

#include "app/PlayerPreferences.h"
#include "app/StageTestSupport.h"
#include "common/MirelleInputFieldHandler.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/InputField.h"

namespace Corvane {
namespace {

// The buttons and the confirm dialog stay unset, which the dialog's own null tests allow for.
engine::Ref<MatchmakeViaCodeDialog> CodeDialog() {
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("MatchmakeViaCodeDialog");
  engine::Ref<MatchmakeViaCodeDialog> dialog = object->AddComponent<MatchmakeViaCodeDialog>();
  dialog->_codeTextInput = object->AddComponent<MirelleInputFieldHandler>();
  dialog->_codeTextInput->InputField = object->AddComponent<engine::UiMeshInputField>();
  return dialog;
}

TEST(MatchmakeViaCodeDialogTest, TheCodeIsSavedAsTypedAndShownAgainWhenTheDialogOpens) {
  Corvane::Test::Stage stage;
  engine::PlayerPrefs::DeleteAll();
  // The empty code runs second, so it has to replace the stored FRIEND42. The fallback "unset"
  // tells a saved empty text from no entry.
  for (const char* code : {"FRIEND42", ""}) {
    SCOPED_TRACE(code);
    engine::Ref<MatchmakeViaCodeDialog> first = CodeDialog();
    first->_codeTextInput->SetText(code);
    first->OnMatchButton();
    EXPECT_EQ(PlayerPreferences::GetString(MatchmakeViaCodeDialog::SavedCodePrefName, "unset"), code)
        << "an empty code is saved like any other";
    engine::Ref<MatchmakeViaCodeDialog> reopened = CodeDialog();
    reopened->_codeTextInput->SetText("something else");
    (void)reopened->Show();
    EXPECT_EQ(reopened->_codeTextInput->Text(), code);
  }
  engine::PlayerPrefs::DeleteAll();
}

}  // namespace
}  // namespace Corvane
