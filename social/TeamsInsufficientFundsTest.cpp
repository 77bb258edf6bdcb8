/*
 * Checks the dialog that tells a player which currency is short, both by itself and when founding
 * a team triggers it. The fixture installs a text table and a dialog template on the team model,
 * then records which store sections the dialog requests. The text source and the section event are
 * shared by the whole process, so SetUp and TearDown have to stay paired.
 */
#include "store/InsufficientFundsDialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <boost/json.hpp>

#include "common/LocalizationSource.h"
#include "common/TextTableTestSupport.h"
#include "engine/GameObject.h"
#include "net/ApiErrorCode.h"
#include "net/ApiResponse.h"
#include "social/TeamsViewModel.h"
#include "social/TeamsViewModelTestSupport.h"
#include "ui/DialogStack.h"
#include "ui/DialogTestSupport.h"
#include "ui/StandardDialogs.h"

namespace Corvane::Test {
namespace {

namespace json = boost::json;

// The team model with the insufficient-funds dialog of the client's content
// and texts for its message.
class InsufficientFundsTest : public TeamsViewModelTest {
 protected:
  void SetUp() override {
    TeamsViewModelTest::SetUp();
    if (HasFatalFailure()) return;
    // Aether has no entry, so its key itself ends up in the message, in lower case. The literal is
    // split because "C" is a hex digit and would otherwise be read as part of the escape \x89.
    _texts.table = {{"missingRequiredCurrency", "You need more {0}."},
                    {"Gold_StoreSection", "GOLD"},
                    {"Gems_StoreSection",
                     "\xC3\x89"
                     "CLATS Bleus"}};
    // The source keeps pointing at this fixture's table, so TearDown must reset it before the
    // fixture is destroyed.
    Harrowfen::Localization::LocalizationSource::SetSource(&_texts);
    _template = DialogContentTemplate("InsufficientFundsDialog");
    ASSERT_TRUE(_template);
    dialog = _template->GetComponent<InsufficientFundsDialog>();
    ASSERT_TRUE(dialog);
    model->_insufficientFundsDialog = dialog;
    InsufficientFundsDialog::StoreSectionRequested.Add(
        this, [this](const std::string& s) { sections.push_back(s); });
  }
  // Also runs when SetUp stopped early, which is why the template may be null here.
  void TearDown() override {
    InsufficientFundsDialog::StoreSectionRequested.RemoveAll(this);
    if (_template) engine::Object::DestroyImmediate(_template);
    Harrowfen::Localization::LocalizationSource::Reset(&_texts);
    TeamsViewModelTest::TearDown();
  }
  // The insufficient-funds dialogs on the stack, as their message texts.
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    if (engine::Ref<Tolvar::DialogStack> stack = AppDialogStack()) {
      for (const auto& d : stack->Dialogs()) {
        // Other kinds of dialog are skipped, so an empty result does not mean an empty stack; the
        // tests check that separately.
        if (const auto* shown = dynamic_cast<const InsufficientFundsDialog*>(d.get()))
          out.push_back(shown->_message ? shown->_message->text() : "?");
      }
    }
    return out;
  }

  engine::Ref<InsufficientFundsDialog> dialog;
  std::vector<std::string> sections;

 private:
  engine::Ref<engine::GameObject> _template;
  TextTable _texts;
};

TEST_F(InsufficientFundsTest, TheMessageNamesTheStoreSectionInLowerCaseAndItsButtonOpensIt) {
  // The capital É (C3 89) must become é (C3 A9), so lower-casing has to work on UTF-8 characters
  // and not only on ASCII letters.
  const std::vector<std::pair<CurrencyType, std::string>> cases = {
      {CurrencyType::Gold, "You need more gold."},
      {CurrencyType::Gems,
       "You need more \xC3\xA9"
       "clats bleus."},
      {CurrencyType::Aether, "You need more aether_storesection."}};
  for (const auto& [currency, message] : cases) {
    SCOPED_TRACE(message);
    EXPECT_EQ(InsufficientFundsDialog::Message(currency), message);
  }

  engine::Ref<InsufficientFundsDialog> shown = dialog->Show(CurrencyType::Gems);
  ASSERT_TRUE(shown);
  Frame();
  EXPECT_EQ(Shown(), std::vector<std::string>{"You need more \xC3\xA9"
                                              "clats bleus."});
  EXPECT_EQ(shown->Currency(), CurrencyType::Gems);
  EXPECT_TRUE(sections.empty());
  ASSERT_TRUE(shown->_confirmControl);
  shown->_confirmControl->Press();
  Frame();
  // The event carries the section's fixed name, not the translated text that the message shows.
  EXPECT_EQ(sections, std::vector<std::string>{"Gems"});
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(AppDialogStack()->Dialogs().empty()) << "the store takes over: every dialog closes";
}

TEST_F(InsufficientFundsTest, FoundingATeamWithTooLittleGoldShowsOnlyTheGoldDialog) {
  UseFoundingConfig();
  if (HasFatalFailure()) return;
  // A balance of 499 falls short of the founding price, so the model refuses before it contacts
  // the server.
  BroadcastPlayer(499);
  std::vector<ApiErrorCode> codes;
  auto none = model->CreateTeam({"Dragons", "", "badge-1", GameConstants::TeamPrivacy::Open, ""},
                                [&](const ApiError& e) { codes.push_back(e.ErrorCode); });
  // The call completes normally with an empty result; the reason arrives only through the error
  // callback.
  ASSERT_TRUE(Await(none));
  EXPECT_FALSE(none->Result().has_value());
  Frame();
  EXPECT_EQ(codes, std::vector<ApiErrorCode>{ApiErrorCode::NOT_ENOUGH_COINS});
  EXPECT_EQ(Shown(), std::vector<std::string>{"You need more gold."});
  EXPECT_TRUE(Popups().empty()) << "no error popup";
  EXPECT_EQ(teams.TeamOf("ext-1"), "") << "nothing was sent";
}

}  // namespace
}  // namespace Corvane::Test
