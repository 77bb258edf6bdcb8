// corvane-pack: writes asset bundles and their manifest from a content folder.
//   corvane-pack <content folder> <output folder> [--manifest <file name>]
//   corvane-pack --audio <pack folder> <output folder> [--manifest <file name>]
//   corvane-pack --check <content folder>
// --check reads the whole content folder (the repository's content/) and
// prints one line for each name a file gives that no file holds: a card, a
// hero, a graph, an asset, a rarity, a set or a league (see
// tools/packer/References.h); it exits 1 when there is any.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "tools/packer/Packer.h"
#include "tools/packer/References.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--check") {
    const std::vector<std::string> problems = packer::CheckReferences(argv[2]);
    for (const std::string& p : problems) std::fprintf(stderr, "corvane-pack: %s\n", p.c_str());
    return problems.empty() ? 0 : 1;
  }
  packer::PackOptions options;
  std::string content, out;
  bool audio = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--audio") {
      audio = true;
    } else if (arg == "--manifest" && i + 1 < argc) {
      options.manifestName = argv[++i];
    } else if (content.empty()) {
      content = arg;
    } else if (out.empty()) {
      out = arg;
    } else {
      content.clear();
      break;
    }
  }
  if (content.empty() || out.empty()) {
    std::fprintf(
        stderr,
        "usage: corvane-pack [--audio] <content or pack folder> <output folder> [--manifest <file name>]\n"
        "       corvane-pack --check <content folder>\n");
    return 2;
  }
  try {
    if (audio) {
      const packer::AudioPackResult r = packer::PackAudio(
          content, out,
          options.manifestName == "AssetBundleManifest" ? "AudioManifest.json" : options.manifestName);
      for (const auto& p : r.packs) std::printf("%s %s\n", p.name.c_str(), p.hash.ToString().c_str());
      std::printf("manifest %s\n", r.manifestPath.string().c_str());
      return 0;
    }
    const packer::PackResult r = packer::Pack(content, out, options);
    for (const auto& b : r.bundles) std::printf("%s %s\n", b.name.c_str(), b.hash.ToString().c_str());
    std::printf("manifest %s\n", r.manifestPath.string().c_str());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "corvane-pack: %s\n", e.what());
    return 1;
  }
}
