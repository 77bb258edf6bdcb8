#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/UnixTimeConverter.h"
#include "social/ChannelMessage.h"

namespace Corvane {
struct CraftingInfo;
}
namespace Corvane::Net {
struct DonationRequestBlock;
}

namespace Corvane::UI::Teams {

// The rules of a material request row and of the chat's request controls:
// the progress bar, the names, whether the player can donate, the
// request-materials button's cooldown text and the count of open requests
// above the visible part of the chat.
class TeamsChatCraftingRequestUI {
 public:
  // Progress / goal clamped to 0..1; a goal of 0 or less counts as full.
  static float Fill(int32_t progress, int32_t goal);
  // The bar's distance for a gain, clamped the same way.
  static float Distance(int32_t deltaProgress, int32_t goal);
  // "Name#1234" shows Name and "#1234"; the player's own request shows the
  // own-name text and no id; a name without "#" has no id.
  struct Names {
    std::string username, usernameId;
  };
  static Names SplitName(const std::optional<std::string>& displayName, bool isSelf);
  static bool IsDonateButtonInteractable(const Net::DonationRequestBlock& request,
                                         const CraftingInfo* craftingInfo);
  // Whole seconds as days:hours:minutes:seconds, the day part left out when
  // 0, days and hours unpadded, minutes and seconds two digits: 1:2:03:04,
  // 0:00:59.
  static std::string FormatCooldown(std::chrono::duration<double> left);

  // One round of the request-materials button: interactable with the text
  // of "teamsRequestMaterials" when a request may be made (or the cooldown
  // is over), else the time left and not interactable.
  struct RequestButton {
    bool interactable = false;
    std::string text;
  };
  static RequestButton RequestMaterialsButton(bool canCreateDonationRequest, DateTime nextRequestAvailableAt,
                                              DateTime now);
};

// The next-request widget's count: open requests above the viewport, the
// nearest of them the target of the jump.
struct NextRequestCount {
  struct Row {
    const Net::ITimestamped* item = nullptr;
    bool shown = false;
    float topY = 0;  // the row's top edge in viewport units, when shown
  };
  int32_t count = 0;
  int32_t targetIndex = -1;  // list index of the target, -1 when none
  bool targetIsDuel = false;

  // rows: oldest first, as the chat's list holds them; the list index of
  // row k is rows.size() - 1 - k.
  static NextRequestCount For(const std::vector<Row>& rows, int32_t lastShownIndex, float viewportHeight,
                              const CraftingInfo* craftingInfo);
};

}  // namespace Corvane::UI::Teams
