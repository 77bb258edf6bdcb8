#pragma once

#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "common/App.h"
#include "engine/routine/RoutineHandle.h"

namespace Tolvar {
class SceneOverrides;
}

namespace Corvane {

// The platform's expansion-file downloader: whether this device has one, and
// a request to fetch the app's expansion file. On this platform there is
// none unless a test installs one.
class IExpansionFileDownloader {
 public:
  virtual ~IExpansionFileDownloader() = default;
  [[nodiscard]] virtual bool IsAvailable() const = 0;
  virtual void FetchExpansionFile() = 0;
};

// The gate before the first scene: makes sure the expansion file is there by
// loading a probe resource that lives only in it, has the platform fetch the
// file when the probe is missing, probes once a frame until it appears, then
// (1 second later) destroys itself and loads "Startup" (or its landscape
// variant) as the only scene. A device without the downloader goes on at once.
// None of the application object's own wake-up or start work runs for it.
// No time-out: without the file the gate keeps probing. Main thread only.
class CorvaneObbDownloader : public Tolvar::App {
 public:
  static constexpr const char* TestResourcePath = "TestResource";
  static constexpr const char* NextScene = "Startup";

  engine::Ref<Tolvar::SceneOverrides> SceneOverridesPref;  // scene data, may be none
  bool SceneOverridesLoaded = false;

  static void SetPlatformDownloader(std::shared_ptr<IExpansionFileDownloader> downloader) {
    _downloader = std::move(downloader);
  }

  std::string GetOverrideScene(const std::string& sceneName) override;
  engine::Routine EnsureObb();

 protected:
  void Awake() override {}
  void Start() override;
  void OnApplicationPause(bool paused) override;

 private:
  void Finish();

  engine::RoutineHandle _routine;
  static inline std::shared_ptr<IExpansionFileDownloader> _downloader;
};

BOOST_DESCRIBE_STRUCT(CorvaneObbDownloader, (Tolvar::App), (SceneOverridesPref))

}  // namespace Corvane
