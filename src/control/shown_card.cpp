/*
 * Guards the card and list JSON with one mutex: setters move the string in, and getters return a
 * copy made under the lock.
 */
#include "control/shown_card.h"

namespace zz {

void ShownCard::SetCard(std::string json) {
  const std::lock_guard lock(mutex_);
  card_ = std::move(json);
}

void ShownCard::SetList(std::string json) {
  const std::lock_guard lock(mutex_);
  list_ = std::move(json);
}

std::string ShownCard::Card() const {
  const std::lock_guard lock(mutex_);
  return card_;
}

std::string ShownCard::List() const {
  const std::lock_guard lock(mutex_);
  return list_;
}

}  // namespace zz
