/*
 * Tests team badges and team creation from the asset up: badge lookup and random choice, the
 * picker's rows and selection, the badge beside a battle player, and the text and request rules of
 * the creation form. The badge tests and the random choice for a new team share the three-entry
 * asset made by Badges, in which only "b2" is enabled. The form rules are called as static
 * functions, so they need no view.
 */
#include <gtest/gtest.h>

#include "battle/state/ClientPlayer.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "net/FeatureConfigs.h"
#include "social/TeamsBadgeSettings.h"
#include "social/screens/CreateATeamView.h"
#include "social/screens/PlayerTeamBadge.h"
#include "social/screens/TeamsBadgeSelectionMenu.h"

namespace {

using namespace Corvane;
using Corvane::UI::Teams::CreateATeamView;
using Corvane::UI::Teams::TeamsBadgeSelectionMenu;
using Privacy = GameConstants::TeamPrivacy;

// One enabled entry makes a random choice predictable whatever the seed. No entry has a picture,
// which is what RunValidation is expected to reject; a test that needs pictures adds them to its
// own copy.
TeamsBadgeSettings Badges() {
  TeamsBadgeSettings s;
  s.TeamsBadgeData = {{"b1", "One", false, {}, {1, 0, 0, 1}},
                      {"b2", "Two", true, {}, {0, 1, 0, 1}},
                      {"b3", "Three", false, {}, {0, 0, 1, 1}}};
  return s;
}

TEST(TeamBadgesTest, LookupsKeepKnownEntriesAndMakeAFreshOneForUnknownIds) {
  const TeamsBadgeSettings badges = Badges();
  // Addresses are compared, not contents: a known id must lead to the entry inside the asset
  // itself.
  EXPECT_EQ(badges.GetTeamsBadgeEntry("b2").get(), &badges.TeamsBadgeData[1]);
  EXPECT_EQ(badges.GetTeamsBadgeEntry("b2").get(), badges.GetTeamsBadgeEntry("b2").get());
  auto unknown = badges.GetTeamsBadgeEntry("nope");
  ASSERT_TRUE(unknown);
  // The first placeholder is still held by unknown here, so the second cannot be given the same
  // address by chance.
  EXPECT_NE(unknown.get(), badges.GetTeamsBadgeEntry("nope").get());
  EXPECT_EQ(unknown->Uuid, "");
  EXPECT_FALSE(unknown->Enabled);
  EXPECT_EQ(unknown->Color, engine::Color(1, 1, 1, 1));

  std::mt19937 rng(7);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(badges.GetRandomBadge(rng).Uuid, "b2");
  TeamsBadgeSettings none = Badges();
  for (auto& e : none.TeamsBadgeData) e.Enabled = false;
  EXPECT_EQ(none.GetRandomBadge(rng).Uuid, "b1") << "with none enabled the first entry";
  EXPECT_FALSE(badges.RunValidation()) << "entries without pictures fail";
}

TEST(TeamBadgesTest, ThePickerMarksOneRowAndIgnoresTheSameSelection) {
  const TeamsBadgeSettings badges = Badges();
  TeamsBadgeSelectionMenu picker(badges);
  int raised = 0;
  picker.OnSelectedBadgeChanged = [&](const auto&) { ++raised; };
  TeamsConfig config;
  // "unknown" is not in the asset, yet it still gets a row, with a disabled placeholder entry.
  config.AvailableTeamBadges = {"b1", "b2", "unknown"};
  // Selected after the callback is set, so this first choice accounts for the one call counted
  // below.
  picker.SetSelectedBadgeEntry(badges.GetTeamsBadgeEntry("b2"));
  picker.RefreshView(config);
  ASSERT_EQ(picker.Rows().size(), 3u);
  EXPECT_TRUE(picker.Rows()[1].selected);
  EXPECT_FALSE(picker.Rows()[2].entry->Enabled);

  picker.SetSelectedBadgeEntry(badges.GetTeamsBadgeEntry("b2"));
  EXPECT_EQ(raised, 1) << "the selected badge again raises nothing";
  // The argument is a row index: row 0 is "b1", so the mark moves there from row 1 and the picker
  // closes.
  picker.OnBadgeSelected(0);
  EXPECT_EQ(raised, 2);
  EXPECT_TRUE(picker.Rows()[0].selected);
  EXPECT_FALSE(picker.Rows()[1].selected);
  EXPECT_FALSE(picker.Visible);
  picker.OnBadgeSelected(99);  // no such row
  EXPECT_EQ(raised, 2);

  config.AvailableTeamBadges = {"b3"};
  picker.RefreshView(config);
  EXPECT_EQ(picker.Rows().size(), 1u) << "a rebuild leaves no rows of the earlier build";
}

TEST(TeamBadgesTest, ABattlePlayersBadgeFollowsItsTeamUntilUnbound) {
  auto badges = std::make_shared<TeamsBadgeSettings>(Badges());
  // Two separate sprites, one for a missing picture and one for "b2", so the checks below can tell
  // which was shown.
  badges->ImageNotFound = engine::DataAsset::CreateInstance<engine::Sprite>();
  badges->TeamsBadgeData[1].Sprite = engine::DataAsset::CreateInstance<engine::Sprite>();
  engine::Ref<engine::GameObject> side = engine::GameObject::Create("Side");
  auto binder = side->AddComponent<PlayerTeamBadge>();
  binder->TeamBadgeContainer = engine::GameObject::Create("Container");
  binder->BadgeImage = engine::GameObject::Create("Badge")->AddComponent<engine::Image>();
  binder->TeamsBadgeSettings = badges;
  auto player = std::make_shared<ClientPlayer>();

  binder->BindToPlayer(player);
  EXPECT_FALSE(binder->TeamBadgeContainer->activeSelf()) << "no team, no badge";
  // Set after binding, so the badge can only appear if the binder hears the player's change.
  player->SetTeamBadgeID("b2");
  EXPECT_TRUE(binder->TeamBadgeContainer->activeSelf());
  EXPECT_EQ(binder->BadgeImage->sprite(), badges->TeamsBadgeData[1].Sprite);
  player->SetTeamBadgeID("gone");
  EXPECT_EQ(binder->BadgeImage->sprite(), badges->ImageNotFound) << "an unknown id";

  binder->UnbindFromPlayer(player);
  // An empty id hides the container while bound, as the first check showed; that it stays active
  // proves the binder no longer listens.
  player->SetTeamBadgeID("");
  EXPECT_TRUE(binder->TeamBadgeContainer->activeSelf()) << "unbound: no longer follows";
}

TEST(TeamCreationTest, NameFieldsDropLeadingBlanksAndCutAtTheLimit) {
  struct Case {
    const char* name;
    std::string input;
    int32_t max;
    std::string kept;
  };
  // The limit counts UTF-16 units, not bytes. The four-byte character needs two units, so after
  // "ab" it would make 4 against a limit of 3 and is dropped whole, while each two-byte letter
  // takes one. An invalid byte counts as one, so two of them and "a" fill a limit of 3. A limit of
  // -1 cuts nothing but still drops leading blanks. The invalid bytes stand in a literal of their
  // own because a, b and c are hex digits and would be read as part of the escape.
  const Case cases[] = {
      {"leading blanks go as typed", "   Dragons ", 20, "Dragons "},
      {"a long paste is cut", "abcdefghij", 4, "abcd"},
      {"a tab is a blank", "\tab", 5, "ab"},
      {"no character is split", "ab\xF0\x9F\x80\x84", 3, "ab"},  // a pair of UTF-16 units would not fit
      {"two-byte letters count once", "\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9"},
      {"invalid bytes are kept and counted",
       "\xFF\xFE"
       "abc",
       3,
       "\xFF\xFE"
       "a"},
      {"a huge name", std::string(10'000, 'x'), 24, std::string(24, 'x')},
      {"no limit", "  x", -1, "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CreateATeamView::TrimStartAndFilterText(c.input, c.max), c.kept);
  }
}

TEST(TeamCreationTest, RequestsTrimTheNameAndReadPrivacyAndLeague) {
  CreateATeamView::Form form;
  // Blanks at both ends go in a request, whereas the typed field above keeps trailing ones.
  form.name = "  Dragons \t";
  form.description = "desc";
  form.badgeId = "b1";
  form.leagueKeys = {"league-bronze", "league-silver"};
  // The index counts from 0, so 1 picks "league-silver".
  form.leagueIndex = 1;
  auto create = CreateATeamView::CreateRequest(form);
  EXPECT_EQ(create.Name, "Dragons");
  EXPECT_EQ(create.Privacy, Privacy::Private) << "no toggle on";
  EXPECT_EQ(create.MinimumLeague, "league-silver");
  form.privacyClosed = true;
  EXPECT_EQ(CreateATeamView::UpdateRequest(form).Privacy, Privacy::Closed);
  // privacyClosed is still on, so this also shows that open wins when both are set.
  form.privacyOpen = true;
  EXPECT_EQ(CreateATeamView::UpdateRequest(form).Privacy, Privacy::Open);
  form.leagueIndex = 5;
  EXPECT_EQ(CreateATeamView::UpdateRequest(form).MinimumLeague, "") << "an index outside the list";

  const TeamsBadgeSettings badges = Badges();
  std::mt19937 rng(3);
  TeamsConfig config;
  EXPECT_EQ(CreateATeamView::GetRandomBadge(&config, badges, rng)->Uuid, "b2")
      << "no offered badges: the asset's";
  // "b3" is disabled in the asset, yet an offered badge is used all the same.
  config.AvailableTeamBadges = {"b3"};
  EXPECT_EQ(CreateATeamView::GetRandomBadge(&config, badges, rng)->Uuid, "b3");
  // With neither a config nor an entry in the asset there is nothing to choose from, and the
  // result is null.
  EXPECT_EQ(CreateATeamView::GetRandomBadge(nullptr, TeamsBadgeSettings{}, rng), nullptr);
}

}  // namespace
