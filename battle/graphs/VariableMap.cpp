#include "battle/graphs/VariableMap.h"

namespace Corvane {

std::size_t VariableMap::IndexOf(std::string_view name) const {
  if (index_) {
    auto it = index_->find(std::string(name));
    return it == index_->end() ? npos : it->second;
  }
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].first == name) return i;
  return npos;
}

const std::any* VariableMap::find(std::string_view name) const {
  const std::size_t i = IndexOf(name);
  return i == npos ? nullptr : &entries_[i].second;
}

std::any* VariableMap::find(std::string_view name) {
  const std::size_t i = IndexOf(name);
  return i == npos ? nullptr : &entries_[i].second;
}

void VariableMap::set(std::string_view name, std::any value) {
  const std::size_t i = IndexOf(name);
  if (i != npos) {
    entries_[i].second = std::move(value);
    return;
  }
  entries_.emplace_back(std::string(name), std::move(value));
  if (index_) {
    index_->emplace(entries_.back().first, entries_.size() - 1);
  } else if (entries_.size() >= kIndexFrom) {
    index_ = std::make_unique<std::unordered_map<std::string, std::size_t>>();
    index_->reserve(entries_.size() * 2);
    for (std::size_t k = 0; k < entries_.size(); ++k) index_->emplace(entries_[k].first, k);
  }
}

bool VariableMap::erase(std::string_view name) {
  const std::size_t i = IndexOf(name);
  if (i == npos) return false;
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
  if (index_) {
    index_->clear();
    for (std::size_t k = 0; k < entries_.size(); ++k) index_->emplace(entries_[k].first, k);
  }
  return true;
}

}  // namespace Corvane
