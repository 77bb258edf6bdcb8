// JSON text from outside: the untyped parse with the default limits, and the
// typed reading of described records (nested lists, maps with text, integer
// and enumeration keys, optionals, shared pointers, fixed arrays, enums as
// numbers and as names, numbers as text, case-insensitive members).
//
// Properties: nothing but JsonError escapes; what was read writes back to a
// text that reads again to the same value and writes the same text (doubles
// within a few steps in the last place, see SameJson).

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <boost/json/value.hpp>

#include "fuzz/FuzzSupport.h"
#include "platform/json/Json.h"

namespace fuzzjson {

enum class Suit : int32_t { Spades = 0, Hearts = 1, Clubs = 5, Diamonds = -3 };
BOOST_DESCRIBE_ENUM(Suit, Spades, Hearts, Clubs, Diamonds)

enum class Rank : uint8_t { Low = 1, Mid = 7, High = 200 };
BOOST_DESCRIBE_ENUM(Rank, Low, Mid, High)

struct Leaf {
  int32_t Count = 0;
  std::optional<double> Weight;
  Suit Tint = Suit::Spades;
  bool On = false;
  float Ratio = 0.5f;
  uint8_t Small = 0;
};
BOOST_DESCRIBE_STRUCT(Leaf, (), (Count, Weight, Tint, On, Ratio, Small))

struct Base {
  int64_t Id = 0;
  std::string Name;
};
BOOST_DESCRIBE_STRUCT(Base, (), (Id, Name))

struct Node : Base {
  std::vector<Leaf> Leaves;
  std::map<std::string, std::vector<int64_t>> Groups;
  std::unordered_map<int32_t, Leaf> ById;
  std::map<Suit, std::string> Labels;
  std::optional<std::vector<Suit>> Palette;
  std::vector<std::optional<std::string>> Notes;
  std::array<int16_t, 3> Triple{};
  std::shared_ptr<Leaf> Linked;
  boost::json::value Extra;
  std::vector<bool> Flags;
  uint64_t Big = 0;
  std::vector<Node> Children;
};
BOOST_DESCRIBE_STRUCT(Node, (Base),
                      (Leaves, Groups, ById, Labels, Palette, Notes, Triple, Linked, Extra, Flags, Big, Children))

struct Record {
  std::string DisplayName;
  Suit FavouriteSuit = Suit::Hearts;
  std::vector<Rank> Ranks;
  int64_t Coins = 0;
  double Rate = 0;
  std::optional<Suit> Maybe;
  std::optional<Node> Tree;
  std::map<Rank, int32_t> PerRank;
  std::unordered_map<std::string, std::optional<Rank>> Named;
  std::string Alias;
};
BOOST_DESCRIBE_STRUCT(Record, (),
                      (DisplayName, FavouriteSuit, Ranks, Coins, Rate, Maybe, Tree, PerRank, Named, Alias))
CORVANE_JSON(Record, CamelCase | CaseInsensitive, (FavouriteSuit, EnumAsName), (Ranks, EnumAsName, EnumIgnoreCase),
             (Coins, NumberAsText), (Rate, NumberAsText), (Maybe, OmitIfEmpty, AnyInteger),
             (Named, EnumAsName), (Alias, Name("aka")))

}  // namespace fuzzjson

namespace {

void UntypedRoundTrip(std::string_view text) {
  boost::json::value parsed;
  try {
    parsed = platform::json::Parse(text);
  } catch (const platform::json::JsonError&) {
    return;
  }
  std::string written;
  try {
    written = platform::json::Serialize(parsed);
  } catch (const platform::json::JsonError&) {
    // Only a number beyond the range of a double (read as an infinity) has
    // no JSON form.
    return;
  }
  boost::json::value again;
  try {
    again = platform::json::Parse(written);
  } catch (const platform::json::JsonError& e) {
    std::fprintf(stderr, "written text does not parse: %s\n%s\n", e.what(), fuzz::Excerpt(written).c_str());
    FUZZ_CHECK(!"written text parses");
  }
  fuzz::CheckSameText(written, platform::json::Serialize(again));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  UntypedRoundTrip(text);
  fuzz::ReadAndWriteBack<fuzzjson::Node>(text);
  fuzz::ReadAndWriteBack<fuzzjson::Record>(text);
  return 0;
}
