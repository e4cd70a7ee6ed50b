// Checks the includes of every source file under src/ against the table of who may
// include whom in docs/architecture.md, and that only the platform's .cpp files see
// the device libraries.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// KV_TEST_DATA_DIR is tests/data, which need not exist: its path is shortened by hand.
const fs::path projectRoot = (fs::path(KV_TEST_DATA_DIR) / ".." / "..").lexically_normal();
const fs::path sourceRoot = projectRoot / "src";
const fs::path architecturePage = projectRoot / "docs" / "architecture.md";

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// folder -> what it may include: folder names, or folder/file for a single file.
using Rules = std::map<std::string, std::set<std::string>>;

Rules writtenRules() {
    Rules rules;
    std::istringstream page(readAll(architecturePage));
    std::string line;
    const std::regex row(R"(^\| `(\w+)` \|(.*)\|\s*$)");
    const std::regex entry(R"(`([\w./]+)`)");
    while (std::getline(page, line)) {
        std::smatch m;
        if (!std::regex_match(line, m, row)) continue;
        std::set<std::string>& allowed = rules[m[1]];
        const std::string list = m[2];
        for (auto it = std::sregex_iterator(list.begin(), list.end(), entry); it != std::sregex_iterator(); ++it)
            allowed.insert((*it)[1]);
    }
    return rules;
}

struct Include {
    std::string file;  // relative to src/
    int line;
    std::string target;
    bool angled;
};

std::vector<Include> includesOf(const fs::path& file) {
    std::vector<Include> out;
    std::istringstream text(readAll(file));
    std::string line;
    const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    int number = 0;
    while (std::getline(text, line)) {
        ++number;
        std::smatch m;
        if (std::regex_search(line, m, include))
            out.push_back({fs::relative(file, sourceRoot).generic_string(), number, m[2], m[1] == "<"});
    }
    return out;
}

bool deviceLibrary(const std::string& header) {
    for (const char* prefix : {"SDL", "AL/", "mpg123", "png.h", "pngconf"})
        if (header.rfind(prefix, 0) == 0) return true;
    return false;
}

// The platform's own headers that include a device library: for the platform only.
std::set<std::string> platformDeviceHeaders() {
    std::set<std::string> out;
    for (const auto& item : fs::directory_iterator(sourceRoot / "platform")) {
        if (item.path().extension() != ".h") continue;
        for (const Include& inc : includesOf(item.path()))
            if (inc.angled && deviceLibrary(inc.target)) out.insert("platform/" + item.path().filename().string());
    }
    return out;
}

// Every fault in the tree, one line each; `rules` decide what a folder may include.
std::vector<std::string> faults(const Rules& rules) {
    const std::set<std::string> deviceHeaders = platformDeviceHeaders();
    std::vector<std::string> found;
    for (const auto& item : fs::recursive_directory_iterator(sourceRoot)) {
        if (!item.is_regular_file()) continue;
        const std::string ext = item.path().extension().string();
        if (ext != ".h" && ext != ".cpp" && ext != ".inc") continue;
        for (const Include& inc : includesOf(item.path())) {
            const std::string folder = inc.file.substr(0, inc.file.find('/'));
            const std::string where = inc.file + ":" + std::to_string(inc.line) + " includes " + inc.target;
            if (inc.angled) {
                if (deviceLibrary(inc.target) && folder != "platform")
                    found.push_back(where + ": only the platform may see a device library");
                continue;
            }
            if (folder != "platform" && deviceHeaders.contains(inc.target))
                found.push_back(where + ": a platform header that shows a device library");
            const size_t slash = inc.target.find('/');
            if (slash == std::string::npos) continue;  // a file beside it (e.g. a .inc)
            const std::string targetFolder = inc.target.substr(0, slash);
            if (targetFolder == folder) continue;
            const auto rule = rules.find(folder);
            if (rule == rules.end()) {
                found.push_back(where + ": folder '" + folder + "' has no rule");
                continue;
            }
            if (!rule->second.contains(targetFolder) && !rule->second.contains(inc.target))
                found.push_back(where + ": '" + folder + "' may not include '" + targetFolder + "'");
        }
    }
    return found;
}

TEST(IncludeLayering, TheWrittenRulesNameEveryFolder) {
    const Rules rules = writtenRules();
    for (const auto& item : fs::directory_iterator(sourceRoot)) {
        if (item.is_directory()) {
            EXPECT_TRUE(rules.contains(item.path().filename().string())) << item.path();
        }
    }
    EXPECT_TRUE(rules.at("platform").empty());
    EXPECT_TRUE(rules.at("persist").contains("platform/settings_file.h"));
}

TEST(IncludeLayering, EveryIncludeFollowsTheWrittenRules) {
    std::string report;
    for (const std::string& fault : faults(writtenRules())) report += fault + "\n";
    EXPECT_EQ(report, "");
}

// The check itself finds a fault where there is one: with the rule of a folder that
// includes others taken away, its includes are reported.
TEST(IncludeLayering, ARuleTakenAwayIsNoticed) {
    Rules rules = writtenRules();
    rules["shell"].clear();
    EXPECT_FALSE(faults(rules).empty());
}

}  // namespace
