#pragma once

#include "devtools/LivePackOpeningServices.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

class OptionsMenuDialog;

namespace Tolvar {
class DialogStack;
}

namespace RunBasedEvents {
class RunBasedEventsViewModel;
}

namespace Mirelle::Matchmaking {
class MatchmakingClient;
}

namespace Corvane {

class AssetLoader;
class CardCollectionViewModel;
class CorvaneApp;
class CraftingViewModel;
class CreateDisplayNameButton;
class DeckEditViewModel;
class DeckFeedViewModel;
class DeckValidationManager;
class FakePackOpeningDialog;
class DeckViewModel;
class DeepLinkRegistration;
class DuskwardViewModel;
class ForgeViewModel;
class Heartbeat;
class HeartbeatViewModel;
class InfluenceViewModel;
class InventoryViewModel;
class LeagueViewModel;
class Localization;
class MetaNue;
class NewDeckDialog;
class NueEventViewModel;
class PerformanceReporter;
class ProfileViewModel;
class ProgressionViewModel;
class QuestViewModel;
class StoreContainer;
class StoreHUDRefs;
class WayriderModelSwap;
class WRDeckInspectDialog;
namespace Account {
class AccountFsm;
}
namespace UI::Store {
class StoreConfigViewModel;
}
namespace UI::Teams {
class TeamsChatViewModel;
class TeamsHeaderMenu;
class TeamsPresenceViewModel;
class TeamsViewModel;
}

// The composition root hands the view models that are given their services
// (rather than looking them up) the one service each calls, from the running
// application. Each source holds the application and reads its services at
// every call, so the services composed for a new gateway client serve the
// placed view models at once, and a call while there are none faults.
void GiveServices(LeagueViewModel& model);
void GiveServices(QuestViewModel& model);
void GiveServices(ForgeViewModel& model);
void GiveServices(ProgressionViewModel& model);
void GiveServices(RunBasedEvents::RunBasedEventsViewModel& model);
void GiveServices(InfluenceViewModel& model);
void GiveServices(InventoryViewModel& model);
void GiveServices(UI::Teams::TeamsViewModel& model);
void GiveServices(UI::Store::StoreConfigViewModel& model);
void GiveServices(ProfileViewModel& model);
void GiveServices(OptionsMenuDialog& menu);
void GiveServices(PerformanceReporter& reporter);
void GiveServices(NueEventViewModel& model);
void GiveServices(CardCollectionViewModel& model);
void GiveServices(CraftingViewModel& model);
void GiveServices(DeckViewModel& model);
void GiveServices(DeckEditViewModel& model);
void GiveServices(DeckFeedViewModel& model);
void GiveServices(DuskwardViewModel& model);
void GiveServices(NewDeckDialog& dialog);
void GiveServices(WRDeckInspectDialog& dialog);
void GiveServices(CreateDisplayNameButton& button);
void GiveServices(DeckValidationManager& rules);
void GiveServices(StoreContainer& store);
void GiveServices(StoreHUDRefs& refs);
void GiveServices(UI::Teams::TeamsChatViewModel& model);
void GiveServices(UI::Teams::TeamsPresenceViewModel& model);
void GiveServices(UI::Teams::TeamsHeaderMenu& menu);
void GiveServices(WayriderModelSwap& swap);
void GiveServices(Mirelle::Matchmaking::MatchmakingClient& client);
// The live pack-opening services, unless the dialog has its own.
void GiveServices(FakePackOpeningDialog& dialog);

// The application object's own components, given what they call from app
// (the one they live on, before it is the running application).
void GiveServices(Heartbeat& heartbeat, engine::Ref<CorvaneApp> app);
void GiveServices(MetaNue& tutorial, engine::Ref<CorvaneApp> app);
void GiveServices(HeartbeatViewModel& model, engine::Ref<CorvaneApp> app);
void GiveServices(DeepLinkRegistration& links, engine::Ref<CorvaneApp> app);
void GiveServices(Account::AccountFsm& fsm, engine::Ref<CorvaneApp> app);
void GiveServices(AssetLoader& loader, engine::Ref<CorvaneApp> app);
void GiveServices(Localization& texts, engine::Ref<CorvaneApp> app);
void GiveServices(Mirelle::Matchmaking::MatchmakingClient& client, engine::Ref<CorvaneApp> app);

// Every such view model and dialog on root or below it (inactive ones too)
// given its service: the scene builders call it once a scene's objects are
// made, the dialog stack on each dialog it makes from a template (a copy
// holds none of its template's services).
void GiveServicesBelow(engine::GameObject& root);
// What the live pack-opening services call, from the running application.
LivePackOpeningServices::Sources LivePackOpeningSources();
// Has stack give each dialog it makes from a template, and the view models
// on it, their services (GiveServicesBelow).
void GiveServicesToDialogs(Tolvar::DialogStack& stack);

}  // namespace Corvane
