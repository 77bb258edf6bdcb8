/*
 * Turns authored content into SQL text. Cards go from template through CardsDataSchema to a
 * statement; card sets go from JSON through CardSetSetting to a row. Text is returned once the
 * whole input has passed, so a failure gives no partial export.
 */
#include "battle/state/export/ContentExport.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "battle/state/export/CardSetSettings.h"
#include "battle/state/export/DataSchema.h"
#include "platform/json/Json.h"

namespace Corvane {

std::string ExportCardsSql(const std::filesystem::path& cardsFolder, bool sqlite) {
  std::string out;
  for (auto& t : ContentTemplate::LoadFolder(cardsFolder)) {
    // Copied first because t is moved from before an error could need its name.
    const std::string name = t.TolvarID;
    try {
      const CardsDataSchema schema(std::move(t));
      out += (sqlite ? schema.ToSqliteInsertString() : schema.ToInsertString()) + "\n\n";
    } catch (const std::exception& e) {
      throw std::runtime_error("card " + name + ": " + e.what());
    }
  }
  return out;
}

std::string ExportCardSetsSql(const std::filesystem::path& cardSetSettingsFile) {
  std::ifstream in(cardSetSettingsFile, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + cardSetSettingsFile.string());
  std::stringstream text;
  text << in.rdbuf();
  std::vector<CardSetSettings::CardSetSetting> sets;
  try {
    const boost::json::value doc = platform::json::Parse(text.str());
    const auto* members = doc.if_object();
    const auto* list = members ? members->if_contains("SetSettings") : nullptr;
    // Thrown inside the try so that the catch below puts the file's path in front, as it does for
    // parse errors.
    if (!list) throw std::runtime_error("no \"SetSettings\" member");
    sets = platform::json::FromValue<std::vector<CardSetSettings::CardSetSetting>>(*list);
  } catch (const std::exception& e) {
    throw std::runtime_error(cardSetSettingsFile.string() + ": " + e.what());
  }
  std::string out;
  for (const auto& set : sets) out += set.ToSqliteInsertString() + "\n";
  return out;
}

}  // namespace Corvane
