#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/Event.h"
#include "engine/routine/Routine.h"

namespace Tolvar::WebManager {
class WebCallBase;
template <class T>
class WebCall;
}  // namespace Tolvar::WebManager

namespace Corvane {

struct DownloadedFile;
class DownloadManager;
class IDownloadService;

// One download of one URL to one file. It verifies a file that is already
// there, or fetches the URL into a temporary file beside the destination
// (a new GUID with ".tmp"), verifies that copy and only then renames it to
// the destination, so an interrupted download never leaves a file under
// the destination's name. The caller runs VerifyOrDownloadFile, waits for it
// and reads State.
//
// With a manager that has a platform download service (IDownloadService) the
// transfer runs in the service instead: the request follows the transfer of
// the id stored for its URL and destination (so a transfer that an earlier
// run started is picked up, not started again), polls its status every 0.1
// seconds, starts a new transfer when the service's error is worth a retry
// and fails on any other, and has the service move the finished file into
// place, then verifies it when a hash is given (a mismatch deletes it and
// fails with "MD5 mismatch"). A start that yields no id fails with "no id".
// Polling has no time-out: the caller decides how long to wait.
//
// Hashes: a given MD5 must be exactly 32 hex digits (either case) and is
// compared whole; no hash means an existing file is accepted unchecked.
// Every state, progress and id change, and so every event, happens on the
// main thread; the file hash and the transfer run on other threads.
class DownloadRequest {
 public:
  enum class DownloadState : int32_t { Init = 0, Downloading = 1, Moving = 2, Complete = 3, Failed = 4 };

  // A fetched copy whose digest is not the expected one is fetched again this
  // many times before the request fails with "MD5 mismatch".
  static constexpr int kMaxMismatchRetries = 2;

  DownloadRequest(std::string url, std::string destPath, std::optional<std::string> md5Hash,
                  std::shared_ptr<DownloadManager> manager = nullptr);

  const std::string& Url() const { return _url; }
  const std::string& DestinationPath() const { return _destPath; }
  const std::optional<std::string>& Md5Hash() const { return _md5Hash; }

  // Setting State or Progress raises its event every time (also for the same
  // value), first on the request and then on the class; DownloadId only when
  // the text changes.
  DownloadState State() const { return _state; }
  void SetState(DownloadState state);
  float Progress() const { return _progress; }
  void SetProgress(float percent);
  const std::optional<std::string>& DownloadId() const { return _downloadId; }
  void SetDownloadId(std::optional<std::string> id);
  // Why the download failed: the transfer's error text (with a service: its
  // error code as decimal text, or "???"), "MD5 mismatch", "move failed",
  // "no id"; none until it fails on one of them.
  const std::optional<std::string>& ErrorCode() const { return _errorCode; }
  // The last run failed because its transfer was stopped before it ended (at
  // the application's shutdown), not because of the file or the server.
  bool WasStopped() const { return _stopped; }
  // Passed on with every new transfer (as a Cookie header).
  std::optional<std::string> Cookie;

  engine::Event<DownloadRequest&, DownloadState> StateChanged;
  engine::Event<DownloadRequest&, float> ProgressChanged;
  engine::Event<DownloadRequest&, const std::optional<std::string>&> DownloadIdChanged;

  // In verify-only mode it ends Complete or Failed; in download mode
  // Complete, or Failed with ErrorCode set. Run it again to retry.
  static engine::Routine VerifyOrDownloadFile(std::shared_ptr<DownloadRequest> self, bool verifyOnly);

  const std::shared_ptr<DownloadManager>& Manager() const { return _manager; }

  // Seconds between two status polls of a service transfer.
  static constexpr float kPollSeconds = 0.1f;

 private:
  static engine::Routine RunOnService(std::shared_ptr<DownloadRequest> self, bool verifyOnly);

  std::string _url;
  std::string _destPath;
  std::optional<std::string> _md5Hash;
  std::shared_ptr<DownloadManager> _manager;
  DownloadState _state = DownloadState::Init;
  float _progress = 0.0f;
  std::optional<std::string> _downloadId;
  std::optional<std::string> _errorCode;
  bool _stopped = false;
};

// Where a download fetches a file: a web call whose reply is written to a
// temporary file as it is read (FileDownloadReader), with its size and MD5.
struct DownloadedFile {
  std::string path;
  std::string md5;  // 32 lower-case hex digits
  uint64_t size = 0;
};
// Described only because a web call can read any reply type as JSON; this one
// is always read by FileDownloadReader.
BOOST_DESCRIBE_STRUCT(DownloadedFile, (), (path, md5, size))

// The transfers shared by every request: how a URL is fetched into a file
// (a gateway web call, given by whoever builds the manager) and the local
// checks. One manager serves any number of concurrent requests.
class DownloadManager : public std::enable_shared_from_this<DownloadManager> {
 public:
  using Fetch = std::function<std::shared_ptr<Tolvar::WebManager::WebCall<DownloadedFile>>(
      const std::string& url, const std::string& tempPath, const std::optional<std::string>& cookie)>;

  explicit DownloadManager(Fetch fetch = {}) : _fetch(std::move(fetch)) {}
  // A manager whose transfers run in the platform's download service.
  explicit DownloadManager(std::shared_ptr<IDownloadService> service) : _service(std::move(service)) {}

  static constexpr const char* ERROR_UNKNOWN_ID = "???";

  // A request bound to this manager (which must be held by a shared_ptr).
  std::shared_ptr<DownloadRequest> BuildRequest(std::string url, std::string destPath,
                                                std::optional<std::string> md5Hash);
  // A web call fetching url into tempPath; null when the manager has no way to fetch.
  std::shared_ptr<Tolvar::WebManager::WebCall<DownloadedFile>> FetchToFile(
      const std::string& url, const std::string& tempPath, const std::optional<std::string>& cookie) const;

  // The service calls, made on worker threads; each may throw what the
  // service throws. Without a service they throw std::logic_error.
  [[nodiscard]] bool HasService() const { return _service != nullptr; }
  // The new transfer's id; none when the service gave none (or an empty one).
  std::optional<std::string> StartDownload(const std::string& url, const std::string& filename,
                                           const std::optional<std::string>& cookie) const;
  // -1 (failed, unknown, or no id: the service is not asked), 100 finished,
  // else the percentage.
  int32_t CheckDownload(const std::optional<std::string>& id) const;
  // The service's error code as decimal text; "???" for no id (not asked).
  std::string GetError(const std::optional<std::string>& id) const;
  void RemoveDownload(const std::string& id) const;
  bool MoveFile(const std::string& id, const std::string& dest) const;
  // Throws std::invalid_argument naming an id that is not a decimal 64-bit
  // integer; nothing is tracked then.
  void TrackDownloadIds(const std::vector<std::string>& ids) const;

  // "???", 200 and 500 to 599 are worth a new transfer; any other code, and
  // text that is not an integer, is not.
  [[nodiscard]] static bool ErrorIsRecoverableWithRetry(const std::string& errorCode);
  // Not -1 and outside 200 to 299.
  [[nodiscard]] static bool ResponseCodeIsError(int64_t responseCode);

  // The transfer ids stored per URL and destination in the engine's plain
  // key/value store, under "downloadID" + url + dest (no separator, as ids
  // of earlier installs were stored). An empty value means no transfer.
  [[nodiscard]] static std::string GetUrlKey(const std::string& url, const std::string& dest);
  static void StoreDownloadId(const std::string& url, const std::string& dest,
                              const std::optional<std::string>& id);
  [[nodiscard]] static std::optional<std::string> GetDownloadId(const std::string& url,
                                                                const std::string& dest);

  // The file's MD5 equals md5Hash (exactly 32 hex digits, either case). A
  // file that cannot be read, or a hash of another form, fails.
  static bool VerifyFile(const std::string& dest, const std::string& md5Hash);
  // The hash text has the one form a hash may take: 32 hex digits.
  static bool IsHashText(const std::string& md5Hash);

  // Time spent in VerifyFile by every manager of the process, in nanoseconds
  // (what the start-up's hash checks cost).
  static int64_t VerifyNanos() { return _verifyNanos.load(); }
  static void ResetVerifyNanos() { _verifyNanos = 0; }

  // Raised after each request's own event.
  static engine::Event<DownloadRequest&, DownloadRequest::DownloadState>& StateChanged();
  static engine::Event<DownloadRequest&, float>& ProgressChanged();
  static engine::Event<DownloadRequest&, const std::optional<std::string>&>& DownloadIdChanged();

 private:
  IDownloadService& Service() const;

  Fetch _fetch;
  std::shared_ptr<IDownloadService> _service;
  static inline std::atomic<int64_t> _verifyNanos{0};
};

}  // namespace Corvane
