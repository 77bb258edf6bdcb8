#pragma once

#include <string>

namespace Corvane::Account {

// A platform id token handed from the platform sign-in to the identity
// service. A secret: never logged, shown or stored. The default value holds
// no token and is not valid.
class SocialToken {
 public:
  SocialToken() = default;
  explicit SocialToken(std::string v) : _value(std::move(v)) {}

  const std::string& Value() const { return _value; }
  const std::string& NativeValue() const { return _value; }
  bool IsValid() const { return !_value.empty(); }

 private:
  std::string _value;
};

}  // namespace Corvane::Account
