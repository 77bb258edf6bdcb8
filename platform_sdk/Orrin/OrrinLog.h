#pragma once

#include <string>

#include "engine/Debug.h"

namespace Brennic::Platform::Sdk::Orrin {

// One line of the launcher link's log, under its own context.
inline void OrrinLog(const std::string& line) { engine::Debug::Log(line, engine::LogContext("Orrin")); }

}  // namespace Brennic::Platform::Sdk::Orrin
