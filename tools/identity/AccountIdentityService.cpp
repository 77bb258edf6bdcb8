#include "tools/identity/AccountIdentityService.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>
#include <shared_mutex>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <boost/json.hpp>

#include "tools/gateway/StoreReplies.h"

namespace identity {

namespace {

using gateway::RecordedRequest;
using gateway::ScriptedReply;

std::string Base64Url(const std::string& bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  while (!out.empty() && out.back() == '=') out.pop_back();
  for (char& c : out) {
    if (c == '+') c = '-';
    if (c == '/') c = '_';
  }
  return out;
}

std::string Sha256Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(text.data(), text.size(), digest, &n, EVP_sha256(), nullptr);
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < n; ++i) {
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 15];
  }
  return out;
}

using gateway::store::Text;

bool Parse(const std::string& body, boost::json::object& out) {
  boost::system::error_code ec;
  boost::json::value v = boost::json::parse(body, ec);
  if (ec || !v.is_object()) return false;
  out = v.get_object();
  return true;
}

ScriptedReply Error(int status, const std::string& text) {
  return ScriptedReply::Json(boost::json::serialize(boost::json::object{{"error", text}}), status);
}

ScriptedReply Envelope(boost::json::value payload) {
  return ScriptedReply::Json(boost::json::serialize(
      boost::json::object{{"success", true}, {"payload", std::move(payload)}, {"error", nullptr}}));
}

ScriptedReply Refused(std::optional<int32_t> code) {
  boost::json::value error = nullptr;
  if (code) error = boost::json::object{{"errorCode", *code}};
  return ScriptedReply::Json(boost::json::serialize(
      boost::json::object{{"success", false}, {"payload", nullptr}, {"error", error}}));
}

// The part of path after prefix + "/", up to the next "/".
std::string Segment(const std::string& path, const std::string& prefix, std::size_t index) {
  std::string rest = path.substr(prefix.size());
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= rest.size()) {
    std::size_t slash = rest.find('/', start);
    if (slash == std::string::npos) slash = rest.size();
    if (slash > start) parts.push_back(rest.substr(start, slash - start));
    start = slash + 1;
  }
  return index < parts.size() ? parts[index] : std::string();
}

}  // namespace

struct AccountIdentityService::State {
  mutable std::mutex mu;
  int32_t next = 1;
  std::map<std::string, Persona> personas;                              // by id
  std::map<std::string, std::string> anonByInstall;                     // install id -> persona
  std::map<std::string, std::string> linkedInstalls;                    // install id -> account persona
  std::map<std::string, std::pair<std::string, std::string>> accounts;  // email -> (password, persona)
  std::map<std::string, std::string> socialByToken;                     // id token -> persona
  std::map<std::string, std::string> access;                            // live access token -> persona
  std::map<std::string, std::string> refresh;                           // live refresh token -> persona
  std::map<std::string, std::string> signInCodes;                       // unused sign-in code -> persona
  std::vector<std::string> secrets;
  std::map<std::string, int32_t> grants;
  std::string liveSession;
  int32_t sessionStarts = 0;
  int32_t conflicts = 0;
  bool oneSided = false;
  std::vector<int32_t> linkErrors;
  int32_t refusals = 0;
  int32_t socialRefusals = 0;
  std::string registrationError;
  std::vector<std::string> linkBodies;
  // Refresh tokens of an earlier run of the model, by SHA-256 (hex): only
  // their digests are kept on disk.
  std::map<std::string, std::string> keptRefresh;
  std::string statePath;
};

// Held by the routes: a request is answered under the shared lock while the
// model lives; the destructor takes the lock alone and marks it gone.
struct AccountIdentityService::Lifetime {
  std::shared_mutex mu;
  bool alive = true;
};

AccountIdentityService::AccountIdentityService(gateway::GatewayServer& server, Options options)
    : options_(std::move(options)),
      base_(server.baseUrl()),
      state_(std::make_shared<State>()),
      lifetime_(std::make_shared<Lifetime>()) {
  issuer_ = options_.issuer.empty() ? base_ + "/auth/oauth" : options_.issuer;
  server.SetHandler(kTokenPath, WhileAlive([this](const RecordedRequest& r) { return Kept(Token(r)); }));
  server.SetHandler(kRegisterPath,
                    WhileAlive([this](const RecordedRequest& r) { return Kept(Register(r)); }));
  server.SetPrefixHandler(kSocialPrefix,
                          WhileAlive([this](const RecordedRequest& r) { return Kept(Social(r)); }));
  server.SetHandler(kSessionPath, WhileAlive([this](const RecordedRequest& r) { return SessionStart(r); }));
  server.SetPrefixHandler(kAccountsPrefix,
                          WhileAlive([this](const RecordedRequest& r) { return Accounts(r); }));
}

AccountIdentityService::~AccountIdentityService() {
  std::unique_lock lock(lifetime_->mu);
  lifetime_->alive = false;
}

gateway::GatewayServer::Handler AccountIdentityService::WhileAlive(
    std::function<ScriptedReply(const RecordedRequest&)> route) {
  return [lifetime = lifetime_, route = std::move(route)](const RecordedRequest& r) {
    std::shared_lock lock(lifetime->mu);
    if (!lifetime->alive) return ScriptedReply::Text("the identity model has stopped", 503);
    return route(r);
  };
}

std::string AccountIdentityService::KeepStateIn(const std::string& path) {
  std::lock_guard lock(state_->mu);
  State& s = *state_;
  s.statePath = path;
  std::ifstream in(path);
  if (!in) return {};  // a first run: nothing kept yet
  std::stringstream text;
  text << in.rdbuf();
  boost::system::error_code ec;
  boost::json::value v = boost::json::parse(text.str(), ec);
  if (ec || !v.is_object()) return "the kept identity state " + path + " is not a JSON object";
  const boost::json::object& o = v.get_object();
  if (auto* next = o.if_contains("next"); next && next->is_int64())
    s.next = static_cast<int32_t>(next->get_int64());
  if (auto* list = o.if_contains("personas"); list && list->is_array()) {
    for (const auto& p : list->get_array()) {
      if (!p.is_object()) continue;
      const auto& po = p.get_object();
      Persona persona{Text(po, "id"), Text(po, "kind"), Text(po, "displayName"), {}};
      if (!persona.id.empty()) s.personas[persona.id] = persona;
    }
  }
  auto readMap = [&](const char* name, std::map<std::string, std::string>& into) {
    if (auto* m = o.if_contains(name); m && m->is_object())
      for (const auto& [k, val] : m->get_object())
        if (val.is_string()) into[std::string(k)] = std::string(val.get_string());
  };
  readMap("anonByInstall", s.anonByInstall);
  readMap("refreshDigests", s.keptRefresh);
  return {};
}

gateway::ScriptedReply AccountIdentityService::Kept(gateway::ScriptedReply reply) {
  std::lock_guard lock(state_->mu);
  const State& s = *state_;
  if (s.statePath.empty()) return reply;
  // Anonymous personas and their live refresh tokens (as digests), so that a
  // later run of the model takes a saved session; accounts with passwords
  // are test data and are not kept.
  boost::json::array personas;
  for (const auto& [id, p] : s.personas)
    if (p.kind == "anon")
      personas.push_back(boost::json::object{{"id", id}, {"kind", p.kind}, {"displayName", p.displayName}});
  boost::json::object anon, digests;
  for (const auto& [install, id] : s.anonByInstall) anon[install] = id;
  for (const auto& [token, id] : s.refresh)
    if (s.personas.count(id) && s.personas.at(id).kind == "anon") digests[Sha256Hex(token)] = id;
  for (const auto& [digest, id] : s.keptRefresh) digests[digest] = id;
  const std::string text = boost::json::serialize(boost::json::object{
      {"next", s.next}, {"personas", personas}, {"anonByInstall", anon}, {"refreshDigests", digests}});
  const std::string temp = s.statePath + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd >= 0) {
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    if (written) std::rename(temp.c_str(), s.statePath.c_str());
  }
  return reply;
}

std::string AccountIdentityService::ConfigPaths() const {
  auto url = [this](const std::string& path) { return "\"" + base_ + path + "\""; };
  return "\"brennicTokenApi\":" + url(kTokenPath) + ",\"brennicRegisterApi\":" + url(kRegisterPath) +
         ",\"brennicSocialTokenFormat\":" + url(std::string(kSocialPrefix) + "/{0}/token") +
         ",\"brennicSocialLinkFormat\":" + url(std::string(kSocialPrefix) + "/{0}/link") +
         ",\"brennicSocialUnlinkFormat\":" + url(std::string(kSocialPrefix) + "/{0}/unlink") +
         ",\"sessions_start\":" + url(kSessionPath) +
         ",\"get_linked_accounts_v2.0\":" + url(std::string(kAccountsPrefix) + "/get_linked") +
         ",\"link_social_account_v2.0\":" + url(std::string(kAccountsPrefix) + "/link_social") +
         ",\"unlink_social_account_v2.0\":" + url(std::string(kAccountsPrefix) + "/unlink_social") +
         ",\"link_anonymous_account_v2.0\":" + url(std::string(kAccountsPrefix) + "/link_anonymous") +
         ",\"get_conflict_data_v2.0\":" + url(std::string(kAccountsPrefix) + "/conflict_data") +
         ",\"resolve_conflict_v2.0\":" + url(std::string(kAccountsPrefix) + "/resolve_conflict");
}

std::string AccountIdentityService::AddPublisherAccount(const std::string& email, const std::string& password,
                                                        const std::string& displayName) {
  std::lock_guard lock(state_->mu);
  const std::string id = "persona-" + std::to_string(state_->next++);
  state_->personas[id] = Persona{id, "account", displayName, {}};
  state_->accounts[email] = {password, id};
  state_->secrets.push_back(password);
  return id;
}

std::string AccountIdentityService::IssueSignInCode(const std::string& email) {
  std::lock_guard lock(state_->mu);
  auto it = state_->accounts.find(email);
  if (it == state_->accounts.end()) return {};
  const std::string code = "signin-code-" + std::to_string(state_->next++);
  state_->signInCodes[code] = it->second.second;
  state_->secrets.push_back(code);
  return code;
}

std::string AccountIdentityService::AddSocialAccount(const std::string& idToken,
                                                     const std::string& linkedToEmail) {
  std::lock_guard lock(state_->mu);
  state_->secrets.push_back(idToken);
  auto account = state_->accounts.find(linkedToEmail);
  if (account != state_->accounts.end()) {
    state_->socialByToken[idToken] = account->second.second;
    state_->personas[account->second.second].linkedSocial.insert("Google");
    return account->second.second;
  }
  const std::string id = "persona-" + std::to_string(state_->next++);
  state_->personas[id] = Persona{id, "external", "Social", {}};
  state_->socialByToken[idToken] = id;
  return id;
}

void AccountIdentityService::ScriptRegistrationError(const std::string& error) {
  std::lock_guard lock(state_->mu);
  state_->registrationError = error;
}
void AccountIdentityService::ScriptConflict(bool bothSides) {
  std::lock_guard lock(state_->mu);
  ++state_->conflicts;
  state_->oneSided = !bothSides;
}
void AccountIdentityService::ScriptLinkSocialError(int32_t code) {
  std::lock_guard lock(state_->mu);
  state_->linkErrors.push_back(code);
}
void AccountIdentityService::ScriptRefusal() {
  std::lock_guard lock(state_->mu);
  ++state_->refusals;
}
void AccountIdentityService::ScriptSocialLoginRefusal() {
  std::lock_guard lock(state_->mu);
  ++state_->socialRefusals;
}
void AccountIdentityService::ExpireAccessTokens() {
  std::lock_guard lock(state_->mu);
  state_->access.clear();
}
void AccountIdentityService::ExpireSession() {
  std::lock_guard lock(state_->mu);
  state_->liveSession = "expired";
}

int32_t AccountIdentityService::GrantCount(const std::string& grantType) const {
  std::lock_guard lock(state_->mu);
  auto it = state_->grants.find(grantType);
  return it == state_->grants.end() ? 0 : it->second;
}
int32_t AccountIdentityService::SessionStarts() const {
  std::lock_guard lock(state_->mu);
  return state_->sessionStarts;
}
std::optional<std::pair<std::string, std::string>> AccountIdentityService::PersonaOfAccessToken(
    const std::string& token) const {
  std::lock_guard lock(state_->mu);
  auto it = state_->access.find(token);
  if (it == state_->access.end()) return std::nullopt;
  auto persona = state_->personas.find(it->second);
  return std::make_pair(it->second,
                        persona == state_->personas.end() ? std::string() : persona->second.displayName);
}

std::string AccountIdentityService::LiveSessionId() const {
  std::lock_guard lock(state_->mu);
  return state_->liveSession;
}
std::vector<std::string> AccountIdentityService::LinkedSocial(const std::string& email) const {
  std::lock_guard lock(state_->mu);
  auto it = state_->accounts.find(email);
  if (it == state_->accounts.end()) return {};
  const auto& linked = state_->personas.at(it->second.second).linkedSocial;
  return {linked.begin(), linked.end()};
}
bool AccountIdentityService::AnonymousLinked(const std::string& installId) const {
  std::lock_guard lock(state_->mu);
  return state_->linkedInstalls.count(installId) != 0;
}
std::vector<std::string> AccountIdentityService::LinkBodies() const {
  std::lock_guard lock(state_->mu);
  return state_->linkBodies;
}
std::vector<std::string> AccountIdentityService::Secrets() const {
  std::lock_guard lock(state_->mu);
  return state_->secrets;
}

namespace {

// A grant for persona in state (mutex held): fresh access and refresh tokens.
template <class S, class P>
ScriptedReply Grant(S& state, const std::string& issuer, const P& persona) {
  const std::string n = std::to_string(state.next++);
  std::string iss = issuer;
  if (persona.kind == "anon") iss += "/anon";
  if (persona.kind == "external") iss += "/external";
  auto jwt = [&](const char* use) {
    const std::string payload = boost::json::serialize(
        boost::json::object{{"iss", iss}, {"sub", persona.id}, {"n", n}, {"use", use}});
    return Base64Url(R"({"alg":"none"})") + "." + Base64Url(payload) + ".sig" + n;
  };
  const std::string access = jwt("access");
  const std::string refresh = jwt("refresh");
  state.access[access] = persona.id;
  state.refresh[refresh] = persona.id;
  state.secrets.push_back(access);
  state.secrets.push_back(refresh);
  return ScriptedReply::Json(
      boost::json::serialize(boost::json::object{{"access_token", access},
                                                 {"refresh_token", refresh},
                                                 {"expires_in", 3600},
                                                 {"token_type", "bearer"},
                                                 {"persona_id", persona.id},
                                                 {"display_name", persona.displayName}}));
}

}  // namespace

ScriptedReply AccountIdentityService::Token(const RecordedRequest& request) {
  std::lock_guard lock(state_->mu);
  State& s = *state_;
  if (request.Header("authorization") != "Basic " + options_.clientCredentials)
    return Error(401, "INVALID CLIENT");
  if (request.HeaderCount("X-ZhetAccessToken") || request.HeaderCount("X-Session-ID")) {
    return Error(400, "SESSION HEADERS SENT TO THE IDENTITY SERVICE");
  }
  boost::json::object o;
  if (!Parse(request.body, o)) return Error(400, "MALFORMED REQUEST");
  const std::string grant = Text(o, "grant_type");
  ++s.grants[grant];
  if (grant == "persona") {
    const std::string install = Text(o, "install_id");
    if (install.empty()) return Error(400, "NO INSTALL ID");
    auto linked = s.linkedInstalls.find(install);
    if (linked != s.linkedInstalls.end()) return Grant(s, issuer_, s.personas.at(linked->second));
    auto& id = s.anonByInstall[install];
    if (id.empty()) {
      id = "persona-" + std::to_string(s.next++);
      s.personas[id] = Persona{id, "anon", "Guest", {}};
    }
    return Grant(s, issuer_, s.personas.at(id));
  }
  if (grant == "password") {
    auto it = s.accounts.find(Text(o, "username"));
    if (it == s.accounts.end() || it->second.first != Text(o, "password")) {
      return Error(401, "INVALID CREDENTIALS");
    }
    return Grant(s, issuer_, s.personas.at(it->second.second));
  }
  if (grant == "authorization_code") {
    if (Text(o, "redirect_uri") != kSignInRedirect) return Error(400, "REDIRECT URI MISMATCH");
    auto it = s.signInCodes.find(Text(o, "code"));
    if (it == s.signInCodes.end()) return Error(401, "INVALID CODE");
    const std::string persona = it->second;
    s.signInCodes.erase(it);
    return Grant(s, issuer_, s.personas.at(persona));
  }
  if (grant == "refresh_token") {
    const std::string token = Text(o, "refresh_token");
    std::string persona;
    if (auto it = s.refresh.find(token); it != s.refresh.end()) {
      persona = it->second;
      s.refresh.erase(it);
    } else if (auto kept = s.keptRefresh.find(Sha256Hex(token)); kept != s.keptRefresh.end()) {
      persona = kept->second;
      s.keptRefresh.erase(kept);
    }
    if (persona.empty() || !s.personas.count(persona)) return Error(401, "INVALID REFRESH TOKEN");
    return Grant(s, issuer_, s.personas.at(persona));
  }
  return Error(400, "UNSUPPORTED GRANT");
}

ScriptedReply AccountIdentityService::Register(const RecordedRequest& request) {
  std::lock_guard lock(state_->mu);
  State& s = *state_;
  if (request.Header("authorization") != "Basic " + options_.clientCredentials)
    return Error(401, "INVALID CLIENT");
  boost::json::object o;
  if (!Parse(request.body, o)) return Error(400, "MALFORMED REQUEST");
  if (!s.registrationError.empty()) {
    const std::string error = s.registrationError;
    s.registrationError.clear();
    return Error(400, error);
  }
  const std::string token = Text(o, "socialToken");
  if (token.empty()) return Error(400, "NO SOCIAL TOKEN");
  const std::string id = "persona-" + std::to_string(s.next++);
  s.personas[id] = Persona{id, "external", Text(o, "displayName"), {}};
  s.socialByToken[token] = id;
  ScriptedReply tokens = Grant(s, issuer_, s.personas.at(id));
  tokens.body = R"({"tokens":)" + tokens.body + "}";
  return tokens;
}

ScriptedReply AccountIdentityService::Social(const RecordedRequest& request) {
  std::lock_guard lock(state_->mu);
  State& s = *state_;
  const std::string action = Segment(request.path, kSocialPrefix, 1);
  if (action == "token") {
    if (request.Header("authorization") != "Basic " + options_.clientCredentials) {
      return Error(403, "INVALID CLIENT");
    }
    boost::json::object o;
    if (!Parse(request.body, o)) return Error(400, "MALFORMED REQUEST");
    auto it = s.socialByToken.find(Text(o, "social_token"));
    if (s.socialRefusals > 0) {
      --s.socialRefusals;
      it = s.socialByToken.end();
    }
    if (it == s.socialByToken.end()) return Error(401, "UNLINKED SOCIAL CREDENTIALS");
    return Grant(s, issuer_, s.personas.at(it->second));
  }
  // link and unlink: the bearer token only.
  if (request.HeaderCount("authorization") != 1 || request.HeaderCount("X-ZhetAccessToken")) {
    return Error(400, "BEARER ONLY");
  }
  const std::string bearer = request.Header("Authorization").value_or("");
  auto who = s.access.find(bearer.rfind("Bearer ", 0) == 0 ? bearer.substr(7) : std::string());
  if (who == s.access.end()) return Error(401, "INVALID TOKEN");
  if (action == "link") {
    boost::json::object o;
    if (!Parse(request.body, o)) return Error(400, "MALFORMED REQUEST");
    s.socialByToken[Text(o, "social_token")] = who->second;
    s.personas[who->second].linkedSocial.insert("Google");
    return ScriptedReply::Json("{}");
  }
  if (action == "unlink") {
    if (request.body != "\"\"") return Error(400, "EXPECTED AN EMPTY STRING");
    s.personas[who->second].linkedSocial.clear();
    return ScriptedReply::Json("{}");
  }
  return Error(404, "NOT FOUND");
}

ScriptedReply AccountIdentityService::SessionStart(const RecordedRequest& request) {
  std::lock_guard lock(state_->mu);
  State& s = *state_;
  if (s.access.count(request.Header("X-ZhetAccessToken").value_or("")) == 0)
    return Error(401, "INVALID TOKEN");
  boost::json::object o;
  if (!Parse(request.body, o) || !o.contains("metaData")) return Refused(568000);
  ++s.sessionStarts;
  s.liveSession = "session-" + std::to_string(s.next++);
  s.secrets.push_back(s.liveSession);
  return Envelope(boost::json::object{{"sessionId", s.liveSession}, {"sessionExpiresAt", 4102444800000}});
}

ScriptedReply AccountIdentityService::Accounts(const RecordedRequest& request) {
  std::lock_guard lock(state_->mu);
  State& s = *state_;
  auto who = s.access.find(request.Header("X-ZhetAccessToken").value_or(""));
  if (who == s.access.end()) return Error(401, "INVALID TOKEN");
  if (s.liveSession.empty() || request.Header("X-Session-ID").value_or("") != s.liveSession) {
    return Error(440, "BAD SESSION");
  }
  const std::string op = Segment(request.path, kAccountsPrefix, 0);
  Persona& me = s.personas.at(who->second);
  if (op == "get_linked") {
    boost::json::array linked;
    for (const auto& t : me.linkedSocial) linked.push_back(boost::json::string(t));
    return Envelope(boost::json::object{{"socialAccounts", linked}});
  }
  boost::json::object o;
  if (!Parse(request.body.empty() ? "{}" : request.body, o)) return Refused(568000);
  auto record = [](const Persona& p, int32_t personaType, int32_t coins) {
    return boost::json::object{{"externalPlayerId", p.id},   {"displayName", p.displayName},
                               {"personaType", personaType}, {"createdAt", 1700000000},
                               {"currencyCoins", coins},     {"playerLevel", 3}};
  };
  const bool keep = o.contains("forceKeepAccountTypeOption") && !o.at("forceKeepAccountTypeOption").is_null();
  if (op == "link_anonymous" || op == "link_social") {
    s.linkBodies.push_back(request.body);
    if (s.refusals > 0) {
      --s.refusals;
      return Refused(std::nullopt);
    }
    if (op == "link_social" && !s.linkErrors.empty()) {
      const int32_t code = s.linkErrors.front();
      s.linkErrors.erase(s.linkErrors.begin());
      return Refused(code);
    }
  }
  if (op == "link_anonymous") {
    auto account = s.accounts.find(Text(o, "zhetUsername"));
    if (account == s.accounts.end() || account->second.first != Text(o, "zhetPassword"))
      return Refused(222802);
    auto anon = s.access.find(Text(o, "anonymousAccountJwt"));
    if (anon == s.access.end()) return Refused(222805);
    Persona& target = s.personas.at(account->second.second);
    if (s.conflicts > 0 && !keep) {
      --s.conflicts;
      boost::json::array list{record(target, 3, 900)};
      if (!s.oneSided) list.push_back(record(s.personas.at(anon->second), 1, 50));
      return Envelope(boost::json::object{{"socialConflictDetected", true}, {"conflictingPlayerData", list}});
    }
    s.linkedInstalls[Text(o, "installId")] = target.id;
    return Envelope(boost::json::object{{"socialConflictDetected", false},
                                        {"conflictingPlayerData", boost::json::array{}}});
  }
  if (op == "link_social") {
    auto account = s.access.find(Text(o, "zhetAccountJwt"));
    if (account == s.access.end()) return Refused(222803);
    const std::string token = Text(o, "socialAccountToken");
    if (token.empty() || Text(o, "socialAccountType") != "Google") return Refused(568000);
    Persona& target = s.personas.at(account->second);
    if (s.conflicts > 0 && !keep) {
      --s.conflicts;
      auto social = s.socialByToken.find(token);
      Persona other = social != s.socialByToken.end() ? s.personas.at(social->second)
                                                      : Persona{"x", "external", "Social", {}};
      boost::json::array list{record(target, 3, 700)};
      if (!s.oneSided) list.push_back(record(other, 2, 80));
      return Envelope(boost::json::object{{"socialConflictDetected", true}, {"conflictingPlayerData", list}});
    }
    target.linkedSocial.insert("Google");
    s.socialByToken[token] = target.id;
    return Envelope(boost::json::object{{"socialConflictDetected", false},
                                        {"conflictingPlayerData", boost::json::array{}}});
  }
  if (op == "unlink_social") {
    me.linkedSocial.erase(Text(o, "socialAccountType"));
    return Envelope(boost::json::object{});
  }
  if (op == "conflict_data") return Envelope(boost::json::array{});
  if (op == "resolve_conflict") return Envelope(boost::json::object{});
  return Error(404, "NOT FOUND");
}

}  // namespace identity
