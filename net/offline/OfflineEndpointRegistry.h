#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/Format.h"
#include "common/Log.h"
#include "common/UnixTimeConverter.h"
#include "net/ApiResponse.h"
#include "net/offline/EndpointError.h"
#include "net/offline/WebManagerPreferences.h"
#include "net/webmanager/WebInterfaces.h"
#include "platform/json/Json.h"
#include "social/DonationRequestBlock.h"

namespace Corvane {

// Answers gateway calls of a development build from emulated endpoints: a
// feature per service (teams, donations, feature configurations, profiles,
// the forge, the deck feed, lockers), each with endpoints keyed by name,
// answering from fake data and state held in memory, with an optional delay
// and an optional injected error read from the feature's development
// settings at every call.
//
//   OfflineEndpointRegistry registry;
//   OfflineEndpointRegistry::Feature* feature = nullptr;
//   OfflineEndpointRegistry::Endpoint* endpoint = nullptr;
//   registry.Get("https://gw/teams/getTeam", feature, endpoint);  // "teams", "getTeam"
//   if (feature && feature->Enabled()) envelope = endpoint->Call(writer);
//
// A URL is matched by its path segments, from the last towards the first: a
// segment that names a feature asks it for the segments after it (or for
// the segment itself when it is the last); then every feature is asked for
// the whole path, which is how the endpoints named by a path starting with
// '/' are found.
//
// Threads: one caller at a time; a shipped build never makes a registry
// (Inst() is empty outside a playing development build). All emulated state
// is in memory and ends with the process.
class OfflineEndpointRegistry {
 public:
  class Endpoint;

  class Feature {
   public:
    virtual ~Feature() = default;
    virtual Endpoint* TryGetEndpoint(const std::string& endpointKey) = 0;
    virtual std::string Name() const = 0;
    virtual bool Enabled() const = 0;
  };

  class Endpoint {
   public:
    virtual ~Endpoint() = default;
    virtual bool Validate() { return true; }
    virtual std::string Name() const = 0;
    // The response envelope ({"success","payload","error"}). May throw
    // ApiErrorException, which the caller answers with GetErrorResponse;
    // a request body that does not parse throws JsonError.
    virtual boost::json::value Call(Tolvar::WebManager::IWebRequestWriter* writer) = 0;
    // An envelope with success false and the code, no payload.
    virtual boost::json::value GetErrorResponse(ApiErrorCode code) = 0;
    virtual Maybe<EndpointError> Error() { return Maybe<EndpointError>::Nothing(); }
    virtual bool HasDelay() { return false; }
    virtual float DelaySeconds() { return 0.0f; }

    // The request the writer writes, read as TRequest; a new TRequest
    // without a writer.
    template <class TRequest>
    static TRequest GetRequest(Tolvar::WebManager::IWebRequestWriter* writer) {
      if (writer == nullptr) return TRequest{};
      std::string body;
      writer->WriteRequestBody(body);
      return platform::json::Read<TRequest>(body);
    }
  };

  // A feature driven by a settings object of type TSettings, chosen at
  // construction: made in code outside a playing game, else the web
  // manager preferences' (none when its use switch is off).
  template <class TSettings>
  class DevFeature : public Feature {
   public:
    std::shared_ptr<TSettings> Settings;
    std::unordered_map<std::string, std::unique_ptr<Endpoint>> Endpoints;

    Endpoint* TryGetEndpoint(const std::string& endpointKey) override {
      auto it = Endpoints.find(endpointKey);
      return it == Endpoints.end() ? nullptr : it->second.get();
    }
    bool Enabled() const override { return Settings && !Settings->AttemptOnline; }

    // Makes a TEndpoint, sets its parent and settings and adds it under its
    // name; a taken name throws std::invalid_argument.
    template <class TEndpoint, class TFeature>
    TEndpoint& RegisterEndpoint(TFeature* parentFeature, EndpointDevelopmentSettings* settings) {
      auto endpoint = std::make_unique<TEndpoint>();
      endpoint->ParentFeature = parentFeature;
      endpoint->Settings = settings;
      TEndpoint& made = *endpoint;
      Add(std::move(endpoint));
      return made;
    }
    // Adds an endpoint made by the feature when it validates.
    void RegisterEndpoint(std::unique_ptr<Endpoint> ep) {
      if (ep && ep->Validate()) Add(std::move(ep));
    }

   protected:
    DevFeature();
    // The settings field of the feature's settings, or none without settings.
    template <class M>
    EndpointDevelopmentSettings* Of(M TSettings::*member) {
      return Settings ? &(Settings.get()->*member) : nullptr;
    }

   private:
    void Add(std::unique_ptr<Endpoint> endpoint) {
      std::string name = endpoint->Name();
      if (!Endpoints.emplace(name, std::move(endpoint)).second)
        throw std::invalid_argument("An item with the same key has already been added. Key: " + name);
    }
  };

  template <class TFeature>
  class DevEndpointBase : public Endpoint {
   public:
    TFeature* ParentFeature = nullptr;
    EndpointDevelopmentSettings* Settings = nullptr;

    bool Validate() override {
      Endpoint::Validate();
      Tolvar::Log::Assert(ParentFeature != nullptr, "ParentFeature != null");
      Tolvar::Log::Assert(Settings != nullptr, "Settings != null");
      return true;
    }
    Maybe<EndpointError> Error() override {
      return Settings ? Settings->Error() : Maybe<EndpointError>::Nothing();
    }
    bool HasDelay() override { return Settings && Settings->HasDelay; }
    float DelaySeconds() override { return Settings ? Settings->DelaySeconds : 0.0f; }
    auto& FeatureSettings() const { return *ParentFeature->Settings; }
  };

  // No request read: the payload comes from CallInternal().
  template <class TFeature, class TPayload>
  class DevEndpoint : public DevEndpointBase<TFeature> {
   public:
    boost::json::value Call(Tolvar::WebManager::IWebRequestWriter*) override {
      return Envelope(CallInternal());
    }
    boost::json::value GetErrorResponse(ApiErrorCode code) override { return ErrorEnvelope<TPayload>(code); }

   protected:
    virtual TPayload CallInternal() = 0;
  };

  // The request read from the writer is handed to CallInternal(request).
  template <class TFeature, class TRequest, class TPayload>
  class DevRequestEndpoint : public DevEndpointBase<TFeature> {
   public:
    boost::json::value Call(Tolvar::WebManager::IWebRequestWriter* writer) override {
      std::optional<TRequest> request = Endpoint::GetRequest<TRequest>(writer);
      Tolvar::Log::Assert(request.has_value(),
                          Format("Expected request of type {0}", typeid(TRequest).name()));
      return Envelope(CallInternal(*request));
    }
    boost::json::value GetErrorResponse(ApiErrorCode code) override { return ErrorEnvelope<TPayload>(code); }

   protected:
    virtual TPayload CallInternal(const TRequest& request) = 0;
  };

  template <class TPayload>
  static boost::json::value Envelope(const TPayload& payload) {
    ApiResponse<TPayload> envelope;
    envelope.Success = true;
    envelope.Payload = payload;
    return platform::json::ToValue(envelope);
  }
  template <class TPayload>
  static boost::json::value ErrorEnvelope(ApiErrorCode code) {
    boost::json::object envelope;
    envelope["success"] = false;
    envelope["payload"] = nullptr;
    envelope["error"] = platform::json::ToValue(ApiError{code, std::nullopt});
    return envelope;
  }

  class TeamsFeature;
  class TeamsCraftingFeature;
  class FeatureConfigsFeature;
  class ProfilesFeature;
  class ForgeFeature;
  class DeckFeedFeature;
  class LockerServiceFeature;

  OfflineEndpointRegistry();
  ~OfflineEndpointRegistry();
  OfflineEndpointRegistry(const OfflineEndpointRegistry&) = delete;
  OfflineEndpointRegistry& operator=(const OfflineEndpointRegistry&) = delete;

  // The shared registry, made on first use; none while the game is not
  // playing and in a build that is not a development build.
  static OfflineEndpointRegistry* Inst();
  // True while the game is not playing: features make their own settings.
  static bool UnitTestModeActive();

  // Makes and registers the seven features once; later calls change nothing.
  void RegisterFeatures();
  // The feature and endpoint of url (both null when nothing matches).
  void Get(const std::string& url, Feature*& feature, Endpoint*& endpoint);
  // The registered feature of type TFeature, or null.
  template <class TFeature>
  TFeature* GetFeature() {
    RegisterFeatures();
    const std::string name = TFeature().Name();
    auto it = _features.find(name);
    return it == _features.end() ? nullptr : dynamic_cast<TFeature*>(it->second.get());
  }
  // The registered features in registration order.
  std::vector<Feature*> Features() const;

  // Fake data shared with the developer dialogs.
  static std::string GetRandomCardId(std::mt19937& random);
  static Net::DonationRequestBlock GetRandomizedDonationBlock(std::mt19937& random);

  // The running number of fake donation requests.
  static inline std::atomic<int32_t> StartingId{0};
  // The muted players shared by the mute endpoints.
  static std::vector<std::string>& MutedPlayers();

 private:
  template <class TFeature>
  void RegisterFeature();

  std::unordered_map<std::string, std::unique_ptr<Feature>> _features;
  std::vector<std::string> _order;
};

// A uniform integer in 0..n-1 (0 when n <= 0), as the emulation draws.
int32_t OfflineNext(std::mt19937& random, int32_t n);
// Now (UTC) in whole milliseconds, as the gateway's times travel.
DateTime OfflineUtcNow();
// A generator seeded from the clock, one per call as the emulation makes them.
std::mt19937 OfflineTimeSeededRandom();

template <class TSettings>
OfflineEndpointRegistry::DevFeature<TSettings>::DevFeature() {
  if (UnitTestModeActive()) {
    Settings = std::make_shared<TSettings>();
    Settings->InitForTesting();
  } else {
    Settings = WebManagerPreferences::GetSettings<TSettings>();
  }
}

}  // namespace Corvane
