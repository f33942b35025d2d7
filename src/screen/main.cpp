#include <cstddef>
#include <span>

#include "screen/program_main.h"

// SDL may rename main on some platforms; the program's entry point stays plain.
int main(int argc, char** argv) {
  const std::span<const char* const> command(argv, static_cast<std::size_t>(argc));
  return zz::ProgramMain(command.empty() ? command : command.subspan(1));
}
