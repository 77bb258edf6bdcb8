/*
 * Checks the progress panel's arithmetic and how it ignores reports on other downloads, using a
 * panel assembled by hand from new objects. Four requests make each download worth a quarter of
 * the bar.
 */
#include "ui/ConfirmDownloadDialog.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "device/DownloadRequest.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"

namespace {

engine::Ref<engine::UiMeshText> Text(const char* name) {
  engine::Ref<engine::GameObject> g = engine::GameObject::Create(name);
  g->AddComponent<engine::RectTransform>();
  return g->AddComponent<engine::UiMeshText>();
}

TEST(DownloadProgressDialogTest, TheBarFillsByFinishedDownloadsAndTheCurrentOnesShare) {
  // Declared first so that it outlives the references below; locals are destroyed in reverse
  // order.
  Corvane::Test::Stage stage;
  engine::Ref<DownloadProgressDialog> dialog =
      engine::GameObject::Create("Progress")->AddComponent<DownloadProgressDialog>();
  dialog->_progressBar = engine::GameObject::Create("Bar")->AddComponent<engine::Image>();
  dialog->_progressText = Text("Text");
  dialog->_urlText = Text("Url");
  std::vector<std::shared_ptr<Corvane::DownloadRequest>> requests;
  for (int i = 0; i < 4; ++i)
    requests.push_back(std::make_shared<Corvane::DownloadRequest>("http://127.0.0.1/b" + std::to_string(i),
                                                                  "b" + std::to_string(i), std::nullopt));
  dialog->ZeroOut();
  EXPECT_FLOAT_EQ(dialog->_progressBar->fillAmount(), 0.0f);
  // Request 1 is the current one and one download is finished: 1/4 + 0.5/4 = 0.375.
  dialog->SetProgress(0.5f, 1, 1, requests, *requests[1]);
  EXPECT_FLOAT_EQ(dialog->_progressBar->fillAmount(), 0.375f);
  EXPECT_EQ(dialog->_urlText->text(), "http://127.0.0.1/b1") << "the local environment is a development one";

  // The request sits at index 2 while the current index is 1, so SetProgress returns before it
  // touches the bar or the URL. Had it drawn, the bar would show 2/4 + 0.9/4 = 0.725.
  dialog->SetProgress(0.9f, 1, 2, requests, *requests[2]);
  EXPECT_FLOAT_EQ(dialog->_progressBar->fillAmount(), 0.375f)
      << "a report for another download changes nothing";
  EXPECT_EQ(dialog->_urlText->text(), "http://127.0.0.1/b1");
}

}  // namespace
