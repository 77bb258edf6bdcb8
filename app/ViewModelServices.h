#pragma once

namespace engine {
class GameObject;
}

namespace Corvane {

class ForgeViewModel;
class LeagueViewModel;
class ProgressionViewModel;
class QuestViewModel;

// The composition root hands the view models that are given their services
// (rather than looking them up) the one service each calls, from the running
// application. Each source holds the application and reads its services at
// every call, so the services composed for a new gateway client serve the
// placed view models at once, and a call while there are none faults.
void GiveServices(LeagueViewModel& model);
void GiveServices(QuestViewModel& model);
void GiveServices(ForgeViewModel& model);
void GiveServices(ProgressionViewModel& model);

// Every such view model on root or below it (inactive ones too) given its
// service: the scene builders call it once a scene's objects are made.
void GiveServicesBelow(engine::GameObject& root);

}  // namespace Corvane
