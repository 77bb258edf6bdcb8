#include "ui/FullscreenConfirmDialog.h"

#include "common/LocalizationSource.h"
#include "common/Utils.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"

ENGINE_TYPE(FullscreenConfirmDialog, SimpleDialog);

engine::Ref<FullscreenConfirmDialog> FullscreenConfirmDialog::Show(Action yes, Action no) const {
  engine::Ref<FullscreenConfirmDialog> d = ShowOnAppStack(*this, true);
  if (d) d->SetActions(std::move(yes), std::move(no));
  return d;
}

void FullscreenConfirmDialog::Start() { StartCoroutine(Countdown()); }

engine::Routine FullscreenConfirmDialog::Countdown() {
  co_await engine::NextFrame{};
  engine::Ref<engine::TextGraphic> text = _timerText;
  bool expired = false;
  // Named, not written inside the co_await: g++ 12 destroys a capturing
  // lambda made inside a co_await expression twice.
  std::function<void(const std::string&)> show = [text](const std::string& shown) {
    if (text) text->SetText(shown);
  };
  std::function<void()> expire = [&expired] { expired = true; };
  engine::Routine countdown =
      Corvane::Utils::UpdateTimer(Harrowfen::Localization::LocalizationSource::GetText(_timerKey),
                                  Corvane::Utils::ExpireTimeUntil(_failDelay), show, expire, false);
  co_await countdown;
  // The countdown stops with this dialog, so an answer given first ends it.
  if (expired && IsOpen()) OnNo();
}
