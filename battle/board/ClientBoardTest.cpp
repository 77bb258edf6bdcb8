/*
 * Exercises the board against a hand-built scene: a banner with its network notice, a panel with
 * image and text, and for the last test a camera and markers. The fixture gives the board its
 * banner through a FixedBanner, so the tests hold the same banner object the board works on. Each
 * test calls the board directly and reads the result back from object activity, text or returned
 * points. Timed messages advance only as the test runs frames on the stage.
 */
#include "battle/board/ClientBoard.h"

#include <memory>

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "battle/board/BannerTimeline.h"
#include "battle/board/BoardTestSupport.h"
#include "battle/board/VezovavaraBannerRefs.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {
namespace {

using engine::Vector3;
using State = ClientBoard::ConnectionUiState;

using Test::FixedBanner;

class BoardFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto bannerObject = engine::GameObject::Create("Banner");
    _banner = bannerObject->AddComponent<VezovavaraBannerRefs>();
    auto notice = engine::GameObject::Create("NetworkIssue");
    // The notice starts hidden, so a shown notice in a test must come from the board's call.
    notice->SetActive(false);
    _banner->NetworkIssue = {notice, {}, {}};
    _banner->Timeline = bannerObject->AddComponent<BannerTimeline>();
    _board = engine::GameObject::Create("Board")->AddComponent<ClientBoard>();
    _board->ArenaMessageManager = std::make_shared<FixedBanner>(_banner);
    auto panel = engine::GameObject::Create("Panel");
    _board->_startingGameMessageObj = panel->AddComponent<engine::Image>();
    _board->_startingGameMessagingText = panel->AddComponent<engine::Text>();
  }
  bool NoticeShown() const { return _banner->NetworkIssue.SceneObject->activeSelf(); }

  ::Corvane::Test::Stage _stage;
  // Declared after _stage, so these references are destroyed before the stage is.
  engine::Ref<VezovavaraBannerRefs> _banner;
  engine::Ref<ClientBoard> _board;
};

TEST_F(BoardFixture, ConnectionStatesShowTheNoticeOnce) {
  _board->ShowReconnectionUi(State::Reconnecting);
  EXPECT_TRUE(NoticeShown());
  // Hidden by hand: if the repeated state showed the notice again, the check below would see it
  // active.
  _banner->NetworkIssue.SceneObject->SetActive(false);
  _board->ShowReconnectionUi(State::Reconnecting);  // repeated: nothing
  EXPECT_FALSE(NoticeShown());
  _board->ShowReconnectionUi(State::NoIssue);
  EXPECT_EQ(_board->CurrentConnectionState(), State::NoIssue);
  EXPECT_THROW(_board->ShowReconnectionUi(static_cast<State>(9)), std::invalid_argument);
}

TEST_F(BoardFixture, PanelMessagesAndCoinToss) {
  _board->ToggleMessage(true, "replacePawnWarning");
  EXPECT_TRUE(_board->IsPanelShown());
  EXPECT_EQ(_board->_startingGameMessagingText->text(), "replacePawnWarning");
  _board->ShowToolTipMessage(true, "");
  EXPECT_FALSE(_board->IsPanelShown());

  auto host = engine::GameObject::Create("Host")->AddComponent<BannerTimeline>();
  // A won toss with Draw3 has nothing to show: the routine is already done when StartCoroutine
  // returns, before a frame has run.
  engine::RoutineHandle none =
      host->StartCoroutine(_board->ShowCoinTossResult(true, SharedConstants::MulliganType::Draw3));
  EXPECT_TRUE(none.done());
  EXPECT_FALSE(_board->IsPanelShown());
  // The lost toss puts its text up in the routine's first step, so the panel can be checked before
  // the frames run.
  engine::RoutineHandle toss =
      host->StartCoroutine(_board->ShowCoinTossResult(false, SharedConstants::MulliganType::PickOutOf6));
  EXPECT_TRUE(_board->IsPanelShown());
  EXPECT_EQ(_board->_startingGameMessagingText->text(), "extraCard");
  _stage.Frames(200);
  EXPECT_TRUE(toss.done());
  EXPECT_FALSE(_board->IsPanelShown());
}

TEST_F(BoardFixture, PresentationPointsLieOnTheLineOfSight) {
  auto cam = engine::GameObject::Create("Camera");
  _board->MainCamera = cam->AddComponent<engine::Camera>();
  auto marker = engine::GameObject::Create("Distance");
  // The camera stays at the origin and the marker is 2 away, so the point towards the centre at z
  // = 10 lies at z = 2.
  marker->transform().SetPosition({0, 0, 2});
  _board->CardPresentationDistance = &marker->transform();
  auto centre = engine::GameObject::Create("Centre");
  centre->transform().SetPosition({0, 0, 10});
  _board->ArenaCenter = &centre->transform();
  _board->ArenaCenterPresentationDistance = &marker->transform();
  EXPECT_EQ(_board->ArenaCenterPresentationLocation(), (Vector3{0, 0, 2}));
  // The same point moved by 0.08 in x and -1.2 in y; the tolerance absorbs float rounding.
  const Vector3 shifted = _board->CardPlayCenterPresentationLocation();
  EXPECT_NEAR(shifted.x, 0.08f, 1e-5f);
  EXPECT_NEAR(shifted.y, -1.2f, 1e-5f);
  EXPECT_NEAR(shifted.z, 2.0f, 1e-5f);
}

}  // namespace
}  // namespace Corvane
