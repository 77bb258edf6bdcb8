/*
 * Turns a step key into a report id and posts that id to the gateway from a coroutine.
 * TrySendNueStep answers before the report is finished, so true means only that a routine was
 * started; a later failure surfaces as an exception inside that routine.
 */
#include "tutorial/NueEventViewModel.h"

#include <stdexcept>

#include "common/App.h"
#include "engine/TypeRegistration.h"
#include "engine/math/Guid.h"
#include "net/ApiResponse.h"
#include "net/GatewayConfig.h"
#include "net/MirelleWebManager.h"
#include "net/webmanager/RequestWriters.h"

ENGINE_TYPE(Corvane::NueEventViewModel, engine::Behaviour);

namespace Corvane {

std::string NueEventViewModel::GetBIID(const std::string& key) const {
  // The shorter list ends the search, so a key with no partner at its index finds nothing.
  for (std::size_t i = 0; i < NueStepKey.size() && i < BIIDValue.size(); ++i)
    if (NueStepKey[i] == key) return BIIDValue[i];
  return {};
}

bool NueEventViewModel::TrySendNueStep(const std::string& key) {
  const std::string id = GetBIID(key);
  if (id.empty()) return false;
  StartCoroutine(SendNueStep(id));
  return true;
}

// Takes id by value because the routine can outlive the local string in TrySendNueStep.
engine::Routine NueEventViewModel::SendNueStep(std::string id) {
  co_await Tolvar::App::IsDoneStartingChildren();
  if (!_webManager)
    throw std::runtime_error("no gateway client was given to report the tutorial step " + id + " to");
  const std::shared_ptr<MirelleWebManager> web = _webManager();
  if (!web) throw std::runtime_error("no gateway to report the tutorial step " + id + " to");
  NueStepBIID body{id, engine::Guid::NewGuid().ToString()};
  auto call = web->MirelleWebCall<ApiResponse<PayloadResponse>>(
      web->GetRequestBuilder(&GatewayConfig::SendNueEvent, Tolvar::WebManager::Method::POST),
      std::make_shared<Tolvar::WebManager::JsonRequestWriter>(body));
  // Recorded before the reply is awaited, so Sent() also lists ids whose report then failed.
  _sent.push_back(id);
  co_await call->Call();
  if (call->IsError)
    throw std::runtime_error("the tutorial step " + id + " was not reported: " + call->ErrorText());
}

}  // namespace Corvane

ENGINE_COMPONENT_OPS(Corvane::NueEventViewModel);
