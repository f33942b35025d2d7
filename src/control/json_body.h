// A request's body read as JSON, and when it is not JSON, where it stopped being so: the answer
// names the field ("layers[0].text: is not valid UTF-8") rather than a byte offset.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace zz {

struct JsonBody {
  nlohmann::json value;
  std::string error;  // empty when value holds the body
};

JsonBody ReadJsonBody(std::string_view body);

}  // namespace zz
