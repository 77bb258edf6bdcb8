#pragma once

#include <string_view>

#include "net/Environment.h"

namespace Tolvar {

// Queries about the backend environment.
class EnvHelper {
 public:
  // The environment named (or numbered) by the text, "-" read as "_", exact
  // case; std::invalid_argument for a text that names no environment (one
  // holding a NUL character included).
  static Environment ValueOf(std::string_view that);
  // The current environment is staging, prod, vq or vq_prod_gapp.
  static bool IsProductionOrStaging();
};

}  // namespace Tolvar
