#include "Scripts/Account/RefreshTokenFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "common/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/RegularFile.h"
#include "net/EnvironmentPlayerPrefs.h"

namespace Mirelle::Session {
namespace {

constexpr const char* kTokenFileTag = "Auth";

std::filesystem::path Folder() { return engine::PlayerPrefs::filePath().parent_path(); }

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::filesystem::path RefreshTokenFile::Path() {
  const std::filesystem::path folder = Folder();
  if (folder.empty()) return {};
  return folder / Corvane::EnvironmentPlayerPrefs::StoredKey(kKey);
}

std::string RefreshTokenFile::Load() {
  const std::filesystem::path path = Path();
  if (path.empty()) return {};
  // No link is followed: the token is read only from a file of our own name.
  engine::RegularFile::Error error;
  std::optional<std::string> token = engine::RegularFile::ReadAll(path, {kMaxBytes, false}, &error);
  if (!token && error.kind != engine::RegularFile::Failure::Missing)
    Tolvar::Log::Error(kTokenFileTag, "The saved refresh token cannot be read and is ignored: " + error.text);
  return token.value_or("");
}

bool RefreshTokenFile::Save(std::string_view token) {
  if (token.empty()) {
    Delete();
    return true;
  }
  const std::filesystem::path path = Path();
  if (path.empty()) {
    Tolvar::Log::Error(kTokenFileTag,
                       "The refresh token cannot be saved: the player settings keep no folder");
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  const std::filesystem::path temp = path.string() + ".tmp";
  ::unlink(temp.c_str());
  // O_EXCL: the temporary file is ours and new, so it has exactly mode 0600
  // from its creation on (no window in which another user could open it).
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    Tolvar::Log::Error(kTokenFileTag,
                       std::string("The refresh token cannot be saved: ") + std::strerror(errno));
    return false;
  }
  const bool written = ::fchmod(fd, 0600) == 0 && WriteAll(fd, token) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temp.c_str(), path.c_str()) != 0) {
    Tolvar::Log::Error(kTokenFileTag,
                       std::string("The refresh token cannot be saved: ") + std::strerror(errno));
    ::unlink(temp.c_str());
    return false;
  }
  const int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

void RefreshTokenFile::Delete() {
  const std::filesystem::path path = Path();
  if (!path.empty()) ::unlink(path.c_str());
}

void RefreshTokenFile::DeleteAll() {
  const std::filesystem::path folder = Folder();
  if (folder.empty()) return;
  std::error_code ec;
  const std::string suffix = "_" + std::string(kKey);
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const bool token =
        name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    const bool temp = name.size() > suffix.size() + 4 && name.ends_with(suffix + ".tmp");
    if (token || temp) ::unlink(it->path().c_str());
  }
}

}  // namespace Mirelle::Session
