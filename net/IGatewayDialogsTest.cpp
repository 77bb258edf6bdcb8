/*
 * Exercises both states of the installed-dialogs slot: empty, where asks must end up in the log,
 * and filled, where they must reach the installed object until it is taken out.
 */
#include "net/IGatewayDialogs.h"

#include <gtest/gtest.h>

#include "net/GatewayTestSupport.h"

namespace Corvane {
namespace {

using GatewayDialogs = Test::GatewayTest;

TEST_F(GatewayDialogs, WithoutInstalledDialogsEveryAskIsAnErrorThatNamesWhatWasNotShown) {
  // Dialogs left installed by another test would answer the asks below and leave nothing in the
  // log to find.
  ASSERT_FALSE(Net::IGatewayDialogs::IsInstalled());
  Net::IGatewayDialogs& dialogs = Net::IGatewayDialogs::Current();
  dialogs.ShowSessionConflictDialog("HUD");
  std::function<void()> dismiss = dialogs.ShowDisconnectDialog();
  // Asserted rather than expected, because calling an empty std::function on the next line would
  // throw.
  ASSERT_TRUE(dismiss) << "the disconnect notice always has a dismissal";
  dismiss();
  dialogs.ShowMaintenanceDialog();
  dialogs.ShowUpdateDialog("https://store.example.com/app");
  dialogs.ShowStartError("cannotReachInternet", "Internet is not reachable");
  StepFrame();
  const char* expected[] = {
      "the session-conflict dialog (from HUD)",
      "the disconnect notice",
      "the maintenance dialog",
      "the update dialog",
      "the start error \"cannotReachInternet\": Internet is not reachable",
  };
  const std::vector<std::string> lines = LogLines();
  for (const char* what : expected) {
    SCOPED_TRACE(what);
    int found = 0;
    // Counts the matching lines instead of stopping at the first, so an ask that is logged twice
    // fails just as a lost one does.
    for (const std::string& line : lines)
      if (line.find("No gateway dialogs are installed: not shown: " + std::string(what)) != std::string::npos)
        ++found;
    EXPECT_EQ(found, 1);
  }
}

TEST_F(GatewayDialogs, InstalledDialogsAnswerUntilTheyAreTakenOut) {
  auto installed = std::make_shared<Corvane::Test::ScriptedGatewayDialogs>();
  std::vector<std::string> asked;
  installed->maintenance = [&] { asked.push_back("maintenance"); };
  Net::IGatewayDialogs::Install(installed);
  EXPECT_TRUE(Net::IGatewayDialogs::IsInstalled());
  Net::IGatewayDialogs::Current().ShowMaintenanceDialog();
  // The maintenance hook refers to the local list, so the dialogs must also be out of the slot
  // before this test ends.
  Net::IGatewayDialogs::Install(nullptr);
  EXPECT_FALSE(Net::IGatewayDialogs::IsInstalled());
  Net::IGatewayDialogs::Current().ShowMaintenanceDialog();
  EXPECT_EQ(asked, std::vector<std::string>{"maintenance"});
}

}  // namespace
}  // namespace Corvane
