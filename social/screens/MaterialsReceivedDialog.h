#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/Format.h"
#include "engine/Behaviour.h"
#include "social/DonationRequestBlock.h"
#include "ui/CanvasDialog.h"

namespace engine {
class Button;
class GameObject;
class Image;
class TextGraphic;
}  // namespace engine

namespace Corvane {
class RewardContext;
}

namespace Corvane::UI::Teams {

// One donor line of the materials-received dialog.
class MaterialsReceivedPlayerEntry : public engine::Behaviour {
 public:
  engine::Ref<engine::TextGraphic> Name, Count;

  BOOST_DESCRIBE_CLASS(MaterialsReceivedPlayerEntry, (engine::Behaviour), (Name, Count), (), ())
};

// What the player's finished material request brought: the amount added,
// the material, what the player now owns against the requested card's cost
// in it (the line hides when the card or its cost is unknown), and one line
// per donor in the claim's order, named by profile, else by external id.
// Donor names are player-written: shown without markup. Main thread only.
class MaterialsReceivedDialog : public CanvasDialog {
 public:
  static constexpr const char* LocMaterialsReceivedHeader = "materialsReceived_";
  static constexpr const char* LocMaterialsReceivedTotalOwned = "totalOwned";
  static constexpr const char* LocMaterialsReceivedType = "type";
  static constexpr const char* LocMaterialsReceivedGiftCount = "giftCount";

  engine::Ref<engine::Image> _materialImage;
  engine::Ref<engine::TextGraphic> _materialType, _addedAmount, _totalOwned;
  engine::Ref<engine::GameObject> _requestedCardDisplay;
  engine::Ref<engine::GameObject> _templatePlayerEntry;
  engine::Ref<engine::GameObject> matTotalContainer;
  // The card display's button: OnInspectCard.
  engine::Ref<engine::Button> _inspectCardButton;

  engine::Ref<MaterialsReceivedDialog> Show(const Net::ClaimDonationResponse& claim) const;
  // The text of "materialsReceived_" + key, formatted with the arguments.
  template <class... A>
  static std::string Text(std::string_view key, const A&... args) {
    return Format(HeaderText(key), args...);
  }
  bool Filled() const { return _filled; }
  // Opens the card inspection of the requested card, when the request named
  // one; nothing while an inspection is open.
  void OnInspectCard();
  const std::shared_ptr<RewardContext>& RequestedCard() const { return _requestedCard; }
  // The donor lines made, in order.
  const std::vector<engine::Ref<MaterialsReceivedPlayerEntry>>& Donors() const { return _donors; }

 private:
  static std::string HeaderText(std::string_view key);
  engine::Routine Fill(Net::ClaimDonationResponse claim);
  engine::Routine FillDonors(std::vector<Net::DonatingPlayer> donors);
  void OnProfiles(const std::vector<std::pair<std::string, std::string>>& names);

  std::vector<std::pair<std::string, std::string>> _names;  // persona id -> display name
  std::vector<engine::Ref<MaterialsReceivedPlayerEntry>> _donors;
  bool _filled = false;
  std::shared_ptr<RewardContext> _requestedCard;

 protected:
  void Awake() override;

  BOOST_DESCRIBE_CLASS(MaterialsReceivedDialog, (CanvasDialog),
                       (_materialImage, _materialType, _addedAmount, _totalOwned, _requestedCardDisplay,
                        _templatePlayerEntry, matTotalContainer, _inspectCardButton),
                       (), ())
};

}  // namespace Corvane::UI::Teams
