/*
 * Runs the avatar against a real deck view model and a portrait bundle packed on the spot. The
 * fixture writes the bundle's sources to a temporary folder, packs them and gives the result to
 * the asset loader; the test then changes the selected deck and watches the sprite and the names
 * looked up. The bundle has to be open before the avatar asks for a portrait.
 */
#include "ui/PlayerWRAvatar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/AssetLoader.h"
#include "common/TempFolderTestSupport.h"
#include "decks/DeckTestSupport.h"
#include "decks/DeckValidationManager.h"
#include "decks/DeckViewModel.h"
#include "engine/AssetBundle.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "tools/packer/Packer.h"
#include "ui/ConfirmDownloadDialog.h"

namespace Corvane {
namespace {

// The avatar of the selected hero over the deck view model of a local
// gateway, with a portrait bundle whose mapping has only its default sprite.
class PlayerWRAvatarTest : public ::Corvane::Test::DeckWorld {
 protected:
  // The world is torn down before its files are deleted. The folder is empty if OpenPortraits
  // never ran, and the error code keeps a failed deletion from throwing.
  void TearDown() override {
    DeckWorld::TearDown();
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  void OpenPortraits() {
    namespace fs = std::filesystem;
    folder_ = ::Corvane::Test::MakeUniqueTempFolder("corvane-avatar");
    const fs::path bundle = folder_ / "content" / "avatar_sprites";
    fs::create_directories(bundle);
    std::ofstream(bundle / "portrait.sprite.json") << R"({"rect": [0, 0, 64, 64], "pivot": [0.5, 0.5]})";
    // The mapping refers to the sprite by the name of the file above without its endings. With a
    // default and no entry per hero, each hero ends up with "portrait".
    std::ofstream(bundle / "AvatarSpriteMapping.asset.json")
        << R"({"type": "AvatarSpriteMapping", "fields": {"DefaultSprite": {"$asset": "portrait"}}})";
    packer::Pack(folder_ / "content", folder_ / "packed");
    // An application that already has a loader keeps it.
    if (!app->AssetLoader) app->AssetLoader = app->gameObject().AddComponent<AssetLoader>();
    auto open = engine::AssetBundle::LoadFromFileAsync((folder_ / "packed" / "avatar_sprites").string());
    // Frames have to pass for the load to finish. A failed ASSERT here leaves only this helper,
    // not the test that called it.
    ASSERT_TRUE(Until([&] { return open->isDone(); }));
    ASSERT_TRUE(app->AssetLoader->CompleteAssetBundleLoadRequest("avatar_sprites", *open)) << open->error();
  }

 private:
  std::filesystem::path folder_;
};

TEST_F(PlayerWRAvatarTest, ThePortraitFollowsTheSelectedHeroAndEachHeroIsLookedUpOnce) {
  StockCollection();
  OpenPortraits();
  auto validation = AddModel<DeckValidationManager>("DeckValidation");
  auto model = AddModel<DeckViewModel>("Decks");
  model->_deckValidationManager = validation;
  Frame();
  // Decks can be selected only sensibly after the view model has let go of the load screen and
  // validation is ready, so both are awaited first.
  ASSERT_TRUE(Until([&] { return !model->HoldsLoadScreenLock() && validation->IsInitialized; }));

  auto avatar = engine::GameObject::Create("Avatar")->AddComponent<PlayerWRAvatar>();
  avatar->_avatarImage = engine::GameObject::Create("Image")->AddComponent<engine::Image>();
  // The hero of the deck selected at the start shows first.
  ASSERT_TRUE(Until([&] { return static_cast<bool>(avatar->_avatarImage->sprite()); }));
  EXPECT_EQ(avatar->_avatarImage->sprite()->name(), "portrait");
  ASSERT_EQ(avatar->NamesLookedUp().size(), 1u);
  const std::string first = avatar->NamesLookedUp().begin()->first;
  // Either hero may be selected at the start, so the other one is derived from what the avatar
  // looked up.
  const std::string other = first == WhiteHero ? RedHero : WhiteHero;

  // Selects the hero's locked deck, which is how a starter deck is recognised here, and waits for
  // the request to finish.
  auto selectStarterOf = [&](const std::string& hero) {
    for (const auto& deck : decks->Decks())
      if (deck.wayriderId == hero && deck.locked) {
        auto done = model->SetSelectedDeck(deck.id);
        ASSERT_TRUE(Finish(done));
      }
  };
  selectStarterOf(other);
  // Both heroes share the default sprite, so the picture cannot show the change; the new entry
  // among the names does.
  ASSERT_TRUE(Until([&] { return avatar->NamesLookedUp().contains(other); })) << "the change is followed";
  selectStarterOf(first);
  // The count is expected to stay the same, which leaves no condition to wait for, so a fixed ten
  // frames let the change arrive.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(avatar->NamesLookedUp().size(), 2u) << "a hero seen before is not looked up again";
}

}  // namespace
}  // namespace Corvane
