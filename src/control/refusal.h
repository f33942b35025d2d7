// How the control turns a request down, whichever route does: the status, and a JSON body that
// names what was wrong ({"error": "..."}), which scripts and the operator's page show as it is.
#pragma once

#include <string>

namespace httplib {
struct Response;
}

namespace zz {

void Refuse(httplib::Response& res, int status, const std::string& error);

}  // namespace zz
