/*
 * Builds the missing-currency message and leads the player to the matching store section. Show
 * puts a copy of the template on the dialog stack and gives it the currency, the message and a
 * button action; that action starts Navigate. SectionName feeds both the message's text key and
 * the StoreSectionRequested event, so the two stay in step.
 */
#include "store/InsufficientFundsDialog.h"

#include <boost/describe/enum_to_string.hpp>

#include "common/DynamicRef.h"
#include "common/Format.h"
#include "common/IMenuHost.h"
#include "common/LocalizationSource.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Enumerator.h"
#include "ui/DialogStack.h"
#include "ui/MainMenuDirector.h"
#include "ui/MenuSlide.h"
#include "ui/WayriderSelectionScreen.h"

ENGINE_TYPE(Corvane::InsufficientFundsDialog, MessageDialog);

namespace Corvane {

namespace {

// A missing text reads as its key, as everywhere in the game.
std::string Localized(const std::string& key) {
  return Harrowfen::Localization::LocalizationSource::Source().GetText(key);
}

// Lower case of ASCII and of the Latin-1 capitals (U+00C0 to U+00DE but the
// multiplication sign); other text is kept as it is.
std::string Lower(const std::string& text) {
  std::string out = text;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c + ('a' - 'A'));
    } else if (c == 0xC3 && i + 1 < out.size()) {
      const auto next = static_cast<unsigned char>(out[i + 1]);
      // The second UTF-8 byte of these letters lies 0x20 below its lower-case partner: C3 89 (É)
      // becomes C3 A9 (é). 0x97 is the multiplication sign.
      if (next >= 0x80 && next <= 0x9E && next != 0x97) out[i + 1] = static_cast<char>(next + 0x20);
      // Steps over the second byte, which belongs to the pair just handled.
      ++i;
    }
  }
  return out;
}

std::string SectionName(CurrencyType currencyType) {
  const char* name = boost::describe::enum_to_string(currencyType, nullptr);
  // A value without a described name falls back to its number, so the key is never empty.
  return name ? name : std::to_string(static_cast<int32_t>(currencyType));
}

}  // namespace

std::string InsufficientFundsDialog::Message(CurrencyType currencyType) {
  // For Gold the key is "Gold_StoreSection"; its text is lower-cased to sit inside the sentence.
  return Format(Localized(MissingRequiredCurrencyKey),
                Lower(Localized(SectionName(currencyType) + StoreSectionSuffix)));
}

engine::Ref<InsufficientFundsDialog> InsufficientFundsDialog::Show(CurrencyType currencyType) const {
  engine::Ref<InsufficientFundsDialog> d = ShowOnAppStack(*this, true);
  if (!d) return {};
  d->_currencyType = currencyType;
  d->SetMessage(_title ? _title->text() : std::string(), Message(currencyType),
                [raw = d.get()] { raw->NavigateToStore(); });
  return d;
}

void InsufficientFundsDialog::NavigateToStore() {
  // Nothing clears the handle, so later clicks are ignored even once the routine has ended.
  if (_navToStoreCoroutine || !isActiveAndEnabled()) return;
  _navToStoreCoroutine = StartCoroutine(Navigate());
}

engine::Routine InsufficientFundsDialog::Navigate() {
  engine::Ref<MainMenuDirector> director = DynamicRef<>::SearchByType<MainMenuDirector>()->Value();
  if (director && director->CurrentMenuUiState() == MenuUiState::WayriderSelect) {
    if (engine::Ref<WayriderSelectionScreen> heroes =
            DynamicRef<>::SearchByType<WayriderSelectionScreen>()->Value())
      heroes->Hide();
    // The snap below has to wait until the menu slide is no longer disabled.
    engine::EnumPtr unlocked = engine::Until([] { return !MenuSlide::DisableMenuSlide(); });
    co_await unlocked;
  }
  engine::Ref<IMenuHost> host = IMenuHost::Live();
  if (host && host->MainMenuSlideIsReady()) host->MainMenuSlide()->SnapToMenu(StoreIsland);
  StoreSectionRequested(SectionName(_currencyType));
  // Comes last because it clears the stack this dialog was shown on, and the routine runs on this
  // dialog.
  if (engine::Ref<Tolvar::DialogStack> stack = AppDialogStack()) stack->Clear();
}

}  // namespace Corvane
