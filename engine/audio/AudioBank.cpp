/*
 * Keeps one middleware bank request in step with the component's name, so a rename before waking
 * only stores the name and a later one unloads before it loads.
 */
#include "engine/audio/AudioBank.h"

#include "engine/audio/AudioMiddleware.h"

namespace engine {

void AudioBank::SetBankName(std::string name) {
  if (name == bankName_) return;
  bankName_ = std::move(name);
  if (!awake_) return;
  Unload();
  Load();
}

void AudioBank::Awake() {
  awake_ = true;
  Load();
}

void AudioBank::OnDestroy() { Unload(); }

void AudioBank::Load() {
  if (bankName_.empty()) return;
  loadState_ = LoadState::Pending;
  Ref<AudioBank> self(this);
  const AudioResult r = AudioMiddleware::LoadBank(bankName_, [self](const std::string& bank, AudioResult result) {
    AudioBank* b = self.get();
    // An answer for a bank that has since been renamed or unloaded must not change the state of
    // the current one.
    if (!b || b->requested_ != bank) return;
    b->loadState_ = result == AudioResult::Success ? LoadState::Loaded : LoadState::Failed;
  });
  if (r != AudioResult::Success) {
    loadState_ = LoadState::Failed;
    return;
  }
  requested_ = bankName_;
}

void AudioBank::Unload() {
  if (requested_.empty()) return;
  (void)AudioMiddleware::UnloadBank(requested_);
  requested_.clear();
  loadState_ = LoadState::Pending;
}

}  // namespace engine
