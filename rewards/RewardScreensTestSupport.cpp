/*
 * Builds the surroundings the reward screen tests run in and the helpers they share. SetUp creates
 * the dialog stack, then the view models, then the rewards dialog template. Replies are JSON
 * values written to the store; the setters also drop the matching view model's cache, since a
 * cached answer would hide the new one.
 */
#include "rewards/RewardScreensTestSupport.h"

#include "engine/Instantiate.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "rewards/InfluenceViewModel.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/RewardsDialog.h"
#include "rewards/VfxController.h"
#include "ui/DialogRoot.h"
#include "ui/DialogTestSupport.h"

namespace Corvane::Test {

namespace json = boost::json;

void RewardScreensTest::SetUp() {
  MetaTest::SetUp();
  // The base SetUp may have failed fatally, and the steps below rely on what it prepares.
  if (HasFatalFailure()) return;
  OpenContentBundle("skus");
  engine::Ref<engine::GameObject> rootTemplate = DialogContentTemplate("DialogRoot");
  stack = engine::Instantiate(*DialogContentTemplate("DialogStack"))->GetComponent<Tolvar::DialogStack>();
  ASSERT_TRUE(stack);
  stack->_dialogRootTemplate = rootTemplate->GetComponent<Tolvar::DialogRoot>();
  h.App()->DialogStack = stack;

  inventory = Add<InventoryViewModel>();
  influence = Add<InfluenceViewModel>();
  rewardsTemplate = DialogTemplate<RewardsDialog>("RewardsDialog");
  engine::GameObject& root = rewardsTemplate->gameObject();
  rewardsTemplate->DetailRoot = Child(root, "Detail");
  rewardsTemplate->SummaryRoot = Child(root, "Summary");
  rewardsTemplate->DetailItemLocation =
      Child(*rewardsTemplate->DetailRoot, "Item")->GetComponent<engine::RectTransform>();
  rewardsTemplate->_rewardSource = Child(root, "Source")->AddComponent<engine::Text>();
  // The influence view model gets the finished template, so its detail and summary objects are
  // attached before this.
  influence->_rewardsDialogPrefab = rewardsTemplate;
  // Tests start with no lockers and a progress of 0.25; both calls come after the view models
  // exist, so their caches are dropped too.
  SetLockers({});
  SetInfluenceReply(R"({"progress":0.25,"lockerItems":[]})");
  Frame();
}

void RewardScreensTest::SetInfluenceReply(const char* reply) {
  // Malformed text makes json::parse throw, so a mistake in a test's reply shows up here.
  store.Set("influence", json::parse(reply));
  if (influence) influence->InvalidateInfluence();
}

engine::Ref<engine::GameObject> RewardScreensTest::Child(engine::GameObject& parent,
                                                         const std::string& name) {
  engine::Ref<engine::GameObject> child = engine::GameObject::Create(name);
  // Added here because callers such as SetUp fetch the RectTransform from the child and expect to
  // find one.
  child->AddComponent<engine::RectTransform>();
  child->transform().SetParent(&parent.transform(), false);
  return child;
}

engine::Ref<VfxController> RewardScreensTest::Effect(const std::string& name, bool move, bool fade) {
  engine::Ref<engine::GameObject> root = engine::Template::NewRoot(name);
  root->AddComponent<engine::RectTransform>();
  engine::Ref<VfxController> vfx = root->AddComponent<VfxController>();
  vfx->_text = Child(*root, "Text")->AddComponent<engine::Text>();
  vfx->_enableMoveToTarget = move;
  // The move starts 50 to the side and reaches 0 after 0.3 s. The canvas group, the bursts and the
  // other curves keep their defaults.
  vfx->_xAxisToTargetMovement = engine::AnimationCurve::Linear(0, 50, 0.3f, 0);
  vfx->_enableFadeOut = fade;
  vfx->_xAxisFadeOutMovement = engine::AnimationCurve::Linear(0, 0, 0.3f, 0);
  return vfx;
}

void RewardScreensTest::SetLockers(const json::array& lockers) {
  store.Set("lockers", lockers);
  if (inventory) inventory->InvalidateAllInventory();
}

json::object RewardScreensTest::Locker(const std::string& type, const std::string& id,
                                       const json::object& sku) {
  return {{"type", type}, {"lockerId", id}, {"sku", sku}};
}

// Gives the sku part of a Locker record: "Gold" and 5 produce the SkuId "sku-Gold" with a Count of
// 5 inside MetaData.
json::object RewardScreensTest::Currency(const std::string& currency, int count) {
  return {{"SkuId", "sku-" + currency},
          {"UiAsset", "CurrencySkuAsset"},
          {"MetaData", {{"Type", "CurrencyMetaData"}, {"CurrencyType", currency}, {"Count", count}}}};
}

std::size_t RewardScreensTest::Claims() const {
  return CountTo("locker_claim_locker_by_id_v2.1") + CountTo("locker_claim_lockers_by_id_v2.1");
}

bool RewardScreensTest::ClickThroughRewards(int limit) {
  for (int i = 0; i < limit; ++i) {
    // Looked up again on each turn, because a click may close the dialog or put another on top.
    engine::Ref<RewardsDialog> dialog = Top<RewardsDialog>();
    if (!dialog) return true;
    dialog->Click();
    Pass(0.1f, 0.02f);
  }
  // A dialog closed by the very last click allowed still counts as success.
  return !Top<RewardsDialog>();
}

engine::RoutineHandle RewardScreensTest::Run(engine::Routine routine) {
  // The application hosts the routine, so it is not tied to the object under test.
  return h.App()->StartCoroutine(std::move(routine));
}

int64_t RewardScreensTest::WalletGold() const {
  const json::value wallet = store.Get("wallet");
  const json::value* coins = wallet.as_object().if_contains("currencyCoins");
  // A missing or non-integer entry gives -1, which a test can tell from an empty wallet's 0.
  return coins && coins->is_int64() ? coins->as_int64() : -1;
}

}  // namespace Corvane::Test
