// A file's bytes mapped read-only: the same bytes as the file, still valid after the
// pages are let go of, and clear failures for what cannot be mapped.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/file_map.h"
#include "support/run_program.h"

namespace kv {
namespace {

std::vector<uint8_t> pattern(size_t n) {
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>((i * 131 + i / 4096) & 0xff);
    return bytes;
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(FileMap, GivesTheFilesFirstBytesBeforeAndAfterItsPagesAreLetGo) {
    test::TempDir dir;
    const std::vector<uint8_t> whole = pattern(300'000);
    writeFile(dir.file("data"), whole);
    const size_t asked = 200'001;  // not a whole number of pages
    std::shared_ptr<const FileMap> map = FileMap::open(dir.file("data"), asked);
    ASSERT_EQ(map->bytes().size(), asked);
    const std::vector<uint8_t> expected(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(asked));
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), map->bytes().begin()));
    map->releaseResidentPages();
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), map->bytes().begin())) << "read again from the file";
    EXPECT_TRUE(FileMap::open(dir.file("data"), 0)->bytes().empty());
}

#ifdef __linux__
// The resident size, in KiB, of the mapping that holds `at`, from /proc/self/smaps.
long residentKib(const void* at) {
    std::ifstream smaps("/proc/self/smaps");
    const auto address = reinterpret_cast<uintptr_t>(at);
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        unsigned long long from = 0, to = 0;
        if (std::sscanf(line.c_str(), "%llx-%llx ", &from, &to) == 2 && line.find(':') > line.find(' ')) {
            inside = address >= from && address < to;
        } else if (inside && line.rfind("Rss:", 0) == 0) {
            return std::stol(line.substr(4));
        }
    }
    return -1;
}

// A reader done with a part gives back every 2 MB block of the file that the part
// reaches, whole (the system may have mapped that much for one touched page), and no
// other; what it gives back reads the same again.
TEST(FileMap, ReleasingAPartGivesBackTheBlocksItReachesAndNoOthers) {
    test::TempDir dir;
    constexpr size_t block = FileMap::kSystemBlock;
    const std::vector<uint8_t> whole = pattern(3 * block);
    writeFile(dir.file("data"), whole);
    std::shared_ptr<const FileMap> map = FileMap::open(dir.file("data"), whole.size());
    const std::span<const uint8_t> bytes = map->bytes();
    auto touchAll = [&] {
        uint64_t sum = 0;
        for (size_t i = 0; i < bytes.size(); i += 4096) sum += bytes[i];
        return sum;
    };
    const uint64_t sum = touchAll();
    const long all = residentKib(bytes.data());
    ASSERT_EQ(all, static_cast<long>(3 * block / 1024));
    const long blockKib = static_cast<long>(block / 1024);
    const struct {
        size_t offset, size;
        long left;  // KiB still resident afterwards
    } cases[] = {
        {block + 100, 50, all - blockKib},           // inside the middle block
        {0, 1, all - blockKib},                      // the first byte
        {block - 10, 20, all - 2 * blockKib},        // across a block boundary
        {3 * block - 1, 1, all - blockKib},          // the last byte
        {0, 3 * block, 0},                           // everything
    };
    for (const auto& c : cases) {
        ASSERT_EQ(touchAll(), sum);
        ASSERT_EQ(residentKib(bytes.data()), all);
        map->releasePages(bytes.subspan(c.offset, c.size));
        EXPECT_EQ(residentKib(bytes.data()), c.left) << "part at " << c.offset << " of " << c.size;
    }
    EXPECT_TRUE(std::equal(whole.begin(), whole.end(), bytes.begin())) << "read again from the file";
}
#endif

TEST(FileMap, WhatCannotBeMappedIsRefusedNamingTheFile) {
    test::TempDir dir;
    writeFile(dir.file("short"), pattern(1000));
    const struct {
        std::string path;
        uint64_t size;
    } cases[] = {
        {dir.file("missing"), 10},
        {dir.file("short"), 1001},  // shorter than asked
        {dir.path().string(), 10},  // a folder
    };
    for (const auto& c : cases) {
        try {
            FileMap::open(c.path, c.size);
            ADD_FAILURE() << c.path << " was mapped";
        } catch (const FileMapError& e) {
            EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace kv
