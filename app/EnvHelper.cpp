/*
 * Turns text into an environment and tells whether the current one counts as production or
 * staging. Names are tried before numbers, with "-" already replaced: "vq-prod-gapp" is looked up
 * as "vq_prod_gapp".
 */
#include "app/EnvHelper.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include <boost/describe/enum_from_string.hpp>

#include "net/ServerPreferences.h"

namespace Tolvar {

Environment EnvHelper::ValueOf(std::string_view that) {
  // The name lookup reads a C string: a NUL would end the text early.
  if (that.find('\0') != std::string_view::npos)
    throw std::invalid_argument("an environment name holds no NUL character");
  std::string name(that);
  for (char& c : name)
    if (c == '-') c = '_';
  Environment env{};
  if (boost::describe::enum_from_string(name.c_str(), env)) return env;
  // The number must fill the whole text and belong to a named environment, so "1x" is refused. A
  // minus sign has become "_" by now, so negative numbers never parse.
  int32_t number = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
  if (!name.empty() && ec == std::errc() && end == name.data() + name.size()) {
    env = static_cast<Environment>(number);
    if (!EnvironmentName(env).empty()) return env;
  }
  throw std::invalid_argument("'" + std::string(that) + "' names no environment");
}

bool EnvHelper::IsProductionOrStaging() {
  switch (Corvane::ServerPreferences::Current()->Env) {
    case Environment::staging:
    case Environment::prod:
    case Environment::vq:
    case Environment::vq_prod_gapp:
      return true;
    default:
      return false;
  }
}

}  // namespace Tolvar
