#pragma once
// The command line as UTF-8 text, on every system.
#include <string>
#include <vector>

namespace kv {

// The program's arguments after its name, as UTF-8 (on Windows read from the wide
// command line: argv there holds them in the system's code page).
std::vector<std::string> programArguments(int argc, char** argv);

}  // namespace kv
