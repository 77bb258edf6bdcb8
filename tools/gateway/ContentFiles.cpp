/*
 * Maps request paths below a prefix to files in a folder and applies scripted damage to the
 * answers. The constructor registers one handler that decodes the path, counts the request, takes
 * at most one queued damage, reads the file and alters the bytes to match. Break and Requests work
 * on the same State under its mutex, while the disk is read outside it. Both look files up by the
 * decoded path, so callers must spell names that way.
 */
#include "tools/gateway/ContentFiles.h"

#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <vector>

namespace gateway {

struct ContentFiles::State {
  std::filesystem::path folder;
  mutable std::mutex mu;
  std::map<std::string, std::vector<ContentFiles::Damage>> damage;  // in the order they apply
  std::map<std::string, std::size_t> requests;
};

namespace {

// The path below the prefix, percent-decoded; none when it is malformed or
// would leave the folder.
std::optional<std::string> FilePart(const std::string& escaped) {
  std::string out;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    char c = escaped[i];
    if (c == '%') {
      if (i + 2 >= escaped.size()) return std::nullopt;
      const std::string hex = escaped.substr(i + 1, 2);
      if (hex.size() != 2 || !std::isxdigit(static_cast<unsigned char>(hex[0])) ||
          !std::isxdigit(static_cast<unsigned char>(hex[1])))
        return std::nullopt;
      c = static_cast<char>(std::stoi(hex, nullptr, 16));
      i += 2;
    }
    // Tested after decoding, so %5C and %00 are refused just like the plain characters.
    if (c == '\0' || c == '\\') return std::nullopt;
    out.push_back(c);
  }
  // A leading slash would make the name absolute, and joining it to the folder would then drop the
  // folder.
  if (out.empty() || out.front() == '/') return std::nullopt;
  std::stringstream parts(out);
  for (std::string part; std::getline(parts, part, '/');)
    if (part.empty() || part == "." || part == "..") return std::nullopt;
  return out;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

ContentFiles::ContentFiles(GatewayServer& server, std::filesystem::path folder, std::string prefix)
    : server_(server), prefix_(std::move(prefix)), state_(std::make_shared<State>()) {
  state_->folder = std::move(folder);
  // The lambda holds its own share of the state and a copy of the prefix, so it does not depend on
  // this object's lifetime.
  server_.SetPrefixHandler(prefix_, [state = state_, prefix = prefix_ + "/"](const RecordedRequest& request) {
    const std::optional<std::string> file = FilePart(request.path.substr(prefix.size()));
    if (!file) return ScriptedReply::Text("no such file", 404);
    std::optional<ContentFiles::Damage> damage;
    {
      std::lock_guard lock(state->mu);
      ++state->requests[*file];
      // Damage is taken before the file is looked up, so a request that ends in 404 still counts
      // and still uses one up.
      auto& queue = state->damage[*file];
      if (!queue.empty()) {
        damage = queue.front();
        queue.erase(queue.begin());
      }
    }
    const std::filesystem::path path = state->folder / *file;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return ScriptedReply::Text("no such file", 404);
    std::optional<std::string> bytes = ReadFile(path);
    if (!bytes) return ScriptedReply::Text("cannot read the file", 500);
    if (damage == ContentFiles::Damage::ServerError) return ScriptedReply::Text("scripted failure", 500);
    if (damage == ContentFiles::Damage::Truncated) bytes->resize(bytes->size() / 2);
    // XOR with a nonzero value always changes the byte and keeps the length; an empty file has no
    // byte to change.
    if (damage == ContentFiles::Damage::WrongHash && !bytes->empty())
      (*bytes)[0] = static_cast<char>((*bytes)[0] ^ 0x5a);
    ScriptedReply reply;
    reply.status = 200;
    reply.headers = {{"Content-Type", "application/octet-stream"}};
    reply.body = std::move(*bytes);
    return reply;
  });
}

std::string ContentFiles::ConfigPaths() const {
  const std::string base = server_.Url(prefix_);
  return R"("AndroidAssetBundleManifest":")" + base + R"(/AssetBundles/AssetBundleManifest",)" +
         R"("AndroidAudioManifest":")" + base + R"(/Audio/AudioManifest.json",)" +
         R"("AndroidAssetBundleFormat":")" + base + R"(/AssetBundles/{bundleName}?hash={hash}",)" +
         R"("AndroidAudioBundleFormat":")" + base + R"(/Audio/{bundleName}?hash={hash}")";
}

// Calls add up: Truncated twice and then ServerError once damages the next three requests in that
// order. A times of 0 or less queues nothing.
void ContentFiles::Break(const std::string& file, Damage kind, int times) {
  std::lock_guard lock(state_->mu);
  for (int i = 0; i < times; ++i) state_->damage[file].push_back(kind);
}

std::size_t ContentFiles::Requests(const std::string& file) const {
  std::lock_guard lock(state_->mu);
  auto it = state_->requests.find(file);
  return it == state_->requests.end() ? 0 : it->second;
}

}  // namespace gateway
