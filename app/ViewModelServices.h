#pragma once

#include "engine/Object.h"

namespace engine {
class GameObject;
}

class OptionsMenuDialog;

namespace RunBasedEvents {
class RunBasedEventsViewModel;
}

namespace Corvane {

class CardCollectionViewModel;
class CorvaneApp;
class CraftingViewModel;
class DeepLinkRegistration;
class ForgeViewModel;
class Heartbeat;
class HeartbeatViewModel;
class InfluenceViewModel;
class InventoryViewModel;
class LeagueViewModel;
class NueEventViewModel;
class PerformanceReporter;
class ProfileViewModel;
class ProgressionViewModel;
class QuestViewModel;
namespace UI::Store {
class StoreConfigViewModel;
}
namespace UI::Teams {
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

// The application object's own components, given what they call from app
// (the one they live on, before it is the running application).
void GiveServices(Heartbeat& heartbeat, engine::Ref<CorvaneApp> app);
void GiveServices(HeartbeatViewModel& model, engine::Ref<CorvaneApp> app);
void GiveServices(DeepLinkRegistration& links, engine::Ref<CorvaneApp> app);

// Every such view model on root or below it (inactive ones too) given its
// service: the scene builders call it once a scene's objects are made.
void GiveServicesBelow(engine::GameObject& root);

}  // namespace Corvane
