#pragma once

#include <string>

namespace Corvane {

// The application's version as the build sets it (the project's version):
// what the client hands the engine as the platform's application version.
const std::string& ClientVersion();

}  // namespace Corvane
