#include "battle/state/export/ContentExport.h"

#include <stdexcept>

#include "battle/state/export/DataSchema.h"

namespace Corvane {

std::string ExportCardsSql(const std::filesystem::path& cardsFolder, bool sqlite) {
  std::string out;
  for (auto& t : ContentTemplate::LoadFolder(cardsFolder)) {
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

}  // namespace Corvane
