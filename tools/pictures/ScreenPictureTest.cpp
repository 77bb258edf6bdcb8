// Pictures of the screen read back: a small scene of known objects (a
// sprite before the main camera, an overlay canvas with a panel and a label)
// in its drawn pixels and items, and a match against the local battle server
// pictured mid-turn, whose hand card names and pawn stats must be drawn
// where the state puts their objects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "battle/board/CreaturePawn.h"
#include "battle/board/SpringFollow.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HeadlessBattle.h"
#include "battle/link/ScriptedMatchTestSupport.h"
#include "battle/protocol/NetMessage.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "cards/view/CardDetail.h"
#include "cards/view/CardViews.h"
#include "client/ClientBattleViews.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/KernelTestSupport.h"
#include "engine/Screen.h"
#include "engine/input/InputDriver.h"
#include "engine/input/InputScript.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "tools/battle-server/BattleServer.h"
#include "tools/pictures/RoadPictures.h"
#include "tools/pictures/ScreenPicture.h"

namespace pictures {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

void ExpectColorNear(std::optional<Color> got, Color want, const char* what) {
  ASSERT_TRUE(got.has_value()) << what;
  EXPECT_NEAR(got->r, want.r, 0.02f) << what;
  EXPECT_NEAR(got->g, want.g, 0.02f) << what;
  EXPECT_NEAR(got->b, want.b, 0.02f) << what;
}

bool Contains(const engine::Rect& r, float x, float y, float slack = 1.0f) {
  return x >= r.x - slack && x <= r.x + r.width + slack && y >= r.y - slack && y <= r.y + r.height + slack;
}

class SmallScene : public ::testing::Test {
 protected:
  void SetUp() override { engine::Screen::SetResolution(400, 200, true); }
  void TearDown() override { engine::Screen::SetResolution(1920, 1080, true); }
  engine::test::KernelTest kernel;
};

// A red sprite one unit square at the origin before a camera ten units back
// (60 degrees of view over 200 pixels: 17.32 pixels a unit), a green panel of
// 100 x 50 on an overlay canvas centred at (300, 150) and a yellow label on it.
TEST_F(SmallScene, ObjectsBoxesAndTextsAreDrawnWhereTheStatePutsThem) {
  auto camera = engine::GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetPosition({0, 0, -10});
  camera->AddComponent<engine::Camera>();

  auto texture = engine::Texture2D::Create(4, 4);
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) texture->SetPixel(x, y, Color{1, 0, 0, 1});
  auto cube = engine::GameObject::Create("Crate");
  cube->AddComponent<engine::SpriteRenderer>()->SetSprite(
      engine::Sprite::Create(texture, engine::Rect(0, 0, 4, 4), {0.5f, 0.5f}, 4.0f));

  auto canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  // A text of ill-formed bytes, drawn first, does not stop the drawing.
  auto bad = engine::test::MakeObject("Bad", canvas);
  auto badRect = bad->AddComponent<engine::RectTransform>();
  badRect->SetAnchorMin({0, 0});
  badRect->SetAnchorMax({0, 0});
  badRect->SetSizeDelta({40, 20});
  badRect->SetAnchoredPosition({30, 20});
  bad->AddComponent<engine::Text>()->SetText("\xFF\xFE bad");
  auto panel = engine::test::MakeObject("Panel", canvas);
  auto rect = panel->AddComponent<engine::RectTransform>();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({0, 0});
  rect->SetSizeDelta({100, 50});
  rect->SetAnchoredPosition({300, 150});
  panel->AddComponent<engine::Image>()->SetColor(Color{0, 1, 0, 1});
  auto label = engine::test::MakeObject("Label", panel);
  auto labelRect = label->AddComponent<engine::RectTransform>();
  labelRect->SetAnchorMin({0, 0});
  labelRect->SetAnchorMax({1, 1});
  labelRect->SetSizeDelta({0, 0});
  auto text = label->AddComponent<engine::Text>();
  text->SetText("<b>Hello</b>");
  text->SetFontSize(20);
  text->SetColor(Color{1, 1, 0, 1});
  // A hidden object and a disabled image are not drawn.
  auto hidden = engine::test::MakeObject("Hidden", canvas);
  hidden->AddComponent<engine::RectTransform>();
  hidden->SetActive(false);
  kernel.Frame();

  const ScreenPicture picture = ScreenPicture::Take(0.5f);
  ASSERT_EQ(picture.width(), 200);
  ASSERT_EQ(picture.height(), 100);
  const auto crate = picture.Labelled("Crate");
  ASSERT_EQ(crate.size(), 1u);
  EXPECT_EQ(crate[0].kind, DrawnItem::Kind::Object);
  EXPECT_NEAR(crate[0].rect.width, 8.66f, 0.1f);
  EXPECT_NEAR(crate[0].rect.x + crate[0].rect.width / 2, 100.0f, 0.1f);
  EXPECT_NEAR(crate[0].rect.y + crate[0].rect.height / 2, 50.0f, 0.1f);

  const auto hello = picture.Labelled("Hello");
  ASSERT_EQ(hello.size(), 1u) << "the text as displayed, its tags removed";
  EXPECT_EQ(hello[0].kind, DrawnItem::Kind::Text);
  EXPECT_EQ(hello[0].path, "Canvas/Panel/Label");
  EXPECT_NEAR(hello[0].fontPixels, 10.0f, 0.01f);
  EXPECT_NEAR(hello[0].rect.x, 125.0f, 0.01f);
  EXPECT_NEAR(hello[0].rect.y, 12.5f, 0.01f);
  EXPECT_NEAR(hello[0].rect.width, 50.0f, 0.01f);

  for (const DrawnItem& item : picture.items()) EXPECT_EQ(item.path.find("Hidden"), std::string::npos);

  ExpectColorNear(picture.PixelAt(100, 50), {1, 0, 0}, "the crate's middle");
  ExpectColorNear(picture.PixelAt(127, 14), {0, 1, 0}, "the panel's corner, clear of the label");
  ExpectColorNear(picture.PixelAt(3, 3), {0.08f, 0.09f, 0.12f}, "the background");
  // The label is drawn in its colour over the panel: some of its pixels
  // are more red than the panel's green ones.
  bool ink = false;
  for (int x = 125; x < 175 && !ink; ++x)
    for (int y = 12; y < 38 && !ink; ++y)
      if (const auto c = picture.PixelAt(x, y); c && c->r > 0.5f && c->g > 0.5f) ink = true;
  EXPECT_TRUE(ink) << "yellow ink of the label";

  // With the panel's image off, its pixels are the background's; its box stays.
  panel->GetComponent<engine::Image>()->SetEnabled(false);
  const ScreenPicture without = ScreenPicture::Take(0.5f);
  ExpectColorNear(without.PixelAt(127, 14), {0.08f, 0.09f, 0.12f}, "no panel");
  EXPECT_TRUE(std::any_of(without.items().begin(), without.items().end(), [](const DrawnItem& i) {
    return i.kind == DrawnItem::Kind::Box && i.path == "Canvas/Panel";
  }));

  // A sprite without pixels is named where it holds no caption; under the
  // label it is neither named nor filled, and the label shows.
  auto art =
      engine::Sprite::Create(engine::Texture2D::Create(4, 4), engine::Rect(0, 0, 4, 4), {0.5f, 0.5f}, 4.0f);
  art->SetName("PanelArt");
  panel->GetComponent<engine::Image>()->SetSprite(art);
  panel->GetComponent<engine::Image>()->SetEnabled(true);
  const ScreenPicture captioned = ScreenPicture::Take(0.5f);
  EXPECT_TRUE(captioned.Labelled("PanelArt").empty());
  EXPECT_EQ(captioned.Labelled("Hello").size(), 1u);
  ExpectColorNear(captioned.PixelAt(127, 14), {0.08f, 0.09f, 0.12f}, "no fill under the caption");
  label->SetActive(false);
  EXPECT_EQ(ScreenPicture::Take(0.5f).Labelled("PanelArt").size(), 1u)
      << "without its caption the art is named";
  label->SetActive(true);

  // The file is a PNG of the picture's size.
  const std::string path = ::testing::TempDir() + "/small-scene.png";
  ASSERT_EQ(picture.WritePng(path), "");
  std::ifstream png(path, std::ios::binary);
  std::string head(24, '\0');
  png.read(head.data(), 24);
  EXPECT_EQ(head.substr(1, 3), "PNG");
  const auto big = [&](int at) {
    return (static_cast<uint8_t>(head[at]) << 24) | (static_cast<uint8_t>(head[at + 1]) << 16) |
           (static_cast<uint8_t>(head[at + 2]) << 8) | static_cast<uint8_t>(head[at + 3]);
  };
  EXPECT_EQ(big(16), 200);
  EXPECT_EQ(big(20), 100);
  EXPECT_THAT(picture.WritePng(::testing::TempDir() + "/no-such-folder/x.png"),
              ::testing::HasSubstr("could not be written"));
}

// A disk that fills up mid-write (here: a limit on the size of the files
// the process writes, which the PNG passes) fails the write, which says so,
// and leaves no half picture under the picture's name nor beside it.
TEST(ScreenPictureDeathTest, AWriteThatFailsMidwayLeavesNoHalfPicture) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "full-disk.png";
  std::filesystem::remove(path);
  EXPECT_EXIT(
      {
        engine::test::KernelTest kernel;
        engine::Screen::SetResolution(400, 200, true);
        const ScreenPicture picture = ScreenPicture::Take(0.5f);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t before = limit.rlim_cur;
        limit.rlim_cur = 40;
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string why = picture.WritePng(path.string());
        limit.rlim_cur = before;  // the death test's own output is a file too
        setrlimit(RLIMIT_FSIZE, &limit);
        std::cerr << why << std::endl;
        const bool left = std::filesystem::exists(path) || std::filesystem::exists(path.string() + ".part");
        std::_Exit(!why.empty() && !left ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "could not be written");
}

TEST(RoadPictures, FilesAreNumberedAndNamedByTheirMoment) {
  const struct {
    int32_t n;
    const char* moment;
    const char* file;
  } cases[] = {
      {1, "start-up", "01-start-up.png"},
      {9, "battle turn 2", "09-battle-turn-2.png"},
      {12, "main menu again", "12-main-menu-again.png"},
      {3, "Tutorial Battle  turn 1!", "03-tutorial-battle-turn-1.png"},
      {100, "../../etc", "100-etc.png"},
      {4, "", "04-moment.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moment);
    EXPECT_EQ(PictureFileName(c.n, c.moment), c.file);
  }
}

// The moves match played by its written input up to its first main phase's
// creature on the board, pictured: every card in the local hand has its
// name drawn inside its card's box, and every pawn its power and health
// texts where the main camera puts them.
TEST(BattlePicture, TheHandsCardNamesAndThePawnsStatsAreWhereTheirObjectsAre) {
  using Corvane::Test::SourcePath;
  battle_server::BattleServerOptions serverOptions;
  serverOptions.script = battle_server::Script::LoadMatchFile(SourcePath("content/battles/moves.jsonl"));
  battle_server::BattleServer server(std::move(serverOptions));
  engine::Application::SetDevelopmentBuild(true);
  std::ostringstream problems;
  Corvane::ClientBattleViews views(SourcePath("content"), problems, std::nullopt);
  // The match's input, held from the creature's arrival on the board until
  // the hand's picture is taken: the input casts the next card as soon as
  // the server's word on the creature comes, which may be any number of
  // frames after the hand settled, or before.
  engine::InputScript input = engine::InputScript::Load(SourcePath("content/battles/moves.input"));
  bool handPictured = false;
  Corvane::ClientStateBehaviour* hubOfInput = nullptr;
  const auto creatureCame = [&] {
    const auto& local = hubOfInput ? hubOfInput->LocalPlayer() : nullptr;
    return local && !local->PawnGround.empty();
  };
  const auto handCards = [&]() -> std::vector<std::shared_ptr<Corvane::NetCard>> {
    const auto& local = hubOfInput ? hubOfInput->LocalPlayer() : nullptr;
    if (!local) return {};
    const auto hand = local->CardZones.find(Corvane::SharedConstants::CardLocation::Hand);
    if (hand == local->CardZones.end()) return {};
    std::vector<std::shared_ptr<Corvane::NetCard>> cards;
    for (const auto& card : hand->second) cards.push_back(card);
    return cards;
  };
  Corvane::HeadlessBattle::Options options;
  options.url = server.Url();
  options.player.tick = [&] {
    if (handPictured || !creatureCame()) input.Advance(engine::InputDriver::Main());
  };
  Corvane::HeadlessBattle battle(options);
  views.ShowOn(battle);
  Corvane::ClientStateBehaviour& hub = battle.Hub();
  hubOfInput = &hub;
  hub.OnMessageReceived.Add(
      &input, [&](const Corvane::NetMessage& m) { input.Notify(Corvane::NetMessage::IdName(m.ID)); });
  battle.Enter();
  // The hand left once the creature is on the board, settled: its cards are
  // spread, each face's frame its own box on the picture, side by side, and
  // every text of a face lies inside it at a size that reads (smaller than a
  // third of the card).
  int64_t dealt = -1;
  ASSERT_TRUE(battle.RunUntil([&] {
    const auto cards = handCards();
    if (!creatureCame() || cards.size() < 2) return false;
    for (const auto& card : cards) {
      const engine::Ref<Corvane::CardDetail> face = views.Cards().Views().DetailView(card->LivingID());
      const engine::Ref<Corvane::SpringFollow> spring =
          face ? face->gameObject().GetComponent<Corvane::SpringFollow>()
               : engine::Ref<Corvane::SpringFollow>();
      if (!face || !face->_signatureElements.Frame ||
          !face->_signatureElements.Frame->gameObject().activeInHierarchy() ||
          (spring && !spring->IsFinishedMoving()))
        return dealt = -1, false;
    }
    if (dealt < 0) dealt = battle.Frames();
    return battle.Frames() - dealt >= 10;
  })) << problems.str();
  {
    const ScreenPicture opening = ScreenPicture::Take();
    std::vector<engine::Rect> frames;
    for (const auto& card : handCards()) {
      const engine::Ref<Corvane::CardDetail> face = views.Cards().Views().DetailView(card->LivingID());
      ASSERT_TRUE(face);
      const std::string root = face->gameObject().name();
      const auto frame =
          std::find_if(opening.items().begin(), opening.items().end(), [&](const DrawnItem& i) {
            return i.kind == DrawnItem::Kind::Object &&
                   i.path.find(root + "/Visual/CardFrame/Frame") != std::string::npos;
          });
      ASSERT_NE(frame, opening.items().end()) << root;
      for (const engine::Rect& other : frames)
        EXPECT_TRUE(frame->rect.x >= other.x + other.width - 1.0f ||
                    other.x >= frame->rect.x + frame->rect.width - 1.0f)
            << root << " overlaps another card of the hand";
      frames.push_back(frame->rect);
      int32_t texts = 0;
      for (const DrawnItem& item : opening.items()) {
        if (item.kind != DrawnItem::Kind::Text || item.path.find(root + "/") == std::string::npos) continue;
        SCOPED_TRACE(item.path);
        EXPECT_TRUE(Contains(frame->rect, item.rect.x, item.rect.y, 1.0f)) << "outside its card";
        EXPECT_GT(item.fontPixels, 2.0f);
        EXPECT_LT(item.fontPixels, frame->rect.height / 3.0f);
        ++texts;
      }
      EXPECT_GE(texts, 3) << root << ": its cost, name and type line at least";
    }
  }
  handPictured = true;
  int64_t since = -1;
  // Two seconds after the creature came, for the board to settle.
  ASSERT_TRUE(battle.RunUntil([&] {
    const auto& local = hub.LocalPlayer();
    if (!local || local->PawnGround.empty()) return false;
    if (since < 0) since = battle.Frames();
    return battle.Frames() - since >= 40;
  })) << problems.str();
  engine::Application::SetDevelopmentBuild(false);

  const ScreenPicture picture = ScreenPicture::Take();
  const engine::Ref<engine::Camera> camera = engine::Camera::main();
  ASSERT_TRUE(camera);
  const float scale = 0.5f;
  const auto onPicture = [&](Vector3 world) {
    const Vector3 s = camera->WorldToScreenPoint(world);
    return Vector2{s.x * scale, (static_cast<float>(engine::Screen::height()) - s.y) * scale};
  };
  // The Text items showing `text` whose box holds the point.
  const auto textAt = [&](const std::string& text, Vector2 at) {
    int32_t n = 0;
    for (const DrawnItem& item : picture.Labelled(text))
      if (item.kind == DrawnItem::Kind::Text && Contains(item.rect, at.x, at.y, 2.0f) && item.fontPixels > 0)
        ++n;
    return n;
  };

  const Corvane::ClientPlayer& local = *hub.LocalPlayer();
  const auto hand = local.CardZones.find(Corvane::SharedConstants::CardLocation::Hand);
  ASSERT_NE(hand, local.CardZones.end());
  ASSERT_FALSE(hand->second.empty());
  int32_t shownCards = 0;
  for (const auto& card : hand->second) {
    SCOPED_TRACE("card " + std::to_string(card->LivingID()));
    const engine::Ref<Corvane::CardDetail> face = views.Cards().Views().DetailView(card->LivingID());
    ASSERT_TRUE(face && face->_nameTextMesh);
    const std::string name = face->_nameTextMesh->GetParsedText();
    ASSERT_FALSE(name.empty());
    // A card cast from the hand is hidden until the server takes it.
    if (!face->_nameTextMesh->gameObject().activeInHierarchy()) continue;
    ++shownCards;
    EXPECT_EQ(textAt(name, onPicture(face->_nameTextMesh->transform().position())), 1)
        << "the name '" << name << "' drawn where its text object is";
    // And inside the card: the name's point lies in the box of one of the
    // card's drawn objects.
    const Vector2 at = onPicture(face->_nameTextMesh->transform().position());
    const std::string root = face->gameObject().name();
    EXPECT_TRUE(std::any_of(picture.items().begin(), picture.items().end(), [&](const DrawnItem& item) {
      return item.kind == DrawnItem::Kind::Object && item.path.find(root) != std::string::npos &&
             Contains(item.rect, at.x, at.y);
    })) << "no drawn part of the card holds its name";
  }

  EXPECT_GT(shownCards, 0);
  ASSERT_FALSE(local.PawnGround.empty());
  int32_t pawns = 0;
  // Each side's pawns on their row: the local one nearer the bottom of the
  // picture than the opponent's.
  std::map<bool, std::vector<Vector2>> rows;
  for (const auto* player : {hub.LocalPlayer().get(), hub.RemotePlayer().get()}) {
    if (!player) continue;
    for (const auto& p : player->PawnGround) {
      const auto* pawn = dynamic_cast<const Corvane::ClientPawn*>(p.get());
      if (!pawn || !pawn->PawnBehavior) continue;
      SCOPED_TRACE("pawn " + std::to_string(pawn->LivingID()));
      const engine::Ref<Corvane::CreaturePawn> view =
          pawn->PawnBehavior->gameObject().GetComponent<Corvane::CreaturePawn>();
      ASSERT_TRUE(view && view->PowerTextMesh && view->HealthTextMesh);
      EXPECT_EQ(view->PowerTextMesh->GetParsedText(), std::to_string(pawn->Power()));
      EXPECT_EQ(view->HealthTextMesh->GetParsedText(), std::to_string(pawn->Health()));
      rows[player == hub.LocalPlayer().get()].push_back(onPicture(view->transform().position()));
      for (const engine::Ref<engine::MeshText>& stat : {view->PowerTextMesh, view->HealthTextMesh})
        EXPECT_EQ(textAt(stat->GetParsedText(), onPicture(stat->transform().position())), 1)
            << stat->gameObject().name() << " '" << stat->GetParsedText() << "'";
      ++pawns;
    }
  }
  EXPECT_GT(pawns, 0);
  for (const Vector2& mine : rows[true])
    for (const Vector2& theirs : rows[false]) EXPECT_GT(mine.y, theirs.y + 20.0f);
  for (auto& [isLocal, row] : rows)
    for (size_t i = 0; i < row.size(); ++i)
      for (size_t j = i + 1; j < row.size(); ++j)
        EXPECT_GT(std::abs(row[i].x - row[j].x), 5.0f) << "two pawns of a side in one place";
  ASSERT_EQ(picture.WritePng(::testing::TempDir() + "/battle.png"), "");
}

}  // namespace
}  // namespace pictures
