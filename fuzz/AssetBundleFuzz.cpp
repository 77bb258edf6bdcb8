// Asset bundles as they arrive from a download or a cache: the file's header
// and index, and the JSON entries (templates, data assets, the manifest)
// built from it.
//
// The first byte picks how the rest is used:
//   even: the rest is a bundle file; when the byte is 2 mod 4, its size and
//         checksum fields are made right first, so the index checks are
//         reached;
//   odd:  the rest is split at 0xFF bytes into entry contents, written here
//         as a well-formed bundle (kinds in turn: template, asset, manifest,
//         graph as JSON, png as raw bytes) so that the builders see them.
//
// Properties: opening never throws; a bundle written here always opens and
// hands back each entry's bytes unchanged; loading any entry never throws;
// a written bundle with any one byte changed does not open.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/AssetBundle.h"
#include "engine/AssetBundleFile.h"
#include "engine/World.h"
#include "fuzz/FuzzSupport.h"

namespace {

using engine::AssetBundle;
using engine::AssetBundleFile;

void LoadEverything(const engine::Ref<AssetBundle>& bundle) {
  for (const std::string& name : bundle->GetAllAssetNames()) bundle->LoadAsset(name);
  bundle->LoadAllAssets();
  bundle->Unload(true);
  FUZZ_CHECK(!bundle);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (fuzz::QuietLogs(), true);
  (void)quiet;
  if (size == 0) return 0;
  engine::World world;  // everything made for this input goes with it
  std::vector<uint8_t> rest(data + 1, data + size);
  if (data[0] % 2 == 0) {
    if (data[0] % 4 == 2 && rest.size() >= AssetBundleFile::kHeaderSize) {
      for (int i = 0; i < 8; ++i) rest[24 + i] = static_cast<uint8_t>(uint64_t{rest.size()} >> (8 * i));
      const uint32_t crc = AssetBundleFile::Crc32(std::span<const uint8_t>(rest).subspan(24));
      for (int i = 0; i < 4; ++i) rest[20 + i] = static_cast<uint8_t>(crc >> (8 * i));
    }
    if (auto bundle = AssetBundle::LoadFromMemory(rest)) LoadEverything(bundle);
    return 0;
  }
  static const char* const kKinds[] = {"template", "asset", "manifest", "graph", "png"};
  std::vector<AssetBundleFile::Input> entries;
  std::vector<uint8_t> current;
  auto flush = [&] {
    const std::size_t i = entries.size();
    AssetBundleFile::Input e;
    e.name = "e" + std::to_string(i);
    e.kind = kKinds[i % std::size(kKinds)];
    e.encoding = i % std::size(kKinds) == 4 ? AssetBundleFile::Encoding::Raw : AssetBundleFile::Encoding::Json;
    e.bytes = std::move(current);
    current.clear();
    entries.push_back(std::move(e));
  };
  for (uint8_t b : rest) {
    if (b == 0xFF && entries.size() < 64) {
      flush();
    } else {
      current.push_back(b);
    }
  }
  flush();
  const std::vector<uint8_t> file = AssetBundleFile::Write(entries);
  std::string error;
  auto parsed = AssetBundleFile::Parse(std::make_shared<const std::vector<uint8_t>>(file), error);
  FUZZ_CHECK(parsed.has_value());
  FUZZ_CHECK(parsed->entries().size() == entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto got = parsed->Contents(parsed->entries()[i]);
    FUZZ_CHECK(std::vector<uint8_t>(got.begin(), got.end()) == entries[i].bytes);
  }
  // One changed byte, chosen by the input: refused by the checksum or a check.
  std::vector<uint8_t> changed = file;
  const std::size_t at = (size * 7919u) % changed.size();
  changed[at] ^= static_cast<uint8_t>(data[0] | 1);
  FUZZ_CHECK(!AssetBundle::LoadFromMemory(changed));
  auto bundle = AssetBundle::LoadFromMemory(file);
  FUZZ_CHECK(bundle);
  LoadEverything(bundle);
  return 0;
}
