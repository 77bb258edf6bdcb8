/*
 * Checks how a root tweaker picks one of its linked variants from the active orientation, the SKU
 * and a priority, and how the chosen canvas variant reaches real scalers. Variant makes loose
 * assets and Link ties them to a root; the tests do both before they set the orientation and ask
 * for Active, because the answer is cached. The selection state is static, so the fixture sets it
 * anew for each test. Two further tests share the fixture for the saved display mode, the
 * low-memory handler and a graphic without geometry.
 */
#include "common/Tweaker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/AppSettingsInitializer.h"
#include "app/AppTestSupport.h"
#include "app/CanvasTweaker.h"
#include "app/ResolutionMonitor.h"
#include "app/StartupDisplaySetup.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "ui/GraphicsSettingsDialog.h"

namespace Corvane::Test {
namespace {

using Drovask::Tweaker::OrientationTweaker;
using Drovask::Tweaker::SKUTweaker;
using Drovask::Tweaker::Tweaker;
using Orientation = ResolutionMonitor::Orientation;
using UI::CanvasTweaker;

// An orientation variant of another class than the canvas one.
class HandTweaker : public OrientationTweaker {
 public:
  HandTweaker() = default;
};

// Tuning assets made for the test, with the selection state put back.
class TuningSelection : public ::testing::Test {
 protected:
  // AnySKU, the active SKU and the active orientation are static and outlive a test, so each test
  // starts by setting all three. TearDown puts back only the orientation.
  void SetUp() override {
    h.Boot({"Empty"});
    SKUTweaker::AnySKU = "";
    SKUTweaker::SetActiveSKU("<unknownSKU>");
    OrientationTweaker::SetActiveOrientation(Orientation::Any);
  }
  void TearDown() override { OrientationTweaker::SetActiveOrientation(Orientation::Any); }

  // The asset has no links and no root until Link is called. T defaults to CanvasTweaker because
  // only one test needs a variant of another class.
  template <class T = CanvasTweaker>
  engine::Ref<T> Variant(const std::string& name, Orientation o, float offset = 0.0f, const std::string& sku = "") {
    engine::Ref<T> t = engine::DataAsset::CreateInstance<T>();
    t->SetName(name);
    t->MyOrientation = o;
    t->MySKU = sku;
    t->_priorityOffset = offset;
    return t;
  }
  // root's variants in order; each variant knows its root.
  template <class R>
  void Link(const engine::Ref<R>& root, const std::vector<engine::Ref<Tweaker>>& variants) {
    // Both directions are written: the root holds its variants, whose order decides ties, and each
    // variant holds the root, which lets a variant answer Active with the root's choice. The root
    // needs its name before this call, since the name is copied.
    root->_strongLinks = variants;
    for (const auto& v : variants) {
      v->_root = root->name();
      v->_available = {root};
    }
  }

  AppHarness h;
};

TEST_F(TuningSelection, TheBestVariantForTheOrientationAndSKUWins) {
  struct Case {
    const char* what;
    Orientation active;
    std::vector<std::tuple<const char*, Orientation, float, const char*>> variants;  // name, tag, offset, SKU
    const char* chosen;
  };
  // SKU and orientation filter first, and priority only ranks what is left: the Tablet variant
  // loses to the root in spite of its offset of 5000. In the tie case the root is tagged Any with
  // offset 0 as well, so a matching variant beats its root at equal offsets. An offset of 0.5 is
  // enough to overtake an earlier link.
  const Case cases[] = {
      {"the orientation's variant", Orientation::Landscape,
       {{"land", Orientation::Landscape, 0, ""}, {"any", Orientation::Any, 0, ""}}, "land"},
      {"no variant for the orientation: the root", Orientation::Portrait, {{"land", Orientation::Landscape, 0, ""}},
       "root"},
      {"equal priorities: the earlier link", Orientation::Any,
       {{"first", Orientation::Any, 0, ""}, {"second", Orientation::Any, 0, ""}}, "first"},
      {"an offset lifts a later one", Orientation::Any,
       {{"first", Orientation::Any, 0, ""}, {"second", Orientation::Any, 0.5f, ""}}, "second"},
      {"another SKU is never chosen", Orientation::Any, {{"tablet", Orientation::Any, 5000, "Tablet"}}, "root"},
      {"\"Any\" before the layout control names it is another SKU", Orientation::Any,
       {{"tagged", Orientation::Any, 1, "Any"}}, "root"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // New assets for each case, so no cached choice carries over from the case before.
    engine::Ref<CanvasTweaker> root = Variant("root", Orientation::Any);
    std::vector<engine::Ref<Tweaker>> variants;
    for (const auto& [name, tag, offset, sku] : c.variants) variants.push_back(Variant(name, tag, offset, sku));
    Link(root, variants);
    OrientationTweaker::SetActiveOrientation(c.active);
    ASSERT_TRUE(root->Active());
    EXPECT_EQ(root->Active()->name(), c.chosen);
    // The variant asked need not be eligible itself: the Tablet one answers with the root.
    EXPECT_EQ(variants.front().as<CanvasTweaker>()->Active()->name(), c.chosen) << "asked through a variant";
  }
}

TEST_F(TuningSelection, TheChoiceIsCachedUntilTheOrientationChanges) {
  engine::Ref<CanvasTweaker> root = Variant("root", Orientation::Any);
  engine::Ref<CanvasTweaker> land = Variant("land", Orientation::Landscape);
  engine::Ref<CanvasTweaker> portrait = Variant("portrait", Orientation::Portrait);
  Link(root, {land, portrait});
  OrientationTweaker::SetActiveOrientation(Orientation::Landscape);
  EXPECT_EQ(root->Active(), land);
  // An offset of 1000 would make the root win if the choice were made again, so getting land shows
  // that the cache answered.
  root->_priorityOffset = 1000;  // no change of the inputs: the cached choice stands
  EXPECT_EQ(root->Active(), land);
  // The qualified call skips the overrides and their cache; it sees the offset of 1000 and returns
  // the root.
  EXPECT_EQ(root->Tweaker::Active(), root) << "the plain choice is never cached";
  // Put back before the orientation changes, because the new choice would otherwise see 1000 and
  // pick the root instead of portrait.
  root->_priorityOffset = 0;
  OrientationTweaker::SetActiveOrientation(Orientation::Portrait);
  EXPECT_EQ(root->Active(), portrait);
}

TEST_F(TuningSelection, ACanvasRootWhoseBestVariantIsOfAnotherClassIsItsOwnChoice) {
  engine::Ref<CanvasTweaker> root = Variant("root", Orientation::Any);
  engine::Ref<HandTweaker> other = Variant<HandTweaker>("hand", Orientation::Landscape);
  Link(root, {other});
  OrientationTweaker::SetActiveOrientation(Orientation::Landscape);
  // The orientation level accepts any tweaker class and gives the hand variant. The canvas level
  // can only return a CanvasTweaker, so it falls back to the root rather than to null.
  EXPECT_EQ(root->OrientationTweaker::Active(), other);
  EXPECT_EQ(root->Active(), root);
}

TEST_F(TuningSelection, TheActiveCanvasVariantIsCopiedOntoEachScalerOnce) {
  engine::Ref<engine::GameObject> templates = engine::GameObject::Create("Templates");
  auto makeScaler = [](const char* name) {
    engine::Ref<engine::GameObject> g = engine::GameObject::Create(name);
    g->AddComponent<engine::RectTransform>();
    return g->AddComponent<engine::CanvasScaler>();
  };
  engine::Ref<engine::CanvasScaler> landTemplate = makeScaler("LandTemplate");
  landTemplate->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  landTemplate->referenceResolution = {1920, 1080};
  landTemplate->matchWidthOrHeight = 1.0f;
  landTemplate->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
  landTemplate->referencePixelsPerUnit = 64;
  landTemplate->physicalUnit = engine::CanvasScaler::Unit::Inches;
  engine::Ref<CanvasTweaker> root = Variant("root", Orientation::Any);
  // The root has a template of its own, so the scalers show which of the two was the source.
  root->_scaler = makeScaler("RootTemplate");
  engine::Ref<CanvasTweaker> land = Variant("land", Orientation::Landscape);
  land->_scaler = landTemplate;
  Link(root, {land});
  OrientationTweaker::SetActiveOrientation(Orientation::Landscape);

  engine::Ref<engine::GameObject> go = engine::GameObject::Create("Applier");
  // The object stays inactive until _source and _scalers are set, so the component starts its work
  // with both in place.
  go->SetActive(false);
  engine::Ref<UI::ApplyCanvasScaler> applier = go->AddComponent<UI::ApplyCanvasScaler>();
  applier->_source = root;
  applier->_scalers = {makeScaler("A"), makeScaler("B")};
  go->SetActive(true);
  h.Frame();
  for (const auto& s : applier->_scalers) {
    EXPECT_EQ(s->uiScaleMode, engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(s->referenceResolution.x, 1920);
    EXPECT_EQ(s->matchWidthOrHeight, 1.0f);
    EXPECT_EQ(s->screenMatchMode, engine::CanvasScaler::ScreenMatchMode::Expand);
    EXPECT_EQ(s->referencePixelsPerUnit, 64);
    EXPECT_EQ(s->physicalUnit, engine::CanvasScaler::Unit::Inches);
  }
  // Landscape no longer matches, so the root is now the active choice. A second copy would take
  // the values of RootTemplate.
  OrientationTweaker::SetActiveOrientation(Orientation::Portrait);
  h.Frame();
  EXPECT_EQ(applier->_scalers[0]->referenceResolution.x, 1920) << "later orientation changes do not reach it";
}

TEST_F(TuningSelection, TheSavedDisplayModeRoundTripsThroughThePlayerSettings) {
  // With nothing saved yet the result is windowed at 0x0, which stands for no stored choice and
  // needs no confirmation.
  const StartupDisplaySetup::Prefs fresh = StartupDisplaySetup::GetSavedPrefs();
  EXPECT_FALSE(fresh.Fullscreen);
  EXPECT_EQ(fresh.Resolution, (GraphicsSettingsDialog::Resolution{0, 0}));
  EXPECT_FALSE(StartupDisplaySetup::NeedsConfirmation(fresh));

  StartupDisplaySetup::Prefs wanted{true, {1280, 720}};
  EXPECT_TRUE(StartupDisplaySetup::NeedsConfirmation(wanted));
  EXPECT_EQ(wanted.ToString(), "StartupDisplaySetup+Prefs\nFullscreen:True\nResolution:1280x720");
  // Saving and applying are separate steps: GetSavedPrefs reads what SavePrefs stored, while
  // GetActivePrefs reports the mode after Apply.
  StartupDisplaySetup::SavePrefs(wanted);
  const StartupDisplaySetup::Prefs saved = StartupDisplaySetup::GetSavedPrefs();
  EXPECT_TRUE(saved.Fullscreen);
  EXPECT_EQ(saved.Resolution, wanted.Resolution);
  EXPECT_TRUE(StartupDisplaySetup::Apply(saved.Clone()));
  const StartupDisplaySetup::Prefs active = StartupDisplaySetup::GetActivePrefs();
  EXPECT_TRUE(active.Fullscreen);
  EXPECT_EQ(active.Resolution, wanted.Resolution);
}

TEST_F(TuningSelection, LowMemoryIsHandledOnceAndTheDummyGraphicDrawsNothing) {
  // Counted first, so handlers that are already registered do not matter. Two initializers may add
  // only one between them.
  const std::size_t before = engine::Application::lowMemory().size();
  engine::GameObject::Create("A")->AddComponent<AppSettingsInitializer>();
  engine::GameObject::Create("B")->AddComponent<AppSettingsInitializer>();
  EXPECT_EQ(engine::Application::lowMemory().size(), before + 1);
  // Runs the handlers directly; the test passes this point if none of them throws.
  engine::Application::lowMemory()();

  engine::Ref<engine::GameObject> canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  engine::Ref<engine::GameObject> g = engine::GameObject::Create("Catcher");
  g->AddComponent<engine::RectTransform>();
  g->transform().SetParent(&canvas->transform(), false);
  engine::Ref<DummyGraphicElement> dummy = g->AddComponent<DummyGraphicElement>();
  // Called by hand, so the mesh can be checked without waiting for a frame.
  dummy->Rebuild();
  EXPECT_EQ(dummy->mesh().currentVertCount(), 0);
}

}  // namespace
}  // namespace Corvane::Test
