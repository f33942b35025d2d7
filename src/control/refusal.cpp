/*
 * Sets the status, plus a JSON body {"error": text} whose text dump escapes, on the given
 * response.
 */
#include "control/refusal.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

namespace zz {

void Refuse(httplib::Response& res, int status, const std::string& error) {
  res.status = status;
  res.set_content(nlohmann::json{{"error", error}}.dump(), "application/json");
}

}  // namespace zz
