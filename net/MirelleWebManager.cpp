#include "net/MirelleWebManager.h"

#include "Scripts/Account/AccountsService.h"
#include "Scripts/Account/ProfileService.h"
#include "Scripts/Account/SessionService.h"
#include "app/AssetService.h"
#include "app/LocalizationService.h"
#include "collection/CollectionService.h"
#include "collection/CraftingService.h"
#include "decks/DeckFeedService.h"
#include "decks/DeckService.h"
#include "decks/WayriderService.h"
#include "matchmaking/MatchService.h"
#include "net/FeatureConfigService.h"
#include "net/PlayerAPIService.h"
#include "net/ServerPreferences.h"
#include "net/webmanager/BaseWebHandler.h"
#include "progression/events/RunBasedEventsService.h"
#include "progression/leagues/LeagueService.h"
#include "progression/quests/ForgeService.h"
#include "progression/quests/QuestService.h"
#include "rewards/InfluenceService.h"
#include "rewards/LockerService.h"
#include "social/ChatService.h"
#include "social/PresenceService.h"
#include "social/TeamsService.h"
#include "store/StoreService.h"
#include "telemetry/BiApiService.h"

namespace Corvane {

using namespace Tolvar::WebManager;

namespace {

// A GET of the public connectivity-check address: one attempt, 10 seconds.
class CheckInternetRequestDefinition final : public BaseRequestDefinition {
 public:
  WebRequest BuildRequest() override {
    WebRequest request;
    request.method = "GET";
    request.url = ServerPreferences::Settings().ConnectivityCheckUrl;
    request.timeout = std::chrono::milliseconds(10000);
    return request;
  }
  int32_t MaxRetries() const override { return 1; }
};

}  // namespace

std::string MirelleWebManager::AppVersion() {
  auto prefs = ServerPreferences::Current();
  if (prefs->ForceLatestConfig) return "latest";
  if (!prefs->AppVersion.empty()) return prefs->AppVersion;
  return ApplicationVersion;
}

MirelleWebManager::MirelleWebManager(std::string configUri) {
  WebCall<>::SetTransport(
      std::make_shared<const platform::net::HttpClient>(ServerPreferences::TransportOptions()));
  ConfigService_ = std::make_unique<GatewayConfigService>(
      *this, _lifetime, std::move(configUri), kProtocolVersion, AppVersion(), Platform(), "Android", "", "");
  LocalizationService = std::make_unique<::Corvane::LocalizationService>(*this);
  QuestService = std::make_unique<::Corvane::QuestService>(*this);
  PlayerApiService = std::make_unique<::Corvane::PlayerAPIService>(*this);
  SessionService_ = std::make_unique<Mirelle::Session::SessionService>(*this);
  MirelleWebHandler_ = std::make_shared<Corvane::MirelleWebHandler>(_lifetime);
  CollectionService = std::make_unique<::Corvane::CollectionService>(*this);
  AssetService = std::make_unique<::Corvane::AssetService>(*this);
  DeckService = std::make_unique<::Corvane::DeckService>(*this);
  ForgeService = std::make_unique<::Corvane::ForgeService>(*this);
  LockerService = std::make_unique<::Corvane::LockerService>(*this);
  StoreService = std::make_unique<::Corvane::StoreService>(*this);
  LeagueService = std::make_unique<::Corvane::LeagueService>(*this);
  MatchService = std::make_unique<::Corvane::MatchService>(*this);
  WayriderService = std::make_unique<::Corvane::WayriderService>(*this);
  InfluenceService = std::make_unique<::Corvane::InfluenceService>(*this);
  CraftingService = std::make_unique<::Corvane::CraftingService>(*this);
  TeamsService = std::make_unique<::Corvane::Net::TeamsService>(*this);
  FeatureConfigService = std::make_unique<::Corvane::FeatureConfigService>(*this);
  ProfileService = std::make_unique<::Corvane::ProfileService>(*this);
  ChatService = std::make_unique<::Corvane::Net::ChatService>();
  PresenceService = std::make_unique<::Corvane::Net::PresenceService>();
  DeckFeed = std::make_unique<::Corvane::Net::DeckFeedService>(*this);
  BiApiService = std::make_unique<::Corvane::Net::BiApiService>(*this);
  AccountsService = std::make_unique<::Corvane::Net::AccountsService>(*this);
  RunBasedEventsService = std::make_unique<::Corvane::Net::RunBasedEventsService>(*this);
  MirelleHandlerChain_ = {ConfigService_->ConfigHandler, MirelleWebHandler_};
}

MirelleWebManager::~MirelleWebManager() { _lifetime->End(); }

std::shared_ptr<const GatewayConfig> MirelleWebManager::GetConfig() const {
  std::lock_guard lock(_configMutex);
  return Config_;
}

void MirelleWebManager::SetConfig(std::shared_ptr<const GatewayConfig> config) {
  std::lock_guard lock(_configMutex);
  Config_ = std::move(config);
}

MirelleWebManager::BaseUriGetter MirelleWebManager::PathKey(std::string (GatewayConfig::*accessor)() const) {
  return [accessor](Tolvar::WebManager::IWebManager<GatewayConfig>& manager) {
    auto config = manager.GetConfig();
    if (!config) throw std::runtime_error("no gateway configuration");
    return ((*config).*accessor)();
  };
}

std::shared_ptr<IWebCallContext> MirelleWebManager::GetDefaultContext() const {
  std::lock_guard lock(_contextMutex);
  return DefaultContext_;
}

void MirelleWebManager::SetDefaultContext(std::shared_ptr<IWebCallContext> context) {
  std::lock_guard lock(_contextMutex);
  DefaultContext_ = std::move(context);
}

void MirelleWebManager::AddSessionHeader(WebRequest& request) { SessionService_->AddSessionHeader(request); }

std::shared_ptr<WebCall<GatewayConfig>> MirelleWebManager::CheckInternetConnection() {
  auto call = WebCall<GatewayConfig>::Create(std::make_shared<CheckInternetRequestDefinition>(), nullptr,
                                             std::make_shared<JsonResponseReader<GatewayConfig>>(),
                                             {std::make_shared<BaseWebHandler>()});
  call->Transport = _transport;
  return call;
}

}  // namespace Corvane
