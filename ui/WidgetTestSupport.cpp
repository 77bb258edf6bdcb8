/*
 * Gives a test a fresh engine, a temporary data folder and a recorded console, and undoes the
 * process-wide state afterwards. The constructor resets the statics and sets up the log before
 * Boot builds the engine and loads its one scene. Restart swaps the engine but keeps the folder,
 * so a second run can read what the first one stored.
 */
#include "ui/WidgetTestSupport.h"

#include <stdlib.h>
#include <thread>

#include "app/GameAppTestSupport.h"
#include "common/Log.h"
#include "common/Preferences.h"
#include "common/UIPreferences.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/ConsoleRecorder.h"
#include "engine/DataAsset.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "engine/SystemInfo.h"
#include "engine/input/InputDriver.h"
#include "engine/render/QualitySettings.h"
#include "net/ServerPreferences.h"

namespace Corvane::Test {
namespace {

void ResetProcessState() {
  engine::Application::Reset();
  engine::Screen::Reset();
  engine::SystemInfo::Reset();
  engine::QualitySettings::Reset();
  engine::InputDriver::Main().Reset();
}

}  // namespace

WidgetTest::WidgetTest() : _console(std::make_shared<engine::ConsoleRecorder>()) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "widgets-XXXXXX").string();
  // mkdtemp replaces the X characters in the string's own buffer, so tmpl holds the real folder
  // name afterwards.
  if (::mkdtemp(tmpl.data()) == nullptr) ADD_FAILURE() << "no temporary data folder";
  dataDir = tmpl;
  ResetProcessState();
  engine::Debug::SetLogHandler(_console);
  // The application log writes its lines to the console only once it knows
  // its main thread.
  Tolvar::Log::ResetForTesting();
  Tolvar::Log::Initialize(std::this_thread::get_id());
  Boot();
}

WidgetTest::~WidgetTest() {
  // The engine goes first, while the stores and the log handler are still in place for its objects
  // as they end; the folder goes last, once the store is closed.
  _engine.reset();
  engine::PlayerPrefs::Close();
  ServerPreferences::ResetForTesting();
  Tolvar::Log::ResetForTesting();
  engine::Debug::SetLogHandler(nullptr);
  ResetProcessState();
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
}

void WidgetTest::Boot() {
  // Restart comes through here too, so a reference taken from clock() before it belongs to the
  // replaced clock and must be fetched again.
  _clock = std::make_shared<engine::VirtualClock>();
  engine::EngineConfig config;
  config.clock = _clock;
  config.persistentDataPath = dataDir.string();
  config.buildScenes = {engine::SceneDef{"Scenes/Widgets.scene", {}}};
  _engine = std::make_unique<engine::Engine>(std::move(config));
  engine::SceneManager::LoadScene(0);
  Frame();
}

// The recorder stays, so Lines covers the output from both before and after the restart.
void WidgetTest::Restart() {
  uiPrefs = {};
  _engine.reset();
  engine::PlayerPrefs::Close();
  ServerPreferences::ResetForTesting();
  engine::QualitySettings::Reset();
  engine::Application::SetTargetFrameRate(-1);
  Boot();
}

void WidgetTest::Frame(float dt) { _engine->StepFrame(dt); }

engine::Ref<CorvaneApp> WidgetTest::StartApp() {
  auto ui = engine::DataAsset::CreateInstance<UIPreferences>();
  ui->SetName("UIPreferences");
  engine::Ref<CorvaneApp> app = AddGameApp({ui});
  engine::Ref<Tolvar::Preferences> prefs = app->Preferences;
  // Ten frames at most, 0.2 s of virtual time: start routines that hang fail the expectation below
  // instead of looping forever.
  for (int i = 0; i < 10 && !app->HasFinishedStartRoutines(); ++i) Frame();
  EXPECT_TRUE(app->HasFinishedStartRoutines());
  uiPrefs = prefs->GetPreference<UIPreferences>();
  EXPECT_TRUE(uiPrefs);
  return app;
}

std::vector<std::string> WidgetTest::Lines(engine::LogType type) const {
  std::vector<std::string> out;
  for (const auto& line : _console->lines())
    if (line.type == type) out.push_back(line.text);
  return out;
}

}  // namespace Corvane::Test
