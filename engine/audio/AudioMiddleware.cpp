/*
 * Keeps the books of a sound engine: what plays, which banks are loaded and which parameters are
 * set, with lengths taken from tables instead of sound data. Everything sits in one State. Posts
 * and bank calls only note work; PlatformPhase, run through the engine's platform phase hook,
 * moves audio time on, ends events, completes bank requests and then delivers the queued
 * callbacks. Posting, bank and parameter calls fail until Init has succeeded, and Term drops the
 * whole State.
 */
#include "engine/audio/AudioMiddleware.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <unordered_map>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/PhaseHook.h"
#include "engine/RegularFile.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/audio/AudioEventTable.h"

namespace engine {

const char* ToString(AudioResult r) {
  switch (r) {
    case AudioResult::Success: return "Success";
    case AudioResult::Fail: return "Fail";
    case AudioResult::NotInitialized: return "NotInitialized";
    case AudioResult::InvalidParameter: return "InvalidParameter";
    case AudioResult::IdNotFound: return "IdNotFound";
    case AudioResult::BankNotFound: return "BankNotFound";
    case AudioResult::BankNotLoaded: return "BankNotLoaded";
    case AudioResult::FileNotFound: return "FileNotFound";
    case AudioResult::InvalidFile: return "InvalidFile";
  }
  // Reached only by a value outside the enumerators above.
  return "?";
}

namespace {

// A posted event that has not been removed yet. global is stored beside emitter because a Ref to a
// destroyed object tests false just like an empty one, and only the former should silence the
// sound.
struct Playing {
  uint32_t id = 0;
  std::string eventName;
  Ref<GameObject> emitter;
  bool global = true;
  uint32_t flags = 0;
  // Shared, since the duration and the end notice of one post are separate queue entries that call
  // the same function.
  std::shared_ptr<AudioCallback> callback;
  double start = 0.0;   // audio time at the post
  float length = 0.0f;  // seconds, or kUntilStopped
  int32_t frame = 0;    // frame of the post
};

// A callback waiting for delivery. Bank entries leave global at true, so the emitter check in
// PlatformPhase does not drop them.
struct Queued {
  int32_t dueFrame = 0;  // delivered in the platform phase of this frame or later
  Ref<GameObject> emitter;
  bool global = true;
  // One of the two.
  std::shared_ptr<AudioCallback> event;
  AudioCallbackType type = AudioCallbackType::EndOfEvent;
  AudioCallbackInfo info;
  AudioBankCallback bank;
  std::string bankName;
  AudioResult bankResult = AudioResult::Success;
};

// A load or unload that has been asked for but not counted; bankLoads changes only when
// CompleteBankRequest handles it.
struct BankRequest {
  int32_t dueFrame = 0;
  std::string bank;
  bool load = true;
  AudioBankCallback callback;
};

struct ObjectState {
  // Held so that PlatformPhase can tell when the object is gone and erase the entry.
  Ref<GameObject> object;
  std::map<std::string, float, std::less<>> rtpc;
  std::map<std::string, std::string, std::less<>> switches;
};

struct Package {
  uint32_t id = 0;
  AudioEventTable table;
};

// The defaults here describe a layer that is not initialized: Term assigns a fresh State, so a new
// field needs a default that fits that condition.
struct State {
  bool initialized = false;
  // Cleared by EndCallbackDispatch; the fresh State made during Init sets it again.
  bool dispatching = true;
  bool suspended = false;
  std::string basePath;
  std::vector<std::string> addedBasePaths;  // in the order added
  int32_t resets = 0;
  AudioEventTable builtIn;
  std::vector<Package> packages;  // load order; later ones win
  uint32_t nextPackageId = 1;
  uint32_t nextPlayingId = 1;
  // Advances only in PlatformPhase and only while not suspended. Play positions and event ends are
  // measured against it.
  double audioTime = 0.0;
  std::vector<Playing> playing;
  std::deque<Queued> queue;
  std::vector<BankRequest> bankRequests;
  // An entry is erased when its count reaches zero, so being in the map means being loaded.
  std::map<std::string, int32_t, std::less<>> bankLoads;  // bank -> load count
  std::map<std::string, float, std::less<>> globalRtpc;
  std::map<std::string, std::string, std::less<>> states;
  std::unordered_map<int32_t, ObjectState> objects;  // by instance id
  std::vector<AudioMiddleware::PostRecord> history;
  float outputVolume = 1.0f;
  int64_t renders = 0;
};

// Term assigns into this same object, so a State reference held across a callback stays valid
// although its content may have been replaced.
State& S() {
  static State s;
  return s;
}

PhaseHook& Hook() {
  static PhaseHook hook(&Engine::platformPhase, &AudioMiddleware::PlatformPhase);
  return hook;
}
EventToken gQuitToken;

void Attach() { Hook().Attach(); }

// Tests the cell, not the object: a Ref to a destroyed object still has a cell. Otherwise StopAll
// for a destroyed object would count as a call for everything.
bool IsGlobal(const Ref<GameObject>& g) { return g.cell() == nullptr; }

std::string Key(std::string_view s) { return std::string(s); }

// Returns null for an empty Ref, a destroyed object or one with nothing set. It does not create an
// entry, so reading leaves the map as it was.
ObjectState* FindObject(const Ref<GameObject>& g) {
  GameObject* o = g.get();
  if (!o) return nullptr;
  auto it = S().objects.find(o->GetInstanceID());
  return it == S().objects.end() ? nullptr : &it->second;
}

ObjectState& ObjectOf(GameObject& o) {
  ObjectState& st = S().objects[o.GetInstanceID()];
  // Without this Ref a new entry would look like that of a destroyed object and be erased at the
  // next PlatformPhase.
  if (!st.object) st.object = Ref<GameObject>(&o);
  return st;
}

// Events: packages in reverse load order, then the built-in table.
std::optional<float> Lookup(std::string_view name) {
  State& s = S();
  // If two packages list the same event, the one loaded later decides its length; unloading it
  // brings the earlier length back.
  for (auto it = s.packages.rbegin(); it != s.packages.rend(); ++it)
    if (auto len = it->table.Length(name)) return len;
  return s.builtIn.Length(name);
}

bool BankKnown(const std::string& bank) {
  State& s = S();
  if (s.builtIn.banks.count(bank)) return true;
  return std::any_of(s.packages.begin(), s.packages.end(),
                     [&](const Package& p) { return p.table.banks.count(bank) > 0; });
}

void Record(uint32_t id, std::string_view name, const Ref<GameObject>& emitter) {
  auto& h = S().history;
  // The oldest record makes room, so the history stays in post order.
  if (h.size() >= AudioMiddleware::kHistoryLength) h.erase(h.begin());
  AudioMiddleware::PostRecord r;
  r.playingId = id;
  // Names past the table's limit cannot be known events: keep a short form.
  r.eventName = std::string(name.substr(0, AudioEventTable::kMaxNameLength));
  // Id and name are copied, so the record stays readable after the object is destroyed.
  if (GameObject* g = emitter.get()) {
    r.emitterId = g->GetInstanceID();
    r.emitterName = g->name().substr(0, AudioEventTable::kMaxNameLength);
  }
  r.frame = Time::frameCount;
  h.push_back(std::move(r));
}

// Queues the end notice if the post asked for one and gave a callback. PlatformPhase passes the
// current frame, so the notice goes out in the same pass; the stop calls pass the next frame.
void QueueEnd(const Playing& p, int32_t dueFrame) {
  if (!(p.flags & AudioCallbackFlags::EndOfEvent) || !p.callback) return;
  Queued q;
  q.dueFrame = dueFrame;
  q.emitter = p.emitter;
  q.global = p.global;
  q.event = p.callback;
  q.type = AudioCallbackType::EndOfEvent;
  q.info.playingId = p.id;
  q.info.eventName = p.eventName;
  q.info.gameObject = p.emitter;
  S().queue.push_back(std::move(q));
}

bool EmitterGone(bool global, const Ref<GameObject>& emitter) { return !global && !emitter; }

// Applies one request to the load counts and queues its answer. Loads add up: after two loads and
// one unload the count is 1 and the bank is still loaded. A failed request changes no count, and
// its result is seen only by the callback.
void CompleteBankRequest(BankRequest& r) {
  State& s = S();
  AudioResult result = AudioResult::Success;
  if (r.load) {
    if (BankKnown(r.bank)) ++s.bankLoads[r.bank];
    else result = AudioResult::BankNotFound;
  } else {
    auto it = s.bankLoads.find(r.bank);
    if (it == s.bankLoads.end()) {
      result = AudioResult::BankNotLoaded;
    } else if (--it->second <= 0) {
      s.bankLoads.erase(it);
    }
  }
  if (!r.callback) return;
  Queued q;
  // The request's own frame has already come, so the answer is delivered later in the same
  // PlatformPhase.
  q.dueFrame = r.dueFrame;
  q.bank = std::move(r.callback);
  q.bankName = r.bank;
  q.bankResult = result;
  s.queue.push_back(std::move(q));
}

void Deliver(Queued& q) {
  if (q.event) {
    World::Guard(nullptr, [&q] { (*q.event)(q.type, q.info); });
  } else if (q.bank) {
    World::Guard(nullptr, [&q] { q.bank(q.bankName, q.bankResult); });
  }
}

}  // namespace

// ---- life ----------------------------------------------------------------

AudioResult AudioMiddleware::Init(const AudioInitSettings& settings) {
  AudioEventTable table;
  // Empty settings text is not an error; the layer then starts with no known events or banks until
  // a package is loaded.
  if (!settings.eventTable.empty()) {
    auto parsed = AudioEventTable::Parse(settings.eventTable);
    if (!parsed.table) {
      Debug::LogError(parsed.error);
      return AudioResult::InvalidFile;
    }
    table = std::move(*parsed.table);
  }
  // Comes after parsing, so a bad table leaves a running layer untouched, and before the fields
  // are set, since it resets them all.
  Term();
  State& s = S();
  s.initialized = true;
  s.basePath = settings.basePath;
  s.builtIn = std::move(table);
  Attach();
  // Term removes this handler again, so repeated Init calls do not pile up handlers.
  gQuitToken = Application::quitting().Add([] { AudioMiddleware::Term(); });
  return AudioResult::Success;
}

// Queued callbacks are discarded, not delivered, and playing sounds end without notice. Ids, the
// history and the reset count start over too.
void AudioMiddleware::Term() {
  const EventToken quit = gQuitToken;
  gQuitToken = {};
  Hook().Detach();
  if (quit) Application::quitting().Remove(quit);
  S() = State{};
}

bool AudioMiddleware::IsInitialized() { return S().initialized; }
const std::string& AudioMiddleware::basePath() { return S().basePath; }
void AudioMiddleware::SetBasePath(std::string path) { S().basePath = std::move(path); }

AudioResult AudioMiddleware::AddBasePath(std::string path) {
  State& s = S();
  if (!s.initialized) return AudioResult::NotInitialized;
  if (path.empty()) return AudioResult::InvalidParameter;
  // LoadFilePackage searches these from the last added to the first.
  s.addedBasePaths.push_back(std::move(path));
  return AudioResult::Success;
}

AudioResult AudioMiddleware::ResetSoundEngine() {
  State& s = S();
  if (!s.initialized) return AudioResult::NotInitialized;
  // Ends sounds with their usual notices. Banks, packages, parameters, states and switches are
  // kept.
  StopAll();
  ++s.resets;
  return AudioResult::Success;
}

int32_t AudioMiddleware::resetCount() { return S().resets; }

// ---- events --------------------------------------------------------------

uint32_t AudioMiddleware::PostEvent(std::string_view eventName, const Ref<GameObject>& emitter, uint32_t flags,
                                    AudioCallback callback) {
  State& s = S();
  const bool global = IsGlobal(emitter);
  const std::optional<float> length = s.initialized ? Lookup(eventName) : std::nullopt;
  // An unknown event and a destroyed emitter both fail with 0. Once initialized, the attempt is
  // still recorded, with playing id 0.
  if (!length || EmitterGone(global, emitter)) {
    if (s.initialized) Record(0, eventName, emitter);
    return 0;
  }
  Attach();
  Playing p;
  p.id = s.nextPlayingId++;
  if (s.nextPlayingId == 0) s.nextPlayingId = 1;  // 0 means failure
  p.eventName = std::string(eventName);
  p.emitter = emitter;
  p.global = global;
  p.flags = flags;
  if (callback) p.callback = std::make_shared<AudioCallback>(std::move(callback));
  p.start = s.audioTime;
  p.length = *length;
  p.frame = Time::frameCount;
  if ((flags & AudioCallbackFlags::Duration) && p.callback) {
    Queued q;
    // Due a frame later, so the caller has the returned id before its callback can run.
    q.dueFrame = Time::frameCount + 1;
    q.emitter = emitter;
    q.global = global;
    q.event = p.callback;
    q.type = AudioCallbackType::Duration;
    q.info.playingId = p.id;
    q.info.eventName = p.eventName;
    q.info.gameObject = emitter;
    // Callbacks get milliseconds: a length of 0.4 s is passed as 400, and a looping event as -1.
    q.info.duration = p.length < 0.0f ? -1.0f : p.length * 1000.0f;
    s.queue.push_back(std::move(q));
  }
  Record(p.id, eventName, emitter);
  s.playing.push_back(std::move(p));
  return s.playing.back().id;
}

AudioResult AudioMiddleware::StopPlayingID(uint32_t playingId) {
  State& s = S();
  if (!s.initialized) return AudioResult::NotInitialized;
  auto it = std::find_if(s.playing.begin(), s.playing.end(), [&](const Playing& p) { return p.id == playingId; });
  if (it == s.playing.end()) return AudioResult::IdNotFound;
  // Must come before the erase, as it copies from the entry. The callback runs in a later
  // PlatformPhase, not inside this call.
  QueueEnd(*it, Time::frameCount + 1);
  s.playing.erase(it);
  return AudioResult::Success;
}

void AudioMiddleware::StopAll(const Ref<GameObject>& emitter) {
  State& s = S();
  const bool all = IsGlobal(emitter);
  const GameObject* target = emitter.get();
  // A destroyed emitter stops nothing; only a Ref that never held an object means all sounds.
  if (!all && !target) return;
  std::vector<Playing> kept;
  for (auto& p : s.playing) {
    // Global sounds are left alone when one object is named.
    if (all || (!p.global && p.emitter.get() == target)) {
      QueueEnd(p, Time::frameCount + 1);
    } else {
      kept.push_back(std::move(p));
    }
  }
  s.playing = std::move(kept);
}

AudioResult AudioMiddleware::GetSourcePlayPosition(uint32_t playingId, int32_t& positionMs) {
  State& s = S();
  if (!s.initialized) return AudioResult::NotInitialized;
  for (const auto& p : s.playing) {
    if (p.id != playingId) continue;
    // A sound posted without this flag is reported as not found even while it plays. positionMs is
    // written only on success.
    if (!(p.flags & AudioCallbackFlags::EnableGetSourcePlayPosition)) return AudioResult::IdNotFound;
    double t = s.audioTime - p.start;
    // Looping events have a negative length and are not capped, so their position keeps growing.
    if (p.length >= 0.0f) t = std::min(t, static_cast<double>(p.length));
    // The small addition makes up for rounding in the summed time: 0.29999999 s gives 299.99999,
    // which would floor to 299 but now gives 300.
    positionMs = static_cast<int32_t>(std::floor(t * 1000.0 + 1e-3));
    return AudioResult::Success;
  }
  return AudioResult::IdNotFound;
}

// A sound counts as playing until it is stopped or PlatformPhase removes it, even if its emitter
// has been destroyed in the meantime.
bool AudioMiddleware::IsPlaying(uint32_t playingId) {
  const auto& v = S().playing;
  return std::any_of(v.begin(), v.end(), [&](const Playing& p) { return p.id == playingId; });
}

std::vector<uint32_t> AudioMiddleware::PlayingIds(const Ref<GameObject>& emitter) {
  std::vector<uint32_t> out;
  const bool all = IsGlobal(emitter);
  // Null for a destroyed emitter, which then yields an empty list.
  const GameObject* target = emitter.get();
  for (const auto& p : S().playing)
    if (all || (target && !p.global && p.emitter.get() == target)) out.push_back(p.id);
  return out;
}

std::optional<float> AudioMiddleware::EventLength(std::string_view eventName) { return Lookup(eventName); }

const std::vector<AudioMiddleware::PostRecord>& AudioMiddleware::history() { return S().history; }
void AudioMiddleware::ClearHistory() { S().history.clear(); }

// ---- parameters, states, switches ----------------------------------------

AudioResult AudioMiddleware::SetRTPCValue(std::string_view name, float value, const Ref<GameObject>& gameObject) {
  State& s = S();
  if (!s.initialized) return AudioResult::NotInitialized;
  if (name.empty() || !std::isfinite(value)) return AudioResult::InvalidParameter;
  // A destroyed object is not global, so it is refused below and the global value stays unchanged.
  if (IsGlobal(gameObject)) {
    s.globalRtpc[Key(name)] = value;
    return AudioResult::Success;
  }
  GameObject* o = gameObject.get();
  if (!o) return AudioResult::InvalidParameter;
  ObjectOf(*o).rtpc[Key(name)] = value;
  return AudioResult::Success;
}

std::optional<float> AudioMiddleware::GetRTPCValue(std::string_view name, const Ref<GameObject>& gameObject) {
  State& s = S();
  // The object's own value comes first, then the global one. With 0.5 set globally and 0.8 on one
  // object, that object reads 0.8 and others without a value read 0.5.
  if (ObjectState* o = FindObject(gameObject)) {
    if (auto it = o->rtpc.find(name); it != o->rtpc.end()) return it->second;
  }
  if (auto it = s.globalRtpc.find(name); it != s.globalRtpc.end()) return it->second;
  return std::nullopt;
}

AudioResult AudioMiddleware::SetState(std::string_view group, std::string_view state) {
  State& s = S();
  if (!s.initialized) return AudioResult::NotInitialized;
  // Only emptiness is checked; the event tables list no state groups, so any other name is
  // accepted.
  if (group.empty() || state.empty()) return AudioResult::InvalidParameter;
  s.states[Key(group)] = std::string(state);
  return AudioResult::Success;
}

std::optional<std::string> AudioMiddleware::GetState(std::string_view group) {
  const auto& m = S().states;
  if (auto it = m.find(group); it != m.end()) return it->second;
  return std::nullopt;
}

AudioResult AudioMiddleware::SetSwitch(std::string_view group, std::string_view state,
                                       const Ref<GameObject>& gameObject) {
  State& s = S();
  if (!s.initialized) return AudioResult::NotInitialized;
  GameObject* o = gameObject.get();
  // A switch needs a live object, as there is no global switch to fall back on.
  if (group.empty() || state.empty() || !o) return AudioResult::InvalidParameter;
  ObjectOf(*o).switches[Key(group)] = std::string(state);
  return AudioResult::Success;
}

std::optional<std::string> AudioMiddleware::GetSwitch(std::string_view group, const Ref<GameObject>& gameObject) {
  if (ObjectState* o = FindObject(gameObject)) {
    if (auto it = o->switches.find(group); it != o->switches.end()) return it->second;
  }
  return std::nullopt;
}

// ---- banks and file packages ---------------------------------------------

AudioResult AudioMiddleware::LoadBank(std::string_view bank, AudioBankCallback callback) {
  State& s = S();
  if (!s.initialized) return AudioResult::NotInitialized;
  Attach();
  // Success here means only that the request is queued. An unknown bank is reported as
  // BankNotFound through the callback, next frame at the earliest.
  s.bankRequests.push_back(BankRequest{Time::frameCount + 1, std::string(bank), true, std::move(callback)});
  return AudioResult::Success;
}

AudioResult AudioMiddleware::UnloadBank(std::string_view bank, AudioBankCallback callback) {
  State& s = S();
  if (!s.initialized) return AudioResult::NotInitialized;
  Attach();
  // Loads and unloads share one list, so a load followed by an unload in the same frame completes
  // in that order.
  s.bankRequests.push_back(BankRequest{Time::frameCount + 1, std::string(bank), false, std::move(callback)});
  return AudioResult::Success;
}

// Stays false after LoadBank until PlatformPhase has completed the request.
bool AudioMiddleware::IsBankLoaded(std::string_view bank) { return S().bankLoads.count(bank) > 0; }

std::vector<std::string> AudioMiddleware::LoadedBanks() {
  std::vector<std::string> out;
  for (const auto& [name, count] : S().bankLoads) out.push_back(name);
  return out;
}

// Forgets counts, open requests and undelivered bank answers, so those callbacks are never called.
// Queued event callbacks stay.
void AudioMiddleware::ResetBanks() {
  State& s = S();
  s.bankLoads.clear();
  s.bankRequests.clear();
  std::erase_if(s.queue, [](const Queued& q) { return static_cast<bool>(q.bank); });
}

AudioResult AudioMiddleware::LoadFilePackage(std::string_view path, uint32_t& packageId) {
  State& s = S();
  if (!s.initialized) return AudioResult::NotInitialized;
  if (path.empty()) return AudioResult::InvalidParameter;
  std::filesystem::path file{std::string(path)};
  std::error_code ec;
  // A relative path is tried under the added base paths, newest first, then under basePath, then
  // as given. An absolute path skips the search.
  if (file.is_relative()) {
    std::vector<std::filesystem::path> candidates;
    for (auto it = s.addedBasePaths.rbegin(); it != s.addedBasePaths.rend(); ++it)
      candidates.push_back(std::filesystem::path(*it) / file);
    if (!s.basePath.empty()) candidates.push_back(std::filesystem::path(s.basePath) / file);
    candidates.push_back(file);
    for (const auto& c : candidates) {
      if (std::filesystem::is_regular_file(c, ec)) {
        file = c;
        break;
      }
    }
  }
  // Also catches a relative path that matched no candidate, since file is then still the path as
  // given.
  if (!std::filesystem::is_regular_file(file, ec)) return AudioResult::FileNotFound;
  // Checked again on the opened file: the packs live in the data folder.
  RegularFile::Error failure;
  const std::optional<std::string> text =
      RegularFile::ReadAll(file, {AudioEventTable::kMaxDocumentSize}, &failure);
  if (!text &&
      (failure.kind == RegularFile::Failure::Missing || failure.kind == RegularFile::Failure::NotRegular))
    return AudioResult::FileNotFound;
  if (!text) {
    Debug::LogError("audio package " + file.filename().string() + ": too large or unreadable");
    return AudioResult::InvalidFile;
  }
  auto parsed = AudioEventTable::Parse(*text);
  if (!parsed.table) {
    Debug::LogError("audio package " + file.filename().string() + ": " + parsed.error);
    return AudioResult::InvalidFile;
  }
  Package p;
  // Ids are handed out only after a successful parse, so a failed load uses none and leaves
  // packageId unwritten.
  p.id = s.nextPackageId++;
  p.table = std::move(*parsed.table);
  packageId = p.id;
  s.packages.push_back(std::move(p));
  return AudioResult::Success;
}

AudioResult AudioMiddleware::UnloadFilePackage(uint32_t packageId) {
  State& s = S();
  if (!s.initialized) return AudioResult::NotInitialized;
  // Sounds already playing keep the length copied at their post, and banks already counted stay
  // loaded.
  const auto n = std::erase_if(s.packages, [&](const Package& p) { return p.id == packageId; });
  return n ? AudioResult::Success : AudioResult::IdNotFound;
}

void AudioMiddleware::UnloadAllFilePackages() { S().packages.clear(); }

// ---- output --------------------------------------------------------------

uint64_t AudioMiddleware::GetOutputID() { return S().initialized ? kMainOutputId : 0; }

AudioResult AudioMiddleware::SetOutputVolume(uint64_t outputId, float volume) {
  State& s = S();
  if (!s.initialized) return AudioResult::NotInitialized;
  if (outputId != kMainOutputId) return AudioResult::IdNotFound;
  // Has to be tested first, because clamp would let NaN through. Other values are limited, so 1.5
  // becomes 1.
  if (std::isnan(volume)) return AudioResult::InvalidParameter;
  s.outputVolume = std::clamp(volume, 0.0f, 1.0f);
  return AudioResult::Success;
}

float AudioMiddleware::OutputVolume(uint64_t outputId) {
  return outputId == kMainOutputId ? S().outputVolume : 0.0f;
}

AudioResult AudioMiddleware::Suspend(bool /*renderAnyway*/) {
  State& s = S();
  if (!s.initialized) return AudioResult::NotInitialized;
  // Stops audio time only. Bank requests still complete and callbacks are still delivered.
  s.suspended = true;
  return AudioResult::Success;
}

AudioResult AudioMiddleware::WakeupFromSuspend() {
  State& s = S();
  if (!s.initialized) return AudioResult::NotInitialized;
  s.suspended = false;
  return AudioResult::Success;
}

bool AudioMiddleware::IsSuspended() { return S().suspended; }

AudioResult AudioMiddleware::RenderAudio() {
  State& s = S();
  if (!s.initialized) return AudioResult::NotInitialized;
  // Only counts the call; audio time does not move here.
  ++s.renders;
  return AudioResult::Success;
}

int64_t AudioMiddleware::renderCount() { return S().renders; }

// ---- callback dispatch ---------------------------------------------------

void AudioMiddleware::ClearPendingCallbacks() { S().queue.clear(); }

void AudioMiddleware::EndCallbackDispatch() {
  // From here on PlatformPhase still tracks sounds and banks but throws their callbacks away,
  // until the next Init.
  S().dispatching = false;
  S().queue.clear();
}

std::size_t AudioMiddleware::pendingCallbacks() { return S().queue.size(); }

// The order matters: ended sounds and completed bank requests queue their notices for the current
// frame, so delivery has to come last for them to go out in this pass.
void AudioMiddleware::PlatformPhase() {
  State& s = S();
  if (!s.initialized) return;
  const int32_t frame = Time::frameCount;
  // Unscaled time, so slowing or pausing the game's time scale does not stretch sounds.
  if (!s.suspended) s.audioTime += Time::unscaledDeltaTime;

  // Events that ended, in post order; sounds of destroyed emitters go silently.
  std::vector<Playing> kept;
  kept.reserve(s.playing.size());
  for (auto& p : s.playing) {
    if (EmitterGone(p.global, p.emitter)) continue;
    // The frame test keeps a sound from ending in the frame of its post, even with length 0. The
    // 1e-6 absorbs rounding, so 0.3999999 s elapsed ends a 0.4 s event. A negative length never
    // ends by itself.
    const bool ended = p.frame < frame && p.length >= 0.0f && s.audioTime - p.start + 1e-6 >= p.length;
    if (ended) {
      QueueEnd(p, frame);
    } else {
      kept.push_back(std::move(p));
    }
  }
  s.playing = std::move(kept);

  // Bank requests made in earlier frames, in request order.
  std::vector<BankRequest> later;
  auto requests = std::move(s.bankRequests);
  s.bankRequests.clear();
  for (auto& r : requests) {
    if (r.dueFrame <= frame) CompleteBankRequest(r);
    else later.push_back(std::move(r));
  }
  for (auto& r : later) s.bankRequests.push_back(std::move(r));

  // Objects gone: their parameters and switches go with them.
  std::erase_if(s.objects, [](const auto& kv) { return !kv.second.object; });

  if (!s.dispatching) {
    s.queue.clear();
    return;
  }
  // Deliver what is due; callbacks queued while delivering wait for a later frame.
  std::deque<Queued> due, notYet;
  // Delivery walks a local list, so callbacks can post, stop or clear the queue without disturbing
  // the loop. Clearing it no longer holds back entries already found due.
  for (auto& q : s.queue) (q.dueFrame <= frame ? due : notYet).push_back(std::move(q));
  s.queue = std::move(notYet);
  for (auto& q : due) {
    if (!S().initialized) return;  // a callback terminated the layer
    // The emitter may have been destroyed since the entry was queued, even by a callback earlier
    // in this loop.
    if (EmitterGone(q.global, q.emitter)) continue;
    Deliver(q);
  }
}

}  // namespace engine
