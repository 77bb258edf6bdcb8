#include "battle/link/BattleSoundBanks.h"

#include "common/Log.h"
#include "engine/audio/AudioMiddleware.h"

namespace Corvane {

void LoadBattleSoundBank(std::string_view logTag, const std::string& bank) {
  if (!engine::AudioMiddleware::IsInitialized()) return;
  // The load answers in a later frame; a bank the sound tables do not list
  // answers with its failure there.
  engine::AudioMiddleware::LoadBank(
      bank, [tag = std::string(logTag)](const std::string& loaded, engine::AudioResult r) {
        if (r != engine::AudioResult::Success)
          Tolvar::Log::Warn(tag, "Sound bank " + loaded + " did not load (result " +
                                     std::to_string(static_cast<int>(r)) + ")");
      });
}

void UnloadBattleSoundBank(const std::string& bank) {
  if (engine::AudioMiddleware::IsInitialized() && engine::AudioMiddleware::IsBankLoaded(bank))
    engine::AudioMiddleware::UnloadBank(bank);
}

}  // namespace Corvane
