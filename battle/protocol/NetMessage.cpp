#include "battle/protocol/NetMessage.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <typeinfo>

#include <boost/describe/enumerators.hpp>
#include <boost/json/monotonic_resource.hpp>
#include <boost/json/object.hpp>
#include <boost/mp11/algorithm.hpp>

#include "battle/protocol/BattleMessages.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/IServerMessage.h"
#include "battle/protocol/MessageCodec.h"
#include "common/Format.h"
#include "common/Log.h"
#include "platform/json/Json.h"
#include "platform/json/JsonTape.h"

namespace Corvane {

namespace {

// The ids, their description entries, the message class list and IdCount are
// kept in step by the compiler: the name table below has IdCount entries and
// is filled from the description by value.
using DescribedIds = boost::describe::describe_enumerators<NetMessage::IDs>;

constexpr bool IdsRunFromZeroInOrder() {
  int32_t next = 0;
  bool inOrder = true;
  boost::mp11::mp_for_each<DescribedIds>(
      [&](auto D) { inOrder = inOrder && static_cast<int32_t>(D.value) == next++; });
  return inOrder;
}
static_assert(boost::mp11::mp_size<DescribedIds>::value == NetMessage::IdCount,
              "every message id needs its BOOST_DESCRIBE_ENUM_ENTRY, and IdCount must count them");
static_assert(IdsRunFromZeroInOrder(),
              "message ids run 0, 1, 2, ... in the order of their description entries");

constexpr int32_t kListedIds[] = {
#define CORVANE_LISTED_ID(Name) static_cast<int32_t>(NetMessage::IDs::Name),
    CORVANE_BATTLE_MESSAGES(CORVANE_LISTED_ID)
#undef CORVANE_LISTED_ID
};
constexpr bool ListedInIdOrder() {
  for (std::size_t i = 0; i < std::size(kListedIds); ++i) {
    if (kListedIds[i] < 0 || kListedIds[i] >= NetMessage::IdCount) return false;
    if (i > 0 && kListedIds[i - 1] >= kListedIds[i]) return false;
  }
  return true;
}
static_assert(ListedInIdOrder(), "the message class list names each class once, in id order, within IdCount");

std::atomic<int32_t> g_provisionalIndex{0};
std::atomic<uint64_t> g_readThroughDocument{0};

// Every frame names its id, so the names are found in a table of their own:
// slots probed linearly from a hash of the name's length and bytes, each
// holding an id and confirmed against the id's name.
struct IdNames {
  static constexpr std::size_t kSlots = 512;
  static_assert(kSlots >= 2 * NetMessage::IdCount, "the name table keeps half its slots free");
  static constexpr int16_t kFree = -1;
  std::array<std::string_view, NetMessage::IdCount> byValue{};
  std::array<int16_t, kSlots> byName;
  IdNames() {
    byName.fill(kFree);
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<NetMessage::IDs>>([&](auto D) {
      byValue[static_cast<std::size_t>(D.value)] = D.name;
      std::size_t at = Slot(D.name);
      while (byName[at] != kFree) at = (at + 1) % kSlots;
      byName[at] = static_cast<int16_t>(D.value);
    });
  }
  // From the length and the first and last eight bytes.
  static std::size_t Slot(std::string_view name) {
    uint64_t first = 0, last = 0;
    if (name.empty()) return 0;
    if (name.size() >= 8) {
      std::memcpy(&first, name.data(), 8);
      std::memcpy(&last, name.data() + name.size() - 8, 8);
    } else {
      std::memcpy(&first, name.data(), name.size());
    }
    uint64_t h = first * 0x9e3779b97f4a7c15ull ^ last * 0xc2b2ae3d27d4eb4full ^ name.size();
    h ^= h >> 29;
    h *= 0xbf58476d1ce4e5b9ull;
    return static_cast<std::size_t>(h >> 32) % kSlots;
  }
  std::optional<NetMessage::IDs> Find(std::string_view name) const {
    for (std::size_t at = Slot(name); byName[at] != kFree; at = (at + 1) % kSlots) {
      const auto id = static_cast<std::size_t>(byName[at]);
      if (byValue[id] == name) return static_cast<NetMessage::IDs>(id);
    }
    return std::nullopt;
  }
};

const IdNames& Names() {
  static const IdNames names;
  return names;
}

struct IdMap {
  std::mutex lock;  // guards filling; reads happen only after it is filled
  std::array<const detail::MessageCodec*, NetMessage::IdCount> decoders{};
  std::atomic<int32_t> count{0};
};

IdMap& Map() {
  static IdMap map;
  return map;
}

// Read for every frame, so without a lock: each bound is read whole, and a
// frame read while new limits are set meets each bound old or new.
struct WireLimits {
  std::atomic<std::size_t> maxFrameBytes{BattleWireLimits{}.maxFrameBytes};
  std::atomic<std::size_t> maxJsonDepth{BattleWireLimits{}.maxJsonDepth};
  std::atomic<int32_t> maxGraphNesting{BattleWireLimits{}.maxGraphNesting};
};
WireLimits g_limits;

// A stream index is a 32-bit integer below the largest one: the stream must
// be able to name the index after it.
void ReadIndex(const boost::json::object& item, NetMessage& message) {
  const boost::json::value* index = item.if_contains("MessageIndex");
  if (index == nullptr || index->is_null()) return;
  constexpr int32_t kLast = std::numeric_limits<int32_t>::max();
  if (index->is_int64() && std::in_range<int32_t>(index->get_int64()) && index->get_int64() < kLast) {
    message.SetMessageIndex(static_cast<int32_t>(index->get_int64()));
  } else if (index->is_uint64() && index->get_uint64() < static_cast<uint64_t>(kLast)) {
    message.SetMessageIndex(static_cast<int32_t>(index->get_uint64()));
  } else if (index->is_number() && !index->is_double()) {
    throw NetMessageDecodeError("MessageIndex: " + boost::json::serialize(*index) +
                                " is outside the stream's range (0 to " + std::to_string(kLast - 1) + ")");
  } else {
    throw NetMessageDecodeError("MessageIndex: expected a 32-bit integer, got " +
                                boost::json::serialize(*index));
  }
}

NetMessage::IDs ReadId(const boost::json::object& item) {
  const boost::json::value* id = item.if_contains("ID");
  if (id == nullptr) throw NetMessageDecodeError("frame without \"ID\"");
  if (const boost::json::string* name = id->if_string()) {
    if (auto found = NetMessage::IdFromName(std::string_view(*name))) return *found;
    throw NetMessageDecodeError("ID: \"" + std::string(std::string_view(*name).substr(0, 64)) +
                                "\" names no battle message");
  }
  if (id->is_int64() || id->is_uint64()) {
    const bool inRange = id->is_int64() ? (id->get_int64() >= 0 && id->get_int64() < NetMessage::IdCount)
                                        : id->get_uint64() < static_cast<uint64_t>(NetMessage::IdCount);
    if (inRange) return static_cast<NetMessage::IDs>(id->is_int64() ? id->get_int64() : id->get_uint64());
    throw NetMessageDecodeError("ID: " + boost::json::serialize(*id) + " names no battle message");
  }
  throw NetMessageDecodeError("ID: expected a message name or number, got " + boost::json::serialize(*id));
}

// The same two readings from a frame's tokens, for frames whose every part
// they accept; anything else is left to the readings above, for their error.
// The last "ID", "MessageIndex" and "Timestamp" of a frame, found in one
// pass over its members.
struct TapeHeader {
  std::optional<platform::json::TapeValue> id;
  std::optional<platform::json::TapeValue> index;
  std::optional<platform::json::TapeValue> timestamp;
  explicit TapeHeader(const platform::json::TapeValue& item) {
    item.ForEachMember([&](std::string_view name, const platform::json::TapeValue& value) {
      if (name == "ID") {
        id = value;
      } else if (name == "MessageIndex") {
        index = value;
      } else if (name == "Timestamp") {
        timestamp = value;
      }
    });
  }
  // Whether the frame gives its time as an integer, which reading it sets.
  bool Stamped() const { return timestamp && timestamp->kind() == platform::json::TapeValue::Kind::Int64; }
};

// Set while a message is made for a frame that gives its own time: the
// message's construction then leaves the clock unread, and its time stays
// kUnstamped until the frame's is read.
thread_local bool t_stampedFrame = false;
constexpr int64_t kUnstamped = std::numeric_limits<int64_t>::min();

int64_t ConstructionTime() {
  if (!t_stampedFrame) return NetMessage::Now();
  t_stampedFrame = false;
  return kUnstamped;
}

std::optional<NetMessage::IDs> ReadTapeId(const TapeHeader& header) {
  using Kind = platform::json::TapeValue::Kind;
  if (!header.id) return std::nullopt;
  const platform::json::TapeValue& id = *header.id;
  switch (id.kind()) {
    case Kind::String:
      return NetMessage::IdFromName(id.get_string());
    case Kind::Int64:
      if (id.get_int64() >= 0 && id.get_int64() < NetMessage::IdCount)
        return static_cast<NetMessage::IDs>(id.get_int64());
      return std::nullopt;
    case Kind::Uint64:
      if (id.get_uint64() < static_cast<uint64_t>(NetMessage::IdCount))
        return static_cast<NetMessage::IDs>(id.get_uint64());
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

bool ReadTapeIndex(const TapeHeader& header, NetMessage& message) {
  using Kind = platform::json::TapeValue::Kind;
  if (!header.index || header.index->is_null()) return true;
  const platform::json::TapeValue& index = *header.index;
  constexpr int32_t kLast = std::numeric_limits<int32_t>::max();
  if (index.kind() == Kind::Int64 && std::in_range<int32_t>(index.get_int64()) && index.get_int64() < kLast) {
    message.SetMessageIndex(static_cast<int32_t>(index.get_int64()));
    return true;
  }
  if (index.kind() == Kind::Uint64 && index.get_uint64() < static_cast<uint64_t>(kLast)) {
    message.SetMessageIndex(static_cast<int32_t>(index.get_uint64()));
    return true;
  }
  return false;
}

// The storage of a decoded message's untyped parts (nested frames, the
// variable maps' lists and records), held by the message, its copies and the
// shared holders of those lists and records, and freed with the last of
// them: a few chunks instead of an allocation per JSON node. What is made in
// it holds nothing outside it, so it is never destroyed node by node. Chunks stay
// below the size the C library treats as a large request, which is slower to
// serve and to give back. The message is read on one thread and then handed
// over, so the arena, which is not thread-safe, is used by one thread at a
// time.
class MessageArena final : public boost::json::memory_resource {
 public:
  // Provided, not defaulted: make_shared value-initializes, which would first
  // zero the whole first chunk of every message.
  MessageArena() {}
  MessageArena(const MessageArena&) = delete;
  MessageArena& operator=(const MessageArena&) = delete;
  ~MessageArena() override {
    while (_chunks != nullptr) {
      Chunk* next = _chunks->next;
      ::operator delete(_chunks);
      _chunks = next;
    }
  }

 private:
  struct alignas(std::max_align_t) Chunk {
    Chunk* next;
  };
  // A variable map's lists and records take a few hundred bytes, so most
  // messages need one chunk; a graph message's nested frames a few more.
  // The arena and its shared count, made in one block, stay within the
  // small requests below.
  static constexpr std::size_t kFirstChunkBytes = 944;
  // glibc serves a request of 1000 bytes or less from its per-thread cache
  // and small bins; a larger one (a "large" request, from 1,009 bytes) first
  // consolidates the freed small blocks, which costs more than the chunk.
  static constexpr std::size_t kChunkBytes = 992 - sizeof(Chunk);
  // The first chunk lies in the arena itself, so a message whose parts fit
  // costs one allocation less.
  alignas(std::max_align_t) unsigned char _first[kFirstChunkBytes];

  // A chunk of its own for `bytes` at least, kept in the list.
  unsigned char* NewChunk(std::size_t bytes) {
    auto* chunk = static_cast<Chunk*>(::operator new(sizeof(Chunk) + bytes));
    chunk->next = _chunks;
    _chunks = chunk;
    return reinterpret_cast<unsigned char*>(chunk + 1);
  }

  void* do_allocate(std::size_t n, std::size_t align) override {
    void* at = _next;
    std::size_t space = static_cast<std::size_t>(_end - _next);
    if (_next != nullptr && std::align(align, n, at, space) != nullptr) {
      _next = static_cast<unsigned char*>(at) + n;
      return at;
    }
    if (_next == nullptr && n <= kFirstChunkBytes / 2 && align <= alignof(Chunk)) {
      _next = _first + n;
      _end = _first + kFirstChunkBytes;
      return _first;
    }
    const std::size_t bytes = kChunkBytes;
    if (n > bytes / 2 || align > alignof(Chunk)) {
      // A large block (or one aligned more than a chunk) gets a chunk of its
      // own, and the current chunk stays in use.
      if (n > std::numeric_limits<std::size_t>::max() - sizeof(Chunk) - align) throw std::bad_alloc();
      std::size_t room = n + align;
      void* block = NewChunk(room);
      return std::align(align, n, block, room);
    }
    // Chunks are aligned for any type, so a fresh one needs no padding.
    _next = NewChunk(bytes);
    _end = _next + bytes;
    void* fresh = _next;
    _next += n;
    return fresh;
  }
  void do_deallocate(void*, std::size_t, std::size_t) override {}
  bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }

  Chunk* _chunks = nullptr;
  unsigned char* _next = nullptr;
  unsigned char* _end = nullptr;
};

// The arena with make_shared's count beside it (two words).
static_assert(sizeof(MessageArena) + 2 * sizeof(void*) <= 1008,
              "a message's arena is one small request of the C library");

}  // namespace
}  // namespace Corvane

// Its blocks are freed all at once, so values made in it need no
// destruction piece by piece.
template <>
struct boost::json::is_deallocate_trivial<Corvane::MessageArena> : std::true_type {};

namespace Corvane {
namespace {

// Where a frame's text is parsed: reused from frame to frame on each thread,
// so a frame costs no allocation for its document, and nothing to free node
// by node. Reading copies what the message keeps into the message's arena.
class ParseScratch {
 public:
  static constexpr std::size_t kBytes = 64 * 1024;

  // The thread's scratch, or null while it is in use further up the stack.
  static ParseScratch* Take() {
    thread_local ParseScratch scratch;
    if (scratch._inUse) return nullptr;
    scratch._inUse = true;
    return &scratch;
  }
  boost::json::monotonic_resource& Arena() { return *_arena; }
  // Frees the blocks past the first and starts over at its beginning: a new
  // resource over the first block. (Boost 1.81's release() keeps doubling
  // the size of the next block it takes, so that after a few dozen large
  // frames its next block could not be had and every parse threw
  // std::bad_alloc.)
  void Give() {
    _arena.emplace(_first.get(), kBytes);
    _inUse = false;
  }

 private:
  ParseScratch() { _arena.emplace(_first.get(), kBytes); }
  std::unique_ptr<unsigned char[]> _first{new unsigned char[kBytes]};
  std::optional<boost::json::monotonic_resource> _arena;
  bool _inUse = false;
};

}  // namespace

std::shared_ptr<NetMessage> NetMessage::Make(const detail::MessageCodec& codec,
                                             platform::json::ReadOptions& options) {
  std::shared_ptr<NetMessage> message = codec.make();
  auto arena = std::make_shared<MessageArena>();
  // Untyped parts are made in the arena uncounted, so that destroying them
  // does nothing; the message and the shared holders of its untyped parts
  // keep the arena. Records read from a frame's tokens into shared holders
  // lie in the arena too, their blocks keeping it alive.
  options.uncounted = boost::json::storage_ptr(arena.get());
  options.keeper = arena;
  message->_storage = std::move(arena);
  return message;
}

std::shared_ptr<NetMessage> NetMessage::Decode(const boost::json::value& item) {
  const boost::json::object& object = item.as_object();
  const IDs id = ReadId(object);
  const detail::MessageCodec* codec = Map().decoders[static_cast<std::size_t>(id)];
  if (codec == nullptr) return nullptr;
  platform::json::ReadOptions options;
  std::shared_ptr<NetMessage> message = Make(*codec, options);
  try {
    codec->read(item, *message, options);
  } catch (const platform::json::JsonError& e) {
    throw NetMessageDecodeError(std::string(NetMessage::IdName(id)) + ": " + e.what());
  }
  ReadIndex(object, *message);
  return message;
}

bool NetMessage::DecodeTape(std::string_view utf8, const BattleWireLimits& limits,
                            std::shared_ptr<NetMessage>& out) {
  // Battle frames are a few kilobytes; a rare large one is read through a
  // document, so that the thread's tape stays small.
  constexpr std::size_t kLargestTapeFrame = 64 * 1024;
  if (utf8.size() > kLargestTapeFrame) return false;
  platform::json::Tape* tape = platform::json::Tape::Take();
  if (tape == nullptr) return false;
  struct GiveBack {
    platform::json::Tape* tape;
    ~GiveBack() { tape->Give(); }
  } giveBack{tape};
  // simdjson reads most frames; the few it leaves (nesting near the limit,
  // say) are read by the document parser's own tokens, and so is a frame
  // whose reading meets a number with a fraction, which the two parsers may
  // round apart.
  const platform::json::Limits jsonLimits{limits.maxFrameBytes, limits.maxJsonDepth};
  if (!tape->ParseFast(utf8, jsonLimits) && !tape->Parse(utf8, jsonLimits)) return false;
  switch (ReadFromTape(*tape, tape->Root(), out)) {
    case TapeReading::Read:
      return true;
    case TapeReading::Left:
      return false;
    case TapeReading::LeftANumber:
      break;
  }
  if (!tape->Parse(utf8, jsonLimits)) return false;
  return ReadFromTape(*tape, tape->Root(), out) == TapeReading::Read;
}

NetMessage::TapeReading NetMessage::ReadFromTape(const platform::json::Tape& tape,
                                                 const platform::json::TapeValue& root,
                                                 std::shared_ptr<NetMessage>& out) {
  if (!root.is_object()) return TapeReading::Left;
  const TapeHeader header(root);
  const std::optional<IDs> id = ReadTapeId(header);
  if (!id) return TapeReading::Left;
  const detail::MessageCodec* codec = Map().decoders[static_cast<std::size_t>(*id)];
  if (codec == nullptr) {
    out = nullptr;
    return TapeReading::Read;
  }
  platform::json::ReadOptions options;
  const bool stamped = header.Stamped();
  t_stampedFrame = stamped;
  std::shared_ptr<NetMessage> message;
  try {
    message = Make(*codec, options);
  } catch (...) {
    t_stampedFrame = false;
    throw;
  }
  t_stampedFrame = false;
  try {
    codec->readTape(root, *message, options);
  } catch (const std::exception&) {
    // Read again through a document, which gives the error.
    return tape.LeftANumber() ? TapeReading::LeftANumber : TapeReading::Left;
  }
  // A class that leaves the frame's time unread has the time it was made.
  if (stamped && message->Timestamp == kUnstamped && header.timestamp->get_int64() != kUnstamped)
    message->Timestamp = Now();
  if (!ReadTapeIndex(header, *message)) return TapeReading::Left;
  out = std::move(message);
  return TapeReading::Read;
}

NetMessage::NetMessage(IDs id)
    : ID(id), Timestamp(ConstructionTime()), _messageIndex(g_provisionalIndex.fetch_sub(1) - 1) {}

void NetMessage::SetMessageIndex(int32_t value) {
  if (value != _messageIndex && _messageIndex < 0) _messageIndex = value;
}

int64_t NetMessage::Now() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string_view NetMessage::IdName(IDs id) {
  const auto v = static_cast<int32_t>(id);
  if (v < 0 || v >= IdCount) return {};
  return Names().byValue[static_cast<std::size_t>(v)];
}

std::optional<NetMessage::IDs> NetMessage::IdFromName(std::string_view name) { return Names().Find(name); }

BattleWireLimits NetMessage::Limits() {
  BattleWireLimits limits;
  limits.maxFrameBytes = g_limits.maxFrameBytes.load(std::memory_order_relaxed);
  limits.maxJsonDepth = g_limits.maxJsonDepth.load(std::memory_order_relaxed);
  limits.maxGraphNesting = g_limits.maxGraphNesting.load(std::memory_order_relaxed);
  return limits;
}

void NetMessage::SetLimits(const BattleWireLimits& limits) {
  g_limits.maxFrameBytes.store(limits.maxFrameBytes, std::memory_order_relaxed);
  g_limits.maxJsonDepth.store(limits.maxJsonDepth, std::memory_order_relaxed);
  g_limits.maxGraphNesting.store(limits.maxGraphNesting, std::memory_order_relaxed);
}

boost::json::object NetMessage::ToJsonObject() const {
  boost::json::object out;
  out.emplace("ID", IdName(ID));
  const auto v = static_cast<int32_t>(ID);
  const detail::MessageCodec* codec =
      v >= 0 && v < IdCount ? &detail::MessageCodecs()[static_cast<std::size_t>(v)] : nullptr;
  if (codec == nullptr || codec->write == nullptr || !codec->write(*this, out)) {
    // A message whose id does not match its class: write what the base knows.
    out.emplace("Timestamp", Timestamp);
  }
  out.emplace("MessageIndex", _messageIndex);
  return out;
}

std::string NetMessage::Serialize() const {
  return platform::json::Serialize(boost::json::value(ToJsonObject()));
}

namespace {

// The wire's limits for reading `utf8`; a frame past the size limit is
// refused at once.
BattleWireLimits LimitsFor(std::string_view utf8) {
  const BattleWireLimits limits = NetMessage::Limits();
  if (utf8.size() > limits.maxFrameBytes) {
    throw NetMessageDecodeError("frame of " + std::to_string(utf8.size()) + " bytes exceeds the limit of " +
                                std::to_string(limits.maxFrameBytes));
  }
  return limits;
}

}  // namespace

std::shared_ptr<NetMessage> NetMessage::DeSerialize(std::string_view utf8) {
  const BattleWireLimits limits = LimitsFor(utf8);
  // Most frames are read straight from their tokens; the rest, and every
  // frame that fails, through a document, which names the fault.
  std::shared_ptr<NetMessage> message;
  if (DecodeTape(utf8, limits, message)) return message;
  g_readThroughDocument.fetch_add(1, std::memory_order_relaxed);
  return DeSerializeThroughDocument(utf8, limits);
}

uint64_t NetMessage::FramesReadThroughDocument() {
  return g_readThroughDocument.load(std::memory_order_relaxed);
}

std::shared_ptr<NetMessage> NetMessage::DeSerializeThroughDocument(std::string_view utf8) {
  const BattleWireLimits limits = LimitsFor(utf8);
  return DeSerializeThroughDocument(utf8, limits);
}

std::shared_ptr<NetMessage> NetMessage::DeSerializeThroughDocument(std::string_view utf8,
                                                                   const BattleWireLimits& limits) {
  ParseScratch* scratch = ParseScratch::Take();
  // A frame decoded while the thread's scratch is in use: a scratch arena
  // that starts on the stack.
  unsigned char buffer[4096];
  boost::json::monotonic_resource local(buffer, sizeof buffer);
  struct GiveBack {
    ParseScratch* scratch;
    ~GiveBack() {
      if (scratch != nullptr) scratch->Give();
    }
  } giveBack{scratch};
  // Made in place: assigning to a value of other storage would copy the
  // whole document.
  const boost::json::value parsed = [&] {
    try {
      return platform::json::detail::ParseWith(
          utf8, platform::json::Limits{limits.maxFrameBytes, limits.maxJsonDepth},
          scratch != nullptr ? &scratch->Arena() : &local);
    } catch (const platform::json::JsonError& e) {
      throw NetMessageDecodeError(std::string("not a readable JSON frame: ") + e.what());
    }
  }();
  if (!parsed.is_object()) throw NetMessageDecodeError("frame is not a JSON object");
  return Decode(parsed);
}

std::shared_ptr<NetMessage> NetMessage::DeSerialize(const platform::json::TapeValue& item) {
  if (item.is_string()) return DeSerialize(item.get_string());
  if (item.is_object()) {
    std::shared_ptr<NetMessage> message;
    if (ReadFromTape(item.Of(), item, message) == TapeReading::Read) return message;
  }
  // What the tokens leave (and anything but an object or a text) is read
  // through its document, which gives the result or names the fault.
  unsigned char buffer[4096];
  boost::json::monotonic_resource scratch(buffer, sizeof buffer);
  return DeSerialize(item.Build(&scratch));
}

std::shared_ptr<NetMessage> NetMessage::DeSerialize(const boost::json::object& item) {
  return Decode(boost::json::value(item));
}

std::shared_ptr<NetMessage> NetMessage::DeSerialize(const boost::json::value& item) {
  if (item.is_object()) return Decode(item);
  if (const boost::json::string* text = item.if_string()) return DeSerialize(std::string_view(*text));
  return nullptr;
}

namespace {

// Fills the map once with every class for which `implements` holds.
void FillIdMap(bool detail::MessageCodec::*implements, const char* interfaceName) {
  IdMap& map = Map();
  std::lock_guard<std::mutex> guard(map.lock);
  if (map.count.load() > 0) return;
  int32_t added = 0;
  std::string available;
  for (const detail::MessageCodec& codec : detail::MessageCodecs()) {
    if (codec.make == nullptr) continue;
    const bool yes = codec.*implements;
    available += Format("{0} [<:: {1}] [<: {2}]\n", "Corvane::" + std::string(codec.name),
                        yes ? "True" : "False", yes ? "True" : "False");
    if (!yes) continue;
    [[maybe_unused]] std::shared_ptr<NetMessage> instance = codec.make();
    if (auto id = NetMessage::IdFromName(codec.name)) {
      map.decoders[static_cast<std::size_t>(*id)] = &codec;
      ++added;
    }
  }
  if (added == 0) {
    throw std::runtime_error(Format("NetMessages not found. Type mapping: {0}\n\nAvailable types:\n{1}",
                                    interfaceName, available));
  }
  map.count.store(added);
}

}  // namespace

namespace detail {

const MessageCodecTable& MessageCodecs() {
  static const MessageCodecTable table = [] {
    MessageCodecTable t{};
    AddMessageCodecs1(t);
    AddMessageCodecs2(t);
    AddMessageCodecs3(t);
    AddMessageCodecs4(t);
    AddMessageCodecs5(t);
    AddMessageCodecs6(t);
    AddMessageCodecs7(t);
    AddMessageCodecs8(t);
    AddMessageCodecs9(t);
    AddMessageCodecs10(t);
    return t;
  }();
  return table;
}

}  // namespace detail

template <>
void NetMessage::CreateIDMap<IClientMessage>() {
  FillIdMap(&detail::MessageCodec::isClient, typeid(IClientMessage).name());
}

template <>
void NetMessage::CreateIDMap<IServerMessage>() {
  FillIdMap(&detail::MessageCodec::isServer, typeid(IServerMessage).name());
}

int32_t NetMessage::IdMapCount() { return Map().count.load(); }

bool NetMessage::IdMapHas(IDs id) {
  const auto v = static_cast<int32_t>(id);
  return v >= 0 && v < IdCount && Map().decoders[static_cast<std::size_t>(v)] != nullptr;
}

}  // namespace Corvane
