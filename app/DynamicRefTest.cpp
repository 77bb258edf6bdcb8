/*
 * Runs the dynamic references against a booted application: scene objects expose views through
 * DynamicRefTarget, frames are stepped so that the targets start and register, and lookups are
 * then made through DynamicRef or straight on the service. Further tests put providers beside the
 * targets to show which of them answers, and one does without an application. The file ends with a
 * test of when RegisteringBehavior reports its enables. Stepping a frame between a change and its
 * check matters in many tests, because registration and destruction take effect through the
 * components' lifecycle.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/describe/class.hpp>

#include "Scripts/User/DisplayName.h"
#include "app/AppTestSupport.h"
#include "app/DynamicRefTarget.h"
#include "app/ResolutionMonitor.h"
#include "client/CorvaneApp.h"
#include "common/DynamicRef.h"
#include "common/RegisteringBehavior.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "ui/ErrorModal.h"
#include "ui/QualitySettingsDetector.h"
#include "ui/StandardDialogs.h"

namespace Corvane::Test {

class IShown {
 public:
  virtual ~IShown() = default;
};
class ViewX : public engine::Behaviour {};
class ViewY : public ViewX, public IShown {};
// Has no ENGINE_TYPE line, as it only hosts a coroutine and is never looked up.
class Waiting : public engine::Behaviour {};

}  // namespace Corvane::Test

ENGINE_TYPE(Corvane::Test::ViewX, engine::Behaviour);
// The base comes first and the interface after it. The tests by type rest on this line: it lets
// one ViewY be found as ViewY, ViewX, Behaviour and IShown.
ENGINE_TYPE(Corvane::Test::ViewY, Corvane::Test::ViewX, Corvane::Test::IShown);

namespace Corvane::Test {
namespace {

using ::testing::ElementsAre;

// Destroys the whole game object, so the exposed component goes together with its target. Callers
// step a frame before they look again.
void Kill(const engine::Ref<DynamicRefTarget>& target) {
  engine::Destroy(engine::Ref<engine::GameObject>(&target->gameObject()));
}

class DynamicRefs : public ::testing::Test {
 protected:
  DynamicRefs() {
    h.BootAndStart({"Startup", "LoadScreen", "HUD"});
    service = h.App()->DynamicRefs;
  }
  // A scene object exposing a new component of class T through a target.
  template <class T>
  engine::Ref<DynamicRefTarget> Expose(const std::string& name, const std::string& id = "") {
    auto go = engine::GameObject::Create(name);
    // The target is filled in while its object is inactive, so it has its id and its component
    // before it can start and register.
    go->SetActive(false);
    auto target = go->AddComponent<DynamicRefTarget>();
    target->_id = id;
    target->Ref = go->AddComponent<T>();
    go->SetActive(true);
    return target;
  }
  AppHarness h;
  std::shared_ptr<DynamicRefService> service;
};

TEST_F(DynamicRefs, ByIdTheLaterRegistrationWinsAndAStaleUnregisterLeavesTheLiveOne) {
  auto first = Expose<ViewX>("First", "menu");
  auto second = Expose<ViewX>("Second", "menu");
  auto ref = DynamicRef<>::SearchById<ViewX>("menu");
  EXPECT_FALSE(ref->HasValue()) << "targets register from their start routine";
  h.Frame();
  ASSERT_TRUE(ref->HasValue());
  EXPECT_EQ(ref->Value()->gameObject().name(), "Second");

  // The id entry holds the second target by now, so unregistering the first must leave it in
  // place. Only Kill(second) empties the id.
  Kill(first);
  h.Frame();
  ASSERT_TRUE(ref->HasValue()) << "the earlier target no longer held the id";
  EXPECT_EQ(ref->Value()->gameObject().name(), "Second");
  Kill(second);
  h.Frame();
  EXPECT_FALSE(ref->HasValue());
  EXPECT_FALSE(ref->Value());
}

TEST_F(DynamicRefs, ByTypeEveryClassOfTheChainFindsTheObject) {
  Expose<ViewY>("Y");
  h.Frame();
  EXPECT_EQ(DynamicRef<>::SearchByType<ViewY>()->Value()->gameObject().name(), "Y");
  EXPECT_EQ(DynamicRef<>::SearchByType<ViewX>()->Value()->gameObject().name(), "Y");
  EXPECT_TRUE(DynamicRef<>::SearchByType<engine::Behaviour>()->HasValue());
  EXPECT_TRUE(DynamicRef<>::SearchByType<IShown>()->HasValue()) << "an interface";
  EXPECT_FALSE(service->GetById<ViewY>("").first) << "an empty id is found by type only";
}

TEST_F(DynamicRefs, TheRootObjectClassFindsTheObject) {
  // The class chain climbs from base to base: if Behaviour had no base, it would end there and
  // never come to engine::Object.
  ASSERT_TRUE(engine::type_of<engine::Behaviour>().base) << "the engine's own classes are registered";
  Expose<ViewY>("Y");
  h.Frame();
  EXPECT_TRUE(DynamicRef<>::SearchByType<engine::Object>()->HasValue());
}

TEST_F(DynamicRefs, TheEarliestRegistrationOfAClassAnswersUntilItGoes) {
  auto a = Expose<ViewX>("A");
  // A frame after each Expose fixes the order: A has registered before B even exists.
  h.Frame();
  auto b = Expose<ViewX>("B");
  h.Frame();
  auto ref = DynamicRef<>::SearchByType<ViewX>();
  EXPECT_EQ(ref->Value()->gameObject().name(), "A");
  Kill(a);
  h.Frame();
  // The same ref object now answers B, so a reference looks its object up again and does not keep
  // the first answer.
  EXPECT_EQ(ref->Value()->gameObject().name(), "B");
}

// The shared pointer is taken by value, so the suspended coroutine keeps the reference alive. The
// int is only pointed to and must outlive the wait.
engine::Routine AwaitRef(std::shared_ptr<DynamicRef<ViewX>> ref, int* at) {
  co_await ref->Wait();
  *at = engine::Time::frameCount;
}

TEST_F(DynamicRefs, AWaitMadeBeforeTheTargetEndsWhenItRegisters) {
  auto ref = DynamicRef<>::SearchById<ViewX>("late");
  auto host = engine::GameObject::Create("Host");
  int resumedAt = -1;
  host->AddComponent<Waiting>()->StartCoroutine(AwaitRef(ref, &resumedAt));
  h.Frames(3);
  EXPECT_EQ(resumedAt, -1);
  auto target = Expose<ViewX>("Late", "late");
  ASSERT_TRUE(h.RunUntil([&] { return target->Registered(); }));
  const int registeredAt = engine::Time::frameCount;
  ASSERT_TRUE(h.RunUntil([&] { return resumedAt >= 0; }, 3));
  // The waiter may lag the registration by one frame at most: with registeredAt 10, resuming at 11
  // passes and at 12 fails.
  EXPECT_LE(resumedAt, registeredAt + 1);
}

TEST_F(DynamicRefs, AnObjectOfTheWrongClassIsAProgrammingError) {
  Expose<ViewX>("X", "x");
  h.Frame();
  // The id is known, so the answer is not (false, none): the object is a ViewX, the cast to ViewY
  // gives nothing, and GetById throws.
  EXPECT_THROW(service->GetById<ViewY>("x"), std::bad_cast);
}

TEST_F(DynamicRefs, AProvidedObjectAnswersAheadOfTheTargetsForItsOwnClassWhileThereIsOne) {
  Expose<ViewX>("Target", "menu");
  h.Frame();
  engine::Ref<ViewX> provided;
  // Both providers read the local by reference, so assigning it below changes their answers
  // without providing again.
  service->Provide<ViewX>([&] { return provided; });
  service->ProvideById<ViewX>("menu", [&] { return provided; });
  auto byType = DynamicRef<>::SearchByType<ViewX>();
  auto byId = DynamicRef<>::SearchById<ViewX>("menu");
  EXPECT_EQ(byType->Value()->gameObject().name(), "Target")
      << "an empty provider leaves the class to the targets";
  EXPECT_EQ(byId->Value()->gameObject().name(), "Target");

  provided = engine::GameObject::Create("Provided")->AddComponent<ViewX>();
  EXPECT_EQ(byType->Value()->gameObject().name(), "Provided");
  EXPECT_EQ(byId->Value()->gameObject().name(), "Provided");
  EXPECT_EQ(DynamicRef<>::FindByType<engine::Behaviour>()->gameObject().name(), "Target")
      << "a provider answers for its class only, not for the bases";
  // The local still refers to the destroyed component. The lookup has to fall back to the target
  // although nobody cleared the reference.
  engine::Destroy(engine::Ref<engine::GameObject>(&provided->gameObject()));
  h.Frame();
  EXPECT_EQ(byType->Value()->gameObject().name(), "Target") << "a destroyed object reads as none";
}

TEST_F(DynamicRefs, APlainObjectIsFoundByItsOwnClassAsItsLatestProviderAnswers) {
  struct Catalogue {
    int id;
  };
  struct Special : Catalogue {};
  EXPECT_FALSE(DynamicRef<>::FindShared<Catalogue>()) << "nobody provides one";
  std::shared_ptr<Catalogue> held;
  service->ProvideShared<Catalogue>([&] { return held; });
  EXPECT_FALSE(DynamicRef<>::FindShared<Catalogue>()) << "the provider answers none";
  held = std::make_shared<Catalogue>(Catalogue{1});
  EXPECT_EQ(DynamicRef<>::FindShared<Catalogue>(), held) << "asked anew on every question";
  auto other = std::make_shared<Catalogue>(Catalogue{2});
  // The first provider's object is still held here, so getting the second one shows a replacement
  // and not a fallback from an empty answer.
  service->ProvideShared<Catalogue>([other] { return other; });
  EXPECT_EQ(DynamicRef<>::FindShared<Catalogue>(), other) << "a later provider replaces the earlier";
  EXPECT_FALSE(DynamicRef<>::FindShared<Special>()) << "a provider answers for its class only";
}

// The application's services, set after it awoke, are found as its fields
// hold them; the confirmation before leaving for a link by its id.
TEST_F(DynamicRefs, TheApplicationProvidesTheServicesItsFieldsHold) {
  engine::Ref<CorvaneApp> app = h.App();
  // Inactive: the components are held, not started.
  engine::Ref<engine::GameObject> holder = engine::GameObject::Create("Services");
  holder->SetActive(false);
  EXPECT_FALSE(DynamicRef<>::FindByType<ResolutionMonitor>());
  app->ResolutionMonitor = holder->AddComponent<ResolutionMonitor>();
  app->QualitySettingsDetector = holder->AddComponent<QualitySettingsDetector>();
  app->ErrorModal = holder->AddComponent<ErrorModal>();
  app->_thirdPartyExitConfirmDialog = holder->AddComponent<CancelConfirmDialog>();
  EXPECT_EQ(DynamicRef<>::FindByType<ResolutionMonitor>().get(), app->ResolutionMonitor.get());
  EXPECT_EQ(DynamicRef<>::FindByType<QualitySettingsDetector>().get(), app->QualitySettingsDetector.get());
  EXPECT_EQ(DynamicRef<>::FindByType<ErrorModal>().get(), app->ErrorModal.get());
  EXPECT_EQ(DynamicRef<>::FindById<CancelConfirmDialog>("ThirdPartyExitConfirmDialog").get(),
            app->_thirdPartyExitConfirmDialog.get());
  EXPECT_FALSE(DynamicRef<>::FindByType<CancelConfirmDialog>()) << "the confirmation is found by its id only";
  EXPECT_EQ(DynamicRef<>::FindByType<Tolvar::App>().get(), app.get());
  // Emptying the field is enough for the lookup to fail; nothing is withdrawn from the service.
  app->ResolutionMonitor = {};
  EXPECT_FALSE(DynamicRef<>::FindByType<ResolutionMonitor>());
}

TEST(DynamicRefWithoutApp, NothingIsFoundWithoutALiveApplication) {
  AppHarness h;
  // Boots without the start that the fixture's BootAndStart adds, so a lookup must answer empty
  // instead of failing.
  h.Boot({"Startup"});
  auto ref = DynamicRef<>::SearchByType<ViewX>();
  EXPECT_FALSE(ref->HasValue());
  EXPECT_FALSE(ref->Value());
}

class Registering : public Util::RegisteringBehavior {
 public:
  int initFrames = 0;
  std::vector<std::string> calls;

 protected:
  engine::Routine Init() override {
    // Init is no coroutine itself. With 0 frames it returns an empty routine and "init done" is
    // never recorded; otherwise it hands on the routine made by Slow.
    if (initFrames == 0) return {};
    return Slow(initFrames);
  }
  engine::Routine Slow(int frames) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
    calls.push_back("init done");
  }
  void OnSelfEnabled() override { calls.push_back("enabled"); }
  void OnSelfDisabled() override { calls.push_back("disabled"); }
};

TEST(RegisteringBehavior, EnablesAreReportedOnceTheInitialisationHasEnded) {
  AppHarness h;
  h.Boot({"Startup"});
  auto quick = engine::GameObject::Create("Quick")->AddComponent<Registering>();
  h.Frame();
  EXPECT_EQ(quick->startupState(), Util::RegisteringBehavior::State::Running);
  EXPECT_THAT(quick->calls, ElementsAre("enabled"));

  auto go = engine::GameObject::Create("Slow");
  // Kept inactive until initFrames is set, as Init reads it when the behaviour starts.
  go->SetActive(false);
  auto slow = go->AddComponent<Registering>();
  slow->initFrames = 3;
  go->SetActive(true);
  h.Frame();
  EXPECT_EQ(slow->startupState(), Util::RegisteringBehavior::State::PreEnable);
  slow->SetEnabled(false);
  // Five frames outlast the three that Slow waits for, yet even "init done" is missing afterwards:
  // the initialisation does not end while the component is disabled.
  h.Frames(5);
  EXPECT_THAT(slow->calls, ElementsAre()) << "nothing is reported before the initialisation ends";
  slow->SetEnabled(true);
  h.Frames(5);
  EXPECT_THAT(slow->calls, ElementsAre("init done", "enabled"));
  // No frame is stepped before the next check: once running, a disable is reported within the
  // call.
  slow->SetEnabled(false);
  EXPECT_THAT(slow->calls, ElementsAre("init done", "enabled", "disabled"));
}

}  // namespace
}  // namespace Corvane::Test
