// What a request asks of the main loop, already read and checked by the server's thread, and the
// answer the main loop gives back.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "control/card_change.h"
#include "control/prepared_list.h"

namespace zz {

// End the splash, as SPACE does but without typing a space.
struct StartCard {};

struct ReplaceList {
  std::vector<PreparedRow> rows;
};

using ControlRequest = std::variant<CardChange, StartCard, RowTake, ReplaceList>;

struct ControlAnswer {
  int status = 200;
  std::string body;  // JSON
};

}  // namespace zz
