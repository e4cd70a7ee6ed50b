// A file's bytes mapped read-only: the same bytes as the file, still valid after the
// pages are let go of, and clear failures for what cannot be mapped.
#include <gtest/gtest.h>

#include <fstream>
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
