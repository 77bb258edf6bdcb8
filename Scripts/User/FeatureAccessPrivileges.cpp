#include "Scripts/User/FeatureAccessPrivileges.h"

#include "Scripts/Account/Authenticator.h"
#include "Scripts/Account/SessionService.h"
#include "cards/view/TapToInspect.h"
#include "common/DynamicRef.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Button.h"

ENGINE_TYPE(Corvane::FeatureAccessPrivileges, engine::Behaviour);

namespace Corvane {

void FeatureAccessPrivileges::Start() {
  // Without a session there is no account either: the authenticator counts
  // a missing token as anonymous.
  std::shared_ptr<Mirelle::Session::SessionService> session =
      DynamicRef<>::FindShared<Mirelle::Session::SessionService>();
  const bool anonymous = !session || session->GetAuthenticator().PlayerIsAnonymous();
  if (!anonymous) return;
  if (_teamsButton) _teamsButton->SetEnabled(false);
  if (_teamsToolTip) _teamsToolTip->SetEnabled(true);
}

}  // namespace Corvane
