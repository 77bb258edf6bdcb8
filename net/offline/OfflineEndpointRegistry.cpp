/*
 * Maps the URL of a call to the emulated feature and endpoint that answer it, and supplies clock
 * and random values for fake data. Get registers the features on first use, reduces the URL to its
 * path and looks for a feature's name among the segments; failing that, it offers the whole path
 * to each feature. Features live in a map by name, and _order keeps the order of their
 * registration.
 */
#include "net/offline/OfflineEndpointRegistry.h"

#include <chrono>
#include <sstream>

#include "engine/Application.h"
#include "net/offline/OfflineFeatures.h"
#include "net/offline/OfflineTeamsFeatures.h"

namespace Corvane {
namespace {

// Card ids of the content's card data.
constexpr const char* kFakeCardIds[] = {
    "00000000-0000-4000-8000-000000000001", "00000000-0000-4000-8000-000000000002",
    "00000000-0000-4000-8000-000000000003", "00000000-0000-4000-8000-000000000004",
    "00000000-0000-4000-8000-000000000005", "00000000-0000-4000-8000-000000000006",
};

// The path of a URL without query and fragment; a bare path stays as it is.
std::string AbsolutePath(const std::string& url) {
  std::string rest = url;
  if (const auto scheme = rest.find("://"); scheme != std::string::npos) {
    // The search starts behind "://", whose own slashes would otherwise be taken for the start of
    // the path.
    const auto slash = rest.find('/', scheme + 3);
    rest = slash == std::string::npos ? "/" : rest.substr(slash);
  }
  if (const auto cut = rest.find_first_of("?#"); cut != std::string::npos) rest.resize(cut);
  return rest.empty() ? "/" : rest;
}

std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> segments;
  std::size_t start = 0;
  for (;;) {
    const auto slash = path.find('/', start);
    // "/a/b" splits into "", "a" and "b". In the last round slash is npos, and substr cuts the
    // oversized count to the end of the string.
    segments.push_back(path.substr(start, slash - start));
    if (slash == std::string::npos) return segments;
    start = slash + 1;
  }
}

}  // namespace

DateTime OfflineUtcNow() {
  return std::chrono::time_point_cast<DateTimeTicks>(
      std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now()));
}

int32_t OfflineNext(std::mt19937& random, int32_t n) {
  // An empty range gives 0 without drawing from random. Below, both bounds are inclusive, so n = 6
  // gives 0 to 5.
  if (n <= 0) return 0;
  return std::uniform_int_distribution<int32_t>(0, n - 1)(random);
}

std::mt19937 OfflineTimeSeededRandom() {
  return std::mt19937(
      static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

OfflineEndpointRegistry::OfflineEndpointRegistry() = default;
OfflineEndpointRegistry::~OfflineEndpointRegistry() = default;

bool OfflineEndpointRegistry::UnitTestModeActive() { return !engine::Application::isPlaying(); }

OfflineEndpointRegistry* OfflineEndpointRegistry::Inst() {
  // A shipped build has no emulation at all.
  if (!engine::Application::isDevelopmentBuild() || UnitTestModeActive()) return nullptr;
  // Made by the first call that passes the checks above. They run on each call, so a later one can
  // still get null.
  static OfflineEndpointRegistry inst;
  return &inst;
}

std::vector<std::string>& OfflineEndpointRegistry::MutedPlayers() {
  static std::vector<std::string> muted;
  return muted;
}

template <class TFeature>
void OfflineEndpointRegistry::RegisterFeature() {
  auto feature = std::make_unique<TFeature>();
  std::string name = feature->Name();
  // emplace leaves the map as it is when the name is taken, and the throw comes before _order
  // grows, so each name in _order has its entry in _features.
  if (!_features.emplace(name, std::move(feature)).second)
    throw std::invalid_argument("An item with the same key has already been added. Key: " + name);
  _order.push_back(std::move(name));
}

void OfflineEndpointRegistry::RegisterFeatures() {
  // Get calls this every time; a second pass would throw on the first repeated name.
  if (!_features.empty()) return;
  RegisterFeature<TeamsFeature>();
  RegisterFeature<TeamsCraftingFeature>();
  RegisterFeature<FeatureConfigsFeature>();
  RegisterFeature<ProfilesFeature>();
  RegisterFeature<ForgeFeature>();
  RegisterFeature<DeckFeedFeature>();
  RegisterFeature<LockerServiceFeature>();
}

std::vector<OfflineEndpointRegistry::Feature*> OfflineEndpointRegistry::Features() const {
  std::vector<Feature*> features;
  for (const auto& name : _order) features.push_back(_features.at(name).get());
  return features;
}

void OfflineEndpointRegistry::Get(const std::string& url, Feature*& feature, Endpoint*& endpoint) {
  RegisterFeatures();
  feature = nullptr;
  endpoint = nullptr;
  const std::string path = AbsolutePath(url);
  const std::vector<std::string> segments = Split(path);
  // Runs from the last segment to the first, so the rightmost feature name is tried first; a miss
  // on its endpoint moves on to the left.
  for (std::size_t i = segments.size(); i-- > 0;) {
    auto it = _features.find(segments[i]);
    if (it == _features.end()) continue;
    // The key is what follows the feature's segment: for a feature F, "/v1/F/a/b" gives "a/b".
    // With nothing behind it, the key is the feature's own name.
    std::string key = segments[i];
    if (i + 1 < segments.size()) {
      key.clear();
      for (std::size_t j = i + 1; j < segments.size(); ++j) key += (j > i + 1 ? "/" : "") + segments[j];
    }
    if (Endpoint* found = it->second->TryGetEndpoint(key)) {
      feature = it->second.get();
      endpoint = found;
      return;
    }
  }
  // When several features would accept the whole path, the one registered first wins.
  for (const auto& name : _order) {
    Feature* candidate = _features.at(name).get();
    if (Endpoint* found = candidate->TryGetEndpoint(path)) {
      feature = candidate;
      endpoint = found;
      return;
    }
  }
}

std::string OfflineEndpointRegistry::GetRandomCardId(std::mt19937& random) {
  // 6 is the length of kFakeCardIds and must change with it.
  return kFakeCardIds[OfflineNext(random, 6)];
}

Net::DonationRequestBlock OfflineEndpointRegistry::GetRandomizedDonationBlock(std::mt19937& random) {
  // Goal runs from 5 to 23 and Progress stays below it: with a = 10, Goal is 15 and Progress 0 to
  // 14, so no block starts out complete.
  const int32_t a = OfflineNext(random, 19);
  const int32_t b = OfflineNext(random, a + 5);
  const int32_t c = OfflineNext(random, 4);
  const int32_t d = OfflineNext(random, 4);
  Net::DonationRequestBlock block;
  block.Id = "test-donation-request-" + std::to_string(StartingId.fetch_add(1));
  block.ExternalPlayerId = "PlayerId_1";
  // At most 719 minutes back; the expiry below counts its 8 hours from now, not from CreatedAt.
  block.CreatedAt = OfflineUtcNow() - std::chrono::minutes(OfflineNext(random, 720));
  block.CardId = GetRandomCardId(random);
  block.Progress = b;
  block.Goal = a + 5;
  block.RequestedCurrency = static_cast<CraftingCurrency>(c);
  block.DonationCurrency = static_cast<CraftingCurrency>(d);
  block.DonationAmount = OfflineNext(random, 10);
  block.AllowedToDonate = OfflineNext(random, 2) > 0;
  block.ExpiresAt = OfflineUtcNow() + std::chrono::hours(8);
  return block;
}

}  // namespace Corvane
