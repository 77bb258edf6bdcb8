/*
 * Opens the inspect dialog for an owned card, refusing while the tutorial object is absent or
 * unfinished, or when there is no app instance.
 */
#include "collection/CardCollectionInspectBuilder.h"

#include "cards/view/ICardContext.h"
#include "cards/view/InspectBuilder.h"
#include "cards/view/InspectViewDialog.h"
#include "common/App.h"
#include "engine/TypeRegistration.h"
#include "tutorial/MetaNue.h"

ENGINE_TYPE(Corvane::CardCollectionInspectBuilder, engine::Behaviour);

namespace Corvane {

bool CardCollectionInspectBuilder::Inspect(const CardCollectionInfo& info) {
  engine::Ref<MetaNue> nue = MetaNue::Current();
  if (!nue || !nue->HasCompletedNue()) return false;
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (!app) return false;
  auto context = InspectBuilder::CardInspect(
      std::make_shared<OwnedCardContext>(info.Id(), info.Variant(), info.Count()));
  // The app runs the routine, so it is not tied to this behaviour; true means the opening was
  // started, not finished.
  app->StartCoroutine(InspectViewDialog::OpenRoutine(std::move(context), nullptr, true));
  return true;
}

}  // namespace Corvane
