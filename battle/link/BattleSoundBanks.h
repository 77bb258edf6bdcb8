#pragma once

#include <string>
#include <string_view>

namespace Corvane {

// The sound banks a battle loads for its heroes (their paired banter), through
// the audio middleware: nothing while the middleware is not initialised; a
// bank that does not load is a warning under `logTag` and the battle goes on
// without it. Unloading a bank that is not loaded does nothing. Main thread
// only.
void LoadBattleSoundBank(std::string_view logTag, const std::string& bank);
void UnloadBattleSoundBank(const std::string& bank);

}  // namespace Corvane
