#pragma once

#include <filesystem>
#include <string>

namespace Corvane {

// The SQL of every card template (*.card.json) of a folder, in file-name
// order, one statement set per card separated by an empty line: the
// PostgreSQL-style upserts, or the SQLite inserts. Throws
// std::runtime_error naming the file on a template that cannot be exported.
std::string ExportCardsSql(const std::filesystem::path& cardsFolder, bool sqlite);

// The card_sets rows of the local database, one line each in list order,
// from the card-set asset's file ({"SetSettings": [...]}, as its override
// file holds it). Throws std::runtime_error naming the file on anything
// unreadable.
std::string ExportCardSetsSql(const std::filesystem::path& cardSetSettingsFile);

}  // namespace Corvane
