#pragma once
// Environment variables and folder permissions the same way on Linux and Windows, for
// tests that point the program at folders of their own.
#include <cstdlib>
#include <string>

namespace kv::test {

inline void setEnv(const std::string& name, const std::string& value) {
#ifdef _WIN32
    ::_putenv_s(name.c_str(), value.c_str());
#else
    ::setenv(name.c_str(), value.c_str(), 1);
#endif
}

inline void unsetEnv(const std::string& name) {
#ifdef _WIN32
    ::_putenv_s(name.c_str(), "");  // an empty value removes the variable there
#else
    ::unsetenv(name.c_str());
#endif
}

// Whether a folder made read-only by its POSIX mode refuses writes to this process:
// not for root, and not on Windows, where modes are not permissions.
bool folderModesApply();

}  // namespace kv::test

#ifdef _WIN32
#include <io.h>  // chmod
inline bool kv::test::folderModesApply() {
    return false;
}
#else
#include <unistd.h>
inline bool kv::test::folderModesApply() {
    return ::geteuid() != 0;
}
#endif
