#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/Event.h"
#include "engine/routine/Enumerator.h"

namespace engine {

enum class RuntimePlatform {
  LinuxPlayer,
  LinuxEditor,
  Android,
  IPhonePlayer,
  WindowsPlayer,
  WindowsEditor,
  OSXPlayer,
  OSXEditor,
  WebGLPlayer,
};

// "Android", "LinuxPlayer", ...
std::string_view PlatformName(RuntimePlatform p);
std::optional<RuntimePlatform> ParsePlatform(std::string_view name);

// The application's environment: folders, identity, build flags, the quit
// request, links, frame rate, command line and main thread. The engine sets
// these from its configuration at start-up; game code reads them. Main thread
// only unless said.
class Application {
 public:
  // ---- folders ----
  // The game's own read-only data folder. Empty until set.
  static const std::string& dataPath();
  static void SetDataPath(std::string path);
  // Writable data folder (preference store, caches). Empty until set.
  // Changing it closes the preference store (saving what was not saved).
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(std::string path);
  // Read-only streaming assets of the package. Empty until set.
  static const std::string& streamingAssetsPath();
  static void SetStreamingAssetsPath(std::string path);

  // ---- identity and build ----
  static const std::string& version();
  static void SetVersion(std::string v);
  static const std::string& identifier();
  static void SetIdentifier(std::string id);
  static RuntimePlatform platform();
  static void SetPlatform(RuntimePlatform p);
  static bool isEditor();
  static void SetEditor(bool on);
  static bool isPlaying();
  static void SetPlaying(bool on);
  static bool isDevelopmentBuild();
  static void SetDevelopmentBuild(bool on);

  // ---- quitting ----
  // Asks the frame loop to quit after the current frame.
  static void Quit(int32_t exitCode = 0);
  static bool quitRequested();
  static int32_t exitCode();
  // True while the application shuts down (set by the frame loop).
  static bool isQuitting();
  static void SetQuitting(bool on);

  // ---- global life-cycle events ----
  // Raised by the frame loop after the behaviours got the same notice.
  static Event<bool>& focusChanged();  // true: the application has focus
  static Event<bool>& pauseChanged();  // true: paused (sent to the background)
  // Asked before quitting; a last handler answering false cancels the quit.
  static Multicast<bool()>& wantsToQuit();
  static Event<>& quitting();
  static Event<>& lowMemory();
  // Raises wantsToQuit: false when the quit is cancelled.
  static bool ConfirmQuit();

  // ---- links ----
  // Opens an http or https link through openURLHook. Any other scheme (or a
  // missing hook) is refused with an engine error line; returns whether the
  // link was handed on.
  static bool OpenURL(std::string_view url);
  static inline std::function<void(const std::string& url)> openURLHook;

  // ---- frame rate, command line, threads ----
  // Frames per second the frame loop paces to; -1 or 0: as fast as possible.
  static int32_t targetFrameRate();
  static void SetTargetFrameRate(int32_t fps);
  static const std::vector<std::string>& GetCommandLineArgs();
  static void SetCommandLineArgs(std::vector<std::string> args);
  // The thread game logic runs on (the thread that set it; the thread of
  // static initialisation until then). Readable from any thread.
  static std::thread::id mainThreadId();
  static void SetMainThread(std::thread::id id = std::this_thread::get_id());
  static bool IsMainThread();

  // ---- streaming assets ----
  enum class Result { InProgress, Success, ConnectionError };

  struct StreamingAssetFile {
    bool ok = false;
    std::string data;
    std::string error;
  };

  // A read of one streaming-assets file, awaitable by routines. Each poll
  // (once per frame while awaited) receives the next block of at most
  // kReceiveBufferSize bytes; the request is done after the last block.
  class StreamingAssetRequest final : public KeepWaiting {
   public:
    static constexpr std::size_t kReceiveBufferSize = 4u * 1024u * 1024u;
    using ReceiveHandler = std::function<void(std::string_view block)>;

    bool keepWaiting() override;

    bool isDone() const { return result_ != Result::InProgress; }
    Result result() const { return result_; }
    const std::string& error() const { return error_; }
    // The bytes received, when no receive handler was given.
    const std::string& data() const { return data_; }
    std::string TakeData() { return std::move(data_); }
    std::uint64_t bytesReceived() const { return received_; }
    const std::string& location() const { return location_; }

    // Use Application::ReadStreamingAssetAsync.
    StreamingAssetRequest(std::string location, ReceiveHandler handler);
    ~StreamingAssetRequest() override;

   private:
    void Fail(std::string error);
    std::string location_;
    ReceiveHandler handler_;
    std::optional<std::filesystem::path> file_;
    std::FILE* stream_ = nullptr;
    std::vector<char> buffer_;
    std::string data_;
    std::string error_;
    std::uint64_t received_ = 0;
    Result result_ = Result::InProgress;
    bool started_ = false;
  };

  // `location`: a path relative to the streaming folder, or an absolute path
  // or "file://" URL inside it. Anything resolving outside the folder
  // (through "..", an absolute path elsewhere or a link) is refused.
  static StreamingAssetFile ReadStreamingAsset(std::string_view location);
  static std::shared_ptr<StreamingAssetRequest> ReadStreamingAssetAsync(
      std::string_view location, StreamingAssetRequest::ReceiveHandler handler = {});
  // The file `location` names inside the streaming folder, or nullopt with
  // the reason in *error.
  static std::optional<std::filesystem::path> ResolveStreamingAsset(std::string_view location,
                                                                    std::string* error = nullptr);

  // Tests: every value back to its default.
  static void Reset();
};

}  // namespace engine
