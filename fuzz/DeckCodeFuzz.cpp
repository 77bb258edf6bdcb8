// The decoding side of deck codes and chat deck shares: Base64 text, gzip,
// UTF-8 text, and for chat shares a JSON deck record, each step within the
// decoding limits.
//
// The first byte picks the limits and how the rest is used, so that every
// step sees well-formed input as well as noise:
//   0: the rest is the encoded text itself;
//   1: the rest is the body (deck lines or JSON), encoded here first;
//   2: the rest is gzip data, Base64-encoded here first;
//   3: the rest is a whole deck code text, read by the deck code reader;
//   4: the rest is a code body (id lines), made into a code line here.
//
// Properties: only the codec's errors and JsonError escape; a decoded body is
// valid UTF-8 and never longer than the limits allow; a body encoded within
// the limits decodes to exactly its own text, and one past them is refused.
// The deck code reader never throws; a deck it reads holds at most its most
// card ids, and a body within the limits reads back line for line.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/EncodingUtils.h"
#include "common/ZipUtils.h"
#include "decks/DeckEncoder.h"
#include "fuzz/FuzzSupport.h"
#include "platform/codec/Base64.h"
#include "platform/codec/CodecError.h"

namespace fuzzdeck {

// The shape of a deck shared in chat: members under their own names, card
// variations in camel case, costs as decimal keys.
struct CardVariation {
  std::string CardId;
  std::string VariationId;
};
BOOST_DESCRIBE_STRUCT(CardVariation, (), (CardId, VariationId))
CORVANE_JSON(CardVariation, CamelCase)

struct SharedDeck {
  std::string WayriderId;
  std::string Name;
  std::optional<std::string> ShareId;
  std::vector<std::string> Cards;
  std::vector<CardVariation> CardVariations;
  std::vector<int32_t> DeckColors;
  std::map<int32_t, int32_t> CostToCount;
};
BOOST_DESCRIBE_STRUCT(SharedDeck, (),
                      (WayriderId, Name, ShareId, Cards, CardVariations, DeckColors, CostToCount))

}  // namespace fuzzdeck

namespace {

using Corvane::Scripts::Util::EncodingUtils;
using Corvane::Scripts::Util::ZipUtils;

const EncodingUtils::Limits kLimits[] = {
    {},              // the defaults callers use
    {64, 256, 4},    // small, so the fuzzer reaches every limit
    {1024, 48, 32},  // inflation limit below the text limit
};

bool IsUtf8(const std::string& text) {
  return ZipUtils::Utf8Text(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()),
                                                          text.size())) == text;
}

// Every decoding entry on one encoded text; true when the body decoded.
bool DecodeAll(std::string_view code, const EncodingUtils::Limits& limits, std::string* body) {
  try {
    const std::string text = EncodingUtils::Decode(code, limits);
    FUZZ_CHECK(code.size() <= limits.maxEncodedLength);
    FUZZ_CHECK(IsUtf8(text));
  } catch (const platform::codec::CodecError&) {
  }
  bool decoded = false;
  try {
    std::string unzipped = EncodingUtils::DecodeAndUnzip(code, limits);
    FUZZ_CHECK(code.size() <= limits.maxEncodedLength);
    FUZZ_CHECK(IsUtf8(unzipped));
    // Each invalid byte may grow to one three-byte replacement character.
    FUZZ_CHECK(unzipped.size() <= 3 * limits.maxInflatedBytes);
    if (body) *body = std::move(unzipped);
    decoded = true;
  } catch (const platform::codec::CodecError&) {
  }
  try {
    const auto deck = EncodingUtils::DecodeUnzipAndDeserialize<fuzzdeck::SharedDeck>(code, limits);
    FUZZ_CHECK(decoded);
    fuzz::CheckWritesBack(deck);
  } catch (const platform::codec::CodecError&) {
    FUZZ_CHECK(!decoded);
  } catch (const platform::json::JsonError&) {
  }
  return decoded;
}

std::optional<Corvane::ImportedDeck> ReadDeckCode(std::string_view text) {
  static const Corvane::DeckEncoder encoder([](std::string_view key) { return std::string(key); });
  auto deck = encoder.Import(text);
  FUZZ_CHECK(encoder.CanImport(text) || !deck);
  if (deck) FUZZ_CHECK(deck->Cards.size() <= Corvane::DeckEncoder::MaxCardIds);
  return deck;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const EncodingUtils::Limits& limits = kLimits[data[0] % std::size(kLimits)];
  const int mode = (data[0] / std::size(kLimits)) % 5;
  const std::string_view rest = fuzz::Text(data + 1, size - 1);
  switch (mode) {
    case 0:
      DecodeAll(rest, limits, nullptr);
      break;
    case 1: {
      const std::string code = EncodingUtils::ZipAndEncode(rest);
      std::string body;
      const bool decoded = DecodeAll(code, limits, &body);
      const bool withinLimits =
          code.size() <= limits.maxEncodedLength && rest.size() <= limits.maxInflatedBytes;
      FUZZ_CHECK(decoded == withinLimits);
      if (decoded) FUZZ_CHECK(body == ZipUtils::Utf8Text(fuzz::Bytes(data + 1, size - 1)));
      // The plain (not zipped) form of the same text.
      const std::string plain = EncodingUtils::Encode(rest);
      if (plain.size() <= limits.maxEncodedLength) {
        FUZZ_CHECK(EncodingUtils::Decode(plain, limits) ==
                   ZipUtils::Utf8Text(fuzz::Bytes(data + 1, size - 1)));
      }
      break;
    }
    case 3:
      ReadDeckCode(rest);
      break;
    case 4: {
      const std::string payload = EncodingUtils::ZipAndEncode(rest);
      const auto read = ReadDeckCode("## comment\nDV1" + payload);
      std::size_t lines = 1;
      for (char c : rest) lines += c == '\n';
      const bool fits = lines - 1 <= Corvane::DeckEncoder::MaxCardIds && rest.size() <= 64 * 1024 &&
                        payload.size() <= 64 * 1024 &&
                        ZipUtils::Utf8Text(fuzz::Bytes(data + 1, size - 1)) == rest;
      if (fits) {
        FUZZ_CHECK(read.has_value());
        FUZZ_CHECK(read->Cards.size() == lines - 1);
      }
      break;
    }
    default: {
      const std::string code = platform::codec::Base64Encode(fuzz::Bytes(data + 1, size - 1));
      std::string body;
      const bool decoded = DecodeAll(code, limits, &body);
      if (code.size() <= limits.maxEncodedLength) {
        // The same gzip data unzipped directly: the same outcome.
        std::optional<std::string> direct;
        try {
          direct = ZipUtils::UnzipToString(fuzz::Bytes(data + 1, size - 1), limits.maxInflatedBytes);
        } catch (const platform::codec::GzipError&) {
        }
        FUZZ_CHECK(decoded == direct.has_value());
        if (decoded) FUZZ_CHECK(body == *direct);
      } else {
        FUZZ_CHECK(!decoded);
      }
      break;
    }
  }
  return 0;
}
