/*
 * Drives the dialog's two flows, buying and opening packs, as engine routines that await Services
 * and put their progress on the text fields. BuyPacks fetches the catalogue, runs one Purchase
 * routine per pack, then claims the store locker and counts the packs again. CountPacks serves
 * both flows: it reads the packs held and, when asked to open, loads the statistics, claims the
 * packs and records their cards. The flows share _tally, which gathers log and card figures, and
 * _packsOpened, which WriteToFile hands on with them. Button states keep the steps in order, so
 * the CSV button comes on only after an opening has been recorded.
 */
#include "devtools/FakePackOpeningDialog.h"

#include <charconv>
#include <ctime>

#include "common/ErrorInfo.h"
#include "common/Log.h"
#include "devtools/DevelopmentOnly.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "net/MetaViewModel.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::FakePackOpeningDialog, CanvasDialog);

namespace Corvane {

namespace {
constexpr const char* kFakePackOpeningTag = "FakePackOpeningDialog";
}

std::optional<std::string> FakePackOpeningDialog::FindPackOffer(const StoreInventory& inventory,
                                                                int32_t count) {
  for (const StoreInventorySection& section : inventory.Sections) {
    // A section without rows ends the whole walk, while an empty row inside a "Packs" section is
    // only skipped.
    if (section.StoreSkus.empty()) break;
    if (section.Name != "Packs") continue;
    for (const std::vector<StoreSku>& row : section.StoreSkus) {
      if (row.empty()) continue;
      // A row of one, five and ten gives ten for a count of 10 and one for a count of 1. The
      // position in the row decides, as the SKU itself is not checked for its pack count.
      if (count == 10) return row.back().ID;
      if (count == 1) return row.front().ID;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// Steps through n by the limit and cuts the last batch to what is left: 200 items give (0, 90),
// (90, 90) and (180, 20), and 0 items give no batch.
std::vector<std::pair<size_t, size_t>> FakePackOpeningDialog::ClaimBatches(size_t n) {
  std::vector<std::pair<size_t, size_t>> batches;
  for (size_t start = 0; start < n; start += NUM_TO_MARKASREAD) {
    batches.emplace_back(start, std::min<size_t>(NUM_TO_MARKASREAD, n - start));
  }
  return batches;
}

// from_chars skips no leading space and takes no plus sign, and it reports a number too large for
// int32_t. The check on ptr turns down trailing text, so "3.5" gives none although its 3 was read.
// A minus sign is accepted: "-2" gives -2, for which BuyPacks starts no purchase.
std::optional<int32_t> FakePackOpeningDialog::ParsePurchases(const std::string& text) {
  int32_t n = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, n);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return n;
}

void FakePackOpeningDialog::Awake() {
  // When this returns false the base class's Awake is skipped too.
  if (!KeepInDevelopmentBuild(*this)) return;
  CanvasDialog::Awake();
  // Nothing has been counted or recorded yet. CountPacks turns these buttons on once there are
  // packs to open or figures to write.
  if (WriteCsvButton) WriteCsvButton->SetInteractable(false);
  if (OpenPacksButton) OpenPacksButton->SetInteractable(false);
}

void FakePackOpeningDialog::Start() { StartCoroutine(StartRoutine()); }

engine::Routine FakePackOpeningDialog::StartRoutine() {
  if (!Services) {
    Tolvar::Log::Error(kFakePackOpeningTag, "The dialog was given no pack-opening services: it does nothing");
    co_return;
  }
  engine::Routine count = CountPacks(false);
  co_await count;
}

engine::Ref<FakePackOpeningDialog> FakePackOpeningDialog::Show() const { return ShowOnAppStack(*this, true); }

void FakePackOpeningDialog::SetText(const engine::Ref<engine::TextGraphic>& text,
                                    const std::string& value) const {
  if (text) text->SetText(value);
}

void FakePackOpeningDialog::AppendLog(const std::string& line) {
  _tally.AppendLog(line);
  SetText(LogText, _tally.LogText());
}

void FakePackOpeningDialog::SetBuyButtons(bool on) {
  if (BuyOneButton) BuyOneButton->SetInteractable(on);
  if (BuyTenButton) BuyTenButton->SetInteractable(on);
}

engine::Routine FakePackOpeningDialog::BuyPacks(int32_t count) {
  const std::optional<int32_t> purchases = ParsePurchases(NumberOfPacksText ? NumberOfPacksText->text() : "");
  if (!purchases || !Services) {
    Tolvar::Log::Warn(kFakePackOpeningTag, "The number of packs is not a whole number: nothing is bought");
    co_return;
  }
  if (OpenPacksButton) OpenPacksButton->SetInteractable(false);
  if (WriteCsvButton) WriteCsvButton->SetInteractable(false);
  // Clears what the last run left, so that the log lines of this purchase start from an empty
  // tally.
  _tally.Reset();
  SetBuyButtons(false);
  if (BuyingLabel) BuyingLabel->SetActive(true);

  // The result slot is shared between this routine and the service's. The inner optional stays
  // empty when the call fails, which FindPackOffer is then spared.
  auto inventory = std::make_shared<std::optional<StoreInventory>>();
  engine::Routine fetch = Services->GetStoreInventory(inventory);
  co_await fetch;
  const std::optional<std::string> offer = *inventory ? FindPackOffer(**inventory, count) : std::nullopt;
  if (!offer) co_return;  // the buy buttons stay off and the label on

  std::vector<engine::RoutineHandle> running;
  // All purchases are started before any is awaited, so they overlap instead of queuing. Each one
  // gets its own copy of the offer id.
  for (int32_t i = 0; i < *purchases; ++i) running.push_back(StartCoroutine(Purchase(*offer)));
  // Waiting on the handles in turn takes about as long as the slowest purchase, because a handle
  // that has already ended costs no frame. Claiming must not begin earlier, or items of purchases
  // still under way could be missed.
  for (const engine::RoutineHandle& handle : running) {
    while (handle.running()) co_await engine::NextFrame{};
  }
  running.clear();
  engine::Routine claim = ClaimStoreLocker(false);
  co_await claim;
  engine::Routine countPacks = CountPacks(false);
  co_await countPacks;
  SetBuyButtons(true);
  if (BuyingLabel) BuyingLabel->SetActive(false);
}

// The id is taken by value so that it lives in this coroutine's own frame across the awaits.
engine::Routine FakePackOpeningDialog::Purchase(std::string offerId) {
  auto error = std::make_shared<std::optional<std::string>>();
  engine::Routine buy = Services->PurchaseWithGold(std::move(offerId), error);
  co_await buy;
  // Tests whether an error is there, not whether it has text: a failure without a message arrives
  // as an empty string and is still logged and shown.
  if (!*error) co_return;
  AppendLog("Failed to purchase pack " + **error + "\n");
  MetaViewModel::ShowError(ErrorInfo(GameConstants::ErrorAnimal::Crab, "Store", "purchaseSkuError",
                                     MetaViewModel::LocalizedOrEmpty("purchaseSkuError")));
}

// Claims one batch after another, each awaited before the next starts. forOpening changes only the
// wording of the log line.
engine::Routine FakePackOpeningDialog::ClaimStoreLocker(bool forOpening) {
  auto items = std::make_shared<std::optional<std::vector<LockerItem>>>();
  engine::Routine fetch = Services->GetStoreLockerItems(items);
  co_await fetch;
  if (!*items) co_return;
  const std::vector<LockerItem>& all = **items;
  for (auto [start, size] : ClaimBatches(all.size())) {
    AppendLog("Marking locker items from index " + std::to_string(start) + " - count opened " +
              std::to_string(size) + " " + (forOpening ? "Open Pack" : "Buy Pack") + "\n");
    std::vector<LockerItem> batch(all.begin() + static_cast<std::ptrdiff_t>(start),
                                  all.begin() + static_cast<std::ptrdiff_t>(start + size));
    engine::Routine claim = Services->ClaimLockerItems(std::move(batch));
    co_await claim;
  }
  // Reached even when the locker was empty, but not when its items could not be fetched.
  Services->UpdateStore();
}

engine::Routine FakePackOpeningDialog::OpenPacks() {
  // Reset first, because CountPacks sets the number only when it finds packs; an opening that
  // finds none leaves 0.
  _packsOpened = 0;
  engine::Routine count = CountPacks(true);
  co_await count;
}

engine::Routine FakePackOpeningDialog::CountPacks(bool open) {
  if (!Services) co_return;
  SetText(PacksAvailableText, "...");
  auto packs = std::make_shared<std::optional<std::vector<LockerItem>>>();
  engine::Routine fetch = Services->GetPacksInLocker(packs);
  co_await fetch;
  // A failed fetch and an empty locker are shown alike, as "0".
  if (!*packs || (*packs)->empty()) {
    SetText(PacksAvailableText, "0");
    if (open) AppendLog("No packs found to open \n");
    co_return;
  }
  if (OpenPacksButton) OpenPacksButton->SetInteractable(true);
  SetText(PacksAvailableText, std::to_string((*packs)->size()));
  if (!open) co_return;
  // Buying and opening stay off while the packs are claimed. The buy buttons return at the end;
  // the open button waits for a later count that finds packs.
  if (OpenPacksButton) OpenPacksButton->SetInteractable(false);
  SetBuyButtons(false);
  // Pool and base are both loaded before the first RecordCard call below.
  engine::Routine pool = Services->LoadCardPool(_tally);
  co_await pool;
  engine::Routine base = Services->LoadStatisticsBase(_tally);
  co_await base;

  _packsOpened = static_cast<int32_t>((*packs)->size());
  SetText(CardListText, "");
  // Caps the packs recorded at the number claimed: with 2 packs claimed and 3 results returned,
  // the third is ignored. The label counts down 2, 1, 0 along the way.
  int32_t left = _packsOpened;
  auto opened = std::make_shared<std::optional<std::vector<OpenedPackCards>>>();
  engine::Routine claim = Services->ClaimPacksWithResults(**packs, opened);
  co_await claim;
  if (*opened) {
    for (const OpenedPackCards& pack : **opened) {
      if (left <= 0) break;
      --left;
      for (const auto& [cardId, variant] : pack) _tally.RecordCard(cardId, variant);
      SetText(PacksAvailableText, std::to_string(left));
    }
  }
  SetText(LogText, _tally.LogText());
  SetText(CardListText, _tally.CardListText());
  // The statistics are there now: they can be written.
  if (WriteCsvButton) WriteCsvButton->SetInteractable(true);
  SetBuyButtons(true);
}

std::optional<std::filesystem::path> FakePackOpeningDialog::WriteToFile() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The typed number names the file only as a whole number (0 otherwise):
  // typed text never reaches the path.
  const int32_t typed = ParsePurchases(NumberOfPacksText ? NumberOfPacksText->text() : "").value_or(0);
  const std::filesystem::path path = PackOpeningTally::CsvPath(CsvFolder, typed, local);
  // Shown before the write, so the path is on screen even when writing fails.
  SetText(FileLocationText, path.string());
  std::string error;
  const bool written = _tally.WriteCsv(path, _packsOpened, error);
  // Turned off whether or not the file was written. The next opening that finds packs turns it on
  // again.
  if (WriteCsvButton) WriteCsvButton->SetInteractable(false);
  if (!written) {
    Tolvar::Log::Error(kFakePackOpeningTag, "The pack statistics were not written: " + error);
    return std::nullopt;
  }
  return path;
}

}  // namespace Corvane
