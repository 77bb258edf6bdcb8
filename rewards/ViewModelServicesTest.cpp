/*
 * Checks how view models reach their services, from two sides: models placed by hand without any,
 * and models wired through GiveServicesBelow. Both tests reduce a request to its fault text with
 * FaultText, where the empty string means it ended without a fault. They also compare CountTo
 * before and after, to tell a call that was sent from one that failed earlier. The second test
 * takes the application's services away and puts the same ones back, so its steps depend on their
 * order.
 */
#include "client/ViewModelServices.h"

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Scripts/Account/ProfileRecords.h"
#include "client/CorvaneApp.h"
#include "client/GameServices.h"
#include "collection/CardCollectionViewModel.h"
#include "collection/CollectionHUDRefs.h"
#include "collection/CollectionsViewSwap.h"
#include "decks/DeckFeedViewModel.h"
#include "decks/DeckValidationManager.h"
#include "decks/DeckViewModel.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "rewards/InfluenceViewModel.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/MetaTestSupport.h"
#include "social/TeamsViewModel.h"
#include "store/StoreConfigViewModel.h"
#include "ui/ProfileViewModel.h"

namespace Corvane::Test {
namespace {

class ViewModelServicesTest : public MetaTest {
 protected:
  // The fault text of the request once it has ended; empty when it did not fault.
  template <class R>
  std::string FaultText(const R& request) {
    // Requests differ in type: those with an IsExecuting member go through Await, the others are
    // stepped with MoveNext until it returns false. The choice is made at compile time, so a
    // request type needs just one of the two.
    bool ended = false;
    if constexpr (requires { request->IsExecuting; })
      ended = Await(request);
    else
      ended = RunUntil([&] { return !request->MoveNext(); });
    // A request that does not end in time gets a text of its own; an empty one would pass for
    // success.
    if (!ended) return "still running";
    const std::optional<RequestFault> fault = MetaViewModel::FaultOf(request);
    return fault ? fault->what() : "";
  }
};

// A view model placed without the services it calls faults at its first
// call, naming the service it was not given, before anything is sent.
TEST_F(ViewModelServicesTest, AModelPlacedWithoutItsServicesFaultsNamingTheOneItCalls) {
  // One row per call: a label for the trace, a function that adds the model to the given object
  // and returns the fault text, and the text expected.
  struct Case {
    const char* model;
    std::function<std::string(engine::GameObject&)> ask;
    const char* fault;
  };
  // A model that calls several services has a row for each, as with the inventory's player and
  // locker services, because the fault names the service needed by that call and not the first one
  // missing.
  const Case cases[] = {
      {"influence",
       [&](engine::GameObject& g) {
         return FaultText(g.AddComponent<InfluenceViewModel>()->GetCurrentInfluence());
       },
       "no influence service was given"},
      {"inventory record",
       [&](engine::GameObject& g) { return FaultText(g.AddComponent<InventoryViewModel>()->GetUserData()); },
       "no player service was given"},
      {"inventory lockers",
       [&](engine::GameObject& g) {
         return FaultText(
             g.AddComponent<InventoryViewModel>()->GetLockerItems(GameConstants::LockerType::Quest));
       },
       "no locker service was given"},
      {"store configuration",
       [&](engine::GameObject& g) {
         return FaultText(g.AddComponent<UI::Store::StoreConfigViewModel>()->GetStoreConfig());
       },
       "no feature configuration service was given"},
      {"events",
       [&](engine::GameObject& g) {
         return FaultText(g.AddComponent<RunBasedEvents::RunBasedEventsViewModel>()->IsFeatureUnlocked());
       },
       "no events service was given"},
      {"events configuration",
       [&](engine::GameObject& g) {
         return FaultText(g.AddComponent<RunBasedEvents::RunBasedEventsViewModel>()->GetEventsConfig());
       },
       "no feature configuration service was given"},
      {"teams",
       [&](engine::GameObject& g) {
         return FaultText(g.AddComponent<UI::Teams::TeamsViewModel>()->GetTeamsConfig());
       },
       "no feature configuration service was given"},
      {"decks",
       [&](engine::GameObject& g) { return FaultText(g.AddComponent<DeckViewModel>()->GetDeckInfo()); },
       "no deck service was given"},
      {"heroes",
       [&](engine::GameObject& g) { return FaultText(g.AddComponent<DeckViewModel>()->GetWayriders()); },
       "no hero service was given"},
      {"card list",
       [&](engine::GameObject& g) {
         return FaultText(g.AddComponent<CardCollectionViewModel>()->GetPlayerCardList());
       },
       "no collection service was given"},
      {"deck feed",
       [&](engine::GameObject& g) {
         return FaultText(g.AddComponent<DeckFeedViewModel>()->GetSuggestedDecks());
       },
       "no deck feed service was given"},
      {"profiles",
       [](engine::GameObject& g) -> std::string {
         // GetProfile reports through a callback and gives no request to wait for, so its fault is
         // caught as an exception thrown by the call itself.
         try {
           g.AddComponent<ProfileViewModel>()->GetProfile([](const ProfileResponse&) {});
         } catch (const RequestFault& fault) {
           // The declared std::string return type copies the text here, before the exception that
           // owns it is destroyed.
           return fault.what();
         }
         // A call that returns normally yields a text that matches no expected fault, so the row
         // fails.
         return "no fault";
       },
       "no profile service was given"},
  };
  // Taken as a difference, so calls sent while the fixture was set up do not matter.
  const std::size_t influenceCalls = CountTo("influence");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    // Each row gets a new object, so a component added by an earlier row cannot affect it.
    engine::Ref<engine::GameObject> bare = engine::GameObject::Create("Bare");
    EXPECT_EQ(c.ask(*bare), c.fault);
    engine::Destroy(bare);
  }
  // The influence row faulted before sending, so its count has not moved. The other rows are
  // judged by their fault text alone.
  EXPECT_EQ(CountTo("influence"), influenceCalls);
}

// The composition root gives every such view model on a root its services,
// those on inactive objects too; each call reads the application's current
// services, so a call while it holds none faults and the services composed
// again serve the next one.
TEST_F(ViewModelServicesTest, ModelsBelowARootCallTheApplicationsCurrentServices) {
  engine::Ref<engine::GameObject> root = engine::GameObject::Create("SceneRoot");
  engine::Ref<engine::GameObject> asleep = engine::GameObject::Create("Asleep");
  asleep->transform().SetParent(&root->transform(), false);
  // Put to sleep before the model is added and woken after the services are given, so the model is
  // on an inactive object throughout the wiring.
  asleep->SetActive(false);
  engine::Ref<InfluenceViewModel> influence = asleep->AddComponent<InfluenceViewModel>();
  engine::Ref<InventoryViewModel> inventory = root->AddComponent<InventoryViewModel>();
  GiveServicesBelow(*root);
  asleep->SetActive(true);

  EXPECT_EQ(FaultText(influence->GetCurrentInfluence()), "");
  EXPECT_EQ(FaultText(inventory->GetUserData()), "");
  // Read after the first successful request, so the checks below count from there.
  const std::size_t calls = CountTo("influence");

  // This second owner keeps the services alive when the application drops its own pointer, so the
  // very same ones can be put back.
  const std::shared_ptr<GameServices> composed = h.App()->Services;
  h.App()->Services.reset();
  // Without this the model could answer from the influence it has already fetched, and the missing
  // services would not show.
  influence->InvalidateInfluence();
  // The text differs from the unwired case above: the model still has its influence service, and
  // what is missing is the client behind it.
  EXPECT_EQ(FaultText(influence->GetCurrentInfluence()), "no gateway client to call (influence service)");
  EXPECT_EQ(CountTo("influence"), calls);

  h.App()->Services = composed;
  // No second invalidation is needed: the faulted request left no value behind, so this one is
  // sent and raises the count by exactly one.
  EXPECT_EQ(FaultText(influence->GetCurrentInfluence()), "");
  EXPECT_EQ(CountTo("influence"), calls + 1);
  engine::Destroy(root);
}

}  // namespace
}  // namespace Corvane::Test
