/*
 * Runs a download as a coroutine that checks the file at the destination, fetches a copy under a
 * temporary name if needed and renames it into place once its hash fits. With a download service
 * in the manager, the whole run goes to RunOnService instead. The request holds the state of the
 * run and raises its events, while the manager supplies the transfer, the hash check and the
 * events shared by the process. Error text and ids are set before the state turns to Failed, so a
 * listener to that state already sees them.
 */
#include "device/DownloadRequest.h"

#include <chrono>
#include <filesystem>

#include "common/BackgroundValue.h"
#include "common/Log.h"
#include "engine/math/Guid.h"
#include "engine/routine/Waits.h"
#include "net/webmanager/WebCall.h"
#include "platform/codec/Md5.h"

namespace Corvane {

namespace {

constexpr const char* kDownloadRequestTag = "DownloadRequest";

// Case is ignored because a given hash may use either. The casts matter: std::tolower is undefined
// for a negative char.
bool SameHash(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// The error_code overload does not throw, so a failed clean-up cannot replace the error the caller
// is about to report.
void RemoveQuietly(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

}  // namespace

// Without a manager the request gets one that can neither fetch nor use a service. It can still
// check an existing file, but a run that needs a transfer fails with "no transfer".
DownloadRequest::DownloadRequest(std::string url, std::string destPath, std::optional<std::string> md5Hash,
                                 std::shared_ptr<DownloadManager> manager)
    : _url(std::move(url)),
      _destPath(std::move(destPath)),
      _md5Hash(std::move(md5Hash)),
      _manager(manager ? std::move(manager) : std::make_shared<DownloadManager>()) {}

void DownloadRequest::SetState(DownloadState state) {
  // Stored before the events, so a handler that reads State() sees the new value.
  _state = state;
  StateChanged(*this, state);
  DownloadManager::StateChanged()(*this, state);
}

void DownloadRequest::SetProgress(float percent) {
  _progress = percent;
  ProgressChanged(*this, percent);
  DownloadManager::ProgressChanged()(*this, percent);
}

void DownloadRequest::SetDownloadId(std::optional<std::string> id) {
  if (id == _downloadId) return;
  _downloadId = std::move(id);
  // The stored id is passed on, since the parameter has been moved from.
  DownloadIdChanged(*this, _downloadId);
  DownloadManager::DownloadIdChanged()(*this, _downloadId);
}

// The routine holds its own shared_ptr, so the request lives until the run ends even if the caller
// lets go of it.
engine::Routine DownloadRequest::VerifyOrDownloadFile(std::shared_ptr<DownloadRequest> self,
                                                      bool verifyOnly) {
  if (self->_manager->HasService()) {
    // self is moved away here, so this branch has to return before anything below reads it.
    engine::Routine onService = RunOnService(std::move(self), verifyOnly);
    co_await onService;
    co_return;
  }
  // Cleared directly and not through SetDownloadId, so dropping the id of an earlier run raises no
  // event.
  self->_downloadId.reset();
  self->_stopped = false;
  std::error_code ec;
  if (std::filesystem::is_regular_file(self->_destPath, ec)) {
    self->SetState(DownloadState::Downloading);
    if (!self->_md5Hash) {
      self->SetState(DownloadState::Complete);
      co_return;
    }
    // The check runs on another thread with its own copies of path and hash, while this routine
    // looks for the result once a frame.
    BackgroundValue<bool> verified(
        [path = self->_destPath, hash = *self->_md5Hash] { return DownloadManager::VerifyFile(path, hash); });
    while (!verified.Ended()) co_await engine::NextFrame{};
    if (verified.Refused()) {
      // The application shuts down: no fault of the file, nothing is fetched.
      self->_stopped = true;
      self->_errorCode = "verification stopped";
      self->SetState(DownloadState::Failed);
      co_return;
    }
    // A file that does not match is not deleted. It keeps its place until a fetched copy replaces
    // it.
    if (verified.Value()) {
      self->SetState(DownloadState::Complete);
      co_return;
    }
  }
  if (verifyOnly) {
    if (self->_state != DownloadState::Complete) self->SetState(DownloadState::Failed);
    co_return;
  }
  if (self->_md5Hash && !DownloadManager::IsHashText(*self->_md5Hash)) {
    // No copy could ever match: fetching would only repeat the failure.
    self->_errorCode = "MD5 mismatch";
    self->SetState(DownloadState::Failed);
    co_return;
  }
  // Only a hash mismatch comes round again; every other outcome returns. With two retries allowed,
  // counts 0 and 1 fetch again and count 2 fails, so the URL is fetched at most three times.
  for (int mismatches = 0;; ++mismatches) {
    self->SetState(DownloadState::Downloading);
    self->SetProgress(0.0f);
    const std::string id = engine::Guid::NewGuid().ToString();
    // The copy lies in the destination's own folder because a rename cannot cross file systems.
    // Each attempt gets a new name.
    const std::string temp = (std::filesystem::path(self->_destPath).parent_path() / (id + ".tmp")).string();
    auto call = self->_manager->FetchToFile(self->_url, temp, self->Cookie);
    if (!call) {
      self->_errorCode = "no transfer";
      self->SetState(DownloadState::Failed);
      co_return;
    }
    self->SetDownloadId(id);
    engine::Routine transfer = call->Call();
    co_await transfer;
    if (call->IsError) {
      RemoveQuietly(temp);
      // A transfer stopped before its end (the application shuts down) is
      // no fault of the file or the server: nothing is fetched again.
      self->_stopped = call->Failure.Kind == Tolvar::WebManager::WebFailureKind::Stopped;
      const std::string why = call->ErrorText();
      self->_errorCode = why.empty() ? std::string("???") : why;
      // The transfer is over, so its id is withdrawn before listeners hear of the failure.
      self->SetDownloadId(std::nullopt);
      self->SetState(DownloadState::Failed);
      co_return;
    }
    self->SetProgress(100.0f);
    const DownloadedFile& got = call->Response;
    // The digest comes with the reply, so the copy is not read a second time. Without a given hash
    // any complete transfer is accepted.
    if (self->_md5Hash && !SameHash(got.md5, *self->_md5Hash)) {
      RemoveQuietly(temp);
      if (mismatches < kMaxMismatchRetries) {
        Tolvar::Log::Warn(kDownloadRequestTag, "The copy of " + self->_url +
                                                   " is not the expected file (MD5 " + got.md5 +
                                                   "); fetching it again");
        continue;
      }
      self->_errorCode = "MD5 mismatch";
      self->SetState(DownloadState::Failed);
      co_return;
    }
    // The verified copy takes the destination's name in one step: a reader
    // sees the old file or the new one, never a part.
    std::filesystem::rename(temp, self->_destPath, ec);
    // A successful rename clears ec, so an error left by the file check further up cannot be
    // mistaken for a failed move.
    if (ec) {
      RemoveQuietly(temp);
      self->_errorCode = "move failed";
      self->SetState(DownloadState::Failed);
      co_return;
    }
    self->SetState(DownloadState::Complete);
    co_return;
  }
}

std::shared_ptr<DownloadRequest> DownloadManager::BuildRequest(std::string url, std::string destPath,
                                                               std::optional<std::string> md5Hash) {
  // The request shares ownership of the manager and keeps it alive. shared_from_this throws
  // std::bad_weak_ptr if no shared_ptr holds the manager.
  return std::make_shared<DownloadRequest>(std::move(url), std::move(destPath), std::move(md5Hash),
                                           shared_from_this());
}

std::shared_ptr<Tolvar::WebManager::WebCall<DownloadedFile>> DownloadManager::FetchToFile(
    const std::string& url, const std::string& tempPath, const std::optional<std::string>& cookie) const {
  // Calling an empty std::function would throw, so a manager without a fetch function answers null
  // and the request turns that into "no transfer".
  if (!_fetch) return nullptr;
  return _fetch(url, tempPath, cookie);
}

bool DownloadManager::IsHashText(const std::string& md5Hash) {
  if (md5Hash.size() != 32) return false;
  for (char c : md5Hash)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

bool DownloadManager::VerifyFile(const std::string& dest, const std::string& md5Hash) {
  const auto started = std::chrono::steady_clock::now();
  bool match = false;
  // A hash of another form fails here without the file being read.
  if (IsHashText(md5Hash)) {
    std::string error;
    if (auto digest = platform::codec::Md5::OfFile(dest, &error)) {
      match = SameHash(platform::codec::Md5::ToHex(*digest), md5Hash);
    } else {
      Tolvar::Log::Warn(kDownloadRequestTag, "Cannot verify " + dest + ": " + error);
    }
  }
  // Added for a match and a failure alike. The counter is atomic because checks may run on several
  // threads at once.
  _verifyNanos +=
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - started)
          .count();
  return match;
}

engine::Event<DownloadRequest&, DownloadRequest::DownloadState>& DownloadManager::StateChanged() {
  // Created on first use, so code that runs during static initialisation can already subscribe.
  // The two events below work the same way.
  static engine::Event<DownloadRequest&, DownloadRequest::DownloadState> e;
  return e;
}

engine::Event<DownloadRequest&, float>& DownloadManager::ProgressChanged() {
  static engine::Event<DownloadRequest&, float> e;
  return e;
}

engine::Event<DownloadRequest&, const std::optional<std::string>&>& DownloadManager::DownloadIdChanged() {
  static engine::Event<DownloadRequest&, const std::optional<std::string>&> e;
  return e;
}

}  // namespace Corvane
