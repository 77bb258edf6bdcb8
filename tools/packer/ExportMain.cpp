// corvane-pack-sql: the content export of the packer; writes the SQL of the
// card templates of a content folder to standard output.
//   corvane-pack-sql <cards folder> [--sqlite]

#include <cstdio>
#include <exception>
#include <string>

#include "battle/state/export/ContentExport.h"

int main(int argc, char** argv) {
  std::string folder;
  bool sqlite = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--sqlite") {
      sqlite = true;
    } else if (folder.empty()) {
      folder = arg;
    } else {
      folder.clear();
      break;
    }
  }
  if (folder.empty()) {
    std::fprintf(stderr, "usage: corvane-pack-sql <cards folder> [--sqlite]\n");
    return 2;
  }
  try {
    const std::string sql = Corvane::ExportCardsSql(folder, sqlite);
    std::fwrite(sql.data(), 1, sql.size(), stdout);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "corvane-pack-sql: %s\n", e.what());
    return 1;
  }
}
