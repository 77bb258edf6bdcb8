#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScreenQueryTestSupport.h"
#include "common/LogCaptureTestSupport.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

namespace Corvane::Test {

// The stage of a presentation test: an engine on a virtual clock that only
// the test moves, every log line captured (the application log and the engine
// console, see LogCapture), templates built from the content folder or from
// text, and the screen queries of ScreenQueryTestSupport.h over its scenes.
//
//   Stage stage;
//   engine::Ref<engine::GameObject> t = Stage::ContentTemplate("startup", "Toast");
//   engine::Instantiate(*t);
//   stage.Frames(3);
//   EXPECT_THAT(ScreenText(), Contains("Toast(Clone)/Text: Saved"));
//
// Rules:
// - The engine is the current one while the stage lives; one stage at a time.
// - It ends before the log capture, so what objects log as they go is still
//   captured.
// - Process-wide state other than the engine and the log (the application
//   flags, preferences, the web call's transport) stays the test's to set and
//   to put back.
class Stage {
 public:
  static constexpr float kFrame = 0.02f;  // seconds of one frame unless a test says otherwise

  struct Options {
    double clockStart = 0.0;  // the virtual clock's time before the first frame, in seconds
    std::vector<engine::SceneDef> buildScenes;
    LogCapture::Logger logger = LogCapture::Logger::Fresh;
  };

  Stage();
  explicit Stage(Options options);
  ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  engine::Engine& engine() const { return *_engine; }
  engine::VirtualClock& clock() const { return *_clock; }
  LogCapture& log() { return _log; }

  // One frame of dt seconds of game and real time.
  void Frame(float dt = kFrame) { _engine->StepFrame(dt); }
  void Frames(int n, float dt = kFrame) { _engine->StepFrames(n, dt); }
  // Steps frames until pred holds (asked before each frame); false when
  // maxFrames frames passed first.
  bool RunUntil(const std::function<bool()>& pred, int maxFrames = 200, float dt = kFrame);

  // The template content/bundles/<bundle>/<name>.template.json of the source
  // tree, built; absent, with the test failed naming the file and the reason,
  // when it cannot be read or does not build.
  static engine::Ref<engine::GameObject> ContentTemplate(const std::string& bundle, const std::string& name);
  // A template built from document text; absent, with the test failed and the
  // reason, when it does not build.
  static engine::Ref<engine::GameObject> TemplateFromText(std::string_view json, const std::string& name);

 private:
  std::shared_ptr<engine::VirtualClock> _clock;
  LogCapture _log;
  std::unique_ptr<engine::Engine> _engine;
};

}  // namespace Corvane::Test
