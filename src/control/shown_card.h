// The card and the prepared list as last shown, as JSON, for the server's threads to read without
// asking the main loop: a flood of reads never costs the card a frame.
#pragma once

#include <mutex>
#include <string>

namespace zz {

class ShownCard {
 public:
  void SetCard(std::string json);
  void SetList(std::string json);
  std::string Card() const;
  std::string List() const;

 private:
  mutable std::mutex mutex_;
  std::string card_;
  std::string list_;
};

}  // namespace zz
