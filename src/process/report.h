// The one way the program tells the operator something: a line on standard error, the program's
// name first ("zizezed: the X server refused a request..."). Standard output is kept for what a
// script reads (the failure line, the answers of the command line). The line goes out in one
// write where it fits, so that it does not mix with another process's, and nothing is allocated
// on the way: a signal handler may report too.
#pragma once

#include <string_view>

namespace zz {

// Writes "zizezed: <words>\n"; the words carry no newline of their own.
void Report(std::string_view words);

}  // namespace zz
