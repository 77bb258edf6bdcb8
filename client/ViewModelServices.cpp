/*
 * Connects view models, dialogs and other client objects to the services of the running
 * application without passing them the services themselves. The GiveServices overloads hand over
 * small callables that look the service up in the application when called, so an object can be
 * wired before the services exist and sees a replacement on its next lookup. GiveServicesBelow
 * applies the one-argument overloads to the components under a game object, and
 * GiveServicesToDialogs runs that walk on the dialogs a stack reports. Objects outside that walk,
 * such as the account state machine or the asset loader, have overloads that take the application
 * explicitly.
 */
#include "client/ViewModelServices.h"

#include <memory>

#include "Scripts/Account/AccountFsm.h"
#include "Scripts/Account/AccountsService.h"
#include "Scripts/Account/ProfileService.h"
#include "Scripts/Account/SessionService.h"
#include "Scripts/User/CreateDisplayNameButton.h"
#include "app/AssetLoader.h"
#include "app/AssetService.h"
#include "app/Localization.h"
#include "app/LocalizationService.h"
#include "client/CorvaneApp.h"
#include "client/GameServices.h"
#include "collection/CardCollectionViewModel.h"
#include "collection/CollectionService.h"
#include "collection/CraftingService.h"
#include "collection/CraftingViewModel.h"
#include "decks/DeckEditViewModel.h"
#include "decks/DeckFeedService.h"
#include "decks/DeckFeedViewModel.h"
#include "decks/DeckService.h"
#include "decks/DeckValidationManager.h"
#include "decks/DeckViewModel.h"
#include "decks/NewDeckDialog.h"
#include "decks/WRDeckInspectDialog.h"
#include "decks/WayriderRuleViewModels.h"
#include "decks/WayriderService.h"
#include "device/DeepLinkRegistration.h"
#include "engine/GameObject.h"
#include "matchmaking/MatchService.h"
#include "matchmaking/MatchmakingClient.h"
#include "net/FeatureConfigService.h"
#include "net/GatewayConfig.h"
#include "net/GivenService.h"
#include "net/Heartbeat.h"
#include "net/HeartbeatViewModel.h"
#include "net/MirelleWebManager.h"
#include "net/PlayerAPIService.h"
#include "progression/events/RunBasedEventsService.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "progression/leagues/LeagueService.h"
#include "progression/leagues/LeagueViewModel.h"
#include "progression/quests/ForgeService.h"
#include "progression/quests/ForgeViewModel.h"
#include "progression/quests/ProgressionViewModel.h"
#include "progression/quests/QuestService.h"
#include "progression/quests/QuestViewModel.h"
#include "rewards/InfluenceService.h"
#include "rewards/InfluenceViewModel.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/LockerService.h"
#include "social/ChatService.h"
#include "social/PresenceService.h"
#include "social/TeamsChatViewModel.h"
#include "social/TeamsPresenceViewModel.h"
#include "social/TeamsService.h"
#include "social/TeamsViewModel.h"
#include "social/screens/TeamsHeaderMenu.h"
#include "store/StoreConfigViewModel.h"
#include "store/StoreContainer.h"
#include "store/StoreHUDRefs.h"
#include "store/StoreService.h"
#include "telemetry/PerformanceReporter.h"
#include "tutorial/MetaNue.h"
#include "tutorial/NueEventViewModel.h"
#include "ui/DialogStack.h"
#include "ui/OptionsMenuDialog.h"
#include "ui/ProfileViewModel.h"
#include "ui/WayriderModelSwap.h"

namespace Corvane {
namespace {

// Runs at the moment of wiring, mostly as a default argument, and the callables capture its
// result. If it yields none at that time, the callable built from it keeps returning none even
// after an application appears, so wire once the application exists.
engine::Ref<CorvaneApp> App() { return Tolvar::App::Instance().as<CorvaneApp>(); }

// The service in field of the application's current services; none while
// the application or its services are gone.
template <class S>
typename GivenService<S>::Source FromApp(std::unique_ptr<S> GameServices::*field,
                                         engine::Ref<CorvaneApp> app = App()) {
  // The application is captured by value, but Services is read again on each call.
  // FromApp(&GameServices::QuestService), for example, deduces S from the field and returns
  // whatever quest service is held at that moment.
  return [app, field]() -> S* {
    // Both links are tested before the member pointer is applied, since dereferencing empty
    // Services would be undefined.
    if (!app || !app->Services) return nullptr;
    // The pointer does not own the service, which stays with the unique_ptr in GameServices. A
    // caller should ask the source again for later use instead of storing the result, because it
    // dangles once those services are destroyed. An unfilled field also comes out as null.
    return ((*app->Services).*field).get();
  };
}

// The gateway client's session service; none while there is no client.
GivenService<Mirelle::Session::SessionService>::Source SessionFromApp(engine::Ref<CorvaneApp> app = App()) {
  // Depends on WebManager alone and not on Services, so a session can be reachable while the
  // sources made by FromApp still return none.
  return [app]() -> Mirelle::Session::SessionService* {
    return app && app->WebManager ? &app->WebManager->SessionService() : nullptr;
  };
}

// The gateway client's configuration; none before it arrived.
std::function<std::shared_ptr<const GatewayConfig>()> ConfigFromApp(engine::Ref<CorvaneApp> app = App()) {
  // Returns shared ownership, so a caller that keeps the result goes on reading one consistent
  // configuration even if the client later holds another.
  return [app]() -> std::shared_ptr<const GatewayConfig> {
    return app && app->WebManager ? app->WebManager->GetConfig() : nullptr;
  };
}

// The static type T picks the GiveServices overload at compile time, so a T without a one-argument
// overload fails to build rather than being skipped.
template <class T>
void GiveAll(engine::GameObject& root) {
  // Passing true includes inactive children, so panels that start hidden are wired before they are
  // first shown.
  for (const engine::Ref<T>& model : root.GetComponentsInChildren<T>(true)) GiveServices(*model);
}

}  // namespace

void GiveServices(LeagueViewModel& model) { model.GiveLeagueService(FromApp(&GameServices::LeagueService)); }
void GiveServices(QuestViewModel& model) { model.GiveQuestService(FromApp(&GameServices::QuestService)); }
void GiveServices(ForgeViewModel& model) { model.GiveForgeService(FromApp(&GameServices::ForgeService)); }
void GiveServices(ProgressionViewModel& model) {
  model.GiveMatchService(FromApp(&GameServices::MatchService));
}
// Each source is looked up on its own, so one of the three may return none while the others
// already work.
void GiveServices(RunBasedEvents::RunBasedEventsViewModel& model) {
  model.GiveRunBasedEventsService(FromApp(&GameServices::RunBasedEventsService));
  model.GiveFeatureConfigService(FromApp(&GameServices::FeatureConfigService));
  model.GiveWayriderService(FromApp(&GameServices::WayriderService));
}
void GiveServices(InfluenceViewModel& model) {
  model.GiveInfluenceService(FromApp(&GameServices::InfluenceService));
}
void GiveServices(InventoryViewModel& model) {
  model.GivePlayerApiService(FromApp(&GameServices::PlayerApiService));
  model.GiveLockerService(FromApp(&GameServices::LockerService));
  model.GiveStoreService(FromApp(&GameServices::StoreService));
}
// Mixes two kinds of source: plain pointers for the teams, feature and session services, and a
// shared pointer for chat, which a holder can keep across the replacement of Services.
void GiveServices(UI::Teams::TeamsViewModel& model) {
  model.GiveTeamsService(FromApp(&GameServices::TeamsService));
  model.GiveFeatureConfigService(FromApp(&GameServices::FeatureConfigService));
  model.GiveChatService([app = App()]() -> std::shared_ptr<Net::ChatService> {
    // Testing ChatService itself matters: without it the aliasing constructor below would build a
    // pointer that compares equal to null yet still keeps the services alive.
    if (!app || !app->Services || !app->Services->ChatService) return nullptr;
    // Shares the life of the services that hold it.
    return std::shared_ptr<Net::ChatService>(app->Services, app->Services->ChatService.get());
  });
  // Reaches the session through Services, unlike SessionFromApp, so it returns none until Services
  // is set even if the application already has a WebManager.
  model.GiveSessionService([app = App()]() -> Mirelle::Session::SessionService* {
    if (!app || !app->Services) return nullptr;
    return &app->Services->WebManager().SessionService();
  });
}
void GiveServices(UI::Store::StoreConfigViewModel& model) {
  model.GiveFeatureConfigService(FromApp(&GameServices::FeatureConfigService));
}
void GiveServices(ProfileViewModel& model) {
  model.GiveProfileService(FromApp(&GameServices::ProfileService));
}
// Forwards to the menu's own member of the same name with one bundle of sources. The designated
// initializers have to follow the declaration order of the bundle's fields.
void GiveServices(OptionsMenuDialog& menu) {
  menu.GiveServices({
      .GatewayConfig = [app = App()]() -> std::shared_ptr<const GatewayConfig> {
        return app && app->WebManager ? app->WebManager->GetConfig() : nullptr;
      },
      .SessionService = [app = App()]() -> Mirelle::Session::SessionService* {
        return app && app->WebManager ? &app->WebManager->SessionService() : nullptr;
      },
      .AuthAuthority = [app = App()]() -> Account::IAuthAuthority* { return app ? app->Auth : nullptr; },
  });
}

void GiveServices(MetaNue& tutorial, engine::Ref<CorvaneApp> app) {
  tutorial.GivePlayerApiService([app]() -> PlayerAPIService* {
    return app && app->Services ? app->Services->PlayerApiService.get() : nullptr;
  });
}

void GiveServices(PerformanceReporter& reporter) {
  reporter.GiveWebManager([app = App()] { return app ? app->WebManager : nullptr; });
}

void GiveServices(NueEventViewModel& model) {
  model.GiveWebManager([app = App()] { return app ? app->WebManager : nullptr; });
}

// Signed in is computed afresh on each call from the authenticator's success flag. The tests
// short-circuit, so with no application or no client the answer is false and the session is not
// touched.
void GiveServices(Heartbeat& heartbeat, engine::Ref<CorvaneApp> app) {
  heartbeat.GiveSignedIn([app] {
    return app && app->WebManager && app->WebManager->SessionService().GetAuthenticator().success;
  });
}

void GiveServices(HeartbeatViewModel& model, engine::Ref<CorvaneApp> app) {
  model.GiveWebManager([app] { return app ? app->WebManager : nullptr; });
}

// Reports readiness as the mere presence of Auth: false while it is null, true on the first call
// after it is set.
void GiveServices(DeepLinkRegistration& links, engine::Ref<CorvaneApp> app) {
  links.GiveAccountsReady([app] { return app && app->Auth != nullptr; });
}

void GiveServices(CardCollectionViewModel& model) {
  model.GiveCollectionService(FromApp(&GameServices::CollectionService));
}

void GiveServices(CraftingViewModel& model) {
  model.GiveCraftingService(FromApp(&GameServices::CraftingService));
}

void GiveServices(DeckViewModel& model) {
  model.GiveDeckService(FromApp(&GameServices::DeckService));
  model.GiveWayriderService(FromApp(&GameServices::WayriderService));
  model.GivePlayerApiService(FromApp(&GameServices::PlayerApiService));
}

void GiveServices(DeckEditViewModel& model) {
  model.GiveCollectionService(FromApp(&GameServices::CollectionService));
  model.GiveDeckService(FromApp(&GameServices::DeckService));
  model.GivePlayerApiService(FromApp(&GameServices::PlayerApiService));
  // The callback captures nothing and runs the whole walk on the object it is given, so rule
  // models created later are wired too, with the application looked up at that time.
  model.GiveRuleModelServices([](engine::GameObject& rules) { GiveServicesBelow(rules); });
}

void GiveServices(DeckFeedViewModel& model) { model.GiveDeckFeedService(FromApp(&GameServices::DeckFeed)); }

void GiveServices(DuskwardViewModel& model) {
  model.GiveCollectionService(FromApp(&GameServices::CollectionService));
}

void GiveServices(NewDeckDialog& dialog) { dialog.GiveDeckService(FromApp(&GameServices::DeckService)); }

void GiveServices(WRDeckInspectDialog& dialog) {
  dialog.GivePlayerApiService(FromApp(&GameServices::PlayerApiService));
}

void GiveServices(CreateDisplayNameButton& button) {
  button.GivePlayerApiService(FromApp(&GameServices::PlayerApiService));
}

void GiveServices(DeckValidationManager& rules) {
  rules.GiveCollectionService(FromApp(&GameServices::CollectionService));
  rules.GiveWayriderService(FromApp(&GameServices::WayriderService));
}

void GiveServices(StoreContainer& store) { store.GiveStoreService(FromApp(&GameServices::StoreService)); }

void GiveServices(StoreHUDRefs& refs) {
  refs.GiveStoreService(FromApp(&GameServices::StoreService));
  refs.GiveSessionService(SessionFromApp());
}

// Chat arrives here as a non-owning pointer, whereas TeamsViewModel gets a shared one; code using
// this source must not hold the result beyond the life of the services.
void GiveServices(UI::Teams::TeamsChatViewModel& model) {
  model.GiveChatService(FromApp(&GameServices::ChatService));
  model.GiveSessionService(SessionFromApp());
}

void GiveServices(UI::Teams::TeamsPresenceViewModel& model) {
  model.GivePresenceService(FromApp(&GameServices::PresenceService));
}

void GiveServices(UI::Teams::TeamsHeaderMenu& menu) { menu.GiveSessionService(SessionFromApp()); }

void GiveServices(WayriderModelSwap& swap) {
  swap.GiveWayriderService(FromApp(&GameServices::WayriderService));
}

// Looks up the current application and leaves the wiring to the two-argument overload, so both
// routes give the same sources.
void GiveServices(Mirelle::Matchmaking::MatchmakingClient& client) { GiveServices(client, App()); }

// Passing app on replaces the default arguments, so App() is not consulted and both sources refer
// to the application the caller chose.
void GiveServices(Account::AccountFsm& fsm, engine::Ref<CorvaneApp> app) {
  fsm.GiveSessionService(SessionFromApp(app));
  fsm.GiveAccountsService(FromApp(&GameServices::AccountsService, app));
}

void GiveServices(AssetLoader& loader, engine::Ref<CorvaneApp> app) {
  loader.GiveAssetService(FromApp(&GameServices::AssetService, app));
}

void GiveServices(Localization& texts, engine::Ref<CorvaneApp> app) {
  texts.GiveLocalizationService(FromApp(&GameServices::LocalizationService, app));
  texts.GiveGatewayConfig(ConfigFromApp(app));
}

// The match service is handed out as a shared pointer that counts as an owner of the whole
// GameServices object. If the application drops Services while a caller still holds it, the match
// service is destroyed only after that caller lets go.
void GiveServices(Mirelle::Matchmaking::MatchmakingClient& client, engine::Ref<CorvaneApp> app) {
  // Shares the life of the services that hold it while a request runs.
  client.GiveMatchService([app]() -> std::shared_ptr<MatchService> {
    if (!app || !app->Services || !app->Services->MatchService) return nullptr;
    return std::shared_ptr<MatchService>(app->Services, app->Services->MatchService.get());
  });
  client.GiveGatewayConfig(ConfigFromApp(app));
}

// Bundles what a pack opening needs as lookups. AppRunning tests only the application, so it can
// be true while Store and Collection still return none.
LivePackOpeningServices::Sources LivePackOpeningSources() {
  return {
      .Store = FromApp(&GameServices::StoreService),
      .Collection = FromApp(&GameServices::CollectionService),
      .Loader = [app = App()]() -> engine::Ref<AssetLoader> { return app ? app->AssetLoader : nullptr; },
      .AppRunning = [app = App()] { return static_cast<bool>(app); },
  };
}

void GiveServices(FakePackOpeningDialog& dialog) {
  // Fills Services only when it is empty, so a dialog that was given its own set beforehand keeps
  // it, and walking the same dialog twice does not build a second one.
  if (!dialog.Services) dialog.Services = std::make_shared<LivePackOpeningServices>(LivePackOpeningSources());
}

// Assigns the handler instead of adding to it, so one set earlier on the stack is replaced.
// Dialogs made before this call are not wired by it.
void GiveServicesToDialogs(Tolvar::DialogStack& stack) {
  stack.DialogMade = [](engine::GameObject& dialog) { GiveServicesBelow(dialog); };
}

// Searches the tree once per listed type. A component type missing from this list is not wired by
// the walk even if it has an overload, so a new type needs both. Walking a tree again calls the
// Give methods again with fresh sources, and children added after a walk need another one.
void GiveServicesBelow(engine::GameObject& root) {
  GiveAll<LeagueViewModel>(root);
  GiveAll<QuestViewModel>(root);
  GiveAll<ForgeViewModel>(root);
  GiveAll<ProgressionViewModel>(root);
  GiveAll<RunBasedEvents::RunBasedEventsViewModel>(root);
  GiveAll<InfluenceViewModel>(root);
  GiveAll<InventoryViewModel>(root);
  GiveAll<UI::Teams::TeamsViewModel>(root);
  GiveAll<UI::Store::StoreConfigViewModel>(root);
  GiveAll<ProfileViewModel>(root);
  GiveAll<OptionsMenuDialog>(root);
  GiveAll<PerformanceReporter>(root);
  GiveAll<NueEventViewModel>(root);
  GiveAll<CardCollectionViewModel>(root);
  GiveAll<CraftingViewModel>(root);
  GiveAll<DeckViewModel>(root);
  GiveAll<DeckEditViewModel>(root);
  GiveAll<DeckFeedViewModel>(root);
  GiveAll<DuskwardViewModel>(root);
  GiveAll<NewDeckDialog>(root);
  GiveAll<WRDeckInspectDialog>(root);
  GiveAll<CreateDisplayNameButton>(root);
  GiveAll<DeckValidationManager>(root);
  GiveAll<StoreContainer>(root);
  GiveAll<StoreHUDRefs>(root);
  GiveAll<UI::Teams::TeamsChatViewModel>(root);
  GiveAll<UI::Teams::TeamsPresenceViewModel>(root);
  GiveAll<UI::Teams::TeamsHeaderMenu>(root);
  GiveAll<WayriderModelSwap>(root);
  GiveAll<FakePackOpeningDialog>(root);
}

}  // namespace Corvane
