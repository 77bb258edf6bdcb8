#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvane {

// The platform's download service: transfers that run outside the game's
// frame loop and outlive a restart, known by the ids the service hands out.
// Every call may come from any worker thread and may throw (a platform
// error); implementations are thread-safe.
class IDownloadService {
 public:
  virtual ~IDownloadService() = default;
  // Starts a transfer of url into the service's file `filename`; the new
  // transfer's id, or none when the service gives none.
  virtual std::optional<std::string> StartDownload(const std::string& url, const std::string& filename,
                                                   const std::optional<std::string>& cookie) = 0;
  // -1: failed or unknown id; 100: finished; else the percentage done.
  virtual int32_t CheckStatus(const std::string& id) = 0;
  // The error code of a failed or unknown transfer.
  virtual int32_t GetError(const std::string& id) = 0;
  virtual void RemoveDownload(const std::string& id) = 0;
  // Moves the finished file to dest; true when it is there now.
  virtual bool MoveFile(const std::string& id, const std::string& dest) = 0;
  // Shows the transfers' progress outside the game.
  virtual void StartTrackingIds(const std::vector<int64_t>& ids) = 0;
};

}  // namespace Corvane
