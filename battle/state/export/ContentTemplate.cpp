/*
 * Reads card files and the graph files beside them into ContentTemplate values that the DataSchema
 * classes later turn into SQL. Load parses one card file, sends each member either to a host
 * property, to the graph list or to the blackboard, and follows each graph name to its own file.
 * LoadFolder runs Load over a folder's card files in sorted order, and the first failing file ends
 * the whole run with an exception.
 */
#include "battle/state/export/ContentTemplate.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include <boost/describe/enum_from_string.hpp>
#include <boost/json/serialize.hpp>

#include "platform/json/Json.h"

namespace Corvane {

namespace {

namespace fs = std::filesystem;

boost::json::value ReadJsonFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::stringstream text;
  text << in.rdbuf();
  try {
    return platform::json::Parse(text.str());
  } catch (const std::exception& e) {
    throw std::runtime_error(file.string() + ": " + e.what());
  }
}

// Whether a name from a file can become a file name beside it: not empty,
// no leading "." (no "..", no hidden file), no separator, and no control
// character. A NUL would end the name early (the system reads "ok" for
// "ok\0x"), and the other controls (C0, DEL and C1) have no place in a name
// and garble the messages that quote it.
bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // The unsigned cast matters: where char is signed, the UTF-8 bytes of "é" (0xC3 0xA9) would be
    // negative, fall below 0x20 and be refused.
    const auto c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
    // U+0080..U+009F in UTF-8: 0xC2 followed by 0x80..0x9F.
    if (c == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) <= 0x9F &&
        static_cast<unsigned char>(name[i + 1]) >= 0x80)
      return false;
  }
  return true;
}

// Takes either a number, cast as it stands, or a member name looked up through Boost.Describe. A
// value held as a double, such as 1.0, fits neither branch and throws.
template <class E>
E EnumOf(const boost::json::value& v, const fs::path& file, const char* member) {
  if (const auto* n = v.if_int64()) return static_cast<E>(*n);
  if (const auto* s = v.if_string()) {
    E e{};
    if (boost::describe::enum_from_string(s->c_str(), e)) return e;
  }
  throw std::runtime_error(file.string() + ": " + member + " is no member name or number");
}

}  // namespace

ContentTemplate ContentTemplate::Load(const fs::path& cardFile) {
  const boost::json::value doc = ReadJsonFile(cardFile);
  if (!doc.is_object()) throw std::runtime_error(cardFile.string() + ": not a JSON object");
  // Members absent from the file keep the defaults of the struct, for example AllowedCount 3 and
  // Visible true.
  ContentTemplate t;
  std::string stem = cardFile.filename().string();
  // Cuts at the first dot: "Design_01.card.json" gives "Design_01". A "TolvarID" member met in the
  // loop below replaces it.
  t.TolvarID = stem.substr(0, stem.find('.'));
  for (const auto& [key, value] : doc.as_object()) {
    const std::string_view k = key;
    try {
      if (k == "TolvarID") {
        t.TolvarID = value.as_string();
      } else if (k == "Color") {
        // Color is accepted only as a number, unlike Rarity and SetID, which may also be names.
        t.Color = static_cast<SharedConstants::Color>(value.to_number<int32_t>());
      } else if (k == "Rarity") {
        t.Rarity = EnumOf<GameConstants::Rarity>(value, cardFile, "Rarity");
      } else if (k == "WayriderID") {
        t.WayriderID = value.as_string();
      } else if (k == "Legendary") {
        t.Legendary = value.as_bool();
      } else if (k == "SetID") {
        t.SetID = EnumOf<GameConstants::CardSet>(value, cardFile, "SetID");
      } else if (k == "AdditionalSet") {
        t.AdditionalSet = EnumOf<GameConstants::CardSet>(value, cardFile, "AdditionalSet");
      } else if (k == "AdditionalRarity") {
        t.AdditionalRarity = EnumOf<GameConstants::Rarity>(value, cardFile, "AdditionalRarity");
      } else if (k == "AllowedCount") {
        t.AllowedCount = value.to_number<int32_t>();
      } else if (k == "Visible") {
        t.Visible = value.as_bool();
      } else if (k == "SortOrder") {
        t.SortOrder = value.to_number<int32_t>();
      } else if (k == "Graphs") {
        for (const auto& name : value.as_array()) {
          const std::string n(name.as_string());
          // The check has to come before the path is built, since the name goes straight into it.
          // Serializing the name in the message quotes it and escapes a newline as \n.
          if (!IsPlainFileName(n))
            throw std::runtime_error(cardFile.string() + ": graph name " + boost::json::serialize(name) +
                                     " is no file name");
          const auto graph = ReadJsonFile(cardFile.parent_path() / (n + ".graph.json"));
          std::string trigger;
          if (const auto* o = graph.if_object(); o && o->contains("trigger") && o->at("trigger").is_string())
            trigger = o->at("trigger").as_string();
          // The graph is kept even when it has no text "trigger"; its trigger is then empty.
          t.Graphs.push_back({trigger, graph});
        }
      } else {
        // Whatever is not named above becomes a blackboard variable, such as "ID", which the
        // DataSchema constructor requires.
        t.Blackboard[key] = value;
      }
    } catch (const std::runtime_error&) {
      // Errors from EnumOf and ReadJsonFile already name their file, so they pass without a second
      // prefix.
      throw;
    } catch (const std::exception& e) {
      throw std::runtime_error(cardFile.string() + ": " + std::string(k) + ": " + e.what());
    }
  }
  return t;
}

std::vector<ContentTemplate> ContentTemplate::LoadFolder(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // ".card.json" is 10 characters long, so the size test drops a file that has nothing before
    // the suffix.
    if (entry.is_regular_file() && name.size() > 10 && name.ends_with(".card.json"))
      files.push_back(entry.path());
  }
  // directory_iterator gives no fixed order; sorting makes the result repeatable.
  std::sort(files.begin(), files.end());
  std::vector<ContentTemplate> out;
  for (const auto& f : files) out.push_back(Load(f));
  return out;
}

}  // namespace Corvane
