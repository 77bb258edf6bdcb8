#include "battle/state/export/ContentTemplate.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <boost/describe/enum_from_string.hpp>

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
  ContentTemplate t;
  std::string stem = cardFile.filename().string();
  t.TolvarID = stem.substr(0, stem.find('.'));
  for (const auto& [key, value] : doc.as_object()) {
    const std::string_view k = key;
    try {
      if (k == "TolvarID") {
        t.TolvarID = value.as_string();
      } else if (k == "Color") {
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
          if (n.empty() || n.find('/') != std::string::npos || n.find('\\') != std::string::npos || n[0] == '.')
            throw std::runtime_error("graph name \"" + n + "\" is no file name");
          const auto graph = ReadJsonFile(cardFile.parent_path() / (n + ".graph.json"));
          std::string trigger;
          if (const auto* o = graph.if_object(); o && o->contains("trigger") && o->at("trigger").is_string())
            trigger = o->at("trigger").as_string();
          t.Graphs.push_back({trigger, graph});
        }
      } else {
        t.Blackboard[key] = value;
      }
    } catch (const std::runtime_error&) {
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
    if (entry.is_regular_file() && name.size() > 10 && name.ends_with(".card.json")) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<ContentTemplate> out;
  for (const auto& f : files) out.push_back(Load(f));
  return out;
}

}  // namespace Corvane
