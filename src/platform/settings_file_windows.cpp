// The settings folder and atomic replacement on Windows.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cwctype>
#include <string>
#include <system_error>

#include "platform/settings_file.h"

namespace kv {
namespace {

std::string lastError(DWORD code = GetLastError()) {
    char text[256] = {};
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                                   sizeof text, nullptr);
    std::string message(text, n);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
        message.pop_back();
    return message.empty() ? "error " + std::to_string(code) : message;
}

// Closes the handle it holds when it goes.
struct FileHandle {
    HANDLE h;
    ~FileHandle() {
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
};

// Whether the nearest existing folder above `path` is in fact something else.
bool pathRunsThroughAFile(const std::filesystem::path& path) {
    std::error_code ec;
    for (std::filesystem::path p = path.parent_path(); !p.empty() && p != p.parent_path(); p = p.parent_path()) {
        const auto status = std::filesystem::status(p, ec);
        if (std::filesystem::exists(status)) return !std::filesystem::is_directory(status);
    }
    return false;
}

}  // namespace

std::filesystem::path settingsFolder() {
    // Tests and scripts point the program at a folder of their own the same way on
    // both systems.
    if (const wchar_t* xdg = _wgetenv(L"XDG_CONFIG_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / L"kelvarin";
    const wchar_t* appData = _wgetenv(L"APPDATA");
    if (!appData || !*appData) throw SettingsError("APPDATA is not set");
    return std::filesystem::path(appData) / L"kelvarin";
}

std::optional<std::string> readFileIfPresent(const std::filesystem::path& path, size_t largest) {
    const std::string shown = displayPath(path);
    // Backup semantics let a folder standing at the file's place be opened and found
    // out, as on Linux, instead of failing with "access denied".
    FileHandle file{CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)};
    if (file.h == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND) return std::nullopt;
        // Windows gives the same answer for a folder not made yet (no file: fine) and for
        // a path through a plain file (out of reach, as ENOTDIR is on Linux).
        if (code == ERROR_PATH_NOT_FOUND) {
            if (!pathRunsThroughAFile(path)) return std::nullopt;
            throw SettingsError("cannot read " + shown + ": a part of the path is not a folder");
        }
        throw SettingsError("cannot read " + shown + ": " + lastError(code));
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(file.h) != FILE_TYPE_DISK || !GetFileInformationByHandle(file.h, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        throw DamagedFileError(shown + " is not a regular file");
    auto tooLarge = [&] { return DamagedFileError(shown + " is larger than " + std::to_string(largest) + " bytes"); };
    const uint64_t size = (uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    if (size > largest) throw tooLarge();
    std::string bytes;
    char chunk[4096];
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(file.h, chunk, sizeof chunk, &n, nullptr)) throw SettingsError("cannot read " + shown + ": " + lastError());
        if (n == 0) break;
        bytes.append(chunk, n);
        if (bytes.size() > largest) throw tooLarge();  // it grew while being read
    }
    return bytes;
}

void removeUnfinishedReplacements(const std::filesystem::path& target) {
    namespace fs = std::filesystem;
    // replaceFileAtomically's temporary names: NAME.tmp-PROCESS-SERIAL.
    const std::wstring prefix = target.filename().wstring() + L".tmp-";
    auto isLeftover = [&](const std::wstring& name) {
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
        const std::wstring rest = name.substr(prefix.size());
        const size_t dash = rest.find(L'-');
        if (dash == std::wstring::npos || dash == 0 || dash + 1 == rest.size()) return false;
        return std::all_of(rest.begin(), rest.end(), [](wchar_t c) { return c == L'-' || std::iswdigit(c); }) &&
               rest.find(L'-', dash + 1) == std::wstring::npos;
    };
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(target.parent_path(), ec)) {
        if (!isLeftover(entry.path().filename().wstring())) continue;
        if (!fs::is_regular_file(entry.symlink_status(ec))) continue;
        // One another running copy still writes cannot be deleted (it is open without
        // delete sharing) and is left: it is harmless.
        fs::remove(entry.path(), ec);
    }
}

void replaceFileAtomically(const std::filesystem::path& path, const std::string& contents) {
    // A name of its own per process and call, in the same folder so the move stays on
    // one volume and is a rename.
    static std::atomic<unsigned> serial{0};
    std::filesystem::path temp = path;
    temp += L".tmp-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(serial++);
    const std::string shown = displayPath(temp);
    {
        FileHandle file{CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr)};
        if (file.h == INVALID_HANDLE_VALUE) throw SettingsError("cannot write " + shown + ": " + lastError());
        size_t done = 0;
        bool ok = true;
        while (ok && done < contents.size()) {
            const DWORD chunk = static_cast<DWORD>(std::min<size_t>(contents.size() - done, 1u << 30));
            DWORD written = 0;
            ok = WriteFile(file.h, contents.data() + done, chunk, &written, nullptr) && written > 0;
            done += written;
        }
        // The bytes reach the disk before the new name points at them.
        if (!ok || !FlushFileBuffers(file.h)) {
            const std::string reason = lastError();
            CloseHandle(file.h);
            file.h = INVALID_HANDLE_VALUE;
            DeleteFileW(temp.c_str());
            throw SettingsError("cannot write " + shown + ": " + reason);
        }
    }
    if (!MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const std::string reason = lastError();
        DeleteFileW(temp.c_str());
        throw SettingsError("cannot replace " + displayPath(path) + ": " + reason);
    }
}

}  // namespace kv
