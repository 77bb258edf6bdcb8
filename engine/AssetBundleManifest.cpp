/*
 * Holds a list of bundles with their hashes and dependency names, and converts it from and to
 * JSON. Read fills the list and a name-to-position index together, and the lookups by name go
 * through that index. Dependencies are kept as names and followed only when the full set is asked
 * for.
 */
#include "engine/AssetBundleManifest.h"

#include <unordered_set>

namespace engine {

namespace json = boost::json;

namespace {

// A name from the manifest as an error quotes it: at most 64 bytes, cut
// before a UTF-8 sequence it would split, so a huge name cannot make a huge
// log line.
std::string Quoted(std::string_view name) {
  constexpr std::size_t kMax = 64;
  if (name.size() <= kMax) return "'" + std::string(name) + "'";
  // name[end] is the first byte dropped; while it is a continuation byte (10xxxxxx), the cut moves
  // back. For a two-byte character at 63 and 64, end becomes 63 and the whole character is left
  // out.
  std::size_t end = kMax;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  return "'" + std::string(name.substr(0, end)) + "...' (" + std::to_string(name.size()) + " bytes)";
}

}  // namespace

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> out;
  out.reserve(bundles_.size());
  for (const Bundle& b : bundles_) out.push_back(b.name);
  return out;
}

std::optional<Hash128> AssetBundleManifest::GetAssetBundleHash(std::string_view bundle) const {
  auto it = index_.find(std::string(bundle));
  if (it == index_.end()) return std::nullopt;
  return bundles_[it->second].hash;
}

// An unlisted bundle and one without dependencies both give an empty list; GetAssetBundleHash
// tells them apart.
std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundle) const {
  auto it = index_.find(std::string(bundle));
  return it == index_.end() ? std::vector<std::string>{} : bundles_[it->second].dependencies;
}

// Walks breadth first, listing each name once. If A needs B and C, and both need D, the result for
// A is B, C, D. Seeding seen with the bundle itself keeps it out of its own result and, with the
// duplicate test, ends the walk on cycles.
std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundle) const {
  std::vector<std::string> out;
  std::unordered_set<std::string> seen{std::string(bundle)};
  std::vector<std::string> queue = GetDirectDependencies(bundle);
  // Uses an index because the body appends to queue, which can invalidate iterators and
  // references.
  for (std::size_t i = 0; i < queue.size(); ++i) {
    if (!seen.insert(queue[i]).second) continue;
    out.push_back(queue[i]);
    for (auto& d : GetDirectDependencies(queue[i])) queue.push_back(d);
  }
  return out;
}

// Builds into local containers and replaces the members only at the end, so a refused document
// leaves the current contents untouched.
bool AssetBundleManifest::Read(const json::value& doc, std::string& error) {
  std::vector<Bundle> bundles;
  std::unordered_map<std::string, std::size_t> index;
  const json::object* o = doc.if_object();
  const json::value* list = o ? o->if_contains("bundles") : nullptr;
  if (!list || !list->is_array()) {
    error = "a manifest needs a \"bundles\" array";
    return false;
  }
  for (const json::value& v : list->get_array()) {
    const std::string where = "manifest entry " + std::to_string(bundles.size());
    const json::object* e = v.if_object();
    // An entry that is not an object gives a null name and is refused just below, so e can be
    // dereferenced further down.
    const json::value* name = e ? e->if_contains("name") : nullptr;
    const json::value* hash = e ? e->if_contains("hash") : nullptr;
    if (!name || !name->is_string() || name->get_string().empty()) {
      error = where + ": \"name\" must be a non-empty string";
      return false;
    }
    Bundle b;
    b.name = std::string(name->get_string());
    std::optional<Hash128> h;
    // A missing hash, a non-string and unparsable text all leave h empty and share one message.
    if (hash && hash->is_string()) h = Hash128::Parse(hash->get_string());
    if (!h) {
      error = where + " (" + Quoted(b.name) + "): \"hash\" must be 32 hex digits";
      return false;
    }
    b.hash = *h;
    if (const json::value* deps = e->if_contains("dependencies")) {
      if (!deps->is_array()) {
        error = where + " (" + Quoted(b.name) + "): \"dependencies\" must be an array of names";
        return false;
      }
      for (const json::value& d : deps->get_array()) {
        if (!d.is_string()) {
          error = where + " (" + Quoted(b.name) + "): \"dependencies\" must be an array of names";
          return false;
        }
        b.dependencies.emplace_back(d.get_string());
      }
    }
    if (!index.emplace(b.name, bundles.size()).second) {
      error = "the bundle " + Quoted(b.name) + " is listed twice";
      return false;
    }
    bundles.push_back(std::move(b));
  }
  // Needs its own pass, since a bundle may depend on one listed after it. Cycles are accepted
  // here.
  for (const Bundle& b : bundles)
    for (const std::string& d : b.dependencies)
      if (!index.count(d)) {
        error = "the bundle " + Quoted(b.name) + " depends on " + Quoted(d) + ", which is not listed";
        return false;
      }
  bundles_ = std::move(bundles);
  index_ = std::move(index);
  return true;
}

// Produces the shape Read expects but checks nothing: repeated names or unlisted dependencies are
// written as given, and Read refuses them.
json::value AssetBundleManifest::Write(const std::vector<Bundle>& bundles) {
  json::array list;
  for (const Bundle& b : bundles) {
    json::array deps;
    for (const std::string& d : b.dependencies) deps.emplace_back(d);
    list.emplace_back(json::object{{"name", b.name}, {"hash", b.hash.ToString()}, {"dependencies", std::move(deps)}});
  }
  return json::object{{"bundles", std::move(list)}};
}

}  // namespace engine
