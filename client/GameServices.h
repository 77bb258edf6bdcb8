#pragma once

#include <memory>

namespace Corvane {
class MirelleWebManager;
class LocalizationService;
class QuestService;
class PlayerAPIService;
class CollectionService;
class AssetService;
class DeckService;
class ForgeService;
class LockerService;
class StoreService;
class LeagueService;
class MatchService;
class WayriderService;
class InfluenceService;
class CraftingService;
class FeatureConfigService;
class ProfileService;
}  // namespace Corvane
namespace Corvane::Net {
class TeamsService;
class ChatService;
class PresenceService;
class DeckFeedService;
class BiApiService;
class AccountsService;
class RunBasedEventsService;
}  // namespace Corvane::Net

namespace Corvane {

// The game's backend services, one object per area, composed once over one
// gateway client. This is the only place that builds them: the application
// composes a set when the gateway start-up hands it its client
// (CorvaneApp::UseWebManager), and a test composes one over a client of its
// own.
//
// The set keeps its client alive: every service builds its calls on it. The
// services are destroyed before the client lets go. Main thread only; the
// calls the services build run as their own promises say.
class GameServices {
 public:
  // Throws std::invalid_argument without a client.
  explicit GameServices(std::shared_ptr<MirelleWebManager> webManager);
  ~GameServices();
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

  MirelleWebManager& WebManager() const { return *_webManager; }

 private:
  // Declared first, so it is released after every service below.
  std::shared_ptr<MirelleWebManager> _webManager;

 public:
  std::unique_ptr<::Corvane::LocalizationService> LocalizationService;
  std::unique_ptr<::Corvane::QuestService> QuestService;
  std::unique_ptr<::Corvane::PlayerAPIService> PlayerApiService;
  std::unique_ptr<::Corvane::CollectionService> CollectionService;
  std::unique_ptr<::Corvane::AssetService> AssetService;
  std::unique_ptr<::Corvane::DeckService> DeckService;
  std::unique_ptr<::Corvane::ForgeService> ForgeService;
  std::unique_ptr<::Corvane::LockerService> LockerService;
  std::unique_ptr<::Corvane::StoreService> StoreService;
  std::unique_ptr<::Corvane::LeagueService> LeagueService;
  std::unique_ptr<::Corvane::MatchService> MatchService;
  std::unique_ptr<::Corvane::WayriderService> WayriderService;
  std::unique_ptr<::Corvane::InfluenceService> InfluenceService;
  std::unique_ptr<::Corvane::CraftingService> CraftingService;
  std::unique_ptr<::Corvane::Net::TeamsService> TeamsService;
  std::unique_ptr<::Corvane::FeatureConfigService> FeatureConfigService;
  std::unique_ptr<::Corvane::ProfileService> ProfileService;
  std::unique_ptr<::Corvane::Net::ChatService> ChatService;
  std::unique_ptr<::Corvane::Net::PresenceService> PresenceService;
  std::unique_ptr<::Corvane::Net::DeckFeedService> DeckFeed;
  std::unique_ptr<::Corvane::Net::BiApiService> BiApiService;
  std::unique_ptr<::Corvane::Net::AccountsService> AccountsService;
  std::unique_ptr<::Corvane::Net::RunBasedEventsService> RunBasedEventsService;
};

}  // namespace Corvane
