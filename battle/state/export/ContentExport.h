#pragma once

#include <filesystem>
#include <string>

namespace Corvane {

// The SQL of every card template (*.card.json) of a folder, in file-name
// order, one statement set per card separated by an empty line: the
// PostgreSQL-style upserts, or the SQLite inserts. Throws
// std::runtime_error naming the file on a template that cannot be exported.
std::string ExportCardsSql(const std::filesystem::path& cardsFolder, bool sqlite);

}  // namespace Corvane
