/*
 * Hands four kinds of view model a source for the service each one calls: a callable that looks
 * the service up anew at every call. The overloads choose the GameServices field, and
 * GiveServicesBelow runs them over a whole object tree.
 */
#include "app/ViewModelServices.h"

#include <memory>

#include "app/CorvaneApp.h"
#include "app/GameServices.h"
#include "engine/GameObject.h"
#include "matchmaking/MatchService.h"
#include "net/GivenService.h"
#include "progression/leagues/LeagueService.h"
#include "progression/leagues/LeagueViewModel.h"
#include "progression/quests/ForgeService.h"
#include "progression/quests/ForgeViewModel.h"
#include "progression/quests/ProgressionViewModel.h"
#include "progression/quests/QuestService.h"
#include "progression/quests/QuestViewModel.h"

namespace Corvane {
namespace {

// The service in field of the application's current services; none while
// the application or its services are gone.
template <class S>
typename GivenService<S>::Source FromApp(std::unique_ptr<S> GameServices::*field) {
  // The application itself is looked up once, here: if that gives null, the source answers null
  // for good, even when an application starts later.
  return [app = Tolvar::App::Instance().as<CorvaneApp>(), field]() -> S* {
    if (!app || !app->Services) return nullptr;
    // GameServices keeps ownership, so the pointer is for use at once and must not be kept past a
    // change of services.
    return ((*app->Services).*field).get();
  };
}

template <class T>
void GiveAll(engine::GameObject& root) {
  // The overload is chosen by T, so a type added to GiveServicesBelow needs its own GiveServices.
  for (const engine::Ref<T>& model : root.GetComponentsInChildren<T>(true)) GiveServices(*model);
}

}  // namespace

void GiveServices(LeagueViewModel& model) { model.GiveLeagueService(FromApp(&GameServices::LeagueService)); }
void GiveServices(QuestViewModel& model) { model.GiveQuestService(FromApp(&GameServices::QuestService)); }
void GiveServices(ForgeViewModel& model) { model.GiveForgeService(FromApp(&GameServices::ForgeService)); }
void GiveServices(ProgressionViewModel& model) {
  model.GiveMatchService(FromApp(&GameServices::MatchService));
}

void GiveServicesBelow(engine::GameObject& root) {
  GiveAll<LeagueViewModel>(root);
  GiveAll<QuestViewModel>(root);
  GiveAll<ForgeViewModel>(root);
  GiveAll<ProgressionViewModel>(root);
}

}  // namespace Corvane
