/*
 * Checks how mana and health in the player state reach the widgets, from the pure gem calculation
 * up to a whole board. The first tests cover GemTypes and a single ManaBondGem by themselves. The
 * fixture then binds number widgets to a player that has no hub, and the last test builds both
 * sides from the status template in the content folder and compares local with remote. The widgets
 * are expected to follow as soon as the state reports a change, so most checks step no frames.
 */
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Scripts/User/PlayerDisplayName.h"
#include "app/StageTestSupport.h"
#include "battle/board/BattleBoard.h"
#include "battle/board/ManaBondGem.h"
#include "battle/board/Player.h"
#include "battle/board/PlayerBinder.h"
#include "battle/board/PlayerHealthAudio.h"
#include "battle/board/PlayerHealthText.h"
#include "battle/board/PlayerManaBar.h"
#include "battle/board/PlayerManaText.h"
#include "battle/board/Popup.h"
#include "battle/link/HubTestSupport.h"
#include "battle/state/ClientPlayer.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "tools/source-tree/SourceTree.h"

namespace Corvane {
namespace {

using MT = ManaBondGem::ManaType;

// A pure calculation, so no stage is needed. The first two cases differ only in the local flag,
// which isolates how reservations are shown.
TEST(ManaGemsTest, GemsFillTemporaryThenStandardThenReserved) {
  // 10 gems, standard 3, temporary 2, reserved 1, maximum 6: gems 7 shown.
  const int32_t standard = 3, temporary = 2, reserved = 1, gemsShown = 6 + temporary;
  // The standard count varies per case, while the temporary, reserved and shown counts are shared
  // by all of them.
  struct Case {
    const char* name;
    int32_t gems;
    int32_t standard;
    bool local;
    std::vector<MT> expected;
  } cases[] = {
      {"local",
       10,
       standard,
       true,
       {MT::Fragile, MT::Fragile, MT::Standard, MT::Standard, MT::Reserved, MT::Empty, MT::Empty, MT::Empty,
        MT::Disabled, MT::Disabled}},
      {"opponent",
       10,
       standard,
       false,
       {MT::Fragile, MT::Fragile, MT::Standard, MT::Standard, MT::Standard, MT::Empty, MT::Empty, MT::Empty,
        MT::Disabled, MT::Disabled}},
      {"cut at the last gem", 4, 9, false, {MT::Fragile, MT::Fragile, MT::Standard, MT::Standard}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With 3 standard and 2 temporary gems, five are filled: two fragile ones first, then three
    // more. For the local player the last of the five is drawn as reserved, for the opponent it
    // stays standard. gemsShown is 8, so three empty gems follow and the last two slots are
    // disabled. In the cut case 2 + 9 exceeds the 4 slots, and the list simply ends at the fourth.
    EXPECT_EQ(PlayerManaBar::GemTypes(c.gems, c.standard, temporary, reserved, gemsShown,
                                      c.standard + temporary, c.local),
              c.expected);
  }
}

TEST(ManaGemsTest, AFragileGemReservedKeepsItsTemporaryLookOnce) {
  ::Corvane::Test::Stage stage;
  auto g = engine::GameObject::Create("Gem");
  auto gem = g->AddComponent<ManaBondGem>();
  // Only the images are assigned. The effects stay null, which SetMana accepts.
  gem->_gemImage = engine::GameObject::Create("Full")->AddComponent<engine::Image>();
  gem->_tempGemImage = engine::GameObject::Create("Temp")->AddComponent<engine::Image>();
  gem->_reservedGemImage = engine::GameObject::Create("Reserved")->AddComponent<engine::Image>();
  gem->SetMana(MT::Fragile);
  EXPECT_TRUE(gem->_tempGemImage->enabled());
  gem->SetMana(MT::Reserved);
  EXPECT_TRUE(gem->_tempGemImage->enabled());
  EXPECT_TRUE(gem->_reservedGemImage->enabled());
  // The full image is on for reserved gems as well as standard ones, so it lies together with the
  // temporary look and the overlay.
  EXPECT_TRUE(gem->_gemImage->enabled());
  // The temporary look depends on the type set just before. That is now Reserved and no longer
  // Fragile, so repeating the same call turns the look off.
  gem->SetMana(MT::Reserved);
  EXPECT_FALSE(gem->_tempGemImage->enabled());
  gem->SetMana(MT::Disabled);
  EXPECT_FALSE(g->activeSelf());
}

// A side without a hub (so drawn as the opponent) bound to its widgets.
class SideFixture : public ::testing::Test {
 protected:
  // Wires by hand what the template supplies on a real board. Health is set before the binding, so
  // the tests can also tell that binding itself shows the current value.
  void SetUp() override {
    _player = std::make_shared<ClientPlayer>();
    _player->InitMana();
    _player->SetHealth(20);
    auto manaObject = engine::GameObject::Create("Mana");
    _manaText = manaObject->AddComponent<PlayerManaText>();
    _manaText->_text = manaObject->AddComponent<engine::Text>();
    _manaText->_textDenominator = engine::GameObject::Create("Gems")->AddComponent<engine::Text>();
    auto healthObject = engine::GameObject::Create("Health");
    healthObject->AddComponent<engine::Text>();
    healthObject->AddComponent<HealthPopup>();
    _health = healthObject->AddComponent<PlayerHealthText>();
    _binder = engine::GameObject::Create("Binder")->AddComponent<PlayerBinder>();
    // Each widget is stored as its PlayerDataBinder base, the type through which the binder
    // handles them all.
    _binder->_binders = {engine::Ref<PlayerDataBinder>(_manaText.get()),
                         engine::Ref<PlayerDataBinder>(_health.get())};
    _binder->BindTheBinders(_player);
  }

  ::Corvane::Test::Stage _stage;
  // The player is shared with the binder, and the tests change it through this pointer to drive
  // the widgets.
  std::shared_ptr<ClientPlayer> _player;
  engine::Ref<PlayerManaText> _manaText;
  engine::Ref<PlayerHealthText> _health;
  engine::Ref<PlayerBinder> _binder;
};

TEST_F(SideFixture, TheOpponentsManaTextShowsManaBeforeReservations) {
  ClientMana& mana = _player->Mana();
  mana.SetMax(6);
  mana.SetStandard(4);
  mana.SetReserved(1);
  // The setters are followed by one explicit notification, so several values can change before the
  // widgets update.
  mana.OnManaChanged();
  // Subtracting the reservation would give 3, so 4 shows that the opponent's number leaves it in.
  EXPECT_EQ(_manaText->_text->text(), "4");
  EXPECT_EQ(_manaText->_textDenominator->text(), std::to_string(mana.Gems()));
  _binder->UnbindTheBinders();
  mana.SetStandard(1);
  mana.OnManaChanged();
  EXPECT_EQ(_manaText->_text->text(), "4");  // unbound: no more updates
}

TEST_F(SideFixture, HealthChangesRewriteTheNumber) {
  // Nothing has changed since the binding, so this 20 comes from the bind alone. The next two
  // checks cover a loss and a gain.
  EXPECT_EQ(_health->Text()->text(), "20");
  _player->SetHealth(17);
  EXPECT_EQ(_health->Text()->text(), "17");
  _player->SetHealth(19);
  EXPECT_EQ(_health->Text()->text(), "19");
}

// The content's side status on a board: each side shows a copy bound to its
// player, with the mana gems, mana numbers and health following the state;
// the local side shows its reservations and the remote side does not.
TEST(SideStatusTest, EachSideOfTheBoardShowsTheContentsStatusFollowingItsPlayer) {
  ::Corvane::Test::HubWorld w;
  w.TwoPlayers();
  std::ifstream in(source_tree::Path("content/bundles/startup/PlayerStatus.template.json"));
  std::stringstream text;
  text << in.rdbuf();
  std::string why;
  BattleBoard::Setup setup;
  // On failure the parser's reason lands in why, which the assertion below prints.
  setup.Status = engine::Template::Parse(text.str(), "PlayerStatus", &why);
  ASSERT_TRUE(setup.Status) << why;
  BattleBoard board(*w.hub, setup);
  board.BindPlayer(1, true);
  board.BindPlayer(2, false);
  w.Frame();
  struct Shown {
    engine::Ref<PlayerManaBar> bar;
    engine::Ref<PlayerManaText> numbers;
    engine::Ref<PlayerHealthText> health;
  };
  // Searches by the base health type, so it finds the opponent's variant on the remote side too.
  const auto shown = [&](bool local) {
    Player& side = *board.Side(local);
    Shown s{side.GetComponentInChildren<PlayerManaBar>(true),
            side.GetComponentInChildren<PlayerManaText>(true),
            side.GetComponentInChildren<PlayerHealthText>(true)};
    // A fatal assertion cannot be used in a lambda that returns a value. This one only records the
    // failure, and the ASSERT after both calls stops the test before a null widget is used.
    EXPECT_TRUE(s.bar && s.numbers && s.health);
    return s;
  };
  const Shown mine = shown(true), theirs = shown(false);
  ASSERT_TRUE(mine.bar && theirs.bar && mine.numbers && theirs.numbers && mine.health && theirs.health);
  EXPECT_FALSE(dynamic_cast<OpponentHealthText*>(mine.health.get()));
  EXPECT_TRUE(dynamic_cast<OpponentHealthText*>(theirs.health.get())) << "the remote copy is the opponent's";
  // The parts of the status do not stay together under one parent: each is expected under the
  // matching anchor of its own side.
  EXPECT_EQ(mine.bar->transform().parent(), board.Side(true)->ManaBottom.get());
  EXPECT_EQ(theirs.health->transform().parent(), board.Side(false)->HealthFrame.get());
  EXPECT_EQ(mine.health->Text()->text(), "25");
  EXPECT_EQ(theirs.health->Text()->text(), "25");

  // Both players get identical mana, so every difference found below comes from the side being
  // local or remote.
  for (ClientPlayer* player : {&w.Local(), &w.Remote()}) {
    ClientMana& mana = player->Mana();
    mana.SetMax(6);
    mana.SetStandard(3);
    mana.SetTemporary(2);
    mana.SetReserved(1);
    mana.OnManaChanged();
  }
  // Reads the type each gem was last given, not its images.
  const auto gems = [](const Shown& s) {
    std::vector<MT> out;
    for (const auto& gem : s.bar->_manaSlots) out.push_back(gem->Shown());
    return out;
  };
  // Fatal, because the checks further down index into the slots.
  ASSERT_EQ(mine.bar->_manaSlots.size(), 10u);
  EXPECT_EQ(gems(mine), (std::vector<MT>{MT::Fragile, MT::Fragile, MT::Standard, MT::Standard, MT::Reserved,
                                         MT::Empty, MT::Empty, MT::Empty, MT::Disabled, MT::Disabled}));
  EXPECT_EQ(gems(theirs), (std::vector<MT>{MT::Fragile, MT::Fragile, MT::Standard, MT::Standard, MT::Standard,
                                           MT::Empty, MT::Empty, MT::Empty, MT::Disabled, MT::Disabled}));
  // The total is 3 standard plus 2 temporary. The local side subtracts the 1 reserved and shows 4,
  // while the remote side shows all 5. The denominator is the maximum of 6 plus the 2 temporary
  // gems.
  EXPECT_EQ(mine.numbers->_text->text(), "4") << "after reservations";
  EXPECT_EQ(theirs.numbers->_text->text(), "5") << "before them";
  EXPECT_EQ(mine.numbers->_textDenominator->text(), "8");
  // A gem that turned full plays its effect once, which then goes out; a
  // temporary gem keeps its glow.
  const ManaBondGem& full = *mine.bar->_manaSlots[2];
  ASSERT_TRUE(full._onEnableVFX && full._TempGemPersistentVFX);
  EXPECT_TRUE(full._onEnableVFX->gameObject().activeSelf());
  EXPECT_TRUE(full._onEnableVFX->isPlaying());
  // The routine that switches the effect off looks once per frame whether it is still alive, so
  // enough frames must pass for the particles to die out.
  w.Frames(40);
  EXPECT_FALSE(full._onEnableVFX->gameObject().activeSelf()) << "played out";
  // The glow follows the gem's type and not a timer, so slot 0 keeps it for as long as it is
  // fragile.
  EXPECT_TRUE(mine.bar->_manaSlots[0]->_TempGemPersistentVFX->gameObject().activeSelf());
  EXPECT_FALSE(full._TempGemPersistentVFX->gameObject().activeSelf());

  w.Local().SetDisplayName("Ysolde");
  const engine::Ref<PlayerDisplayName> name =
      board.Side(true)->GetComponentInChildren<PlayerDisplayName>(true);
  // The name is drawn with UiMeshText, unlike the mana and health numbers of the fixture, which
  // use Text.
  ASSERT_TRUE(name && name->gameObject().GetComponent<engine::UiMeshText>());
  EXPECT_EQ(name->gameObject().GetComponent<engine::UiMeshText>()->text(), "Ysolde");
  EXPECT_EQ(name->transform().parent(), board.Side(true)->EdgeOfPortrait.get());

  // Two different values, one below and one above the starting 25, so a widget bound to the wrong
  // player would be noticed.
  w.Local().SetHealth(21);
  w.Remote().SetHealth(27);
  EXPECT_EQ(mine.health->Text()->text(), "21");
  EXPECT_EQ(theirs.health->Text()->text(), "27");
  // Each side's health sound listens to its own player, beside the number.
  for (const bool local : {true, false}) {
    const engine::Ref<PlayerHealthAudio> sound =
        board.Side(local)->GetComponentInChildren<PlayerHealthAudio>(true);
    ASSERT_TRUE(sound) << local;
    // Compares addresses, since the sound must follow the very same player object and not one with
    // equal values.
    EXPECT_EQ(sound->Player().get(), local ? &w.Local() : &w.Remote());
    EXPECT_EQ(&sound->gameObject(), &(local ? mine : theirs).health->gameObject());
  }
}

}  // namespace
}  // namespace Corvane
