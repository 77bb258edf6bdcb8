#pragma once

#include <string>
#include <vector>

#include <boost/json/value.hpp>

#include "engine/Template.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/RectTransform.h"
#include "rewards/MetaTestSupport.h"
#include "ui/DialogStack.h"

namespace Corvane {
class InfluenceViewModel;
class InventoryViewModel;
class RewardsDialog;
class VfxController;
}  // namespace Corvane

namespace Corvane::Test {

// The reward screens against the local gateway, in memory: the application's
// dialog stack, the inventory and influence view models, the content's item
// displays ("skus" bundle) and a rewards dialog template with its detail
// place, caption and no animator (every reveal is immediate).
class RewardScreensTest : public MetaTest {
 protected:
  RewardScreensTest() : MetaTest(GatewayLink::InMemory) {}
  void SetUp() override;

  // A template root with a rectangle, as dialogs are built.
  template <class T>
  engine::Ref<T> DialogTemplate(const std::string& name) {
    engine::Ref<engine::GameObject> root = engine::Template::NewRoot(name);
    root->AddComponent<engine::RectTransform>();
    return root->AddComponent<T>();
  }
  static engine::Ref<engine::GameObject> Child(engine::GameObject& parent, const std::string& name);
  // A flying-text effect template that moves to its target and/or fades out
  // in 0.3 s.
  static engine::Ref<VfxController> Effect(const std::string& name, bool move, bool fade);

  // The gateway's influence reply (the view model's cache dropped).
  void SetInfluenceReply(const char* reply);
  // The gateway's lockers: {"type", "lockerId", "sku"} records.
  void SetLockers(const boost::json::array& lockers);
  static boost::json::object Locker(const std::string& type, const std::string& id,
                                    const boost::json::object& sku);
  static boost::json::object Currency(const std::string& currency, int count);
  // Claims the gateway received (single and several), listings too.
  std::size_t Claims() const;
  std::size_t Listings() const { return CountTo("locker_get_lockers_by_type_v2.0"); }
  // The dialog on top of the stack as T; none when it is another or none.
  template <class T>
  engine::Ref<T> Top() const;
  // Clicks the top rewards dialog until the stack holds no rewards dialog;
  // false after `limit` clicks.
  bool ClickThroughRewards(int limit = 50);
  engine::RoutineHandle Run(engine::Routine routine);
  bool Ended(const engine::RoutineHandle& routine) {
    return RunUntil([&] { return !routine.running(); });
  }
  int64_t WalletGold() const;

  engine::Ref<Tolvar::DialogStack> stack;
  engine::Ref<InventoryViewModel> inventory;
  engine::Ref<InfluenceViewModel> influence;
  engine::Ref<RewardsDialog> rewardsTemplate;
};

template <class T>
engine::Ref<T> RewardScreensTest::Top() const {
  if (!stack || !stack->TopDialog()) return {};
  return stack->TopDialog().template as<T>();
}

}  // namespace Corvane::Test
