/*
 * Copies a reply's body block by block into the file and the MD5 together, then reports the path,
 * the digest text and the byte count. The result is filled in only after the file has closed
 * without error, so a throw leaves value as it was.
 */
#include "device/FileDownloadReader.h"

#include <fstream>
#include <stdexcept>
#include <vector>

#include "net/webmanager/WebHandlerResult.h"
#include "net/webmanager/WebStream.h"
#include "platform/codec/Md5.h"

namespace Corvane {

void FileDownloadReader::UpdateRequest(Tolvar::WebManager::WebRequest& request) {
  request.headers.Set("Accept", "application/octet-stream");
}

Tolvar::WebManager::WebHandlerResultPtr FileDownloadReader::ReadResponse(
    const Tolvar::WebManager::WebResponse&, Tolvar::WebManager::WebStreamPtr stream, DownloadedFile& value) {
  std::ofstream out(_path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write the download to " + _path);
  platform::codec::Md5 md5;
  std::vector<char> block(std::size_t{64} << 10);
  uint64_t size = 0;
  for (;;) {
    const std::size_t got = stream->Read(block.data(), block.size());
    if (got == 0) break;
    out.write(block.data(), static_cast<std::streamsize>(got));
    md5.Update(std::string_view(block.data(), got));
    size += got;
  }
  // Closing flushes what is still buffered. A failed write leaves the stream in a failed state, so
  // the one test after this covers every write of the loop as well as the flush.
  out.close();
  if (!out) throw std::runtime_error("cannot write the download to " + _path);
  value.path = _path;
  value.md5 = platform::codec::Md5::ToHex(md5.Final());
  value.size = size;
  return Tolvar::WebManager::WebHandlerResult::Success();
}

}  // namespace Corvane
