// Standard input, output and error as the program can rely on them. A program started with one
// of them closed would otherwise hand that number to the next file it opens: with standard error
// closed, the X connection becomes descriptor 2 and any message is written into the protocol.
#pragma once

namespace zz {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. Call it first, before
// anything opens a file. Nothing to do on Windows, where a closed stream has no number that a
// file opened later could take.
void OpenClosedStandardDescriptors();

}  // namespace zz
