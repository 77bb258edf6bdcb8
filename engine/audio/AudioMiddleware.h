#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {

struct AudioEventTable;

// Results of the audio layer's calls.
enum class AudioResult {
  Success,
  Fail,
  NotInitialized,
  InvalidParameter,
  IdNotFound,      // no such playing id, or no play-position query for it
  BankNotFound,    // the bank is in no loaded table
  BankNotLoaded,   // unloading a bank that is not loaded
  FileNotFound,
  InvalidFile,     // a file package that is not a valid table
};
const char* ToString(AudioResult r);

// Callback requests of PostEvent (a bit set).
namespace AudioCallbackFlags {
inline constexpr uint32_t None = 0;
inline constexpr uint32_t EndOfEvent = 1u << 0;     // when the event ends or is stopped
inline constexpr uint32_t Duration = 1u << 1;       // once, with the event's length
inline constexpr uint32_t EnableGetSourcePlayPosition = 1u << 2;  // allows GetSourcePlayPosition
}  // namespace AudioCallbackFlags

enum class AudioCallbackType { EndOfEvent, Duration };

struct AudioCallbackInfo {
  uint32_t playingId = 0;
  std::string eventName;
  Ref<GameObject> gameObject;  // the emitter; empty for a global post
  float duration = 0.0f;       // milliseconds (Duration); -1 for an event that plays until stopped
};
using AudioCallback = std::function<void(AudioCallbackType, const AudioCallbackInfo&)>;
using AudioBankCallback = std::function<void(const std::string& bank, AudioResult)>;

struct AudioInitSettings {
  std::string basePath;    // folder of file packages given by relative path
  std::string eventTable;  // JSON of the built-in events and banks (see AudioEventTable)
};

// The game's audio middleware: a recording model of a sound engine with
// named events, real-time parameters (RTPCs), state groups, switch groups,
// sound banks and file packages. Nothing is heard; every value is kept so
// that tests and tools can read what the game asked for.
//
// Time and callbacks:
// - A posted event plays for the length its table gives, on the engine's
//   real frame time (Time::unscaledDeltaTime), which stops while suspended.
// - Callbacks (end of event, duration, bank loaded or unloaded) are queued and
//   delivered on the main thread in the platform phase of a later frame, in
//   the order they were queued; never inside the call that caused them.
// - An event ends in the platform phase of the first frame after its post
//   whose play time has reached its length; a stopped event ends at once (its
//   end-of-event callback still comes in a later frame).
// - Callbacks of an event posted on a scene object are dropped, undelivered,
//   once that object is destroyed, and its sounds end with it.
// - A callback that throws is logged; the others still run.
// Limits: the post history keeps the last kHistoryLength posts, names cut
// to AudioEventTable::kMaxNameLength bytes.
// Main thread only.
class AudioMiddleware {
 public:
  static constexpr std::size_t kHistoryLength = 1024;
  static constexpr uint64_t kMainOutputId = 1;

  // ---- life ----
  // Starts (or restarts, dropping all state) on the current engine: loads
  // the settings' table and runs in each platform phase from now on. The
  // engine's quit terminates it. Fails with InvalidFile on a bad table.
  static AudioResult Init(const AudioInitSettings& settings);
  static void Term();
  static bool IsInitialized();
  static const std::string& basePath();
  static void SetBasePath(std::string path);
  // More folders where file packages given by relative path are looked for,
  // the last added first, before basePath.
  static AudioResult AddBasePath(std::string path);
  // Restarts the sound engine on what is loaded: every playing event stops
  // (end-of-event callbacks follow in a later frame); tables, banks,
  // parameters, states and switches stay.
  static AudioResult ResetSoundEngine();
  static int32_t resetCount();

  // ---- events ----
  // Posts the event on `emitter` (empty: globally). Returns the playing id,
  // or 0 (no callback) when the event is unknown, the emitter has been
  // destroyed or the layer is not initialised.
  static uint32_t PostEvent(std::string_view eventName, const Ref<GameObject>& emitter = {},
                            uint32_t flags = AudioCallbackFlags::None, AudioCallback callback = {});
  static AudioResult StopPlayingID(uint32_t playingId);
  // Stops every playing event on `emitter`, or every one when empty.
  static void StopAll(const Ref<GameObject>& emitter = {});
  // Play position in milliseconds of an event posted with
  // EnableGetSourcePlayPosition and still playing.
  static AudioResult GetSourcePlayPosition(uint32_t playingId, int32_t& positionMs);
  static bool IsPlaying(uint32_t playingId);
  // Ids of the events now playing on `emitter` (empty: all), in post order.
  static std::vector<uint32_t> PlayingIds(const Ref<GameObject>& emitter = {});
  // Length in seconds of a known event (kUntilStopped for endless ones).
  static std::optional<float> EventLength(std::string_view eventName);

  struct PostRecord {
    uint32_t playingId = 0;  // 0: the post failed
    std::string eventName;
    int32_t emitterId = 0;   // instance id of the emitter, 0 for a global post
    std::string emitterName;
    int32_t frame = 0;
  };
  static const std::vector<PostRecord>& history();
  static void ClearHistory();

  // ---- parameters, states, switches ----
  // A parameter on `gameObject`, or globally when empty. NaN and infinities
  // are refused (InvalidParameter).
  static AudioResult SetRTPCValue(std::string_view name, float value, const Ref<GameObject>& gameObject = {});
  // The value on the object when set there, else the global value; none when neither.
  static std::optional<float> GetRTPCValue(std::string_view name, const Ref<GameObject>& gameObject = {});
  static AudioResult SetState(std::string_view group, std::string_view state);
  static std::optional<std::string> GetState(std::string_view group);
  static AudioResult SetSwitch(std::string_view group, std::string_view state, const Ref<GameObject>& gameObject);
  static std::optional<std::string> GetSwitch(std::string_view group, const Ref<GameObject>& gameObject);

  // ---- banks and file packages ----
  // Asynchronous: the callback gets the result in a later frame. A bank
  // loads when a loaded table lists it; loads are counted, so a bank loaded
  // twice needs two unloads. The call itself fails only when not initialised.
  static AudioResult LoadBank(std::string_view bank, AudioBankCallback callback = {});
  static AudioResult UnloadBank(std::string_view bank, AudioBankCallback callback = {});
  static bool IsBankLoaded(std::string_view bank);
  static std::vector<std::string> LoadedBanks();  // sorted
  // Unloads every bank and drops pending bank requests (their callbacks never come).
  static void ResetBanks();
  // Reads a file package (a table file; a relative path is looked for in the
  // added base paths, then under basePath) and adds its events and banks.
  // Sets packageId on success.
  static AudioResult LoadFilePackage(std::string_view path, uint32_t& packageId);
  static AudioResult UnloadFilePackage(uint32_t packageId);
  static void UnloadAllFilePackages();

  // ---- output ----
  static uint64_t GetOutputID();  // the main output device
  // 0..1; values outside are clamped; NaN is refused.
  static AudioResult SetOutputVolume(uint64_t outputId, float volume);
  static float OutputVolume(uint64_t outputId = kMainOutputId);
  // Suspended: play time stands still. renderAnyway is recorded only.
  static AudioResult Suspend(bool renderAnyway = false);
  static AudioResult WakeupFromSuspend();
  static bool IsSuspended();
  static AudioResult RenderAudio();
  static int64_t renderCount();

  // ---- callback dispatch ----
  // Drops every queued callback undelivered.
  static void ClearPendingCallbacks();
  // Stops delivering callbacks (they are dropped) until the next Init.
  static void EndCallbackDispatch();
  static std::size_t pendingCallbacks();

  // One platform phase: advances play time, ends events, completes bank
  // requests and delivers due callbacks. Run by the engine each frame.
  static void PlatformPhase();
};

}  // namespace engine
