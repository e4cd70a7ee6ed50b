#pragma once
// Paths as the system needs them: UTF-8 text to std::filesystem::path and back (UTF-16
// on Windows), files opened by UTF-8 name, and the program's own folder.
#include <cstdio>
#include <filesystem>
#include <string>

namespace kv {

// The folder the running program was started from, as the system reports it (not the
// current folder): the resource pack is looked for there. "." when it cannot tell.
std::filesystem::path programFolder();

// A path from UTF-8 text (what SDL and the command line give) and back, so that
// folders with non-ASCII letters work on Windows, whose paths are UTF-16.
std::filesystem::path pathFromUtf8(const std::string& text);
std::string utf8FromPath(const std::filesystem::path& path);

// std::fopen of a UTF-8 path (on Windows through _wfopen, so any letter works).
std::FILE* openFile(const std::string& utf8Path, const char* mode);

}  // namespace kv
