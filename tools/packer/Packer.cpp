/*
 * Turns a content folder into bundle files plus a manifest bundle, and a folder of audio tables
 * into checked copies plus a JSON manifest. For bundles, each subfolder's files are collected into
 * entries sorted by asset name, optionally checked as templates, written out and then hashed from
 * the written file. The manifests come last because they list those hashes. Failures found along
 * the way are thrown as PackError with the path or name concerned, except in CheckTemplate, which
 * returns the reason as text. A pack that fails midway leaves the files it has already written in
 * the output folder.
 */
#include "tools/packer/Packer.h"

#include "engine/audio/AudioEventTable.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>

#include <openssl/evp.h>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/serialize.hpp>

#include "engine/AssetBundle.h"
#include "engine/AssetBundleFile.h"
#include "engine/AssetBundleManifest.h"
#include "engine/Template.h"

namespace packer {

namespace fs = std::filesystem;
namespace json = boost::json;
using engine::AssetBundleFile;

namespace {

std::vector<uint8_t> ReadAll(const fs::path& file) {
  std::string error;
  auto bytes = AssetBundleFile::ReadFile(file.string(), error);
  if (!bytes) throw PackError(file.string() + ": " + error);
  return std::move(*bytes);
}

void WriteAll(const fs::path& file, const std::vector<uint8_t>& bytes) {
  // The bytes go to a neighbouring ".tmp" file first and are then renamed over the target, so an
  // error thrown while writing leaves an earlier file at the target as it was. The inner scope
  // closes the stream before the rename.
  const fs::path tmp = file.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out ||
        !out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
      throw PackError(file.string() + ": cannot write");
  }
  std::error_code ec;
  fs::rename(tmp, file, ec);
  if (ec) throw PackError(file.string() + ": cannot write (" + ec.message() + ")");
}

// Bundle, pack and manifest names are joined to the output folder as they are, so a separator must
// not pass. The ban on a leading '.' also rules out "." and "..".
bool SafeBundleName(const std::string& name) {
  if (name.empty() || name.front() == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    // The cast matters: isalnum is undefined for negative values, which a plain char can hold for
    // bytes above 127.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
  });
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

json::value ParseJsonFile(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::string error;
  auto doc = AssetBundleFile::ParseJson(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
  if (!doc) throw PackError(file.string() + ": " + error);
  return *doc;
}

// A document that is no object, or has no "dependencies" key, means no dependencies. A key of the
// wrong type throws instead of being ignored.
std::vector<std::string> ReadDependencies(const fs::path& file) {
  const json::value doc = ParseJsonFile(file, ReadAll(file));
  std::vector<std::string> deps;
  const json::object* o = doc.if_object();
  const json::value* list = o ? o->if_contains("dependencies") : nullptr;
  if (!list) return deps;
  if (!list->is_array())
    throw PackError(file.string() + ": \"dependencies\" must be an array of bundle names");
  for (const json::value& d : list->get_array()) {
    if (!d.is_string())
      throw PackError(file.string() + ": \"dependencies\" must be an array of bundle names");
    deps.emplace_back(d.get_string());
  }
  return deps;
}

// Builds templates as a bundle would: their {"$asset": ...} fields name the
// folder's other assets (other templates among them), which are built (from
// a bundle of the folder's entries) only when a template names them; the
// template being checked names nothing of itself.
class FolderAssets {
 public:
  // Keeps a reference to the entries, so the caller's vector must outlive this object.
  explicit FolderAssets(const std::vector<AssetBundleFile::Input>& entries)
      : entries_(entries), scope_([this](const std::string& name) -> engine::Ref<engine::Object> {
          // An empty result for the template's own name keeps it from being resolved through
          // itself.
          if (name == checking_) return {};
          // The bundle is built at the first lookup and kept for the later ones, so a folder whose
          // templates name no assets doesn't pay for it.
          if (!assets_) assets_ = engine::AssetBundle::LoadFromMemory(AssetBundleFile::Write(entries_));
          return assets_ ? assets_->LoadAsset(name) : engine::Ref<engine::Object>();
        }) {}
  void Checking(std::string name) { checking_ = std::move(name); }
  // The destructor body runs before the members are destroyed, so the bundle is unloaded while
  // scope_ still exists.
  ~FolderAssets() {
    if (assets_) assets_->Unload(true);
  }
  // The lookup captures this, so a copy would carry a callback that points at the first object.
  FolderAssets(const FolderAssets&) = delete;
  FolderAssets& operator=(const FolderAssets&) = delete;

 private:
  const std::vector<AssetBundleFile::Input>& entries_;
  std::string checking_;
  engine::Ref<engine::AssetBundle> assets_;
  // Declared last so that it is constructed after the members its lookup uses and destroyed before
  // them.
  engine::TemplateAssetScope scope_;
};

void CheckTemplates(const std::vector<AssetBundleFile::Input>& entries,
                    const std::map<std::string, fs::path>& from) {
  FolderAssets assets(entries);
  for (const auto& e : entries) {
    if (e.kind != "template") continue;
    const fs::path& file = from.at(e.name);
    const json::value doc = ParseJsonFile(file, e.bytes);
    // Must come before Check, as the lookup compares each asset name with the one set here.
    assets.Checking(e.name);
    if (const std::string why = engine::Template::Check(doc, e.name); !why.empty())
      throw PackError(file.string() + ": " + why);
  }
}

// Reads one bundle folder into entries. The map by name refuses duplicates and also gives the
// sorted order that makes the output independent of the order in which the file system lists
// files.
std::vector<AssetBundleFile::Input> CollectEntries(const fs::path& folder, const PackOptions& options) {
  std::map<std::string, AssetBundleFile::Input> byName;
  std::map<std::string, fs::path> from;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
    const auto& item = *it;
    const std::string file = item.path().filename().string();
    if (file.empty() || file.front() == '.') {
      if (item.is_directory()) it.disable_recursion_pending();  // hidden folders are not content
      continue;
    }
    if (!item.is_regular_file()) continue;
    AssetBundleFile::Input e;
    // The name ends at the first '.', and the rest, in lower case, decides the kind.
    // "Hero.Template.json" becomes asset "Hero" of kind "template", "map.json" has kind "json",
    // "a.tar.GZ" is raw with kind "tar.gz", and "README" is raw with kind "bytes".
    const auto dot = file.find('.');
    e.name = file.substr(0, dot);
    const std::string rest = dot == std::string::npos ? "" : Lower(file.substr(dot + 1));
    if (rest.size() > 5 && rest.ends_with(".json")) {
      e.kind = rest.substr(0, rest.size() - 5);
      e.encoding = AssetBundleFile::Encoding::Json;
    } else if (rest == "json") {
      e.kind = "json";
      e.encoding = AssetBundleFile::Encoding::Json;
    } else {
      e.kind = rest.empty() ? "bytes" : rest;
      e.encoding = AssetBundleFile::Encoding::Raw;
    }
    if (e.kind == engine::AssetBundleManifest::kKind)
      throw PackError(item.path().string() + ": the kind \"manifest\" is reserved for the bundle manifest");
    e.bytes = ReadAll(item.path());
    // Parsed only to reject a malformed document under its own path; the entry keeps the file's
    // bytes unchanged.
    if (e.encoding == AssetBundleFile::Encoding::Json) (void)ParseJsonFile(item.path(), e.bytes);
    // Extension and subfolder don't tell assets apart: "Hero.template.json" and "icons/Hero.png"
    // both claim the name "Hero" and fail the pack.
    if (auto it = from.find(e.name); it != from.end())
      throw PackError(item.path().string() + ": the asset name '" + e.name + "' is also used by " +
                      it->second.string());
    from.emplace(e.name, item.path());
    byName.emplace(e.name, std::move(e));
  }
  std::vector<AssetBundleFile::Input> entries;
  for (auto& [name, e] : byName) entries.push_back(std::move(e));
  // Runs after the whole folder is collected, since a template may name an asset found later in
  // the walk.
  if (options.checkTemplates) CheckTemplates(entries, from);
  return entries;
}

std::vector<uint8_t> WriteBundle(const fs::path& where, const std::vector<AssetBundleFile::Input>& entries) {
  try {
    return AssetBundleFile::Write(entries);
  } catch (const std::invalid_argument& e) {
    // The bundle writer knows only the entries, so the path is added here.
    throw PackError(where.string() + ": " + e.what());
  }
}

}  // namespace

std::string CheckTemplate(const json::value& doc, const std::string& name, const fs::path& bundleFolder) {
  // The template check is switched off for collecting, so that another template of the folder that
  // doesn't build can't fail this one at this stage. Malformed JSON or a duplicate asset name in
  // the folder still does.
  PackOptions unchecked;
  unchecked.checkTemplates = false;
  std::vector<AssetBundleFile::Input> entries;
  try {
    entries = CollectEntries(bundleFolder, unchecked);
  } catch (const PackError& e) {
    return e.what();
  }
  FolderAssets assets(entries);
  assets.Checking(name);
  return engine::Template::Check(doc, name);
}

engine::Hash128 Md5OfFile(const fs::path& file) {
  const std::vector<uint8_t> bytes = ReadAll(file);
  std::array<uint8_t, 16> digest{};
  unsigned int len = 0;
  // Both the return value and the length are checked, because a Hash128 is made from exactly 16
  // bytes.
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &len, EVP_md5(), nullptr) != 1 || len != 16)
    throw PackError(file.string() + ": MD5 failed");
  return engine::Hash128(digest);
}

PackResult Pack(const fs::path& content, const fs::path& out, const PackOptions& options) {
  if (!fs::is_directory(content)) throw PackError(content.string() + ": not a folder");
  if (!SafeBundleName(options.manifestName))
    throw PackError("the manifest name '" + options.manifestName + "' is not a plain file name");
  std::vector<fs::path> folders;
  for (const auto& item : fs::directory_iterator(content))
    if (item.is_directory()) folders.push_back(item.path());
  // Directory iteration has no defined order; sorting keeps the manifest the same from run to run.
  std::sort(folders.begin(), folders.end());

  std::error_code ec;
  fs::create_directories(out, ec);
  if (ec) throw PackError(out.string() + ": cannot create (" + ec.message() + ")");

  PackResult result;
  std::vector<engine::AssetBundleManifest::Bundle> listed;
  for (const fs::path& folder : folders) {
    const std::string name = folder.filename().string();
    if (name.front() == '.') continue;
    if (!SafeBundleName(name))
      throw PackError(folder.string() + ": a bundle name holds only letters, digits, '_', '-' and '.'");
    // Both would be written to the same path, and the manifest, written last, would replace the
    // bundle.
    if (name == options.manifestName)
      throw PackError(folder.string() + ": the bundle has the manifest's name");
    PackedBundle b;
    b.name = name;
    if (fs::exists(folder / ".bundle.json")) b.dependencies = ReadDependencies(folder / ".bundle.json");
    b.path = out / name;
    WriteAll(b.path, WriteBundle(folder, CollectEntries(folder, options)));
    // Hashes the file just written, so the step must follow WriteAll.
    b.hash = Md5OfFile(b.path);
    // Copies the fields for the manifest before b is moved into the result on the next line.
    listed.push_back({b.name, b.hash, b.dependencies});
    result.bundles.push_back(std::move(b));
  }

  const json::value manifestDoc = engine::AssetBundleManifest::Write(listed);
  engine::AssetBundleManifest check;
  std::string error;
  // Reads the new manifest back with the manifest's own reader, so a list the reader refuses stops
  // the pack before the manifest file is written.
  if (!check.Read(manifestDoc, error)) throw PackError(content.string() + ": " + error);
  const std::string text = json::serialize(manifestDoc);
  AssetBundleFile::Input entry;
  entry.name = engine::AssetBundleManifest::kAssetName;
  entry.kind = engine::AssetBundleManifest::kKind;
  entry.encoding = AssetBundleFile::Encoding::Json;
  entry.bytes.assign(text.begin(), text.end());
  result.manifestPath = out / options.manifestName;
  WriteAll(result.manifestPath, WriteBundle(result.manifestPath, {entry}));
  return result;
}

AudioPackResult PackAudio(const fs::path& audio, const fs::path& out, const std::string& manifestName) {
  if (!fs::is_directory(audio)) throw PackError(audio.string() + ": not a folder");
  if (!SafeBundleName(manifestName))
    throw PackError("the manifest name '" + manifestName + "' is not a plain file name");
  std::vector<fs::path> files;
  // Looks at the top level only, and the extension must match in lower case.
  for (const auto& item : fs::directory_iterator(audio))
    if (item.is_regular_file() && item.path().extension() == ".pck") files.push_back(item.path());
  std::sort(files.begin(), files.end());
  std::error_code ec;
  fs::create_directories(out, ec);
  if (ec) throw PackError(out.string() + ": cannot create (" + ec.message() + ")");
  AudioPackResult result;
  json::array manifest;
  for (const fs::path& file : files) {
    const std::string name = file.filename().string();
    if (!SafeBundleName(name))
      throw PackError(file.string() + ": a pack name holds only letters, digits, '_', '-' and '.'");
    const std::vector<uint8_t> bytes = ReadAll(file);
    // The table is parsed only to prove that the file is one; the copy gets the bytes as they were
    // read.
    const auto parsed = engine::AudioEventTable::Parse(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!parsed.table) throw PackError(file.string() + ": " + parsed.error);
    // Hashing the source gives the hash of the copy, as both hold the same bytes.
    PackedAudio pack{name, out / name, Md5OfFile(file)};
    WriteAll(pack.path, bytes);
    manifest.push_back(json::object{{"BundleName", name}, {"BundleHash", pack.hash.ToString()}});
    result.packs.push_back(std::move(pack));
  }
  result.manifestPath = out / manifestName;
  const std::string text = json::serialize(manifest);
  WriteAll(result.manifestPath, std::vector<uint8_t>(text.begin(), text.end()));
  return result;
}

}  // namespace packer
