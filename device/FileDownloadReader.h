#pragma once

#include <string>

#include "device/DownloadRequest.h"
#include "net/webmanager/WebInterfaces.h"

namespace Corvane {

// Writes a reply's body to a file as it is read, feeding an MD5 on the way,
// so a download is hashed without a second pass. Runs on the attempt's
// thread; a later attempt of the same call starts the file afresh. A body
// that cannot be written fails the attempt.
class FileDownloadReader final : public Tolvar::WebManager::IWebResponseReader<DownloadedFile> {
 public:
  explicit FileDownloadReader(std::string path) : _path(std::move(path)) {}

  void UpdateRequest(Tolvar::WebManager::WebRequest& request) override;
  Tolvar::WebManager::WebHandlerResultPtr ReadResponse(const Tolvar::WebManager::WebResponse& response,
                                                       Tolvar::WebManager::WebStreamPtr stream,
                                                       DownloadedFile& value) override;

 private:
  std::string _path;
};

}  // namespace Corvane
