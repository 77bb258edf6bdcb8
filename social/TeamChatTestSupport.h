#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "social/IChatServiceProvider.h"
#include "social/IPresenceServiceProvider.h"
#include "social/TeamsViewModelTestSupport.h"

class MessageDialog;
class ErrorMessageDialog;

namespace Corvane::Test {

// A chat and presence provider scripted by the test: sends and presence
// queries answer at once (with sendError / presenceError when set), history
// pages wait in `pages` until the test answers them, and every call is
// traced ("send <text>", "share", "history <channel> <token> <n>",
// "presence <channel> <ids...>"). Events are raised by the test.
class ScriptedSocialProvider final : public Net::IChatServiceProvider, public Net::IPresenceServiceProvider {
 public:
  struct PendingPage {
    std::string channel;
    int64_t token = 0;
    int32_t count = 0;
    HistoryCallback answer;
  };

  bool online = true;
  std::optional<Net::SocialSdkErrorCode> sendError, presenceError;
  std::vector<std::string> onlineIds;
  std::vector<std::string> trace;
  std::vector<std::shared_ptr<Net::PlayerMessage>> sent;
  std::deque<PendingPage> pages;

  bool IsOnline() const override { return online; }
  engine::Event<const Net::ChannelMessagePtr&>& ChannelMessageReceived() override { return received_; }
  engine::Event<const Net::MembershipArgsPtr&>& TeamMembershipChanged() override { return membership_; }
  engine::Event<bool>& PlatformConnected() override { return connected_; }
  engine::Event<const Net::PresenceStatus&>& PresenceUpdated() override { return presence_; }

  void SendChatMessage(Net::ChatMessage& message, Net::IChatServiceProvider::Callback callback) override;
  void SendDeckShareMessage(Net::DeckShareMessage& message,
                            Net::IChatServiceProvider::Callback callback) override;
  void GetChatHistory(const std::string& channelName, int64_t continuationToken, int32_t numMessages,
                      HistoryCallback callback) override;
  void GetPresence(const std::string& channelName, const std::vector<std::string>& externalPlayerIds,
                   Net::IPresenceServiceProvider::Callback callback) override;

  // Answers the oldest waiting page with these messages (newest token: next).
  void AnswerPage(std::vector<Net::ChannelMessagePtr> messages, int64_t nextToken);
  void FailPage(Net::SocialSdkErrorCode code);

 private:
  engine::Event<const Net::ChannelMessagePtr&> received_;
  engine::Event<const Net::MembershipArgsPtr&> membership_;
  engine::Event<bool> connected_;
  engine::Event<const Net::PresenceStatus&> presence_;
};

// The team view model's world with the player ("ext-1") leading a team with
// "ext-2" and "ext-3", a scripted social provider behind the gateway
// client's chat and presence services, online play on, the deck-share
// report's route, and dialog templates for the chat models.
class TeamChatWorld : public TeamsViewModelTest {
 protected:
  std::string ConfigPaths() const override;
  void SetUp() override;
  void TearDown() override;

  // A chat line of the team's channel as the provider would raise it.
  std::shared_ptr<Net::ChatMessage> Line(const std::string& sender, const std::string& text,
                                         DateTime at) const;
  // The open dialogs, bottom first: "MessageDialog <text>" or "ErrorMessageDialog <text>".
  std::vector<std::string> Dialogs() const;

  std::shared_ptr<ScriptedSocialProvider> social;
  engine::Ref<MessageDialog> messageTemplate;
  engine::Ref<ErrorMessageDialog> errorTemplate;
  std::string teamId;
  std::string channel;  // the team's chat channel

 private:
  engine::Ref<engine::GameObject> _templates;
};

}  // namespace Corvane::Test
