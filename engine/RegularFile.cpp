/*
 * Opens a path, checks what was opened and hands out its bytes under a size limit. Open does the
 * checks on the descriptor and gives it to a RegularFile, which owns it until destroyed or moved
 * from. ReadAll is built on Open and Read, and Read keeps the running byte count that enforces the
 * limit after opening.
 */
#include "engine/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {
namespace {

// Callers may pass no error object, in which case the reason is dropped and only the nullopt tells
// of the failure.
void Fail(RegularFile::Error* error, RegularFile::Failure kind, std::string text) {
  if (error) *error = {kind, std::move(text)};
}

}  // namespace

std::optional<RegularFile> RegularFile::Open(const std::filesystem::path& path, Options options,
                                             Error* error) {
  const std::string shown = "'" + path.string() + "'";
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer;
  // O_NOCTTY: a terminal at the path never becomes the process's own.
  int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  if (!options.followLinks) flags |= O_NOFOLLOW;
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) {
    // errno is copied first because the string building below may change it.
    const int code = errno;
    // ENOTDIR means that a part of the way is not a folder, as in "text/below" where "text" is a
    // file, so nothing can stand at that path.
    if (code == ENOENT || code == ENOTDIR)
      Fail(error, Failure::Missing, shown + " does not exist");
    else if (code == ELOOP && !options.followLinks)
      Fail(error, Failure::NotRegular, shown + " is a link");
    else
      Fail(error, Failure::Unreadable, shown + " cannot be opened: " + std::strerror(code));
    return std::nullopt;
  }
  struct stat st {};
  bool ok = false;
  if (::fstat(fd, &st) != 0) {
    Fail(error, Failure::Unreadable, shown + " cannot be examined: " + std::strerror(errno));
  } else if (!S_ISREG(st.st_mode)) {
    Fail(error, Failure::NotRegular, shown + " is not a regular file");
  } else if (static_cast<std::uintmax_t>(st.st_size) > options.maxBytes) {
    // The limit is inclusive: a file of 5 bytes passes with maxBytes 5 and fails with 4.
    Fail(error, Failure::TooLarge,
         shown + " is larger than the limit of " + std::to_string(options.maxBytes) + " bytes");
  } else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    // Reads of a regular file never block anyway; the flag goes so that the
    // descriptor reads as any other.
    Fail(error, Failure::Unreadable, shown + " cannot be read: " + std::strerror(errno));
  } else {
    ok = true;
  }
  // No RegularFile owns the descriptor yet, so each refusal above has to come through here to have
  // it closed.
  if (!ok) {
    ::close(fd);
    return std::nullopt;
  }
  return RegularFile(fd, static_cast<std::uintmax_t>(st.st_size), options.maxBytes, path);
}

std::optional<std::string> RegularFile::ReadAll(const std::filesystem::path& path, Options options,
                                                Error* error) {
  std::optional<RegularFile> file = Open(path, options, error);
  if (!file) return std::nullopt;
  // Open has already held the size to maxBytes, which bounds this allocation.
  std::string text(static_cast<std::size_t>(file->size()), '\0');
  std::size_t got = 0;
  // One read may deliver less than was asked for, so reading goes on from the offset reached.
  while (got < text.size()) {
    const std::optional<std::size_t> n = file->Read(text.data() + got, text.size() - got, error);
    if (!n) return std::nullopt;
    if (*n == 0) break;  // shrunk since it was opened
    got += *n;
  }
  // Cuts off the zero bytes left over when the file turned out shorter than its opening size.
  text.resize(got);
  // It may have grown since: read on to its end (Read keeps to the limit).
  char more[4096];
  for (;;) {
    const std::optional<std::size_t> n = file->Read(more, sizeof more, error);
    if (!n) return std::nullopt;
    if (*n == 0) break;
    text.append(more, *n);
  }
  return text;
}

std::optional<std::size_t> RegularFile::Read(char* buffer, std::size_t n, Error* error) {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, n);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      Fail(error, Failure::Unreadable, "'" + path_.string() + "' cannot be read: " + std::strerror(errno));
      return std::nullopt;
    }
    // The count runs over all calls, so many small reads meet the same limit as one large read.
    // Once it is past the limit it stays there, and later calls fail too. The buffer may already
    // hold the excess bytes when nullopt is returned.
    read_ += static_cast<std::uintmax_t>(got);
    if (read_ > maxBytes_) {
      Fail(error, Failure::TooLarge,
           "'" + path_.string() + "' grew larger than the limit of " + std::to_string(maxBytes_) + " bytes");
      return std::nullopt;
    }
    return static_cast<std::size_t>(got);
  }
}

// The source is left with -1, so its destructor closes nothing and the descriptor has one owner.
RegularFile::RegularFile(RegularFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      size_(other.size_),
      maxBytes_(other.maxBytes_),
      read_(other.read_),
      path_(std::move(other.path_)) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
  // Without this test a self-assignment would close the descriptor the object goes on using.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
    maxBytes_ = other.maxBytes_;
    read_ = other.read_;
    path_ = std::move(other.path_);
  }
  return *this;
}

RegularFile::~RegularFile() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
