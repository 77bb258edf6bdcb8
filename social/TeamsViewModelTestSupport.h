#pragma once

#include <functional>
#include <string>
#include <vector>

#include "net/ApiErrorCode.h"
#include "rewards/MetaTestSupport.h"
#include "social/TeamsViewModel.h"
#include "tools/gateway/TeamStore.h"
#include "ui/ProfileViewModel.h"

namespace Corvane::Test {

// The team view model against the local gateway's team store, on the
// virtual clock: the meta-game fixture with the team routes (the store's
// "features" serve the team configurations), a second player calling with
// "access-2", the player record broadcast, teams error settings with popups
// for PopupCodes and an error dialog template whose shown copies Popups()
// reads.
class TeamsViewModelTest : public MetaTest {
 protected:
  TeamsViewModelTest() : MetaTest(GatewayLink::InMemory) {}
  // Over sockets where another process calls the same gateway.
  explicit TeamsViewModelTest(GatewayLink link) : MetaTest(link) {}
  // The codes with a popup ("title-<code>" / "body-<code>"); the rest have none.
  static const std::vector<ApiErrorCode>& PopupCodes();

  std::string ConfigPaths() const override {
    return store.ConfigPaths({"features"}) + decks.ConfigPaths() + "," + teams.ConfigPaths();
  }
  void SetUp() override;
  void TearDown() override;

  // Calls go out with the other player's (or back with the first player's) token.
  void CallAs(const std::string& accessToken);
  // The error dialogs shown so far, as "<title key>|<body text>", oldest first.
  std::vector<std::string> Popups() const;
  // Records each raise of every event of the model as its name, in order.
  void TraceEvents(std::vector<std::string>& trace);
  // The first player's record, broadcast as the player panel would.
  void BroadcastPlayer(int32_t gold = 1000);
  // A team configuration that founding a team is checked against (a price
  // of 500 gold, names of 3 to 8 and descriptions of up to 6 letters), held
  // by the model.
  void UseFoundingConfig();
  // A fresh team request, awaited; fails the test when it faults.
  std::optional<Net::TeamInfo> FetchTeam();

  gateway::TeamStore teams{server};
  engine::Ref<ProfileViewModel> profiles;
  engine::Ref<UI::Teams::TeamsViewModel> model;

 private:
  engine::Ref<engine::GameObject> _dialogTemplate, _dialogRoot;
};

}  // namespace Corvane::Test
