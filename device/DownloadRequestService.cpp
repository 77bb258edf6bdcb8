// The download request's run on the platform's download service, and the
// manager's service calls.
#include <charconv>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "common/BackgroundValue.h"
#include "common/Log.h"
#include "device/DownloadRequest.h"
#include "device/IDownloadService.h"
#include "engine/PlayerPrefs.h"
#include "engine/math/Guid.h"
#include "engine/routine/Waits.h"

namespace Corvane {

namespace {

constexpr const char* kDownloadManagerTag = "DownloadManager";

// Runs work on a worker thread and leaves its value in *out; a throw is
// logged and leaves fallback, as does an executor that has shut down.
template <class T>
engine::Routine WorkOffMainRoutine(std::function<T()> work, T fallback, std::shared_ptr<T> out) {
  *out = fallback;
  // The fallback is already in *out before the work is handed over, so each way out of this
  // routine leaves a defined value for the caller to read.
  BackgroundValue<T> value(std::move(work));
  while (!value.Ended()) co_await engine::NextFrame{};
  // Refused work has no value to read, so this returns before Value() and *out keeps the fallback.
  if (value.Refused()) co_return;
  // An exception thrown by the work comes out here, at Value(), and is caught so that it doesn't
  // end the awaiting routine.
  try {
    *out = value.Value();
  } catch (const std::exception& e) {
    Tolvar::Log::Exception(kDownloadManagerTag, e);
  } catch (...) {
    Tolvar::Log::Exception(kDownloadManagerTag, std::current_exception());
  }
}

// The whole text must be a decimal number that fits: from_chars skips no leading space, and "5x0"
// stops at the x, so ptr != end gives false. In that case value has already become 5, so test the
// result before using it.
bool ParseInt64(const std::string& text, int64_t& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

// Handles a file already in place first, then follows one transfer by polling its status: -1 asks
// for the error and perhaps a new start, 100 moves the file to its destination, other values are
// progress. self is taken by value, so the routine's frame keeps the request alive across each
// wait.
engine::Routine DownloadRequest::RunOnService(std::shared_ptr<DownloadRequest> self, bool verifyOnly) {
  std::shared_ptr<DownloadManager> manager = self->_manager;
  // Cleared directly and not through SetDownloadId, so a stored id set further down counts as a
  // change and raises its event.
  self->_downloadId.reset();
  self->_stopped = false;
  std::error_code ec;
  // The overload with ec doesn't throw; a path that can't be read counts as no file.
  if (std::filesystem::is_regular_file(self->_destPath, ec)) {
    self->SetState(DownloadState::Downloading);
    if (!self->_md5Hash) {
      self->SetState(DownloadState::Complete);
      co_return;
    }
    auto match = std::make_shared<bool>(false);
    // Path and hash are copied into the lambda, so the worker doesn't touch the request's fields
    // while the main thread may be using them.
    std::function<bool()> work1 = [path = self->_destPath, hash = *self->_md5Hash] {
      return DownloadManager::VerifyFile(path, hash);
    };
    engine::Routine call1 = WorkOffMainRoutine<bool>(std::move(work1), false, match);
    co_await call1;
    if (*match) {
      self->SetState(DownloadState::Complete);
      co_return;
    }
  }
  // A verify-only run ends here, before any call to the service. A mismatch alone doesn't end a
  // normal run, which goes on to the transfer.
  if (verifyOnly) {
    if (self->_state != DownloadState::Complete) self->SetState(DownloadState::Failed);
    co_return;
  }
  self->SetDownloadId(DownloadManager::GetDownloadId(self->_url, self->_destPath));
  // Each pass polls once, then either ends the run or waits kPollSeconds.
  for (;;) {
    // A status check that throws also leaves -1, and so is handled like an unknown id.
    auto status = std::make_shared<int32_t>(-1);
    std::function<int32_t()> work2 = [manager, id = self->_downloadId] { return manager->CheckDownload(id); };
    engine::Routine call2 = WorkOffMainRoutine<int32_t>(std::move(work2), -1, status);
    co_await call2;
    if (*status == -1) {
      self->SetProgress(0.0f);
      auto error = std::make_shared<std::string>();
      std::function<std::string()> work3 = [manager, id = self->_downloadId] {
        return manager->GetError(id);
      };
      engine::Routine call3 = WorkOffMainRoutine<std::string>(
          std::move(work3), std::string(DownloadManager::ERROR_UNKNOWN_ID), error);
      co_await call3;
      // A 404 ends the run and forgets the id, so the next run starts a new transfer and doesn't
      // ask about the failed one again. A 503 or the unknown-id code goes on to a new start.
      if (!DownloadManager::ErrorIsRecoverableWithRetry(*error)) {
        self->_errorCode = *error;
        DownloadManager::StoreDownloadId(self->_url, self->_destPath, std::nullopt);
        self->SetState(DownloadState::Failed);
        co_return;
      }
      self->SetState(DownloadState::Downloading);
      const std::string temp = engine::Guid::NewGuid().ToString() + ".tmp";
      auto started = std::make_shared<std::optional<std::string>>();
      std::function<std::optional<std::string>()> work4 = [manager, url = self->_url, temp,
                                                           cookie = self->Cookie] {
        return manager->StartDownload(url, temp, cookie);
      };
      engine::Routine call4 =
          WorkOffMainRoutine<std::optional<std::string>>(std::move(work4), std::nullopt, started);
      co_await call4;
      // Set and stored before the null check, so a start that gave no id also wipes the old one.
      self->SetDownloadId(*started);
      DownloadManager::StoreDownloadId(self->_url, self->_destPath, *started);
      if (!*started) {
        // Starting again at once would only repeat this for ever.
        self->_errorCode = "no id";
        self->SetState(DownloadState::Failed);
        co_return;
      }
      co_await engine::Seconds{kPollSeconds};
      continue;
    }
    if (*status == 100) {
      self->SetProgress(100.0f);
      auto moved = std::make_shared<bool>(false);
      // The id can't be empty here, since CheckDownload answers an empty one with -1 and never
      // 100.
      const std::string id = self->_downloadId.value_or("");
      std::function<bool()> work5 = [manager, id, dest = self->_destPath] {
        return manager->MoveFile(id, dest);
      };
      engine::Routine call5 = WorkOffMainRoutine<bool>(std::move(work5), false, moved);
      co_await call5;
      if (*moved) {
        if (self->_md5Hash) {
          auto match = std::make_shared<bool>(false);
          std::function<bool()> work6 = [path = self->_destPath, hash = *self->_md5Hash] {
            return DownloadManager::VerifyFile(path, hash);
          };
          engine::Routine call6 = WorkOffMainRoutine<bool>(std::move(work6), false, match);
          co_await call6;
          if (!*match) {
            // The bad copy has to go: a later request without a hash would accept it unchecked.
            // Its id is dropped too, so the next run fetches the file anew.
            std::filesystem::remove(self->_destPath, ec);
            DownloadManager::StoreDownloadId(self->_url, self->_destPath, std::nullopt);
            self->_errorCode = "MD5 mismatch";
            self->SetState(DownloadState::Failed);
            co_return;
          }
        }
        self->SetState(DownloadState::Complete);
        co_return;
      }
      // Only the stored id is cleared. _downloadId still names the removed transfer, so the next
      // pass polls it once more and starts again through the -1 branch if its error allows a
      // retry.
      DownloadManager::StoreDownloadId(self->_url, self->_destPath, std::nullopt);
      auto removed = std::make_shared<bool>(false);
      std::function<bool()> work7 = [manager, id] {
        manager->RemoveDownload(id);
        return true;
      };
      engine::Routine call7 = WorkOffMainRoutine<bool>(std::move(work7), false, removed);
      co_await call7;
      co_await engine::Seconds{kPollSeconds};
      continue;
    }
    self->SetState(DownloadState::Downloading);
    self->SetProgress(static_cast<float>(*status));
    co_await engine::Seconds{kPollSeconds};
  }
}

IDownloadService& DownloadManager::Service() const {
  if (!_service) throw std::logic_error("the download manager has no download service");
  return *_service;
}

std::optional<std::string> DownloadManager::StartDownload(const std::string& url, const std::string& filename,
                                                          const std::optional<std::string>& cookie) const {
  std::optional<std::string> id = Service().StartDownload(url, filename, cookie);
  // An empty id becomes no id, so callers need just one test.
  if (id && id->empty()) id.reset();
  Tolvar::Log::Info(kDownloadManagerTag, "[DownloadManager:StartDownload] UUID: " + id.value_or("") +
                                             " url " + url + " filename: " + filename);
  return id;
}

int32_t DownloadManager::CheckDownload(const std::optional<std::string>& id) const {
  if (!id || id->empty()) return -1;
  return Service().CheckStatus(*id);
}

std::string DownloadManager::GetError(const std::optional<std::string>& id) const {
  if (!id || id->empty()) return ERROR_UNKNOWN_ID;
  return std::to_string(Service().GetError(*id));
}

void DownloadManager::RemoveDownload(const std::string& id) const { Service().RemoveDownload(id); }

bool DownloadManager::MoveFile(const std::string& id, const std::string& dest) const {
  return Service().MoveFile(id, dest);
}

void DownloadManager::TrackDownloadIds(const std::vector<std::string>& ids) const {
  std::vector<int64_t> numbers;
  numbers.reserve(ids.size());
  // The ids are all parsed before the service is called, so one bad id throws and none are passed
  // on.
  for (const std::string& id : ids) {
    int64_t n = 0;
    if (!ParseInt64(id, n))
      throw std::invalid_argument("download id is not a decimal number: " + id.substr(0, 40));
    numbers.push_back(n);
  }
  Service().StartTrackingIds(numbers);
}

bool DownloadManager::ErrorIsRecoverableWithRetry(const std::string& errorCode) {
  if (errorCode == ERROR_UNKNOWN_ID) return true;
  int64_t code = 0;
  if (!ParseInt64(errorCode, code)) return false;
  return code == 200 || (code >= 500 && code <= 599);
}

bool DownloadManager::ResponseCodeIsError(int64_t responseCode) {
  return responseCode != -1 && (responseCode < 200 || responseCode > 299);
}

std::string DownloadManager::GetUrlKey(const std::string& url, const std::string& dest) {
  return "downloadID" + url + dest;
}

void DownloadManager::StoreDownloadId(const std::string& url, const std::string& dest,
                                      const std::optional<std::string>& id) {
  // No id is stored as an empty string, so the key stays; GetDownloadId turns the empty string
  // back into nullopt.
  engine::PlayerPrefs::SetString(GetUrlKey(url, dest), id.value_or(""));
}

std::optional<std::string> DownloadManager::GetDownloadId(const std::string& url, const std::string& dest) {
  std::string id = engine::PlayerPrefs::GetString(GetUrlKey(url, dest));
  if (id.empty()) return std::nullopt;
  return id;
}

}  // namespace Corvane
