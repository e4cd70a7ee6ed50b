#pragma once
// The command line. No argument is the game on the full desktop; the other options
// serve testing, practice and bug reports.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kv {

struct Options {
    bool window = false;
    bool headless = false;
    bool noSound = false;  // mix the sound as --headless does, without a device
    std::optional<uint64_t> frames;
    std::optional<uint64_t> seed;
    std::string inputFile;
    std::string dumpStateFile;
    std::string screenshotFile;
    std::string traceFile;
    std::string recordFile;  // the seed and every input event, as an input script
    std::string frameDigestsFile;  // a digest of every presented frame, a line each
    std::string resourcesFile;
    int level = 1;  // the layout every game starts at
    bool play = false;          // skip the first title screen: a game starts at once
    std::string loadStateFile;  // variables to set once the first level is laid out
    // Player comforts; when given they win over the remembered settings for this run.
    std::optional<int> mouseSpeed;  // thousandths of a count per mouse count
    std::optional<int> volume;      // percent
    bool help = false;
    bool version = false;
};

// Parses the arguments (without the program name). Returns the options, or a
// one-line message naming the problem.
std::variant<Options, std::string> parseOptions(const std::vector<std::string>& args);

std::string usageText();
std::string versionText();

}  // namespace kv
