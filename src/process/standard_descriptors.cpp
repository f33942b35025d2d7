#include "process/standard_descriptors.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>
#endif

namespace zz {

#ifdef _WIN32

void OpenClosedStandardDescriptors() {}

#else

namespace {

bool IsOpen(int descriptor) {
  return fcntl(descriptor, F_GETFD) != -1 || errno != EBADF;
}

// Descriptors are handed out lowest first, so with the lower ones open, /dev/null lands on
// `descriptor` itself; dup2 covers any other order.
void OpenOnDevNull(int descriptor) {
  const int opened = open("/dev/null", O_RDWR);
  if (opened < 0 || opened == descriptor) return;
  dup2(opened, descriptor);
  close(opened);
}

}  // namespace

void OpenClosedStandardDescriptors() {
  for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (!IsOpen(descriptor)) OpenOnDevNull(descriptor);
  }
}

#endif

}  // namespace zz
