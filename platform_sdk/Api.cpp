/*
 * Runs the facade's life cycle: it builds the managers, connects the player to the realtime
 * service and tears that session down again. Connect loads the player's profile, then makes a
 * connection attempt (social session, short pause, new client, subscription), and only after that
 * loads friends, invites, presence and channels. OnStatus decides how a subscription ends by
 * settling the promise in the client's slot, and OnAttemptFailed grants a failed attempt one
 * retry. Once subscribed, HandleExpiry polls for stale presences on the same timer that carries
 * the waits.
 */
#include "platform_sdk/Api.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "platform/realtime/WsRealtimeClient.h"
#include "platform_sdk/AuthManagement/InternalAuth.h"
#include "platform_sdk/AuthManagement/RemoteAuth.h"
#include "platform_sdk/AuthManagement/TicketAuth.h"
#include "platform_sdk/ChannelManagement/GameChannelManager.h"
#include "platform_sdk/Exceptions/ErrorText.h"
#include "platform_sdk/Exceptions/PubsubExceptions.h"
#include "platform_sdk/FriendManagement/FriendManager.h"
#include "platform_sdk/HttpUtilities/Http.h"
#include "platform_sdk/HttpUtilities/Urls.h"
#include "platform_sdk/LanguageManagement/LanguageManager.h"
#include "platform_sdk/Model/UnixTime.h"
#include "platform_sdk/PlatformCoroutineRunner.h"
#include "platform_sdk/PromiseTimer.h"
#include "platform_sdk/PresenceManagement/PresenceManager.h"
#include "platform_sdk/ProfileManagement/ProfileManager.h"

namespace Brennic::Platform::Sdk {

namespace rt = platform::realtime;
using Exceptions::PubsubUnauthorizedException;
using Exceptions::PubsubUnavailableException;

// OnStatus compares a slot with slot_ to tell the current client from a replaced one, so a late
// status cannot tear down the newer connection. The listener holds its slot weakly and goes quiet
// once nobody else keeps it.
struct Api::ClientSlot {
  std::shared_ptr<rt::RealtimeClient> client;
  // A 403 of the subscription revokes the session once per client.
  bool attemptOnce = true;
  // Settled by the subscription's first decisive status.
  Promise<void> subscribed;
};

namespace {

// The presence start-up's view of the realtime client.
class RealtimeHereNow final : public PresenceManagement::RealtimePresence {
 public:
  explicit RealtimeHereNow(std::shared_ptr<rt::RealtimeClient> client) : client_(std::move(client)) {}
  Promise<PresenceManagement::HereNowResult> HereNow(const std::vector<std::string>& channels) override {
    // A status marked as an error travels in the result's fields and does not reject the promise
    // here, so the caller has to look at Error.
    return client_->HereNow(channels).Then([](const rt::HereNowResult& r) {
      PresenceManagement::HereNowResult out;
      out.Error = r.status.error;
      out.StatusCode = r.status.statusCode;
      out.ErrorText = r.status.errorData;
      out.Members = r.channels;
      return out;
    });
  }

 private:
  std::shared_ptr<rt::RealtimeClient> client_;
};

}  // namespace

// ---- construction ----------------------------------------------------------

Api::Api(Config::Configuration configuration, std::string refreshToken)
    : Api(configuration, std::make_shared<AuthManagement::InternalAuth>(configuration, std::move(refreshToken))) {}

// Only the refresh token of the credentials is used.
Api::Api(Config::Configuration configuration, const Model::Credentials& credentials)
    : Api(std::move(configuration), credentials.RefreshToken) {}

Api::Api(Config::Configuration configuration, AuthManagement::GetUnexpiredCredentials getCredentials)
    : Api(std::move(configuration), std::make_shared<AuthManagement::RemoteAuth>(std::move(getCredentials))) {}

// configuration is copied, not moved, because it appears twice in one argument list whose
// evaluation order is unspecified; a move could leave the other use with an emptied object.
Api::Api(Config::Configuration configuration, std::shared_ptr<AuthManagement::AuthTicketSource> ticketSource,
         std::string gameID)
    : Api(configuration,
          std::make_shared<AuthManagement::TicketAuth>(std::move(gameID), configuration, std::move(ticketSource))) {}

Api::Api(Config::Configuration configuration, std::shared_ptr<AuthManagement::AuthTicketSource> ticketSource,
         std::string gameID, Model::Credentials credentials)
    : Api(configuration, std::make_shared<AuthManagement::TicketAuth>(std::move(gameID), configuration,
                                                                      std::move(ticketSource), std::move(credentials))) {}

// The other constructors all end here. Members are initialized in the order of their declaration,
// so configuration_ must stay declared before log_, which reads it.
Api::Api(Config::Configuration configuration, std::shared_ptr<AuthManagement::AuthManager> authManager)
    : RealtimeClientFactory([](const rt::RealtimeSettings& s) { return rt::CreateRealtimeClient(s); }),
      configuration_(std::move(configuration)),
      log_(VerboseLog(configuration_.EnableVerboseLogs, "Api")),
      authManager_(std::move(authManager)) {
  // The order matters: the friend manager takes the profile manager, and the presence manager
  // takes the friend manager.
  profileManager_ = std::make_shared<ProfileManagement::ProfileManager>(configuration_, authManager_, log_);
  languageManager_ = std::make_shared<LanguageManagement::LanguageManager>(configuration_, log_);
  friendManager_ = std::make_shared<FriendManagement::FriendManager>(authManager_, configuration_, profileManager_, log_);
  gameChannelManager_ = std::make_shared<ChannelManagement::GameChannelManager>(configuration_, authManager_, log_);
  presenceManager_ =
      std::make_shared<PresenceManagement::PresenceManager>(configuration_, authManager_, friendManager_, log_);
}

// Rejects a subscription still pending so that nothing stays waiting on it. No shared owner is
// left by now, so the continuations this sets off fail to lock their weak pointer and do not touch
// the dying facade.
Api::~Api() {
  if (realtimeClient_) realtimeClient_->Cleanup();
  if (slot_) slot_->subscribed.Reject(PromiseTimer::RunnerStopped());
}

void Api::Log(const std::string& message) const { log_(message); }

void Api::ReportCallbackFault(const std::exception_ptr& fault) {
  engine::Debug::LogError("A platform callback failed: " + ErrorText(fault));
}

std::shared_ptr<PromiseTimer> Api::Runner() {
  if (runner_) return runner_;
  // The choice is made once, on first use: a timer made while no world is running stays one the
  // host must step, even if a world appears later.
  if (engine::World::TryCurrent()) {
    auto object = engine::GameObject::Create("PlatformSDKObject");
    engine::Object::DontDestroyOnLoad(object);
    auto runner = object->AddComponent<PlatformCoroutineRunner>();
    runner_ = runner->Timer;
    runnerObject_ = object;
  } else {
    runner_ = std::make_shared<PromiseTimer>();
  }
  return runner_;
}

void Api::DestroyRunner() {
  if (runnerObject_) engine::Object::Destroy(runnerObject_);
  runnerObject_ = {};
  // Stopping ends the outstanding waits with the RunnerStopped error, which their handlers take as
  // a reason to quit. Clearing runner_ afterwards lets HandleExpiry see that there is no timer.
  if (runner_) runner_->Stop();
  runner_.reset();
}

// For example, 1,700,000,000 seconds become 17,000,000,000,000,000, well within int64_t.
int64_t Api::GetNowPubSub() { return Model::UnixTime::NowSeconds() * 10000000; }

Promise<std::string> Api::GetJwt() { return authManager_->GetUnexpiredJwt(); }

// ---- connect ---------------------------------------------------------------

Promise<void> Api::Connect() {
  // shared_from_this throws std::bad_weak_ptr when no shared_ptr owns the facade; the
  // weak_from_this used elsewhere would just give an empty pointer.
  std::weak_ptr<Api> weak = shared_from_this();
  return InitializeProfile()
      .Then([weak] {
        auto self = weak.lock();
        if (!self) return Promise<void>::Rejected(Exceptions::PlatformException(false, "the facade is gone"));
        Promise<void> ready;
        // Stored before the attempt starts, because the attempt reports its end through
        // realtimeReady_. Both copies share one state, so Connect stays pending through the retry
        // as well.
        self->realtimeReady_ = ready;
        self->TryConnectToRealtime();
        return ready;
      })
      .Then([weak] {
        auto self = weak.lock();
        if (!self) return Promise<void>::Rejected(Exceptions::PlatformException(false, "the facade is gone"));
        // Building the vector starts all five requests at once; none waits for another. Presence
        // gets a null realtime view if the client has been cleaned up in the meantime.
        std::vector<Promise<void>> steps = {
            self->friendManager_->RetrieveFriendList(),
            self->friendManager_->RetrieveIncomingInvites(),
            self->friendManager_->RetrieveOutgoingInvites(),
            self->presenceManager_->InitializeFromSocial(
                self->social_.value_or(Model::SocialSessionToken{}),
                self->realtimeClient_ ? std::make_shared<RealtimeHereNow>(self->realtimeClient_) : nullptr),
            self->gameChannelManager_->Initialize(),
        };
        return platform::promise::All(steps);
      });
}

Promise<void> Api::InitializeProfile() {
  std::weak_ptr<Api> weak = weak_from_this();
  return profileManager_->GetOwnProfile().Then([weak](const Model::PrivateProfile& p) {
    // The profile is kept because its PersonaID becomes the user id of the realtime client, so
    // this step has to come before the first attempt.
    if (auto self = weak.lock()) self->profile_ = p;
  });
}

void Api::TryConnectToRealtime() {
  std::weak_ptr<Api> weak = weak_from_this();
  InitializeSocial()
      .Then([weak] {
        auto self = weak.lock();
        if (!self || !self->social_) return Promise<void>::Rejected(Exceptions::PlatformException(false, "no session"));
        return self->InitializeRealtimeClient(*self->social_);
      })
      .Then([weak] {
        auto self = weak.lock();
        if (!self) return;
        if (self->realtimeReady_) self->realtimeReady_->Resolve();
        self->HandleExpiry();
      })
      .Done([] {},
            [weak](std::exception_ptr error) {
              if (auto self = weak.lock()) self->OnAttemptFailed(error);
            });
  // Each attempt clears the player's app presence; nothing waits for it.
  ClearAppPresence().Done([](const Model::AppPresence&) {}, [](std::exception_ptr) {});
}

void Api::OnAttemptFailed(std::exception_ptr error) {
  // Disposed while the attempt waited: nothing to retry.
  if (PromiseTimer::IsRunnerStopped(error)) return;
  // A first failure finds the counter at 0 and schedules a retry, leaving realtimeReady_ pending.
  // If that retry fails, the counter is 1: it goes back to 0 and Connect is rejected with the
  // second error.
  if (realtimeConnectRetries_ > 0) {
    Log("Retried realtime connect failed: " + ErrorText(error));
    realtimeConnectRetries_ = 0;
    if (realtimeReady_) realtimeReady_->Reject(error);
    return;
  }
  Log("Realtime connect failed, retrying in 6 seconds: " + ErrorText(error));
  std::weak_ptr<Api> weak = weak_from_this();
  Runner()->WaitForSeconds(6.0f).Done(
      [weak] {
        auto self = weak.lock();
        if (!self) return;
        // Counted before the attempt starts, so that its failure is recognized as the final one.
        ++self->realtimeConnectRetries_;
        self->Log("Realtime connect retries made: " + std::to_string(self->realtimeConnectRetries_));
        self->TryConnectToRealtime();
      },
      [](std::exception_ptr) {});
}

Promise<void> Api::InitializeSocial() {
  std::weak_ptr<Api> weak = weak_from_this();
  return presenceManager_->GetSession().Then([weak](const Model::SocialSessionToken& token) {
    auto self = weak.lock();
    if (!self) return Promise<void>::Rejected(Exceptions::PlatformException(false, "the facade is gone"));
    self->social_ = token;
    // The pause belongs to the retry too, so a new client follows a failed attempt after at least
    // 6 + 1 seconds. Calling Runner() here also creates the timer that HandleExpiry expects to
    // find.
    return self->Runner()->WaitForSeconds(1.0f);
  });
}

Promise<void> Api::InitializeRealtimeClient(Model::SocialSessionToken token) {
  CleanupClient();
  Log("Initializing realtime client from the social session");
  auto slot = std::make_shared<ClientSlot>();
  rt::RealtimeSettings settings;
  settings.url = configuration_.RealtimeURL;
  settings.subscribeKey = token.SubscribeKey;
  settings.publishKey = token.PublishKey;
  settings.authKey = token.AuthKey;
  settings.verbose = configuration_.EnableVerboseLogs;
  // Captures a copy of the log function and not the facade, so the client can still log after the
  // facade is gone.
  if (log_) settings.log = [log = log_](const std::string& line) { log(line); };
  settings.userId = profile_ ? profile_->PersonaID : std::string();
  // By the client's rule of presenceTimeout / 2 - 1, 60 gives a heartbeat every 29 seconds,
  // against 149 with the default of 300.
  settings.presenceTimeout = 60;
  Log("Configuring realtime client for " + settings.userId);
  // A factory that throws, one that returns null and an empty factory all end as a rejected
  // promise, so the caller has a single failure path.
  try {
    slot->client = RealtimeClientFactory ? RealtimeClientFactory(settings) : nullptr;
    if (!slot->client) throw Exceptions::PlatformException(false, "no realtime client");
  } catch (...) {
    Log("Creating the realtime client failed: " + ErrorText(std::current_exception()));
    return Promise<void>::Rejected(std::current_exception());
  }
  realtimeClient_ = slot->client;
  // The client this one replaces can no longer finish its subscription.
  if (slot_) slot_->subscribed.Reject(PromiseTimer::RunnerStopped());
  slot_ = slot;
  Log("Registering realtime listeners");
  std::weak_ptr<Api> weak = weak_from_this();
  // The slot owns the client and the client keeps the listener; a strong capture of the slot would
  // close that cycle and keep all three alive.
  std::weak_ptr<ClientSlot> weakSlot = slot;
  slot->client->AddListener([weak, weakSlot](const rt::ListenerEvent& event) {
    auto self = weak.lock();
    auto s = weakSlot.lock();
    if (!self || !s) return;
    if (event.status) self->OnStatus(s, *event.status);
    if (event.message || event.presence) self->OnRealtimeEvent(event);
  });
  Log("Subscribing realtime client");
  // The listener is already in place, so the first status cannot be missed. The promise returned
  // below settles through OnStatus, or is rejected when the client is replaced or the facade goes
  // away.
  slot->client->SubscribeChannelGroups(token.PresenceEgressChannelGroups, true);
  slot->client->SubscribeChannelGroups(token.EventIntakeChannelGroups, false);
  return slot->subscribed;
}

void Api::OnRealtimeEvent(const rt::ListenerEvent& event) {
  if (event.status && slot_) OnStatus(slot_, *event.status);
  if (event.message) OnMessage(*event.message);
  if (event.presence) OnPresence(*event.presence);
}

// Only a "subscribe" 200, a 403 and codes from 500 up decide anything. Others, such as the 0 of a
// lost connection, are just logged and leave the subscription promise as it was.
void Api::OnStatus(const std::shared_ptr<ClientSlot>& slot, const rt::RealtimeStatus& status) {
  Log("Received Pubsub status update: " + status.operation + ":" + std::to_string(status.statusCode));
  if (status.operation == "subscribe" && status.statusCode == 200) {
    Log("Realtime subscription complete");
    slot->subscribed.Resolve();
    return;
  }
  if (status.statusCode == 403) {
    // A refusal that reaches a replaced client must not close the current one.
    if (slot == slot_) CleanupClient();
    if (!slot->attemptOnce) {
      // Refused again on a client already given up: only while the attempt
      // still waits does it learn why.
      slot->subscribed.Reject(PubsubUnauthorizedException());
      return;
    }
    Log("Realtime subscription refused as unauthorized");
    slot->attemptOnce = false;
    std::weak_ptr<Api> weak = weak_from_this();
    // Runs whether or not the revoke succeeds. Reject returns true only if the promise was still
    // pending: then the connection attempt learns of the refusal, otherwise the subscription was
    // settled earlier and the host's callback is told.
    presenceManager_->RevokeSession().Finally([weak, slot] {
      if (slot->subscribed.Reject(PubsubUnauthorizedException())) return;
      if (auto self = weak.lock()) self->Raise(self->callbacks_.PlatformExceptionCallback,
                                               static_cast<const Exceptions::PlatformException&>(PubsubUnauthorizedException()));
    }).Done([] {}, [](std::exception_ptr) {});
    return;
  }
  if (status.statusCode >= 500) {
    Log("Catastrophic failure of the realtime client: " + status.operation + " " + std::to_string(status.statusCode) +
        " " + status.errorData);
    // The 503 sent when the client gives up reconnecting lands here. During an attempt it rejects
    // the promise and so leads to the retry; after a completed subscription it goes to the host's
    // callback.
    if (slot == slot_) CleanupClient();
    if (!slot->subscribed.Reject(PubsubUnavailableException())) {
      Raise(callbacks_.PlatformExceptionCallback,
            static_cast<const Exceptions::PlatformException&>(PubsubUnavailableException()));
    }
    return;
  }
  Log("Realtime status " + std::to_string(status.statusCode) + " for " + status.operation);
}

// A status without an error resolves at once. A 403 revokes the session and rebuilds the client in
// the background, and other errors reject with their code and text.
Promise<void> Api::HandleRealtimeStatus(const rt::RealtimeStatus& status) {
  if (!status.error) return Promise<void>::Resolved();
  if (status.statusCode == 403) {
    Log("Realtime client is unauthorized");
    Promise<void> result;
    std::weak_ptr<Api> weak = weak_from_this();
    presenceManager_->RevokeSession().Done(
        [weak, result] {
          if (auto self = weak.lock()) {
            self->CleanupClient();
            self->presenceManager_->GetSession().Done(
                [weak](const Model::SocialSessionToken& token) {
                  auto s = weak.lock();
                  if (!s) return;
                  // The rebuild waits six seconds and its result is dropped; the request that met
                  // the 403 is not held up by it.
                  s->Runner()->WaitForSeconds(6.0f).Done(
                      [weak, token] {
                        if (auto again = weak.lock()) {
                          again->InitializeRealtimeClient(token).Done([] {}, [](std::exception_ptr) {});
                        }
                      },
                      [](std::exception_ptr) {});
                },
                [](std::exception_ptr) {});
          }
          // Rejected even after a successful revoke: the new session serves later requests, and
          // this one is not repeated.
          result.Reject(PubsubUnauthorizedException());
        },
        // A revoke that fails still settles the request.
        [result](std::exception_ptr) { result.Reject(PubsubUnauthorizedException()); });
    return result;
  }
  Log("Fatal realtime error " + std::to_string(status.statusCode) + ": " + status.errorData);
  return Promise<void>::Rejected(Exceptions::PubsubFatalException(status.statusCode, status.errorData));
}

void Api::HandleExpiry() {
  // Tests runner_ and does not call Runner(), which would create a new timer after Dispose and
  // keep the loop alive.
  if (!runner_) return;
  std::weak_ptr<Api> weak = weak_from_this();
  runner_->WaitForSeconds(0.75f).Done([weak] {
    auto self = weak.lock();
    if (!self) return;
    try {
      for (const auto& id : self->presenceManager_->GetAccountsWithStalePresences()) {
        auto f = self->friendManager_->GetByAccount(id);
        // Accounts with a stale presence that are not in the friend list raise no event.
        if (!f) continue;
        Events::FriendPresenceUpdateEvent e;
        e.Profile = f->Profile.value_or(Model::Profile{});
        e.Presence = self->presenceManager_->GetFriendPresence(id);
        self->Raise(self->callbacks_.FriendPresenceCallback, e);
      }
    } catch (...) {
      // A throw ends this loop without arming the next wait. Faults of the host's handlers do not
      // come here, since Raise logs them itself.
      return self->OnAttemptFailed(std::current_exception());
    }
    // Arms the next wait only after this pass is done, so passes of one loop never overlap and are
    // at least 0.75 seconds apart.
    self->HandleExpiry();
  }, [](std::exception_ptr) {});  // the runner stopped: so does the loop
}

// Can be called repeatedly, as a second call finds no client. slot_ is left alone, so callers can
// still settle its promise after the cleanup.
void Api::CleanupClient() {
  if (!realtimeClient_) return;
  realtimeClient_->Cleanup();
  realtimeClient_.reset();
}

void Api::Dispose(bool isImmediate) {
  // The runner goes last, after the client is closed and the pending subscription rejected.
  // RunnerStopped as the reason keeps OnAttemptFailed from scheduling a retry, which would create
  // a new runner.
  if (isImmediate) {
    CleanupClient();
    // A subscription still pending can no longer finish; like the waits,
    // it ends as stopped (nothing retries it).
    if (slot_) slot_->subscribed.Reject(PromiseTimer::RunnerStopped());
    slot_.reset();
    DestroyRunner();
    return;
  }
  if (!realtimeClient_) return;
  std::weak_ptr<Api> weak = weak_from_this();
  // The gentle way out: unsubscribe first, then take the immediate path once the reply is there.
  realtimeClient_->UnsubscribeAll().Done([weak](const rt::RealtimeStatus&) {
    if (auto self = weak.lock()) self->Dispose(true);
  });
}

Promise<void> Api::Debug_DeleteSocialToken() {
  const std::string url = HttpUtilities::PlatformUrl(configuration_, configuration_.SocialEndpoint);
  Model::SocialSessionRequest body{configuration_.InstallID};
  // The returned promise settles once the DELETE has been issued, not when it completes, and a
  // failed DELETE is swallowed. Failing to get a token does reject it.
  return authManager_->GetUnexpiredJwt().Then([url, body](const std::string& jwt) {
    HttpUtilities::Http::RequestWithBody(body, "DELETE", HttpUtilities::Bearer(jwt), url)
        .Done([] {}, [](std::exception_ptr) {});
  });
}

}  // namespace Brennic::Platform::Sdk
