#pragma once

#include <filesystem>

#include <boost/json/value.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Hash128.h"

namespace packer {

// A content folder that cannot be packed (the message says where and why).
class PackError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PackedBundle {
  std::string name;
  std::filesystem::path path;
  engine::Hash128 hash;  // MD5 of the bundle file
  std::vector<std::string> dependencies;
};

struct PackResult {
  std::vector<PackedBundle> bundles;  // by name
  std::filesystem::path manifestPath;
};

struct PackOptions {
  // File name of the manifest bundle in the output folder.
  std::string manifestName = "AssetBundleManifest";
  // Builds every template in strict mode (engine::Template::Check) and
  // refuses the folder at the first that is not one; the classes templates
  // name must then be registered in the packing program. Build on the main
  // thread, as every template is.
  bool checkTemplates = true;
};

// Packs a content folder into asset bundles and a manifest bundle.
//
// Every folder directly under `content` is one bundle named after the folder
// (letters, digits, '_', '-' and '.', not starting with '.'). Every file in
// it, at any depth, is one asset, except files whose name starts with '.':
//   name.kind.json  a JSON document of that kind ("template", "asset", or any
//                   other kind, kept as a document with a kind tag)
//   name.json       a JSON document of kind "json"
//   name.ext        raw bytes of kind "ext" (lower-case); without an
//                   extension, kind "bytes"
// The asset name is the file name up to its first '.', unique per bundle.
// A JSON document that does not parse, or a template that does not build
// (see PackOptions::checkTemplates), fails the pack naming its file. A
// template is built as its bundle builds it: {"$asset": ...} fields name the
// other assets of its bundle folder (see engine::TemplateAssetScope).
// An optional ".bundle.json" in the bundle folder gives its dependencies:
// {"dependencies": ["font"]}.
//
// Writes <out>/<bundle> for each bundle and <out>/<manifestName>, a bundle
// holding the asset "assetbundlemanifest": each bundle's name, the MD5 of its
// file as its hash, and its dependencies. Output is deterministic (entries
// and bundles sorted by name).
// Checks one template document of a bundle folder as Pack does, with the
// folder's other assets: "" when it builds, else the reason.
std::string CheckTemplate(const boost::json::value& doc, const std::string& name,
                          const std::filesystem::path& bundleFolder);

PackResult Pack(const std::filesystem::path& content, const std::filesystem::path& out,
                const PackOptions& options = {});

struct PackedAudio {
  std::string name;  // file name of the pack
  std::filesystem::path path;
  engine::Hash128 hash;  // MD5 of the pack file
};

struct AudioPackResult {
  std::vector<PackedAudio> packs;  // by name
  std::filesystem::path manifestPath;
};

// Copies every "*.pck" file directly in `audio` (an audio-layer table: see
// engine/audio/AudioEventTable.h; each is checked to be one) into `out` and
// writes <out>/<manifestName>, the audio manifest: a JSON array of
//   {"BundleName": "<file name>", "BundleHash": "<MD5 of the file, 32 hex digits>"}
// sorted by name.
AudioPackResult PackAudio(const std::filesystem::path& audio, const std::filesystem::path& out,
                          const std::string& manifestName = "AudioManifest.json");

// MD5 of a file's bytes.
engine::Hash128 Md5OfFile(const std::filesystem::path& file);

}  // namespace packer
