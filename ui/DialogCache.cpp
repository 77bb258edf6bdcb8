#include "ui/DialogCache.h"

#include <algorithm>

#include "engine/Transform.h"
#include "ui/CanvasDialog.h"
#include "ui/DialogRoot.h"


namespace Tolvar {

engine::Ref<DialogStack::Dialog> DialogCache::Get(const std::type_info& type) const {
  for (const engine::Ref<DialogStack::Dialog>& entry : Cache) {
    if (!entry) return {};
    const DialogStack::Dialog& dialog = *entry;  // typeid of a plain reference: no call inside it
    if (typeid(dialog) != type) continue;
    // Parked entries sit below the cache; one anywhere else is in use.
    if (entry->transform().parent() && entry->transform().parent()->gameObject().GetComponentInParent<DialogCache>(true))
      return entry;
    return {};
  }
  return {};
}

void DialogCache::Recycle(DialogStack::Dialog& dialog) {
  dialog.SetEnabled(false);
  dialog.transform().SetParent(&transform(), false);
  dialog.StopAllCoroutines();
}

bool DialogCache::Contains(const DialogStack::Dialog& dialog) const {
  return std::any_of(Cache.begin(), Cache.end(), [&](const auto& d) { return d.raw() == &dialog && d; });
}

}  // namespace Tolvar
