#include "platform/program_arguments.h"

namespace kv {

// Arguments are bytes here, UTF-8 on any usual system: taken as they are.
std::vector<std::string> programArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace kv
