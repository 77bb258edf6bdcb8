#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/gateway/GatewayServer.h"

namespace identity {

// A model of the publisher's identity service and of the gateway's session
// and account-linking operations, mounted on a scripted gateway server
// (plain or TLS) for the client's account tests and the demo gateway.
//
// Accounts: an anonymous persona per install id, publisher accounts by
// e-mail and password, and platform social accounts by id token. Tokens are
// JWT-shaped ("header.payload.sig") with the claims "iss" (issuer + "/anon",
// "/external" or nothing for a publisher account) and "sub" (the persona);
// they are not signed, the model knows which it handed out. Refresh tokens
// are shaped alike and rotate: each is accepted once. Gateway routes check
// "X-ZhetAccessToken" (401 when it is not a live access token), then
// "X-Session-ID" (440 when it is not the live session; there is none until
// the client starts one).
//
// Scripted faults: the next link calls report a conflict or an error code;
// access tokens or the session can be expired at once. Thread-safe: the
// server's threads call the routes, the test reads the state.
class AccountIdentityService {
 public:
  // Paths served, below the server's base URL.
  static constexpr const char* kTokenPath = "/auth/oauth/token";
  static constexpr const char* kRegisterPath = "/auth/register";
  static constexpr const char* kSocialPrefix = "/auth/social";  // /auth/social/{type}/token|link|unlink
  static constexpr const char* kSessionPath = "/sessions/start";
  static constexpr const char* kAccountsPrefix = "/accounts";  // /accounts/{operation}
  static constexpr const char* kSignInRedirect = "skariths://auth";

  struct Options {
    std::string clientCredentials = "client-creds";
    // Issuer prefix of every token ("<base>/auth/oauth" when empty).
    std::string issuer;
  };

  AccountIdentityService(gateway::GatewayServer& server, Options options);
  AccountIdentityService(gateway::GatewayServer& server) : AccountIdentityService(server, Options{}) {}
  // Waits for the requests it is answering; its routes then answer 503, so a
  // server that outlives the model (or a model replaced on the same server)
  // never calls into a model that is gone.
  ~AccountIdentityService();
  AccountIdentityService(const AccountIdentityService&) = delete;
  AccountIdentityService& operator=(const AccountIdentityService&) = delete;

  // Keeps the anonymous personas and their live refresh tokens (as SHA-256
  // digests, never the tokens) in this file, owner-only, after every grant,
  // and reads what an earlier run kept there, so that a client's saved
  // session outlives a restart of the model. "" or the reason the file could
  // not be read.
  std::string KeepStateIn(const std::string& path);

  // The "Paths" members of a configuration document for these routes (no
  // braces), and "ZhetClientCreds".
  std::string ConfigPaths() const;
  const std::string& ClientCredentials() const { return options_.clientCredentials; }
  // The issuer of anonymous tokens.
  std::string AnonymousIssuer() const { return issuer_ + "/anon"; }

  // ---- accounts ----
  // A publisher account; returns its persona id.
  std::string AddPublisherAccount(const std::string& email, const std::string& password,
                                  const std::string& displayName = "Player");
  // A sign-in code of the publisher's web login for the account of email,
  // redeemed once through the "authorization_code" grant with the redirect
  // URI kSignInRedirect; "" when there is no such account.
  std::string IssueSignInCode(const std::string& email);
  // A platform social account with its id token; unlinked social accounts
  // get an external persona of their own unless linkedTo names an account's
  // e-mail.
  std::string AddSocialAccount(const std::string& idToken, const std::string& linkedToEmail = {});
  // Give a registration request this display-name error ("DISPLAY NAME ...").
  void ScriptRegistrationError(const std::string& error);

  // ---- scripted link outcomes (each used by the next matching call) ----
  // The next link call without a kept persona reports a conflict, listing
  // both accounts or (bothSides false) only the one being linked in.
  void ScriptConflict(bool bothSides = true);
  // The next social link answers an unsuccessful envelope with this code.
  void ScriptLinkSocialError(int32_t code);
  // The next link call answers an unsuccessful envelope without an error.
  void ScriptRefusal();
  // The next social-token login is refused as unlinked.
  void ScriptSocialLoginRefusal();

  // ---- faults ----
  // Every access token handed out so far stops being accepted.
  void ExpireAccessTokens();
  // The live session stops being accepted (gateway routes answer 440).
  void ExpireSession();

  // ---- what happened ----
  int32_t GrantCount(const std::string& grantType) const;
  int32_t SessionStarts() const;
  std::string LiveSessionId() const;
  // The persona a live access token was granted to: its id and display
  // name; none for a token the model did not hand out or no longer accepts.
  std::optional<std::pair<std::string, std::string>> PersonaOfAccessToken(const std::string& token) const;
  // The social types linked to the account of email ("Google").
  std::vector<std::string> LinkedSocial(const std::string& email) const;
  // Whether the anonymous persona of installId was merged into an account.
  bool AnonymousLinked(const std::string& installId) const;
  // The body of every link call, in order.
  std::vector<std::string> LinkBodies() const;
  // Every token, password and ticket the model handed out or accepted.
  std::vector<std::string> Secrets() const;

 private:
  struct Persona {
    std::string id;
    std::string kind;  // "anon", "external", "account"
    std::string displayName;
    std::set<std::string> linkedSocial;  // social type names of an account
  };
  struct State;
  struct Lifetime;
  // One of the model's routes, answered only while the model lives.
  gateway::GatewayServer::Handler WhileAlive(
      std::function<gateway::ScriptedReply(const gateway::RecordedRequest&)> route);

  // Writes the kept state (when a file is set) and passes reply on.
  gateway::ScriptedReply Kept(gateway::ScriptedReply reply);
  gateway::ScriptedReply Token(const gateway::RecordedRequest& request);
  gateway::ScriptedReply Register(const gateway::RecordedRequest& request);
  gateway::ScriptedReply Social(const gateway::RecordedRequest& request);
  gateway::ScriptedReply SessionStart(const gateway::RecordedRequest& request);
  gateway::ScriptedReply Accounts(const gateway::RecordedRequest& request);

  Options options_;
  std::string base_;
  std::string issuer_;
  std::shared_ptr<State> state_;
  std::shared_ptr<Lifetime> lifetime_;
};

}  // namespace identity
