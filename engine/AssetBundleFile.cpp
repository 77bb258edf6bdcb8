/*
 * Converts between a raw byte buffer and an indexed bundle, with the same name and kind checks
 * applied in both directions. Parse checks the header, then the checksum, then each index entry,
 * and keeps the shared buffer, so Contents hands out views into it instead of copies. Write emits
 * header, index and contents in that order and patches the file size and checksum in at the end.
 * Parse, ParseJson and ReadFile report failure through an error string, while Write throws.
 */
#include "engine/AssetBundleFile.h"

#include <array>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <unordered_set>

#include <boost/json/parse.hpp>

#include "engine/RegularFile.h"

namespace engine {

namespace {

constexpr char kMagic[8] = {'C', 'V', 'B', 'U', 'N', 'D', 'L', 'E'};

// Bounds-checked little-endian reader over a byte span.
class Reader {
 public:
  Reader(std::span<const uint8_t> data, std::size_t pos) : data_(data), pos_(pos) {}
  // Compares by subtraction after checking pos_, since pos_ + n could wrap around for a huge n and
  // pass.
  bool Has(std::size_t n) const { return pos_ <= data_.size() && data_.size() - pos_ >= n; }
  template <class U>
  bool Read(U& out) {
    // A refused read leaves both the position and out as they were.
    if (!Has(sizeof(U))) return false;
    uint64_t v = 0;
    // The first byte is the lowest, whatever the host's byte order: 01 02 read as uint16_t gives
    // 0x0201, which is 513.
    for (std::size_t i = 0; i < sizeof(U); ++i) v |= uint64_t{data_[pos_ + i]} << (8 * i);
    pos_ += sizeof(U);
    out = static_cast<U>(v);
    return true;
  }
  bool ReadText(std::size_t n, std::string& out) {
    if (!Has(n)) return false;
    out.assign(reinterpret_cast<const char*>(data_.data() + pos_), n);
    pos_ += n;
    return true;
  }
  std::size_t pos() const { return pos_; }

 private:
  std::span<const uint8_t> data_;
  std::size_t pos_;
};

template <class U>
void Put(std::vector<uint8_t>& out, U v) {
  for (std::size_t i = 0; i < sizeof(U); ++i) out.push_back(static_cast<uint8_t>(uint64_t{v} >> (8 * i)));
}
template <class U>
void PutAt(std::vector<uint8_t>& out, std::size_t pos, U v) {
  for (std::size_t i = 0; i < sizeof(U); ++i) out[pos + i] = static_cast<uint8_t>(uint64_t{v} >> (8 * i));
}

// Built on the first call and reused afterwards. Entry i is the remainder of the single byte i,
// found by eight shift steps with the bit-reversed CRC-32 polynomial.
const std::array<uint32_t, 256>& CrcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  return table;
}

// Returns the reason for refusal, or an empty string when the name is accepted. Parse and Write
// both call it, so Write cannot emit a name that Parse would turn down.
std::string CheckName(const std::string& name) {
  if (name.empty()) return "an entry has an empty name";
  if (name.size() > AssetBundleFile::kMaxNameLength) return "an entry name is longer than 1024 bytes";
  if (name.find('\0') != std::string::npos) return "an entry name holds a NUL character";
  return {};
}

std::string CheckKind(const std::string& kind) {
  if (kind.empty() || kind.size() > AssetBundleFile::kMaxKindLength) return "an entry kind is empty or longer than 64 bytes";
  // The cast matters because isalnum is undefined for negative values, and a byte of 0x80 or more
  // is negative where char is signed.
  for (char c : kind)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
      return "the entry kind '" + kind + "' holds a character other than letters, digits, '_', '-' or '.'";
  return {};
}

}  // namespace

// Starts from all ones and inverts the result, as standard CRC-32 does: the text "123456789" gives
// 0xCBF43926.
uint32_t AssetBundleFile::Crc32(std::span<const uint8_t> data) {
  const auto& t = CrcTable();
  uint32_t c = 0xFFFFFFFFu;
  for (uint8_t b : data) c = t[(c ^ b) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::optional<AssetBundleFile> AssetBundleFile::Parse(std::shared_ptr<const std::vector<uint8_t>> bytes,
                                                      std::string& error) {
  auto fail = [&error](std::string why) -> std::optional<AssetBundleFile> {
    error = std::move(why);
    return std::nullopt;
  };
  if (!bytes) return fail("no data");
  const std::span<const uint8_t> data(*bytes);
  if (data.size() > kMaxFileSize) return fail("the file is larger than the 512 MiB limit");
  if (data.size() < kHeaderSize) {
    // A short file is called a bad signature only when it has all 8 signature bytes and they
    // differ. Ten bytes of plain text get that message, while the first ten bytes of a real bundle
    // are reported as truncated.
    if (data.size() >= sizeof(kMagic) && std::memcmp(data.data(), kMagic, sizeof(kMagic)) != 0)
      return fail("not an asset bundle (bad signature)");
    return fail("truncated: " + std::to_string(data.size()) + " bytes, shorter than the header");
  }
  if (std::memcmp(data.data(), kMagic, sizeof(kMagic)) != 0) return fail("not an asset bundle (bad signature)");
  Reader r(data, sizeof(kMagic));
  uint32_t version = 0, count = 0, indexSize = 0, crc = 0;
  uint64_t fileSize = 0;
  // These results need no check: the size test above guarantees 32 bytes, and the fields take
  // exactly 8 + 4 * 4 + 8 of them.
  r.Read(version);
  r.Read(count);
  r.Read(indexSize);
  r.Read(crc);
  r.Read(fileSize);
  if (version != kVersion) return fail("unsupported bundle format version " + std::to_string(version));
  if (fileSize != data.size()) {
    if (fileSize > data.size())
      return fail("truncated: " + std::to_string(data.size()) + " of " + std::to_string(fileSize) + " bytes");
    return fail("the file is " + std::to_string(data.size()) + " bytes, its header says " + std::to_string(fileSize));
  }
  // The checksum starts at offset 24, so it covers the file size but not the version, count or
  // index size before it. Those have range checks of their own.
  if (Crc32(data.subspan(24)) != crc) return fail("corrupted: the checksum does not match the contents");
  if (count > kMaxEntries) return fail("too many entries (" + std::to_string(count) + ")");
  // The subtraction cannot wrap, because the data is already known to hold a full header.
  if (indexSize > data.size() - kHeaderSize) return fail("the index runs past the end of the file");
  const std::size_t contentStart = kHeaderSize + indexSize;

  AssetBundleFile file;
  file.entries_.reserve(count);
  // The reader's span ends where the contents begin, so a wrong length in the index fails here
  // instead of reading content bytes as names.
  Reader idx(data.first(contentStart), kHeaderSize);
  for (uint32_t i = 0; i < count; ++i) {
    Entry e;
    uint16_t nameLen = 0;
    uint8_t kindLen = 0, enc = 0;
    const std::string where = "index entry " + std::to_string(i);
    // The order follows the layout, and short-circuiting ensures each length has been read before
    // the text it measures.
    if (!idx.Read(nameLen) || !idx.ReadText(nameLen, e.name) || !idx.Read(kindLen) ||
        !idx.ReadText(kindLen, e.kind) || !idx.Read(enc) || !idx.Read(e.offset) || !idx.Read(e.size))
      return fail(where + " runs past the end of the index");
    if (auto why = CheckName(e.name); !why.empty()) return fail(where + ": " + why);
    if (auto why = CheckKind(e.kind); !why.empty()) return fail(where + ": " + why);
    if (enc > 1) return fail(where + ": unknown encoding " + std::to_string(enc));
    e.encoding = static_cast<Encoding>(enc);
    // The offset is tested first so that data.size() - e.offset cannot wrap. In a 100-byte file,
    // offset 90 with size 10 passes and size 11 is refused; an empty entry may sit at offset 100.
    if (e.offset < contentStart || e.offset > data.size() || e.size > data.size() - e.offset)
      return fail(where + " ('" + e.name + "') points outside the file's contents");
    // Stores the position the entry is about to take, so this must run before the push below,
    // which also moves the name away.
    if (!file.byName_.emplace(e.name, file.entries_.size()).second)
      return fail("the entry name '" + e.name + "' appears twice");
    file.entries_.push_back(std::move(e));
  }
  // Leftover bytes after the last entry are refused too, so count and index size must agree
  // exactly.
  if (idx.pos() != contentStart) return fail("the index size does not match its entries");
  file.bytes_ = std::move(bytes);
  return file;
}

std::vector<uint8_t> AssetBundleFile::Write(const std::vector<Input>& entries) {
  if (entries.size() > kMaxEntries) throw std::invalid_argument("too many entries for one bundle");
  std::unordered_set<std::string> names;
  std::vector<uint8_t> index;
  std::size_t indexSize = 0;
  for (const Input& e : entries) {
    if (auto why = CheckName(e.name); !why.empty()) throw std::invalid_argument(why);
    if (auto why = CheckKind(e.kind); !why.empty()) throw std::invalid_argument(why);
    if (!names.insert(e.name).second) throw std::invalid_argument("the entry name '" + e.name + "' appears twice");
    // Must match the fields written in the second loop. An entry "hero" of kind "asset" takes 2 +
    // 4 + 1 + 5 + 1 + 8 + 8 = 29 bytes.
    indexSize += 2 + e.name.size() + 1 + e.kind.size() + 1 + 8 + 8;
  }
  std::vector<uint8_t> out(sizeof(kMagic));
  std::memcpy(out.data(), kMagic, sizeof(kMagic));
  Put<uint32_t>(out, kVersion);
  Put<uint32_t>(out, static_cast<uint32_t>(entries.size()));
  Put<uint32_t>(out, static_cast<uint32_t>(indexSize));
  Put<uint32_t>(out, 0);  // checksum, filled in last
  Put<uint64_t>(out, 0);  // file size, filled in last
  // Contents start right after the index, so the offsets are known before any content is written.
  // With the single 29-byte index entry above, the first offset is 32 + 29 = 61.
  uint64_t offset = kHeaderSize + indexSize;
  for (const Input& e : entries) {
    Put<uint16_t>(out, static_cast<uint16_t>(e.name.size()));
    out.insert(out.end(), e.name.begin(), e.name.end());
    Put<uint8_t>(out, static_cast<uint8_t>(e.kind.size()));
    out.insert(out.end(), e.kind.begin(), e.kind.end());
    Put<uint8_t>(out, static_cast<uint8_t>(e.encoding));
    Put<uint64_t>(out, offset);
    Put<uint64_t>(out, e.bytes.size());
    offset += e.bytes.size();
  }
  // By now offset equals the final file size, so an oversized bundle is refused before its
  // contents are copied.
  if (offset > kMaxFileSize) throw std::invalid_argument("the bundle would be larger than the 512 MiB limit");
  for (const Input& e : entries) out.insert(out.end(), e.bytes.begin(), e.bytes.end());
  // The size goes in before the checksum, because the checksummed range begins with this field.
  PutAt<uint64_t>(out, 24, out.size());
  PutAt<uint32_t>(out, 20, Crc32(std::span<const uint8_t>(out).subspan(24)));
  return out;
}

std::optional<boost::json::value> AssetBundleFile::ParseJson(std::string_view text, std::string& error) {
  if (text.size() > kMaxJsonSize) {
    error = "the JSON document is larger than the 64 MiB limit";
    return std::nullopt;
  }
  boost::json::parse_options opt;
  opt.max_depth = kMaxJsonDepth;
  boost::system::error_code ec;
  boost::json::value v = boost::json::parse(text, ec, {}, opt);
  if (ec) {
    error = "not a valid JSON document (" + ec.message() + ")";
    return std::nullopt;
  }
  return v;
}

std::shared_ptr<std::vector<uint8_t>> AssetBundleFile::ReadFile(const std::string& path, std::string& error) {
  RegularFile::Error failure;
  std::optional<RegularFile> file = RegularFile::Open(path, {kMaxFileSize}, &failure);
  if (!file) {
    error = failure.kind == RegularFile::Failure::TooLarge ? "the file is larger than the 512 MiB limit"
                                                           : "cannot read the file (" + failure.text + ")";
    return nullptr;
  }
  // An empty file gives an empty buffer and skips the loop; Parse then refuses it as truncated.
  auto bytes = std::make_shared<std::vector<uint8_t>>(static_cast<std::size_t>(file->size()));
  char* at = reinterpret_cast<char*>(bytes->data());
  std::size_t got = 0;
  while (got < bytes->size()) {
    const std::optional<std::size_t> n = file->Read(at + got, bytes->size() - got, &failure);
    // No value means the read failed; zero bytes before the buffer is full means the file ended
    // earlier than its reported size. A partial read just continues from got.
    if (!n || *n == 0) {
      error =
          "cannot read the file" + (n ? std::string(" (it shrank while read)") : " (" + failure.text + ")");
      return nullptr;
    }
    got += *n;
  }
  return bytes;
}

// Null when the name is not in the index. The pointer refers into entries_, so it must not outlive
// this object's entries.
const AssetBundleFile::Entry* AssetBundleFile::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : &entries_[it->second];
}

// Relies on the range check made in Parse, so e has to be an entry of this same bundle. The view
// is valid only while the shared buffer is alive.
std::span<const uint8_t> AssetBundleFile::Contents(const Entry& e) const {
  return std::span<const uint8_t>(*bytes_).subspan(static_cast<std::size_t>(e.offset), static_cast<std::size_t>(e.size));
}

}  // namespace engine
