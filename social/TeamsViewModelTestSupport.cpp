/*
 * Builds the world the team view model tests run in and gives them short helpers to drive it.
 * SetUp registers extra players in the gateway's team store, adds the view models, wires error
 * settings and dialogs into the model, and ends by broadcasting the first player's record. Tests
 * then switch caller with CallAs, make requests through the model, and read the results back
 * through Popups, TraceEvents or FetchTeam. TearDown destroys the dialog objects made here before
 * the base fixture goes down.
 */
#include "social/TeamsViewModelTestSupport.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "Scripts/Account/SessionService.h"
#include "common/ScriptableObjectLocKeyString.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/ui/TextGraphic.h"
#include "net/ApiResponse.h"
#include "net/MirelleWebManager.h"
#include "ui/DialogRoot.h"
#include "ui/DialogStack.h"
#include "ui/DialogTestSupport.h"
#include "ui/ErrorMessageDialog.h"
#include "ui/ErrorSettings.h"
#include "ui/PlayerData.h"
#include "ui/ProfileViewModel.h"
#include "ui/StandardDialogs.h"

namespace Corvane::Test {

namespace {

engine::Ref<ScriptableObjectLocKeyString> Key(const std::string& key) {
  auto asset = engine::DataAsset::CreateInstance<ScriptableObjectLocKeyString>();
  asset->Key = key;
  return asset;
}

engine::Ref<engine::TextGraphic> Text(engine::GameObject& parent, const char* name) {
  engine::Ref<engine::GameObject> child = engine::GameObject::Create(name);
  child->transform().SetParent(&parent.transform());
  return child->AddComponent<engine::Text>();
}

}  // namespace

const std::vector<ApiErrorCode>& TeamsViewModelTest::PopupCodes() {
  // Built on the first call and shared after that, so the returned reference stays valid for the
  // whole run.
  static const std::vector<ApiErrorCode> codes = {ApiErrorCode::TEAM_IS_FULL,
                                                  ApiErrorCode::TEAM_NAME_TOO_SMALL,
                                                  ApiErrorCode::TEAM_NAME_TOO_LARGE,
                                                  ApiErrorCode::TEAM_DESCRIPTION_TOO_SMALL,
                                                  ApiErrorCode::TEAM_DESCRIPTION_TOO_LARGE,
                                                  ApiErrorCode::TEAM_CONFIG_NOT_FOUND,
                                                  ApiErrorCode::PLAYERS_NOT_IN_SAME_TEAM,
                                                  ApiErrorCode::CRAFTING_REQUEST_EXPIRED,
                                                  ApiErrorCode::PLAYER_CANNOT_DONATE_TO_SELF,
                                                  ApiErrorCode::DUEL_EXPIRED,
                                                  ApiErrorCode::PLAYER_ALREADY_MUTED,
                                                  ApiErrorCode::RANK_UNCHANGED};
  return codes;
}

void TeamsViewModelTest::SetUp() {
  MetaTest::SetUp();
  // An ASSERT that fails in the base SetUp returns from that function only, so without this check
  // the lines below would run on a half-built fixture.
  if (HasFatalFailure()) return;
  // Each player is registered under the access token that CallAs later sends.
  teams.AddPlayer("access-2", {"ext-2", "Second", 7, "hero-2"});
  teams.AddPlayer("access-3", {"ext-3", "Third", 9, ""});
  profiles = Add<ProfileViewModel>();
  model = Add<UI::Teams::TeamsViewModel>();
  auto settings = engine::DataAsset::CreateInstance<ErrorSettings>();
  for (ApiErrorCode code : PopupCodes()) {
    const std::string name = ApiErrorCodeText(code);
    // The title key is the code's own text and the body key is that text followed by " {0}", so a
    // test can tell from a popup which code raised it. Codes outside PopupCodes get no entry here.
    settings->ApiErrorCodeMapping[code] = ErrorSettingsEntry(Key(name), Key(name + " {0}"));
  }
  model->_errorSettings = settings;
  _dialogTemplate = engine::GameObject::Create("ErrorMessageDialog");
  engine::Ref<ErrorMessageDialog> dialog = _dialogTemplate->AddComponent<ErrorMessageDialog>();
  dialog->_title = Text(*_dialogTemplate, "Title");
  dialog->_message = Text(*_dialogTemplate, "Message");
  model->_errorDialog = dialog;
  // A stack the app already has is kept. In that case _dialogRoot stays null and TearDown has only
  // the message template to destroy.
  if (!h.App()->DialogStack) {
    engine::Ref<engine::GameObject> root = DialogContentTemplate("DialogRoot");
    engine::Ref<engine::GameObject> stackObject = engine::Instantiate(*DialogContentTemplate("DialogStack"));
    h.App()->DialogStack = stackObject->GetComponent<Tolvar::DialogStack>();
    h.App()->DialogStack->_dialogRootTemplate = root->GetComponent<Tolvar::DialogRoot>();
    _dialogRoot = root;
  }
  // The components added above get a frame to start in before the player record reaches them.
  Frame();
  BroadcastPlayer();
}

void TeamsViewModelTest::TearDown() {
  // Both references may be null here, since googletest runs TearDown even after SetUp stopped
  // early.
  if (_dialogTemplate) engine::Object::DestroyImmediate(_dialogTemplate);
  if (_dialogRoot) engine::Object::DestroyImmediate(_dialogRoot);
  MetaTest::TearDown();
}

void TeamsViewModelTest::CallAs(const std::string& accessToken) {
  // Only the access token changes; the refresh token, persona and session stay the same for every
  // caller. The state lasts until the next CallAs.
  manager->SessionService().GetAuthenticator().SetState({accessToken, "refresh-1", "persona-1", "sess-1"});
}

std::vector<std::string> TeamsViewModelTest::Popups() const {
  std::vector<std::string> out;
  engine::Ref<Tolvar::DialogStack> stack = AppDialogStack();
  // Without a stack nothing can have been shown, so the list is empty rather than the test
  // failing.
  if (!stack) return out;
  for (const auto& d : stack->Dialogs()) {
    // The cast gives null for dialogs of other kinds, such as a wait dialog, and the loop passes
    // over them.
    const auto* shown = dynamic_cast<const ErrorMessageDialog*>(d.get());
    if (!shown) continue;
    // A dialog without one of its text elements still yields an entry, with "?" in that place.
    out.push_back((shown->_title ? shown->_title->text() : "?") + "|" +
                  (shown->_message ? shown->_message->text() : "?"));
  }
  return out;
}

void TeamsViewModelTest::TraceEvents(std::vector<std::string>& trace) {
  auto add = [&](engine::Event<>& event, const char* name) {
    // The listener holds a reference to the caller's vector, so the vector must outlive the
    // model's last event. The name is kept as a bare pointer, which is fine for the string
    // literals passed below.
    event.Add(this, [&trace, name] { trace.push_back(name); });
  };
  add(model->OnMyTeamMembershipChanged, "membership");
  add(model->OnNewPlayerTeamInfoReceived, "newInfo");
  add(model->OnMyTeamInfoChanged, "teamInfo");
  add(model->OnMyMutedPlayersChanged, "muted");
  add(model->OnTeamConfigChanged, "config");
  add(model->OnDonationRequestsUpdated, "donations");
  add(model->OnDuelRequestsUpdated, "duels");
  model->OnDonationMessageReceived.Add(this, [&trace](const UI::Teams::DonationMessageWithData& m) {
    // The donation's id goes into the entry, so Data with the id "d1" gives "donationMessage d1";
    // a message without data gives "donationMessage (none)".
    trace.push_back(std::string("donationMessage ") + (m.Data ? m.Data->Id : "(none)"));
  });
  model->OnDuelRequestMessage.Add(this, [&trace](const auto&) { trace.push_back("duelRequest"); });
  model->OnDuelExpiredMessage.Add(this, [&trace](const auto&) { trace.push_back("duelExpired"); });
  model->OnDuelCompletedMessage.Add(this, [&trace](const auto&) { trace.push_back("duelCompleted"); });
  model->OnSessionDeprecatedMessage.Add(this,
                                        [&trace](const auto&) { trace.push_back("sessionDeprecated"); });
}

void TeamsViewModelTest::BroadcastPlayer(int32_t gold) {
  UserData player;
  // Other fields keep their defaults. The default of 1000 gold covers the founding price of 500 in
  // UseFoundingConfig; pass less than 500 for a player who can't pay.
  player.ExternalPlayerId = "ext-1";
  player.DisplayName = "Player";
  player.CurrencyCoins = gold;
  PlayerData::OnReceivedUserData(player);
}

void TeamsViewModelTest::UseFoundingConfig() {
  teams.SetTeamsConfig(boost::json::object{{"createCost", 500},
                                           {"minTeamNameLength", 3},
                                           {"maxTeamNameLength", 8},
                                           {"minTeamDescriptionLength", 0},
                                           {"maxTeamDescriptionLength", 6}});
  // The store is changed first and the model asked afterwards, so that the model holds these
  // limits. A failed ASSERT leaves only this helper, and the calling test goes on.
  ASSERT_TRUE(Await(model->GetTeamsConfig()));
}

std::optional<Net::TeamInfo> TeamsViewModelTest::FetchTeam() {
  // Dropping the held team first makes the next call ask again instead of answering from an
  // earlier reply.
  model->InvalidateTeamInfo();
  auto request = model->GetMyTeam();
  // EXPECT is used because ASSERT can't return from a function that has a result. An empty result
  // thus means either no team or a fault, and a fault has also failed the test.
  EXPECT_TRUE(Await(request));
  EXPECT_FALSE(request->IsFaulted());
  if (request->IsFaulted()) return std::nullopt;
  return request->Result();
}

}  // namespace Corvane::Test
