/*
 * Turns the program's arguments into one command and supplies the texts that the help and version
 * commands print. ReadCommandLine checks the arguments in order against a fixed table of exact
 * option names; the first match wins, and with no match the card is shown.
 */
#include "screen/command_line.h"

#include <array>
#include <string_view>
#include <utility>

#include "screen/version.h"

namespace zz {

namespace {

// Only whole arguments match: "--check=1" or "-c" matches nothing and is ignored like any other
// argument.
constexpr std::array<std::pair<std::string_view, Command>, 3> kOptions = {{
    {"--help", Command::help},
    {"--version", Command::version},
    {"--check", Command::check},
}};

}  // namespace

// The arguments are scanned as given, so an entry such as the program's name simply fails to
// match. {"zizezed", "--version", "--help"} gives Command::version, because --version comes first.
Command ReadCommandLine(std::span<const char* const> arguments) {
  for (const char* argument : arguments) {
    // A null entry is skipped rather than compared, because building a string_view from a null
    // pointer would read through it.
    if (argument == nullptr) continue;
    for (const auto& [name, command] : kOptions) {
      if (name == argument) return command;
    }
  }
  return Command::showCard;
}

std::string HelpText() {
  return "Usage: zizezed [--check | --help | --version]\n"
         "Full-screen live title cards for video mixers.\n"
         "\n"
         "Without an option: the title card, full screen on the monitor that\n"
         "ZIZEZED_DISPLAY names (counted from 0; the primary one when unset), until ESC.\n"
         "ZIZEZED_KEY_DISPLAY names a second monitor for a mixer's linear keyer: it\n"
         "shows the card's key (its matte: white where the ink is opaque, black where\n"
         "the background shows), and the card is the fill.\n"
         "ZIZEZED_CONTROL=PORT lets a control surface or a script read and change the\n"
         "card over HTTP (/api/card, /api/list, /api/take...) on 127.0.0.1 and [::1];\n"
         "ZIZEZED_CONTROL=ADDRESS:PORT listens there instead, and then needs\n"
         "ZIZEZED_CONTROL_TOKEN (at least 16 characters), asked of every request as\n"
         "\"Authorization: Bearer TOKEN\". Unset: nothing listens.\n"
         "\n"
         "  --check    the preflight before a show: the monitors, the card's and the\n"
         "             key's, the range of their outputs, the font file of each face,\n"
         "             the video driver and renderer, where the control listens;\n"
         "             status 0 when all six faces and the chosen monitors are there\n"
         "             and the control's variables are right, 1 otherwise\n"
         "  --help     this text\n"
         "  --version  the program's version\n"
         "\n"
         "None of these opens a window. Any other argument is ignored. See zizezed(1).\n";
}

// ZZ_VERSION must expand to a string literal, which the compiler joins to the literals around it.
std::string VersionText() {
  return "zizezed " ZZ_VERSION "\n";
}

}  // namespace zz
