/*
 * Asks for the download and then reports on it in the same dialog: Show puts a copy on the
 * application's stack with the progress panel hidden, OnConfirm swaps the button for the panel,
 * and SetProgress redraws it. Show returns an empty reference when there is no stack or the stack
 * shows nothing.
 */
#include "ui/ConfirmDownloadDialog.h"

#include <algorithm>

#include "app/EnvHelper.h"
#include "app/Localization.h"
#include "common/Format.h"
#include "device/DownloadRequest.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(DownloadProgressDialog, engine::Behaviour);
ENGINE_TYPE(ConfirmDownloadDialog, CanvasDialog);

void DownloadProgressDialog::SetProgress(
    float progress, int32_t currentDownload, int32_t downloadsFinished,
    const std::vector<std::shared_ptr<Corvane::DownloadRequest>>& requests,
    const Corvane::DownloadRequest& req) {
  const auto at =
      std::find_if(requests.begin(), requests.end(), [&](const auto& r) { return r.get() == &req; });
  // The request is matched by identity, not by URL. One that is not in the list, or not the
  // current one, ends here, which also keeps an empty list away from the divisions below.
  if (at == requests.end() || at - requests.begin() != currentDownload) return;
  const float count = static_cast<float>(requests.size());
  // With 4 requests, 1 finished and progress 0.5, the fill is 1/4 + 0.5/4 = 0.375.
  if (_progressBar)
    _progressBar->SetFillAmount(static_cast<float>(downloadsFinished) / count + progress / count);
  if (_progressText) {
    _progressText->SetText(
        Corvane::Format(Corvane::Localization::GetLocalizedString("downloadingGamingFiles"),
                        downloadsFinished, static_cast<int32_t>(requests.size())));
  }
  if (_urlText) {
    const bool development = !Tolvar::EnvHelper::IsProductionOrStaging();
    _urlText->gameObject().SetActive(development);
    if (development) _urlText->SetText(req.Url());
  }
}

void DownloadProgressDialog::ZeroOut() {
  if (_progressBar) _progressBar->SetFillAmount(0.0f);
}

void ConfirmDownloadDialog::Awake() {
  CanvasDialog::Awake();
  if (_confirmButton) _confirmButton->onClick.AddListener(this, &ConfirmDownloadDialog::OnConfirm);
}

void ConfirmDownloadDialog::OnDestroy() {
  // Undoes Awake in reverse order: the listener goes first, then the base class cleans up.
  if (_confirmButton) _confirmButton->onClick.RemoveListener(this, &ConfirmDownloadDialog::OnConfirm);
  CanvasDialog::OnDestroy();
}

engine::Ref<ConfirmDownloadDialog> ConfirmDownloadDialog::Show(Action onYes) const {
  engine::Ref<Tolvar::DialogStack> stack = AppDialogStack();
  if (!stack) return {};
  engine::Ref<ConfirmDownloadDialog> d = stack->ShowDialog(*this, true);
  if (!d) return {};
  d->_onYes = std::move(onYes);
  if (d->_progressDialog) d->_progressDialog->gameObject().SetActive(false);
  return d;
}

void ConfirmDownloadDialog::OnConfirm() {
  // The copy keeps the function alive for the whole call, whatever happens to the member
  // meanwhile.
  if (Action yes = _onYes) yes();
  if (_confirmButton) _confirmButton->gameObject().SetActive(false);
  if (_progressDialog) _progressDialog->gameObject().SetActive(true);
}
