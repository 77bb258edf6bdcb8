#include "app/StageTestSupport.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/Template.h"
#include "tools/source-tree/SourceTree.h"

namespace Corvane::Test {

Stage::Stage() : Stage(Options{}) {}

Stage::Stage(Options options)
    : _clock(std::make_shared<engine::VirtualClock>(options.clockStart)), _log(options.logger) {
  engine::EngineConfig config;
  config.clock = _clock;
  config.buildScenes = std::move(options.buildScenes);
  _engine = std::make_unique<engine::Engine>(std::move(config));
}

Stage::~Stage() { _engine.reset(); }

bool Stage::RunUntil(const std::function<bool()>& pred, int maxFrames, float dt) {
  for (int i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    Frame(dt);
  }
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
  std::string error;
  engine::Ref<engine::GameObject> t = engine::Template::Parse(text.str(), name, &error);
  if (!t) ADD_FAILURE() << path << ": " << error;
  return t;
}

engine::Ref<engine::GameObject> Stage::TemplateFromText(std::string_view json, const std::string& name) {
  std::string error;
  engine::Ref<engine::GameObject> t = engine::Template::Parse(json, name, &error);
  if (!t) ADD_FAILURE() << name << ": " << error;
  return t;
}

}  // namespace Corvane::Test
