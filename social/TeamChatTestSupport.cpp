/*
 * Runs chat and presence without a real social service, inside a world where the player is signed
 * in and leads a team. Sends and presence queries are answered within the call, while history
 * requests queue up until the test answers or fails the oldest. One provider object serves both
 * the chat and the presence service, so its trace shows the calls of both in a single order. The
 * fixture's set-up builds on the base world, installs the provider and dialog templates, and only
 * then fetches the team, whose chat channel the tests rely on.
 */
#include "social/TeamChatTestSupport.h"

#include <algorithm>

#include "Scripts/Account/SessionService.h"
#include "client/GameServices.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/TextGraphic.h"
#include "net/MirelleWebManager.h"
#include "social/ChatService.h"
#include "social/PresenceService.h"
#include "social/TeamsViewModel.h"
#include "ui/DialogStack.h"
#include "ui/ErrorMessageDialog.h"
#include "ui/StandardDialogs.h"

namespace Corvane::Test {

using Net::SocialSdkError;
using Net::SocialSdkErrorCode;

namespace {
// Works for any response type with an Error member; the payload stays as default construction
// leaves it.
template <class R>
R Failed(SocialSdkErrorCode code) {
  R response;
  response.Error = SocialSdkError{code, nullptr};
  return response;
}
}  // namespace

// Traces and stores the message before the callback runs, so a callback can already inspect both.
// A copy is stored, so later changes by the caller do not alter the record. A send that is set to
// fail is recorded too, and a null callback is allowed.
void ScriptedSocialProvider::SendChatMessage(Net::ChatMessage& message,
                                             Net::IChatServiceProvider::Callback callback) {
  trace.push_back("send " + message.Message);
  sent.push_back(std::make_shared<Net::ChatMessage>(message));
  if (callback)
    callback(sendError ? Failed<Net::SocialSdkResponse<>>(*sendError) : Net::SocialSdkResponse<>{});
}

void ScriptedSocialProvider::SendDeckShareMessage(Net::DeckShareMessage& message,
                                                  Net::IChatServiceProvider::Callback callback) {
  trace.push_back("share");
  sent.push_back(std::make_shared<Net::DeckShareMessage>(message));
  if (callback)
    callback(sendError ? Failed<Net::SocialSdkResponse<>>(*sendError) : Net::SocialSdkResponse<>{});
}

void ScriptedSocialProvider::GetChatHistory(const std::string& channelName, int64_t continuationToken,
                                            int32_t numMessages, HistoryCallback callback) {
  trace.push_back("history " + channelName + " " + std::to_string(continuationToken) + " " +
                  std::to_string(numMessages));
  // The callback is kept with its request, so the test decides when, and in what order relative to
  // other events, the page arrives.
  pages.push_back({channelName, continuationToken, numMessages, std::move(callback)});
}

// Answers in the order of asking and does nothing when no page waits. The answer repeats the
// channel, count and token of the request, so only messages and next token come from the test.
void ScriptedSocialProvider::AnswerPage(std::vector<Net::ChannelMessagePtr> messages, int64_t nextToken) {
  if (pages.empty()) return;
  // The page leaves the queue before its callback runs. A callback that asks for the next page
  // then adds to a queue that no longer holds this one.
  PendingPage page = std::move(pages.front());
  pages.pop_front();
  Net::SocialSdkResponse<Net::ChatHistoryResponse> response;
  response.Payload =
      Net::ChatHistoryResponse{page.channel, page.count, page.token, std::move(messages), nextToken};
  page.answer(response);
}

void ScriptedSocialProvider::FailPage(SocialSdkErrorCode code) {
  if (pages.empty()) return;
  PendingPage page = std::move(pages.front());
  pages.pop_front();
  page.answer(Failed<Net::SocialSdkResponse<Net::ChatHistoryResponse>>(code));
}

void ScriptedSocialProvider::GetPresence(const std::string& channelName,
                                         const std::vector<std::string>& externalPlayerIds,
                                         Net::IPresenceServiceProvider::Callback callback) {
  std::string line = "presence " + channelName;
  for (const auto& id : externalPlayerIds) line += " " + id;
  trace.push_back(line);
  // A set error replaces the whole answer, but the query has been traced by then.
  if (presenceError) {
    callback(Failed<Net::SocialSdkResponse<Net::GetPresenceResponse>>(*presenceError));
    return;
  }
  Net::SocialSdkResponse<Net::GetPresenceResponse> response;
  response.Payload.emplace();
  // Each id asked for gets a status, in the order asked. With onlineIds holding just "ext-2", a
  // query for "ext-2" and "ext-3" yields Online, then Offline.
  for (const auto& id : externalPlayerIds) {
    const bool on = std::find(onlineIds.begin(), onlineIds.end(), id) != onlineIds.end();
    response.Payload->PresenceStatuses.emplace_back(
        id, on ? Net::PresenceToken::Online : Net::PresenceToken::Offline);
  }
  callback(response);
}

std::string TeamChatWorld::ConfigPaths() const {
  return TeamsViewModelTest::ConfigPaths() + R"("bi_send_deck_share_v2.0":")" + server.Url("/bi/deckshare") +
         "\",";
}

void TeamChatWorld::SetUp() {
  TeamsViewModelTest::SetUp();
  if (HasFatalFailure()) return;
  // The player id here must equal the leader given to AddTeam below, which is what makes the
  // signed-in player the team's leader.
  manager->SessionService().GetAuthenticator().SetState({"access-1", "refresh-1", "ext-1", "sess-1"});
  server.Script("/bi/deckshare", gateway::ScriptedReply::Json(R"({"success":true})"));
  teamId = teams.AddTeam("Embers", "ext-1", {"ext-2", "ext-3"});
  channel = teamId + "-chat";

  social = std::make_shared<ScriptedSocialProvider>();
  // Both services share this one object, so it has to be installed before the team is fetched and
  // the models begin to use it.
  services->ChatService->SetProvider(social);
  services->PresenceService->SetProvider(social);
  h.App()->IsOnlineEnabled = true;

  auto text = [](engine::GameObject& parent, const char* name) -> engine::Ref<engine::TextGraphic> {
    engine::Ref<engine::GameObject> child = engine::GameObject::Create(name);
    child->transform().SetParent(&parent.transform());
    return child->AddComponent<engine::Text>();
  };
  // All templates hang under this one root, so destroying it in TearDown removes them together.
  _templates = engine::GameObject::Create("ChatTemplates");
  engine::Ref<engine::GameObject> message = engine::GameObject::Create("MessageDialog");
  message->transform().SetParent(&_templates->transform());
  messageTemplate = message->AddComponent<MessageDialog>();
  messageTemplate->_title = text(*message, "Title");
  messageTemplate->_message = text(*message, "Message");
  engine::Ref<engine::GameObject> error = engine::GameObject::Create("SocialErrorDialog");
  error->transform().SetParent(&_templates->transform());
  errorTemplate = error->AddComponent<ErrorMessageDialog>();
  errorTemplate->_title = text(*error, "Title");
  errorTemplate->_message = text(*error, "Message");
  // The team's channels are known once the team is fetched.
  ASSERT_TRUE(FetchTeam());
  // Confirms that the name built above from the team id is the one the model learned from the
  // gateway; Line stamps its messages with it.
  ASSERT_EQ(model->ChatChannelName(), channel);
  // Drops the requests made by the set-up, so a test sees only its own.
  server.ClearRequests();
}

void TeamChatWorld::TearDown() {
  // Set-up can stop before the root exists, hence the check. The fixture's own objects go first,
  // while the base world is still up.
  if (_templates) engine::Object::DestroyImmediate(_templates);
  social.reset();
  TeamsViewModelTest::TearDown();
}

std::shared_ptr<Net::ChatMessage> TeamChatWorld::Line(const std::string& sender, const std::string& text,
                                                      DateTime at) const {
  auto line = std::make_shared<Net::ChatMessage>();
  line->ChannelName = channel;
  line->SenderExternalPlayerId = sender;
  line->Message = text;
  line->SetTimestamp(at);
  return line;
}

// Dialogs of other kinds are skipped, so the result can be shorter than the stack. Without an
// application or a stack it is empty.
std::vector<std::string> TeamChatWorld::Dialogs() const {
  std::vector<std::string> names;
  engine::Ref<Tolvar::DialogStack> stack =
      h.App() ? h.App()->DialogStack : engine::Ref<Tolvar::DialogStack>();
  if (!stack) return names;
  for (const auto& d : stack->Dialogs()) {
    const auto* shown = dynamic_cast<const MessageDialog*>(d.get());
    if (!shown) continue;
    // The more specific type is tested, because an error dialog has also passed the MessageDialog
    // cast above.
    const std::string kind =
        dynamic_cast<const ErrorMessageDialog*>(shown) ? "ErrorMessageDialog" : "MessageDialog";
    names.push_back(kind + " " + (shown->_message ? shown->_message->text() : std::string()));
  }
  return names;
}

}  // namespace Corvane::Test
