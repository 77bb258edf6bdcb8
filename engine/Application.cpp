/*
 * Keeps the process-wide application settings in one static State, with the events and the main
 * thread id in statics of their own, so Reset has to restore each of them separately. Streaming
 * reads first pass ResolveStreamingAsset, which turns a location into a resolved path inside the
 * streaming folder or a reason for refusal. A StreamingAssetRequest then opens that path on its
 * first poll and reads one block per keepWaiting call. ReadStreamingAsset runs the same request in
 * a loop, so both ways of reading share their checks and error texts.
 */
#include "engine/Application.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"

namespace engine {

namespace {

// The member initialisers double as the reset values, because Reset assigns a fresh State; a new
// setting needs its default here.
struct State {
  std::string gameDataPath;
  std::string dataPath;
  std::string streamingPath;
  std::string version;
  std::string identifier;
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  bool editor = false;
  bool playing = true;
  bool development = false;
  bool quitRequested = false;
  int32_t exitCode = 0;
  bool quitting = false;
  int32_t targetFrameRate = -1;
  std::vector<std::string> args;
};

State& state() {
  static State s;
  return s;
}

// Atomic and kept apart from State because other threads read it through IsMainThread. Until
// SetMainThread is called it holds the thread that made the first call here.
std::atomic<std::thread::id>& mainThread() {
  static std::atomic<std::thread::id> id{std::this_thread::get_id()};
  return id;
}

constexpr std::pair<RuntimePlatform, std::string_view> kPlatformNames[] = {
    {RuntimePlatform::LinuxPlayer, "LinuxPlayer"},     {RuntimePlatform::LinuxEditor, "LinuxEditor"},
    {RuntimePlatform::Android, "Android"},             {RuntimePlatform::IPhonePlayer, "IPhonePlayer"},
    {RuntimePlatform::WindowsPlayer, "WindowsPlayer"}, {RuntimePlatform::WindowsEditor, "WindowsEditor"},
    {RuntimePlatform::OSXPlayer, "OSXPlayer"},         {RuntimePlatform::OSXEditor, "OSXEditor"},
    {RuntimePlatform::WebGLPlayer, "WebGLPlayer"},
};

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent-decodes the path of a file URL; nullopt on a bad escape or a NUL.
std::optional<std::string> DecodeUrlPath(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out.push_back(s[i]);
      continue;
    }
    // An escape cut off by the end of the text gives -1 and is refused like a bad digit. For "%49"
    // the digits are 4 and 9, so 4 * 16 + 9 = 73, the letter I.
    const int hi = i + 1 < s.size() ? HexValue(s[i + 1]) : -1;
    const int lo = i + 2 < s.size() ? HexValue(s[i + 2]) : -1;
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<char>(hi * 16 + lo));
    i += 2;
  }
  // Checked after decoding so that "%00" is caught too; a NUL would end the path early once it is
  // passed on as a C string.
  if (out.find('\0') != std::string::npos) return std::nullopt;
  return out;
}

// Compares whole components, so "/a/bc" is not inside "/a/b" although the text begins alike. Both
// paths must already be resolved, since ".." and links are not interpreted here; the root itself
// counts as inside.
bool IsInside(const std::filesystem::path& root, const std::filesystem::path& p) {
  auto r = root.begin();
  auto q = p.begin();
  for (; r != root.end(); ++r, ++q) {
    if (r->empty()) continue;  // trailing separator of the root
    if (q == p.end() || *r != *q) return false;
  }
  return true;
}

}  // namespace

std::string_view PlatformName(RuntimePlatform p) {
  for (const auto& [value, name] : kPlatformNames)
    if (value == p) return name;
  // Reached only for a value that the table does not list.
  return "LinuxPlayer";
}

std::optional<RuntimePlatform> ParsePlatform(std::string_view name) {
  for (const auto& [value, n] : kPlatformNames)
    if (n == name) return value;
  return std::nullopt;
}

const std::string& Application::dataPath() { return state().gameDataPath; }
void Application::SetDataPath(std::string path) { state().gameDataPath = std::move(path); }
const std::string& Application::persistentDataPath() { return state().dataPath; }
void Application::SetPersistentDataPath(std::string path) {
  // Setting the same folder again returns early and leaves the preference store open.
  if (path == state().dataPath) return;
  state().dataPath = std::move(path);
  PlayerPrefs::Close();  // the store lives in the data folder
}
const std::string& Application::streamingAssetsPath() { return state().streamingPath; }
void Application::SetStreamingAssetsPath(std::string path) { state().streamingPath = std::move(path); }

const std::string& Application::version() { return state().version; }
void Application::SetVersion(std::string v) { state().version = std::move(v); }
const std::string& Application::identifier() { return state().identifier; }
void Application::SetIdentifier(std::string id) { state().identifier = std::move(id); }
RuntimePlatform Application::platform() { return state().platform; }
void Application::SetPlatform(RuntimePlatform p) { state().platform = p; }
bool Application::isEditor() { return state().editor; }
void Application::SetEditor(bool on) { state().editor = on; }
bool Application::isPlaying() { return state().playing; }
void Application::SetPlaying(bool on) { state().playing = on; }
bool Application::isDevelopmentBuild() { return state().development; }
void Application::SetDevelopmentBuild(bool on) { state().development = on; }

// Only records the request; a later call replaces the exit code of an earlier one.
void Application::Quit(int32_t code) {
  state().quitRequested = true;
  state().exitCode = code;
}
bool Application::quitRequested() { return state().quitRequested; }
int32_t Application::exitCode() { return state().exitCode; }
bool Application::isQuitting() { return state().quitting; }
void Application::SetQuitting(bool on) { state().quitting = on; }

bool Application::OpenURL(std::string_view url) {
  // The scheme is tested before the hook, so a refused link gets the same error whether or not a
  // handler is installed.
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) {
    Debug::LogError("OpenURL refused: only http and https links can be opened");
    return false;
  }
  if (!openURLHook) {
    Debug::LogError("OpenURL: no link handler is installed");
    return false;
  }
  openURLHook(std::string(url));
  return true;
}

// Each event is a function-local static, built on first use, so static initialisers in other units
// can subscribe in any order.
Event<bool>& Application::focusChanged() {
  static Event<bool> e;
  return e;
}
Event<bool>& Application::pauseChanged() {
  static Event<bool> e;
  return e;
}
Multicast<bool()>& Application::wantsToQuit() {
  static Multicast<bool()> e;
  return e;
}
Event<>& Application::quitting() {
  static Event<> e;
  return e;
}
Event<>& Application::lowMemory() {
  static Event<> e;
  return e;
}
// With no handler there is no answer to read, and the missing value counts as consent to quit.
bool Application::ConfirmQuit() { return wantsToQuit()().value_or(true); }

int32_t Application::targetFrameRate() { return state().targetFrameRate; }
void Application::SetTargetFrameRate(int32_t fps) { state().targetFrameRate = fps; }
const std::vector<std::string>& Application::GetCommandLineArgs() { return state().args; }
void Application::SetCommandLineArgs(std::vector<std::string> args) { state().args = std::move(args); }

std::thread::id Application::mainThreadId() { return mainThread().load(); }
void Application::SetMainThread(std::thread::id id) { mainThread().store(id); }
bool Application::IsMainThread() { return std::this_thread::get_id() == mainThread().load(); }

// ---- streaming assets ------------------------------------------------------

std::optional<std::filesystem::path> Application::ResolveStreamingAsset(std::string_view location,
                                                                        std::string* error) {
  auto fail = [&](std::string why) -> std::optional<std::filesystem::path> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  const std::string& rootText = state().streamingPath;
  // IsInside accepts any path when the root has no components, so an unset folder must be refused
  // before that check.
  if (rootText.empty()) return fail("no streaming assets folder is set");
  std::string pathText;
  if (StartsWithNoCase(location, "file://")) {
    auto decoded = DecodeUrlPath(location.substr(7));
    if (!decoded) return fail("malformed file URL");
    pathText = std::move(*decoded);
    if (pathText.empty() || pathText.front() != '/') return fail("a file URL needs an absolute path");
  } else if (location.find("://") != std::string_view::npos || StartsWithNoCase(location, "jar:")) {
    return fail("unsupported location");
  } else {
    // Plain paths are not percent-decoded, so a "%" in them stays a literal character.
    if (location.find('\0') != std::string_view::npos) return fail("malformed path");
    pathText = std::string(location);
  }
  std::error_code ec;
  // The weak form accepts a path whose last parts do not exist, so a missing file passes here and
  // is reported by the first poll instead.
  const std::filesystem::path root = std::filesystem::weakly_canonical(rootText, ec);
  if (ec) return fail("the streaming assets folder cannot be resolved");
  std::filesystem::path p(pathText);
  // Relative locations start at the streaming folder, not at the working directory of the process.
  if (p.is_relative()) p = root / p;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(p, ec);
  if (ec) return fail("the path cannot be resolved");
  // Must follow the resolving step, so that ".." and links are judged by where they lead rather
  // than by how they are written.
  if (!IsInside(root, resolved)) return fail("the path lies outside the streaming assets folder");
  return resolved;
}

Application::StreamingAssetRequest::StreamingAssetRequest(std::string location,
                                                          ReceiveHandler handler)
    : location_(std::move(location)), handler_(std::move(handler)) {
  std::string why;
  // Resolved at once, so a bad location yields a request that is already done. While the request
  // is not done, file_ holds a path, which keepWaiting relies on.
  file_ = ResolveStreamingAsset(location_, &why);
  if (!file_) Fail(std::move(why));
}

Application::StreamingAssetRequest::~StreamingAssetRequest() {
  if (stream_) std::fclose(stream_);
}

// Ends the request and frees the stream and the buffer. Bytes already received stay in data_, so
// callers must look at the result first.
void Application::StreamingAssetRequest::Fail(std::string why) {
  error_ = "Cannot read '" + location_ + "': " + why;
  result_ = Result::ConnectionError;
  if (stream_) std::fclose(stream_);
  stream_ = nullptr;
  buffer_ = {};
}

bool Application::StreamingAssetRequest::keepWaiting() {
  if (isDone()) return false;
  if (!started_) {
    started_ = true;
    std::error_code ec;
    // Also turns away directories, and a failed status query counts as a missing file.
    if (!std::filesystem::is_regular_file(*file_, ec)) {
      Fail("no such file");
      return false;
    }
    stream_ = std::fopen(file_->c_str(), "rb");
    if (!stream_) {
      Fail(std::error_code(errno, std::generic_category()).message());
      return false;
    }
    // A block as large as the file and one byte more, so a small file is read
    // and seen to end in one poll without a 4 MiB buffer.
    const std::uintmax_t size = std::filesystem::file_size(*file_, ec);
    // If the size is unknown the full buffer is used. A file of exactly kReceiveBufferSize fills
    // it, so a second poll reading 0 bytes is needed to see the end.
    buffer_.resize(ec || size >= kReceiveBufferSize ? kReceiveBufferSize : static_cast<std::size_t>(size) + 1);
  }
  const std::size_t n = std::fread(buffer_.data(), 1, buffer_.size(), stream_);
  if (n > 0) {
    received_ += n;
    // The view points into buffer_, which the next poll overwrites, so a handler must copy what it
    // wants to keep.
    const std::string_view block(buffer_.data(), n);
    if (handler_)
      handler_(block);
    else
      data_.append(block);
  }
  // Tested before the short count, because a failed read also returns fewer bytes and would
  // otherwise pass for the end of the file.
  if (std::ferror(stream_)) {
    Fail("read error");
    return false;
  }
  if (n < buffer_.size()) {  // end of file
    std::fclose(stream_);
    stream_ = nullptr;
    buffer_ = {};
    result_ = Result::Success;
    return false;
  }
  return true;
}

Application::StreamingAssetFile Application::ReadStreamingAsset(std::string_view location) {
  StreamingAssetRequest req{std::string(location), {}};
  // Blocks the calling thread until the whole file is read or the read fails.
  while (req.keepWaiting()) {
  }
  StreamingAssetFile out;
  out.ok = req.result() == Result::Success;
  out.error = req.error();
  if (out.ok) out.data = req.TakeData();
  return out;
}

std::shared_ptr<Application::StreamingAssetRequest> Application::ReadStreamingAssetAsync(
    std::string_view location, StreamingAssetRequest::ReceiveHandler handler) {
  return std::make_shared<StreamingAssetRequest>(std::string(location), std::move(handler));
}

void Application::Reset() {
  // Taken before the assignment below empties dataPath.
  const bool hadDataPath = !state().dataPath.empty();
  state() = State{};
  if (hadDataPath) PlayerPrefs::Close();
  openURLHook = nullptr;
  focusChanged().Clear();
  pauseChanged().Clear();
  wantsToQuit().Clear();
  quitting().Clear();
  lowMemory().Clear();
  SetMainThread();
}

}  // namespace engine
