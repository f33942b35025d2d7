// What the command line asks for. The card takes no arguments: started from a menu or a launcher
// with whatever it passes, it shows the card; only the three options that answer and end (the
// usage, the version, the preflight) are read, and they never touch the screen.
#pragma once

#include <span>
#include <string>

namespace zz {

enum class Command { showCard, help, version, check };

// The first of --help, --version and --check among the arguments (the program's name not among
// them); the card when there is none. Every other argument is ignored.
Command ReadCommandLine(std::span<const char* const> arguments);

std::string HelpText();
std::string VersionText();

}  // namespace zz
