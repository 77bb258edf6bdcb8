/*
 * Shows what a claimed donation brought and fills the dialog in while it is already on screen.
 * Show puts the dialog up and starts Fill, which waits in turn for the crafting info, the material
 * icon and the donor lines made by FillDonors. The requested card stays scaled to nothing until
 * all of these are done, and only then does the dialog count as filled.
 */
#include "social/screens/MaterialsReceivedDialog.h"

#include "Scripts/Account/ProfileRecords.h"
#include "cards/view/InspectBuilder.h"
#include "cards/view/InspectViewDialog.h"
#include "collection/CraftingInfo.h"
#include "collection/CraftingViewModel.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/LocalizationSource.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "rewards/RewardContext.h"
#include "social/screens/MaterialIcon.h"
#include "social/screens/TeamsWidgets.h"
#include "ui/ProfileViewModel.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::UI::Teams::MaterialsReceivedPlayerEntry, engine::Behaviour);
ENGINE_TYPE(Corvane::UI::Teams::MaterialsReceivedDialog, CanvasDialog);

namespace Corvane::UI::Teams {

std::string MaterialsReceivedDialog::HeaderText(std::string_view key) {
  return Harrowfen::Localization::LocalizationSource::GetText(std::string(LocMaterialsReceivedHeader) +
                                                              std::string(key));
}

engine::Ref<MaterialsReceivedDialog> MaterialsReceivedDialog::Show(
    const Net::ClaimDonationResponse& claim) const {
  engine::Ref<MaterialsReceivedDialog> shown = ShowOnAppStack(*this, true);
  if (!shown) return shown;
  // Scaling to zero hides the card while its object stays active; Fill sets the scale back to one
  // as its last visible step.
  if (shown->_requestedCardDisplay) shown->_requestedCardDisplay->transform().SetLocalScale({0, 0, 0});
  // Fill takes the claim by value, because the caller's object may be gone by the time the routine
  // resumes.
  shown->StartCoroutine(shown->Fill(claim));
  return shown;
}

void MaterialsReceivedDialog::Awake() {
  CanvasDialog::Awake();
  if (_inspectCardButton)
    _inspectCardButton->onClick.AddListener(this, &MaterialsReceivedDialog::OnInspectCard);
}

void MaterialsReceivedDialog::OnInspectCard() {
  if (!_requestedCard || InspectViewDialog::IsInInspection()) return;
  // The routine is started on the application object, not on this dialog.
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance())
    app->StartCoroutine(
        InspectViewDialog::OpenRoutine(InspectBuilder::CardInspect(_requestedCard), nullptr, true));
}

engine::Routine MaterialsReceivedDialog::Fill(Net::ClaimDonationResponse claim) {
  // Refers into the routine's own copy of the claim, so it stays valid across the waits.
  const Net::DonationRequestBlock& request = claim.DonationRequest;
  // Requested before the wait for crafting info, so that the icon can load in the meantime.
  auto icon = Corvane::UI::Teams::LoadMaterialIcon(claim.Rewards.Currency);
  auto donors = FillDonors(claim.DonatingPlayers);
  // Stays empty when the request names no card, when there is no crafting view model, when its
  // info fails or is absent, or when no amount is found for the card. An empty variation id is
  // passed on as no variation.
  std::optional<int32_t> cost;
  if (!request.CardId.empty()) {
    _requestedCard = std::make_shared<RewardContext>(request.CardId, 0, request.VariationId, 0);
    if (auto crafting = DynamicRef<>::FindByType<CraftingViewModel>()) {
      auto info = crafting->GetCraftingInfo();
      co_await engine::EnumPtr(info);
      if (!info->IsFaulted() && info->Result())
        cost = info->Result()->TryGetCardCurrencyAmount(
            request.CardId, request.VariationId.empty() ? std::nullopt : std::optional(request.VariationId),
            request.RequestedCurrency);
    }
  } else if (_requestedCardDisplay) {
    // Without a card the display is switched off altogether, so restoring its scale at the end
    // does not bring it back.
    _requestedCardDisplay->SetActive(false);
  }
  // With 120 owned and a cost of 400, the text is formatted with 120 and then 400. Without a cost
  // there is nothing to compare with, so the whole container is hidden.
  if (cost)
    TeamsWidgets::Set(_totalOwned, Text(LocMaterialsReceivedTotalOwned, claim.Rewards.CurrentAmount, *cost));
  else if (matTotalContainer)
    matTotalContainer->SetActive(false);
  TeamsWidgets::Set(_addedAmount, std::to_string(claim.Rewards.AddedAmount));
  TeamsWidgets::Set(_materialType, Text(LocMaterialsReceivedType,
                                        CraftingAssetUtil::GetLocalizedCurrencyName(claim.Rewards.Currency)));
  // Disabled until the icon has arrived; if there is no request or no result, it stays that way.
  if (_materialImage) _materialImage->SetEnabled(false);
  if (icon) {
    co_await icon;
    if (_materialImage && icon->Result()) {
      _materialImage->SetSprite(icon->Result());
      _materialImage->SetEnabled(true);
    }
  }
  // Waiting here makes Filled() imply that the donor routine has finished too.
  co_await donors;
  if (_requestedCardDisplay) _requestedCardDisplay->transform().SetLocalScale({1, 1, 1});
  _filled = true;
}

engine::Routine MaterialsReceivedDialog::FillDonors(std::vector<Net::DonatingPlayer> donors) {
  // The template is hidden before it is copied, so each copy can get its texts before it is
  // activated.
  if (_templatePlayerEntry) _templatePlayerEntry->SetActive(false);
  std::vector<std::string> ids;
  for (const auto& donor : donors) ids.push_back(donor.ExternalPlayerId);
  if (auto profiles = DynamicRef<>::FindByType<ProfileViewModel>()) {
    engine::Ref<MaterialsReceivedDialog> self(this);
    std::function<void(const MultipleProfileResponse&)> onProfiles =
        [self](const MultipleProfileResponse& r) {
          // The answer may come after the dialog has been destroyed.
          if (!self) return;
          for (const auto& p : r.Profiles) self->_names.emplace_back(p.PersonaID, p.DisplayName);
        };
    auto asked = profiles->RequestMultiProfiles(ids, std::move(onProfiles));
    // The names must be in before the lines are built, since each line looks its name up once and
    // is not updated later.
    co_await asked;
  }
  if (!_templatePlayerEntry) co_return;
  engine::Transform* parent = _templatePlayerEntry->transform().parent();
  for (const std::string& id : ids) {
    // The id stands in for a name that was not returned. For ids p1 and p2 with a profile for p2
    // only, named Bo, the lines read p1 and then Bo.
    std::string name = id;
    for (const auto& [persona, display] : _names)
      if (persona == id) {
        name = display;
        break;
      }
    int32_t count = 0;
    for (const auto& donor : donors)
      if (donor.ExternalPlayerId == id) {
        count = donor.DonationCount;
        break;
      }
    engine::Ref<engine::GameObject> line = engine::Instantiate(*_templatePlayerEntry, parent);
    auto entry = line->GetComponent<MaterialsReceivedPlayerEntry>();
    if (!entry) continue;  // a line without its component stays hidden
    TeamsWidgets::Set(entry->Name, name, true);
    TeamsWidgets::Set(entry->Count, Text(LocMaterialsReceivedGiftCount, count));
    line->SetActive(true);
    _donors.push_back(entry);
  }
}

}  // namespace Corvane::UI::Teams
