#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <shellapi.h>

#include "platform/paths.h"
#include "platform/program_arguments.h"

namespace kv {

// The wide command line, split as the C runtime splits it, each argument as UTF-8.
std::vector<std::string> programArguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return std::vector<std::string>(argv + 1, argv + argc);
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i) args.push_back(utf8FromPath(std::filesystem::path(wide[i])));
    LocalFree(wide);
    return args;
}

}  // namespace kv
