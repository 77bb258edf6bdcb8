// corvane-pack-sql: the content export of the packer; writes the SQL of the
// card templates of a content folder to standard output, and with
// --card-sets the card_sets rows of the card-set asset's file after them
// (the local database's form only, so with --sqlite).
//   corvane-pack-sql <cards folder> [--sqlite] [--card-sets <CardSetSettings.json>]

#include <cstdio>
#include <exception>
#include <string>

#include "battle/state/export/ContentExport.h"

int main(int argc, char** argv) {
  std::string folder;
  std::string cardSets;
  bool sqlite = false;
  bool usage = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--sqlite") {
      sqlite = true;
    } else if (arg == "--card-sets") {
      if (i + 1 >= argc || !cardSets.empty())
        usage = true;
      else
        cardSets = argv[++i];
    } else if (folder.empty()) {
      folder = arg;
    } else {
      folder.clear();
      break;
    }
  }
  if (folder.empty() || usage || (!cardSets.empty() && !sqlite)) {
    std::fprintf(stderr,
                 "usage: corvane-pack-sql <cards folder> [--sqlite] [--card-sets <CardSetSettings.json>]\n"
                 "(card set rows exist in the SQLite form only)\n");
    return 2;
  }
  try {
    std::string sql = Corvane::ExportCardsSql(folder, sqlite);
    if (!cardSets.empty()) sql += Corvane::ExportCardSetsSql(cardSets);
    std::fwrite(sql.data(), 1, sql.size(), stdout);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "corvane-pack-sql: %s\n", e.what());
    return 1;
  }
}
