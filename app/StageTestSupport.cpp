/*
 * Sets up and ends the engine of a test stage, steps it until a condition holds, and builds
 * templates from the source tree or from text. Building a content template can call itself,
 * because the assets a template names are looked up in its bundle folder while it is parsed.
 * Problems with the requested template are reported as test failures and give an absent reference,
 * so callers must check the result.
 */
#include "app/StageTestSupport.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/DataAsset.h"
#include "engine/Template.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/render/Sprite.h"
#include "tools/source-tree/SourceTree.h"

namespace Corvane::Test {

Stage::Stage() : Stage(Options{}) {}

// The clock is shared with the engine, so the stage reads the same time the engine runs on. The
// log capture is built before the engine and so sees its start-up lines.
Stage::Stage(Options options)
    : _clock(std::make_shared<engine::VirtualClock>(options.clockStart)), _log(options.logger) {
  engine::EngineConfig config;
  config.clock = _clock;
  config.buildScenes = std::move(options.buildScenes);
  _engine = std::make_unique<engine::Engine>(std::move(config));
}

// Ends the engine explicitly while the log capture is still alive.
Stage::~Stage() { _engine.reset(); }

bool Stage::RunUntil(const std::function<bool()>& pred, int maxFrames, float dt) {
  for (int i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    Frame(dt);
  }
  // Asks once more after the last frame, so a condition met by that frame counts. With maxFrames 0
  // the predicate is asked once and no frame runs.
  return pred();
}

engine::Ref<engine::GameObject> Stage::ContentTemplate(const std::string& bundle, const std::string& name) {
  const std::string path = source_tree::Path("content/bundles/" + bundle + "/" + name + ".template.json");
  std::ifstream in(path);
  if (!in) {
    ADD_FAILURE() << path << ": cannot be read";
    return {};
  }
  std::stringstream text;
  text << in.rdbuf();
  // Its {"$asset": ...} fields name the other templates of its bundle
  // folder, as in the bundle, and its sprites, each a bare sprite of its
  // name; a template naming one being built gets nothing.
  static std::set<std::string> building;
  // Marked before parsing: if A names B and B names A, the lookup of A inside B finds this entry
  // and returns nothing instead of recursing forever.
  building.insert(bundle + "/" + name);
  // Must stay alive until Parse below returns. Kinds are tried in the order controller, sprite,
  // template, so the first file found for a name decides.
  engine::TemplateAssetScope scope([bundle](const std::string& asset) -> engine::Ref<engine::Object> {
    // An animator controller of the folder, as its animators name it.
    if (std::ifstream controller(
            source_tree::Path("content/bundles/" + bundle + "/" + asset + ".controller.json"));
        controller) {
      std::stringstream data;
      data << controller.rdbuf();
      std::string why;
      engine::Ref<engine::RuntimeAnimatorController> parsed =
          engine::RuntimeAnimatorController::Parse(data.str(), asset, &why);
      if (!parsed) ADD_FAILURE() << asset << ": " << why;
      return parsed;
    }
    // A sprite of the folder, as a bare sprite of its name.
    if (std::filesystem::exists(
            source_tree::Path("content/bundles/" + bundle + "/" + asset + ".sprite.json"))) {
      engine::Ref<engine::Sprite> sprite = engine::DataAsset::CreateInstance<engine::Sprite>();
      sprite->SetName(asset);
      return sprite;
    }
    const bool exists = std::filesystem::exists(
        source_tree::Path("content/bundles/" + bundle + "/" + asset + ".template.json"));
    // A name with no file gives an absent reference and does not fail the test.
    if (!exists || building.count(bundle + "/" + asset)) return {};
    return ContentTemplate(bundle, asset);
  });
  std::string error;
  engine::Ref<engine::GameObject> t = engine::Template::Parse(text.str(), name, &error);
  // Removed even when parsing failed, so the same template can be built again later.
  building.erase(bundle + "/" + name);
  if (!t) ADD_FAILURE() << path << ": " << error;
  return t;
}

// Opens no asset scope of its own, unlike ContentTemplate.
engine::Ref<engine::GameObject> Stage::TemplateFromText(std::string_view json, const std::string& name) {
  std::string error;
  engine::Ref<engine::GameObject> t = engine::Template::Parse(json, name, &error);
  if (!t) ADD_FAILURE() << name << ": " << error;
  return t;
}

}  // namespace Corvane::Test
