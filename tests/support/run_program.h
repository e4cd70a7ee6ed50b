#pragma once
// Runs the built game as a child process with a private settings folder, capturing
// its exit status and output. For end-to-end tests.
#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/test_env.h"

namespace kv::test {

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// A temporary folder removed at the end of the test.
class TempDir {
public:
    TempDir() {
#ifdef _WIN32
        // No mkdtemp here: try fresh names until one can be created.
        for (unsigned n = 0; path_.empty(); ++n) {
            auto candidate = std::filesystem::temp_directory_path() /
                             ("kelvarin-test-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(n));
            if (std::filesystem::create_directory(candidate)) path_ = candidate;
            if (n > 100000) std::abort();
        }
#else
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvarin-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
#endif
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

#ifdef _WIN32
// A command-line argument quoted so that the C runtime's parser gives it back as is.
inline std::wstring quotedArgument(const std::wstring& a) {
    if (!a.empty() && a.find_first_of(L" \t\"") == std::wstring::npos) return a;
    std::wstring q = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : a) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        q.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        q += c;
    }
    q.append(backslashes * 2, L'\\');
    return q + L"\"";
}

inline std::wstring wide(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end())).wstring();
}
#endif

// Runs `exe` with `args`; XDG_CONFIG_HOME is set to `configHome` and DISPLAY is unset,
// so no test can touch a real player's files or open a window or message box. On
// Windows the table is kept in registry.reg there too (KELVARIN_STORE=file), and the
// program's message boxes are off (no display driver that shows one).
inline RunResult runProgram(const std::string& exe, const std::vector<std::string>& args, const std::string& configHome,
                            const std::vector<std::pair<std::string, std::string>>& env = {}) {
    TempDir io;
    const std::string outFile = io.file("out"), errFile = io.file("err");
    RunResult r;
#ifdef _WIN32
    // The child inherits this process's environment: set it, start, then put it back.
    std::vector<std::pair<std::string, std::string>> settings{{"XDG_CONFIG_HOME", configHome},
                                                              {"KELVARIN_STORE", "file"}};
    settings.insert(settings.end(), env.begin(), env.end());
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    for (const auto& [name, value] : settings) {
        const char* old = std::getenv(name.c_str());
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setEnv(name, value);
    }
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE out = CreateFileW(wide(outFile).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    HANDLE err = CreateFileW(wide(errFile).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    std::wstring command = quotedArgument(wide(exe));
    for (const auto& a : args) command += L" " + quotedArgument(wide(a));
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = out;
    start.hStdError = err;
    PROCESS_INFORMATION child{};
    const bool started = CreateProcessW(wide(exe).c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &start, &child);
    CloseHandle(out);
    CloseHandle(err);
    for (const auto& [name, old] : saved) {
        if (old) setEnv(name, *old);
        else unsetEnv(name);
    }
    if (!started) {
        r.status = 127;
    } else {
        WaitForSingleObject(child.hProcess, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(child.hProcess, &code);
        CloseHandle(child.hProcess);
        CloseHandle(child.hThread);
        r.status = static_cast<int>(code);
    }
#else
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
        if (!std::freopen(outFile.c_str(), "w", stdout) || !std::freopen(errFile.c_str(), "w", stderr)) ::_exit(126);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(exe.c_str()));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(exe.c_str(), argv.data());
        ::_exit(127);
    }
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
#endif
    r.out = readText(outFile);
    r.err = readText(errFile);
    return r;
}

}  // namespace kv::test
