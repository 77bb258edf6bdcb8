#include "platform_sdk/HttpUtilities/Redaction.h"

#include <regex>

namespace Brennic::Platform::Sdk::HttpUtilities {
namespace {

constexpr const char* kMembers = "password|refresh_token|access_token|ticket|authKey|publishKey|subscribeKey";

const std::regex& JsonMember() {
  static const std::regex re(std::string("(\"(?:") + kMembers + ")\"\\s*:\\s*)\"(?:[^\"\\\\]|\\\\.)*\"",
                             std::regex::icase);
  return re;
}
const std::regex& FormMember() {
  static const std::regex re(std::string("(\\b(?:") + kMembers + ")=)[^&\\s\"]*", std::regex::icase);
  return re;
}
const std::regex& Credential() {
  static const std::regex re("(\\b(?:Bearer|Basic)\\s+)[^\\s\"',;]+", std::regex::icase);
  return re;
}

}  // namespace

std::string Redact(std::string_view text) {
  std::string out(text);
  out = std::regex_replace(out, JsonMember(), "$1\"[redacted]\"");
  out = std::regex_replace(out, FormMember(), "$1[redacted]");
  out = std::regex_replace(out, Credential(), "$1[redacted]");
  return out;
}

}  // namespace Brennic::Platform::Sdk::HttpUtilities
