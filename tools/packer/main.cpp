// corvane-pack: writes asset bundles and their manifest from a content folder.
//   corvane-pack <content folder> <output folder> [--manifest <file name>]
//   corvane-pack --audio <pack folder> <output folder> [--manifest <file name>]

#include <cstdio>
#include <exception>
#include <string>

#include "tools/packer/Packer.h"

int main(int argc, char** argv) {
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
        "usage: corvane-pack [--audio] <content or pack folder> <output folder> [--manifest <file name>]\n");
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
