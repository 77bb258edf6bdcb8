#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "ui/CanvasDialog.h"

namespace Corvane {
class DownloadRequest;
}

// The progress panel of the download question: one bar and one line of text
// for every download of a start, redrawn for the download in progress.
class DownloadProgressDialog : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> _progressBar;
  engine::Ref<engine::TextGraphic> _progressText;
  // Shows the URL of the download; on only in development builds.
  engine::Ref<engine::TextGraphic> _urlText;

  // Redraws only when currentDownload is the index of req in requests: the
  // bar shows finished / count + progress / count, the text the localized
  // "downloadingGamingFiles" with the finished and the total count.
  void SetProgress(float progress, int32_t currentDownload, int32_t downloadsFinished,
                   const std::vector<std::shared_ptr<Corvane::DownloadRequest>>& requests,
                   const Corvane::DownloadRequest& req);
  void ZeroOut();

  BOOST_DESCRIBE_CLASS(DownloadProgressDialog, (engine::Behaviour), (), (),
                       (_progressBar, _progressText, _urlText))
};

// Asks the player to allow the content download. Its confirm button runs the
// yes action, hides itself and shows the progress panel. There is no refusal:
// the start waits for the answer. It can be dismissed from outside.
class ConfirmDownloadDialog : public CanvasDialog {
 public:
  using Action = std::function<void()>;
  engine::Ref<engine::Button> _confirmButton;
  engine::Ref<DownloadProgressDialog> _progressDialog;

  // On the template: shows a copy, keeps onYes, hides the progress panel.
  engine::Ref<ConfirmDownloadDialog> Show(Action onYes) const;
  engine::Ref<DownloadProgressDialog> ProgressDialog() const { return _progressDialog; }
  void OnConfirm();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Action _onYes;

  BOOST_DESCRIBE_CLASS(ConfirmDownloadDialog, (CanvasDialog), (), (), (_confirmButton, _progressDialog))
};
