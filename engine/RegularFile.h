#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Reads a file at a path the program does not hold alone, such as its data
// folder, where anything may stand at the expected name: a FIFO, a device, a
// directory, a link, a file of gigabytes. Example:
//
//   RegularFile::Error error;
//   auto text = RegularFile::ReadAll(folder / "saved.json", {.maxBytes = 1 << 20}, &error);
//   if (!text && error.kind != RegularFile::Failure::Missing) Log(error.text);
//
// Rules:
// - The path is opened without blocking (a FIFO opens at once, with no writer
//   behind it) and then checked on the open descriptor, so nothing can be
//   swapped in between: only a regular file of at most maxBytes is kept.
// - Without followLinks a symbolic link at the path itself is refused.
// - A file that grows past maxBytes while it is read is refused as well.
// - Errors name the path; callers choose whether to log them.
// Any thread; one object is used by one thread at a time.
class RegularFile {
 public:
  enum class Failure {
    Missing,     // nothing stands at the path (or a folder on the way is missing)
    NotRegular,  // a FIFO, device, socket or directory (or, without followLinks, a link)
    TooLarge,    // longer than maxBytes
    Unreadable,  // cannot be opened or read (permissions, I/O error)
  };
  struct Error {
    Failure kind = Failure::Unreadable;
    std::string text;  // "<path> is not a regular file", ...
  };
  struct Options {
    std::uintmax_t maxBytes = 0;  // the longest file accepted
    bool followLinks = true;      // false: a symbolic link at the path is NotRegular
  };

  // The open file; nullopt (and the reason in `error`) when the path holds no
  // regular file within the limit.
  [[nodiscard]] static std::optional<RegularFile> Open(const std::filesystem::path& path, Options options,
                                                       Error* error = nullptr);
  // The whole file; nullopt (and the reason in `error`) as for Open, or when
  // a read fails.
  [[nodiscard]] static std::optional<std::string> ReadAll(const std::filesystem::path& path, Options options,
                                                          Error* error = nullptr);

  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&& other) noexcept;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;
  ~RegularFile();

  // The size when the file was opened, in bytes.
  std::uintmax_t size() const { return size_; }
  // Reads up to n bytes into buffer: the count read, 0 at the end; nullopt
  // (and the reason in `error`) when the read fails or the file has grown
  // past the limit it was opened with.
  [[nodiscard]] std::optional<std::size_t> Read(char* buffer, std::size_t n, Error* error = nullptr);

 private:
  RegularFile(int fd, std::uintmax_t size, std::uintmax_t maxBytes, std::filesystem::path path)
      : fd_(fd), size_(size), maxBytes_(maxBytes), path_(std::move(path)) {}

  int fd_ = -1;
  std::uintmax_t size_ = 0;
  std::uintmax_t maxBytes_ = 0;
  std::uintmax_t read_ = 0;  // bytes read so far
  std::filesystem::path path_;
};

}  // namespace engine
