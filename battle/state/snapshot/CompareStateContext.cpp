/*
 * Runs one snapshot comparison inside the constructor and turns its outcome, a returned false or
 * an exception, into the verdict and the detail lines. Warnings added on the way stay ahead of the
 * line for the failure that ended the run.
 */
#include "battle/state/snapshot/CompareStateContext.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace Corvane {

namespace {

// "<kind>: <message>", nested failures after it.
std::string FullText(const std::exception& e) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
  std::string kind = status == 0 && name ? name : typeid(e).name();
  std::free(name);
  // Cuts the namespace from type names outside std, so Corvane::CompareStateException prints as
  // CompareStateException while std::invalid_argument keeps its prefix.
  if (auto colon = kind.rfind("::"); colon != std::string::npos && kind.rfind("std::", 0) != 0)
    kind = kind.substr(colon + 2);
  std::string out = kind + ": " + e.what();
  try {
    std::rethrow_if_nested(e);
  } catch (const std::exception& inner) {
    out += " ---> " + FullText(inner);
  } catch (...) {
  }
  return out;
}

}  // namespace

CompareStateContext::CompareStateContext(const ICompareState& a, const ICompareState& b) {
  try {
    // A plain false becomes an exception here, so it shares the first handler and leaves a line of
    // its own.
    if (!a.CompareStateTo(b, *this)) throw CompareStateException("Failed to match");
  } catch (const CompareStateException& e) {
    Matching = false;
    detailList.push_back(FullText(e));
  } catch (const std::exception& e) {
    Matching = false;
    AddWarning("compare failure {0}", FullText(e));
  }
}

std::string CompareStateContext::Details() const {
  std::string out;
  for (std::size_t i = 0; i < detailList.size(); ++i) {
    if (i) out += "\n";
    out += detailList[i];
  }
  return out;
}

}  // namespace Corvane
