// The operator's page: one HTML answer with its style and script inline, built into the program
// from src/control/page/ (cmake/embed_page.cmake), so that nothing is read from disk or fetched
// from elsewhere.
#pragma once

#include <string_view>

namespace zz {

// The page, UTF-8.
std::string_view OperatorPage();

// The page's Content-Security-Policy: its own inline style and script alone, named by their hashes;
// pictures from the control and from blobs; requests to the control alone.
std::string_view OperatorPagePolicy();

}  // namespace zz
