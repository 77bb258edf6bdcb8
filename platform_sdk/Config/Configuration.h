#pragma once

#include <string>
#include <string_view>

namespace Brennic::Platform::Sdk::Config {

// Hosts, endpoint paths and credentials of the platform. The host and the
// credentials are deployment settings and start empty; the paths are the
// platform's defaults. Written once by the host before use, read-only after.
class Configuration {
 public:
  Configuration();

  std::string PlatformURL;
  std::string LanguageIOURL;
  // The realtime service ("wss://host:port/"), a deployment setting.
  std::string RealtimeURL;
  std::string LoginEndpoint = "auth/oauth/token";
  std::string ClientInfoEndpoint = "auth/oauth/client";
  std::string SocialEndpoint = "pubsub/token";
  std::string RemoveFriendEndpoint = "presence/friendship";
  std::string BlockUserEndpoint = "presence/block";
  std::string FriendListEndpoint = "presence/friendship/all";
  std::string AppPresenceEndpoint = "presence/app-presence";
  std::string AppPresencesEndpoint = "presence/app-presences";
  std::string PresenceSettingsEndpoint = "presence/settings";
  std::string OutgoingFriendInvitesEndpoint = "presence/invite/outgoing";
  std::string IncomingFriendInvitesEndpoint = "presence/invite/incoming";
  std::string SendInviteEndpoint = "presence/invite";
  std::string DeclineInviteEndpoint = "presence/invite/decline";
  std::string RevokeInviteEndpoint = "presence/invite/revoke";
  std::string AcceptInviteEndpoint = "presence/invite/accept";
  std::string ProfileEndpoint = "profile";
  std::string ProfileByAccountEndpoint = "profile";
  std::string ProfileByPersonaEndpoint = "profile/persona";
  std::string ProfileByDisplayNameEndpoint = "profile/displayname";
  std::string MultiProfilesByAccountIDs = "profile/multi/accounts";
  std::string MultiProfilesByPersonaIDs = "profile/multi/personas";
  // Begins with "/": the joined URL has two slashes after the host.
  std::string RegistrationEndpoint = "/accounts/register";
  std::string PubsubGetSubscriptionsEndpoint = "pubsub/subscription";
  std::string GetLanguageEndpoint = "/linguistnow/resources/locale/detectLocale/";
  std::string GetTranslationEndpoint = "/linguistnow/resources/v1/translate/";
  std::string ClientID;
  std::string ClientSecret;
  // Base64 of ClientID + ":" + ClientSecret, computed at construction.
  std::string BasicAuthBase64;
  std::string TranslationKey;
  std::string InstallID;
  bool EnableVerboseLogs = false;

  // Standard Base64 (with padding) of the UTF-8 bytes of text.
  static std::string Base64(std::string_view text);
};

}  // namespace Brennic::Platform::Sdk::Config
