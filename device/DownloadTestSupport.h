#pragma once

#include "engine/Behaviour.h"

namespace Corvane::Test {

// A behaviour that only hosts the download routines a test starts.
class DownloadRoutineHost : public engine::Behaviour {};

}  // namespace Corvane::Test
