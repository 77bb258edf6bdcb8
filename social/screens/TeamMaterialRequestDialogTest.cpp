/*
 * Drives the material request dialog through its outcomes: no team, a recipe without costs, a
 * request made, and a request already open. The fixture adds a crafting view model to the team one
 * and wires a template by hand; Open shows a copy and polls until Fill has either finished or
 * closed it. The tests change the recipe or the team store between two calls of Open to move from
 * one outcome to the next.
 */
#include "social/screens/TeamMaterialRequestDialog.h"

#include <gtest/gtest.h>

#include "collection/CraftingViewModel.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "social/TeamsViewModelTestSupport.h"
#include "ui/DialogStack.h"

namespace Corvane::Test {
namespace {

// The request dialog template over the crafting and team view models.
class MaterialRequestDialogTest : public TeamsViewModelTest {
 protected:
  void SetUp() override {
    TeamsViewModelTest::SetUp();
    if (HasFatalFailure()) return;
    // Fill waits for as long as no crafting view model can be found, so without this one the
    // dialog would not fill.
    Add<CraftingViewModel>();
    root = engine::GameObject::Create("TeamMaterialRequest");
    root->SetActive(false);
    dialogTemplate = root->AddComponent<TeamMaterialRequestDialog>();
    dialogTemplate->_requestText = Text("Request");
    dialogTemplate->_descriptionText = Text("Description");
    // Iterates over the addresses of the two fields, so that each new image is assigned to the
    // template itself. The glow and the container stay unset, which Fill tolerates.
    for (auto* image : {&dialogTemplate->_itemNeededImage, &dialogTemplate->_requestIcon}) {
      engine::Ref<engine::GameObject> go = engine::GameObject::Create("Icon");
      go->transform().SetParent(&root->transform(), false);
      *image = go->AddComponent<engine::Image>();
    }
    dialogTemplate->_requestButton = engine::GameObject::Create("RequestButton");
    dialogTemplate->_requestButton->transform().SetParent(&root->transform(), false);
    dialogTemplate->_requestButton->AddComponent<engine::Button>();
    recipe.CardId = "card-1";
    // The two currencies differ, so a mix-up of needed (2) and requested (4) shows in the icons
    // and in RequestedCurrency.
    recipe.OriginalReplacementCost = std::vector<CraftingAmount>{{static_cast<CraftingCurrency>(2), 40}};
    recipe.Costs = std::vector<CraftingAmount>{{static_cast<CraftingCurrency>(4), 3}};
  }
  void TearDown() override {
    if (auto stack = h.App()->DialogStack) stack->Clear();
    TeamsViewModelTest::TearDown();
  }
  engine::Ref<engine::TextGraphic> Text(const char* name) {
    engine::Ref<engine::GameObject> go = engine::GameObject::Create(name);
    go->transform().SetParent(&root->transform(), false);
    return engine::Ref<engine::TextGraphic>(go->AddComponent<engine::UiMeshText>().get());
  }
  // Returns once the dialog is filled, closed or destroyed. The reference may therefore be empty
  // or name a closed dialog, and callers must check it.
  engine::Ref<TeamMaterialRequestDialog> Open() {
    auto shown = dialogTemplate->Show(recipe);
    EXPECT_TRUE(shown);
    if (shown) {
      EXPECT_TRUE(RunUntil([&] { return !shown || shown->Filled() || !shown->IsOpen(); }));
    }
    return shown;
  }
  // Both halves matter: PendingCheck hides the button for an open request, but only makes it
  // unpressable while the answer is awaited.
  bool ButtonOffered(const engine::Ref<TeamMaterialRequestDialog>& d) const {
    return d->_requestButton->activeSelf() &&
           d->_requestButton->GetComponent<engine::Button>()->interactable();
  }

  engine::Ref<engine::GameObject> root;
  engine::Ref<TeamMaterialRequestDialog> dialogTemplate;
  CraftingInfo::RecipeInfo recipe;
};

TEST_F(MaterialRequestDialogTest, WithoutATeamItSaysToJoinOneAndARecipeWithoutCostsCloses) {
  // The icon checks below need the crafting content; an icon that does not load would leave its
  // image without a sprite.
  ASSERT_TRUE(OpenContentBundle("crafting"));
  auto shown = Open();
  ASSERT_TRUE(shown);
  // The text lookup gives back the key here, so the expectations name keys instead of sentences.
  EXPECT_EQ(shown->_requestText->text(), "joinTeamToRequestMats");
  EXPECT_FALSE(shown->_requestButton->activeSelf());
  EXPECT_EQ(shown->RequestedCurrency(), static_cast<CraftingCurrency>(4)) << "the first cost's material";
  auto spriteOf = [](const engine::Ref<engine::Image>& image) {
    return image && image->sprite() ? image->sprite()->name() : std::string("none");
  };
  EXPECT_EQ(spriteOf(shown->_itemNeededImage), "currency_icon_2") << "the needed material's icon";
  EXPECT_EQ(spriteOf(shown->_requestIcon), "currency_icon_4") << "the requested material's icon";

  // The list is present but empty, which Fill must treat like a missing one.
  recipe.Costs = std::vector<CraftingAmount>{};
  auto empty = Open();
  // Whether the closed dialog has been destroyed yet does not matter, so both states pass.
  EXPECT_FALSE(empty && empty->IsOpen());
}

TEST_F(MaterialRequestDialogTest, OnATeamTheRequestIsSentOnceAndAnOpenRequestIsNotOfferedAgain) {
  // The team goes straight into the server's store, led by ext-1. The fetch then proves that the
  // player is on it, so Fill takes the branch that offers a request.
  teams.AddTeam("Dragons", "ext-1", {"ext-2"});
  ASSERT_TRUE(FetchTeam().has_value());
  auto shown = Open();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->_requestText->text(), "materialsRequestConfirmation");
  ASSERT_TRUE(ButtonOffered(shown));
  shown->OnRequestButton();
  ASSERT_TRUE(RunUntil([&] { return !shown || !shown->IsOpen(); })) << "a request made closes the dialog";
  EXPECT_EQ(model->DonationRequests().Count(), 1);

  // Same template and same recipe: only the request just made can change the outcome, by moving
  // the next allowed request into the future.
  auto again = Open();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->_requestText->text(), "playerHasActiveCraftingRequest");
  EXPECT_FALSE(again->_requestButton->activeSelf());
}

}  // namespace
}  // namespace Corvane::Test
