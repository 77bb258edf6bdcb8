/*
 * Builds the full set of backend services over one shared gateway client, refusing to start
 * without one. Most services receive a reference to that client, which stays valid because the set
 * holds a share of it. Chat and presence instead receive a function that finds the application
 * object, their source of online state.
 */
#include "client/GameServices.h"

#include <functional>
#include <stdexcept>

#include "Scripts/Account/AccountsService.h"
#include "Scripts/Account/ProfileService.h"
#include "app/AssetService.h"
#include "app/LocalizationService.h"
#include "client/CorvaneApp.h"
#include "collection/CollectionService.h"
#include "collection/CraftingService.h"
#include "decks/DeckFeedService.h"
#include "decks/DeckService.h"
#include "decks/WayriderService.h"
#include "matchmaking/MatchService.h"
#include "net/FeatureConfigService.h"
#include "net/MirelleWebManager.h"
#include "net/PlayerAPIService.h"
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

namespace {
// Turns the pointer into a reference once, so the constructor can pass it on without further null
// checks.
MirelleWebManager& Checked(const std::shared_ptr<MirelleWebManager>& webManager) {
  if (!webManager) throw std::invalid_argument("the game's services need a gateway client");
  return *webManager;
}

// The live application object as the chat and presence services' online
// source (none without one); the lookup answers null once the object is gone.
std::function<Net::IUserConnectionSource*()> AppConnections() {
  // Looked up once, when the set is composed: an application created later is not picked up by
  // this set.
  engine::Ref<CorvaneApp> app = CorvaneApp::Instance();
  // An empty function, which differs from one that returns null: the receiver can test it before
  // calling.
  if (!app) return {};
  return [app]() -> Net::IUserConnectionSource* { return app ? app.get() : nullptr; };
}
}  // namespace

GameServices::GameServices(std::shared_ptr<MirelleWebManager> webManager)
    : _webManager(std::move(webManager)) {
  // Reads the member, because the parameter has already been moved from. A throw here comes before
  // any service is built.
  MirelleWebManager& web = Checked(_webManager);
  // The full qualification is needed: inside the class the plain name means the member, which
  // hides the type.
  LocalizationService = std::make_unique<::Corvane::LocalizationService>(web);
  QuestService = std::make_unique<::Corvane::QuestService>(web);
  PlayerApiService = std::make_unique<::Corvane::PlayerAPIService>(web);
  CollectionService = std::make_unique<::Corvane::CollectionService>(web);
  AssetService = std::make_unique<::Corvane::AssetService>(web);
  DeckService = std::make_unique<::Corvane::DeckService>(web);
  ForgeService = std::make_unique<::Corvane::ForgeService>(web);
  LockerService = std::make_unique<::Corvane::LockerService>(web);
  StoreService = std::make_unique<::Corvane::StoreService>(web);
  LeagueService = std::make_unique<::Corvane::LeagueService>(web);
  MatchService = std::make_unique<::Corvane::MatchService>(web);
  WayriderService = std::make_unique<::Corvane::WayriderService>(web);
  InfluenceService = std::make_unique<::Corvane::InfluenceService>(web);
  CraftingService = std::make_unique<::Corvane::CraftingService>(web);
  TeamsService = std::make_unique<::Corvane::Net::TeamsService>(web);
  FeatureConfigService = std::make_unique<::Corvane::FeatureConfigService>(web);
  ProfileService = std::make_unique<::Corvane::ProfileService>(web);
  // Each service gets a function of its own, and both resolve to the same application.
  ChatService = std::make_unique<::Corvane::Net::ChatService>(AppConnections());
  PresenceService = std::make_unique<::Corvane::Net::PresenceService>(AppConnections());
  DeckFeed = std::make_unique<::Corvane::Net::DeckFeedService>(web);
  BiApiService = std::make_unique<::Corvane::Net::BiApiService>(web);
  AccountsService = std::make_unique<::Corvane::Net::AccountsService>(web);
  RunBasedEventsService = std::make_unique<::Corvane::Net::RunBasedEventsService>(web);
}

// Defined here, where the service types are complete; the header only declares them, and
// unique_ptr needs the full type to delete. Members go in reverse order, from
// RunBasedEventsService back to the client.
GameServices::~GameServices() = default;

}  // namespace Corvane
