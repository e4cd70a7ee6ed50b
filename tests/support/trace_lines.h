#pragma once
// Reads frame numbers out of a trace file's text ("FRAME what" per line).
#include <sstream>
#include <string>

namespace kv::test {

// Frame of the nth (from 0) trace line that is exactly "FRAME what", or -1.
inline long frameOf(const std::string& trace, const std::string& what, size_t nth = 0) {
    std::istringstream lines(trace);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t space = line.find(' ');
        if (space == std::string::npos || line.substr(space + 1) != what) continue;
        if (nth-- == 0) return std::stol(line.substr(0, space));
    }
    return -1;
}

}  // namespace kv::test
