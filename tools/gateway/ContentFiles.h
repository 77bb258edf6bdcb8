#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "tools/gateway/GatewayServer.h"

namespace gateway {

// Serves the files of a folder on a GatewayServer, as a content host does:
//   GET <prefix>/<path below the folder>   the file's bytes (application/octet-stream)
// The folder holds what the content packer writes: "AssetBundles/" with the
// bundles and "AssetBundleManifest", "Audio/" with the packs and
// "AudioManifest.json". A path that would leave the folder (a ".." part,
// a NUL, a backslash) or names no file answers 404.
//
// Scripted damage, per file, for the next `times` requests of it (then the
// file is served whole again):
//   Truncated:   the first half of the file, with a length that matches
//   WrongHash:   the file with its first byte changed
//   ServerError: 500
// Thread-safe: the server's workers call the handler.
class ContentFiles {
 public:
  enum class Damage { Truncated, WrongHash, ServerError };

  ContentFiles(GatewayServer& server, std::filesystem::path folder, std::string prefix = "/content");
  ContentFiles(const ContentFiles&) = delete;
  ContentFiles& operator=(const ContentFiles&) = delete;

  // The "Paths" members of a configuration naming the two manifests and the
  // two file templates ("{bundleName}", "{hash}").
  std::string ConfigPaths() const;
  // file: the path below the folder ("AssetBundles/cards-<hash>").
  void Break(const std::string& file, Damage kind, int times = 1);
  // Requests of that file so far (whole or damaged).
  std::size_t Requests(const std::string& file) const;

 private:
  struct State;
  GatewayServer& server_;
  std::string prefix_;
  std::shared_ptr<State> state_;
};

}  // namespace gateway
