// The settings folder and atomic replacement on Windows.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>

#include "platform/settings_file.h"

namespace kv {
namespace {

std::string lastError() {
    const DWORD code = GetLastError();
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
