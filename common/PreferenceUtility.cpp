#include "common/PreferenceUtility.h"

#include <filesystem>
#include <system_error>

#include <boost/json/parse.hpp>

#include "common/Format.h"
#include "common/Log.h"
#include "engine/Application.h"

namespace Tolvar {

namespace {
constexpr std::string_view kPreferenceUtilityTag = "PreferenceUtility";
bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
}  // namespace

std::optional<boost::json::object> PreferenceUtility::TryLoadJObject(std::string_view name) {
  const std::string package = GetStreamingAssets();
  if (auto o = TryLoadJObject(package, name)) return o;
  // Outside a package both locations are the one folder: read it once.
  const std::string& engineFolder = engine::Application::streamingAssetsPath();
  std::error_code ec;
  const auto absolute = std::filesystem::absolute(engineFolder, ec).lexically_normal().generic_string();
  if (!ec && absolute == package) return std::nullopt;
  return TryLoadJObject(engineFolder, name);
}

std::optional<boost::json::object> PreferenceUtility::TryLoadJObject(std::string_view basePath,
                                                                     std::string_view name) {
  std::string path = Corvane::Format("{0}/Prefs/{1}{2}", basePath, name, _ext);
  if (!StartsWith(path, "file://") && !StartsWith(path, "jar:file://")) path = "file://" + path;
  const std::optional<std::string> text = AndroidReadFile(path);
  if (!text || text->empty()) return std::nullopt;
  boost::system::error_code ec;
  boost::json::value v = boost::json::parse(*text, ec);
  if (ec) {
    Log::Error(kPreferenceUtilityTag, "Unable to parse " + path + ": " + ec.message());
    return std::nullopt;
  }
  if (!v.is_object()) {
    Log::Error(kPreferenceUtilityTag, "Unable to parse " + path + ": the file does not hold a JSON object");
    return std::nullopt;
  }
  return std::move(v.as_object());
}

std::string PreferenceUtility::GetStreamingAssets() {
  // Outside the Android package the streaming assets are a plain folder.
  const std::string& folder = engine::Application::streamingAssetsPath();
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
  if (ec || folder.empty()) return folder;
  return absolute.lexically_normal().generic_string();
}

std::optional<std::string> PreferenceUtility::AndroidReadFile(std::string_view path) {
  std::string why;
  const auto file = engine::Application::ResolveStreamingAsset(path, &why);
  if (!file) {
    Log::Error(kPreferenceUtilityTag, "Cannot read '" + std::string(path) + "': " + why);
    return std::nullopt;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*file, ec)) return std::nullopt;  // no such entry: length unknown
  const auto read = engine::Application::ReadStreamingAsset(path);
  if (!read.ok) {
    Log::Error(kPreferenceUtilityTag, read.error);
    return std::nullopt;
  }
  // Line by line, each line ended by "\n".
  std::string out;
  out.reserve(read.data.size() + 1);
  std::size_t start = 0;
  while (start < read.data.size()) {
    std::size_t end = read.data.find('\n', start);
    if (end == std::string::npos) end = read.data.size();
    std::size_t lineEnd = end;
    if (lineEnd > start && read.data[lineEnd - 1] == '\r') --lineEnd;
    out.append(read.data, start, lineEnd - start);
    out.push_back('\n');
    start = end + 1;
  }
  return out;
}

}  // namespace Tolvar
