#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <boost/json/value.hpp>

namespace engine {

// The on-disk form of an asset bundle: one file with a header, an index of
// named entries and their contents. All numbers are little-endian.
//
//   offset  size  field
//   0       8     magic "CVBUNDLE"
//   8       4     format version (1)
//   12      4     number of entries
//   16      4     size of the index in bytes
//   20      4     CRC-32 (IEEE) of every byte from offset 24 to the end
//   24      8     size of the whole file in bytes
//   32      ...   index: per entry
//                   u16 name length, name (UTF-8, 1..1024 bytes, unique)
//                   u8  kind length, kind (1..64 bytes)
//                   u8  encoding (0 = JSON document, 1 = raw bytes)
//                   u64 offset of the contents from the start of the file
//                   u64 size of the contents
//   ...           contents, each entry's bytes after the index
//
// A file is read as outside input: every size and offset is checked against
// the file, and the whole file is refused when anything is out of place.
class AssetBundleFile {
 public:
  enum class Encoding : uint8_t { Json = 0, Raw = 1 };
  struct Entry {
    std::string name;
    std::string kind;
    Encoding encoding = Encoding::Raw;
    uint64_t offset = 0;
    uint64_t size = 0;
  };
  // One entry to write.
  struct Input {
    std::string name;
    std::string kind;
    Encoding encoding = Encoding::Raw;
    std::vector<uint8_t> bytes;
  };

  static constexpr uint32_t kVersion = 1;
  static constexpr std::size_t kHeaderSize = 32;
  static constexpr std::size_t kMaxFileSize = std::size_t{512} << 20;  // 512 MiB
  static constexpr std::size_t kMaxEntries = 1u << 16;
  static constexpr std::size_t kMaxNameLength = 1024;
  static constexpr std::size_t kMaxKindLength = 64;

  // Checks and indexes the bytes; no value (and the reason in `error`) when
  // they are not a well-formed bundle.
  static std::optional<AssetBundleFile> Parse(std::shared_ptr<const std::vector<uint8_t>> bytes,
                                              std::string& error);
  // The bytes of a bundle holding the entries in the given order. Throws
  // std::invalid_argument for entries the format cannot hold (empty, too
  // long or repeated names, bad kinds, too many entries, too large).
  static std::vector<uint8_t> Write(const std::vector<Input>& entries);

  const std::vector<Entry>& entries() const { return entries_; }
  const Entry* Find(std::string_view name) const;
  std::span<const uint8_t> Contents(const Entry& e) const;
  std::size_t size() const { return bytes_->size(); }

  static uint32_t Crc32(std::span<const uint8_t> data);

  // Reads one JSON document of an entry: at most 64 MiB of text and 128
  // levels of nesting; no value (and the reason) otherwise.
  static constexpr std::size_t kMaxJsonSize = std::size_t{64} << 20;
  static constexpr std::size_t kMaxJsonDepth = 128;
  static std::optional<boost::json::value> ParseJson(std::string_view text, std::string& error);

  // The bytes of a file of at most kMaxFileSize; null (and the reason) when
  // it cannot be read.
  static std::shared_ptr<std::vector<uint8_t>> ReadFile(const std::string& path, std::string& error);

 private:
  std::shared_ptr<const std::vector<uint8_t>> bytes_;
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t> byName_;
};

}  // namespace engine
