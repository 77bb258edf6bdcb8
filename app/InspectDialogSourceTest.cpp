/*
 * Checks which dialog InspectViewDialog::OpenRoutine hands over when the process-wide DialogSource
 * has gone stale. The fixture starts the client with an AssetLoader, packs a one-template bundle
 * on disk and loads it through that loader. The test then opens the dialog three times: with the
 * source's dialog alive, after it was destroyed, and once more to see that the bundle's dialog is
 * reused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/AppTestSupport.h"
#include "app/AssetLoader.h"
#include "cards/view/InspectViewDialog.h"
#include "client/CorvaneApp.h"
#include "engine/AssetBundle.h"
#include "engine/GameObject.h"
#include "tools/packer/Packer.h"
#include "ui/ConfirmDownloadDialog.h"

namespace Corvane {
namespace {

// The inspect dialog when the source a scene set up outlives the dialog it
// handed out: opening falls back to the card-inspect bundle's dialog.
class InspectDialogSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.BootAndStart({"Startup", "LoadScreen", "HUD"});
    ASSERT_TRUE(h.App());
    // The loader sits on the application's own object because OpenInspectBundle completes the
    // bundle request through it.
    h.App()->AssetLoader = h.App()->gameObject().AddComponent<AssetLoader>();
  }
  // The source is process-wide, so a lambda left in it would carry this test's dialog into the
  // next test.
  void TearDown() override { InspectViewDialog::DialogSource() = nullptr; }

  // Opens the "cardinspect" bundle holding an "InspectDialog" template.
  void OpenInspectBundle() {
    namespace fs = std::filesystem;
    const fs::path content = h.dataDir / "inspect-content";
    fs::create_directories(content / "cardinspect");
    std::ofstream(content / "cardinspect" / "InspectDialog.template.json")
        << R"({"name":"InspectDialog","components":[{"type":"InspectViewDialog"}]})";
    packer::Pack(content, h.dataDir / "inspect-packed");
    // Loading is asynchronous, so frames are run until the request is done before the loader is
    // given its result.
    auto open =
        engine::AssetBundle::LoadFromFileAsync((h.dataDir / "inspect-packed" / "cardinspect").string());
    ASSERT_TRUE(h.RunUntil([&] { return open->isDone(); }));
    ASSERT_TRUE(h.App()->AssetLoader->CompleteAssetBundleLoadRequest("cardinspect", *open)) << open->error();
  }
  engine::Ref<InspectViewDialog> Open() {
    // The callback writes to this local by reference, so the routine has to end before the method
    // returns. It stays empty when no dialog was handed over.
    engine::Ref<InspectViewDialog> shown;
    engine::RoutineHandle run = h.App()->StartCoroutine(InspectViewDialog::OpenRoutine(
        nullptr, [&](engine::Ref<InspectViewDialog> d) { shown = d; }, false));
    EXPECT_TRUE(h.RunUntil([&] { return !run.running(); }));
    return shown;
  }

  ::Corvane::Test::AppHarness h;
};

TEST_F(InspectDialogSourceTest, ASourceWhoseDialogIsGoneOpensTheBundlesDialog) {
  OpenInspectBundle();
  engine::Ref<InspectViewDialog> sceneDialog =
      engine::GameObject::Create("SceneInspect")->AddComponent<InspectViewDialog>();
  // The lambda holds a reference that turns false once its object is destroyed, so later the
  // source still answers, but with a dead dialog.
  InspectViewDialog::DialogSource() = [sceneDialog](bool) { return sceneDialog; };
  EXPECT_EQ(Open().get(), sceneDialog.get()) << "a live dialog of the source serves";

  // The scene that made it unloads; the process-wide source stays set.
  engine::Destroy(engine::Ref<engine::GameObject>(&sceneDialog->gameObject()));
  // A frame is run so that the destruction has taken effect before the reference is tested.
  h.Frame();
  ASSERT_FALSE(sceneDialog);
  engine::Ref<InspectViewDialog> fromBundle = Open();
  ASSERT_TRUE(fromBundle) << "no dialog was opened";
  EXPECT_TRUE(fromBundle->gameObject().activeSelf());
  // Searching backwards from position 0 is a starts-with test, so the name may carry a suffix.
  EXPECT_EQ(fromBundle->gameObject().name().rfind("InspectDialog", 0), 0u);
  EXPECT_EQ(Open().get(), fromBundle.get()) << "one bundle dialog for the run";
}

}  // namespace
}  // namespace Corvane
