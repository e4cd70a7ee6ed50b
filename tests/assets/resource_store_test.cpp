/*
 * Tests ResourceStore on packs made by buildPack. It checks lookup by kind with names that ignore
 * case, the order of entries, and empty packs. It then checks that the store refuses missing
 * files, a bad magic, every cut length, offsets or sizes past the end or wrapping 32 bits, an
 * impossible entry count, duplicate names, unknown kinds, and data placed inside the table. It
 * also checks the name-length rules of buildPack.
 */
#include "assets/resource_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "assets/pack_writer.h"

namespace {

namespace fs = std::filesystem;
using kv::pack::Kind;

std::vector<uint8_t> bytesOf(std::string_view s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

std::vector<kv::PackItem> sampleItems() {
    // "next1" appears once as a bitmap and once as a wave, to show that each kind has its own set
    // of names.
    return {
        {Kind::Bitmap, "BRIQUEINCASSABLE", bytesOf("metal brick")},
        {Kind::Bitmap, "next1", bytesOf("capsule")},
        {Kind::Wave, "next1", bytesOf("a wave with the same name as a bitmap")},
        {Kind::Font, "FONT", bytesOf("font bytes")},
    };
}

class ResourceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets its own directory, named after the test, which TearDown removes.
        dir_ = fs::temp_directory_path() /
               ("kv_store_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string write(const std::vector<uint8_t>& bytes, const std::string& name = "test.pak") {
        const fs::path path = dir_ / name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    // The offset field of entry `index` in a pack made by buildPack.
    static size_t offsetField(const std::vector<kv::PackItem>& items, size_t index) {
        // The 12 header bytes hold the entry count in bytes 8 to 11. Each entry is 2 bytes, then
        // its name, then a 4-byte offset and a 4-byte size. For entry 1, after "BRIQUEINCASSABLE"
        // (16 letters), the entry starts at 38 and its offset field at 45.
        size_t at = 12;
        for (size_t i = 0; i < index; ++i) at += 2 + items[i].name.size() + 8;
        return at + 2 + items[index].name.size();
    }

    fs::path dir_;
};

std::string text(std::span<const uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(ResourceStoreTest, FindsEntriesByKindIgnoringCase) {
    const kv::ResourceStore store = kv::ResourceStore::open(write(kv::buildPack(sampleItems())));
    EXPECT_EQ(store.size(), 4u);

    auto metal = store.find(Kind::Bitmap, "BRIQUEincassable");
    ASSERT_TRUE(metal.has_value());
    EXPECT_EQ(text(*metal), "metal brick");

    auto capsule = store.find(Kind::Bitmap, "NEXT1");
    ASSERT_TRUE(capsule.has_value());
    EXPECT_EQ(text(*capsule), "capsule");
    auto wave = store.find(Kind::Wave, "Next1");
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(text(*wave), "a wave with the same name as a bitmap");

    EXPECT_EQ(text(store.require(Kind::Font, "font")), "font bytes");
}

TEST_F(ResourceStoreTest, MissingNamesAndWrongKindsAreNotFound) {
    const kv::ResourceStore store = kv::ResourceStore::open(write(kv::buildPack(sampleItems())));
    EXPECT_FALSE(store.find(Kind::Bitmap, "next2").has_value());
    EXPECT_FALSE(store.find(Kind::Wave, "BRIQUEINCASSABLE").has_value());
    EXPECT_FALSE(store.find(Kind::Bitmap, "next").has_value());
    EXPECT_FALSE(store.find(Kind::Bitmap, "").has_value());
    EXPECT_THROW(store.require(Kind::Font, "other"), kv::ResourceError);
}

TEST_F(ResourceStoreTest, ListsEntriesInPackOrder) {
    const std::vector<kv::PackItem> items = sampleItems();
    const kv::ResourceStore store = kv::ResourceStore::open(write(kv::buildPack(items)));
    ASSERT_EQ(store.entries().size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(store.entries()[i].kind, items[i].kind);
        EXPECT_EQ(store.entries()[i].name, items[i].name);
        const auto bytes = store.bytes(store.entries()[i]);
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), items[i].bytes);
    }
}

TEST_F(ResourceStoreTest, EmptyPackAndEmptyEntriesAreValid) {
    EXPECT_EQ(kv::ResourceStore::open(write(kv::buildPack({}))).size(), 0u);
    const kv::ResourceStore store =
        kv::ResourceStore::open(write(kv::buildPack({{Kind::Wave, "silence", {}}}), "one.pak"));
    auto found = store.find(Kind::Wave, "SILENCE");
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(found->empty());
}

TEST_F(ResourceStoreTest, MissingFileThrowsNamingThePath) {
    const std::string path = (dir_ / "absent.pak").string();
    try {
        kv::ResourceStore::open(path);
        FAIL() << "opening a missing pack did not throw";
    } catch (const kv::ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
}

TEST_F(ResourceStoreTest, BadMagicThrows) {
    std::vector<uint8_t> bytes = kv::buildPack(sampleItems());
    // Byte 7 lies in the header, before the entry count.
    bytes[7] = '2';
    EXPECT_THROW(kv::ResourceStore::open(write(bytes)), kv::ResourceError);
    EXPECT_THROW(kv::ResourceStore::open(write(bytesOf("not a pack at all"), "text.pak")), kv::ResourceError);
    EXPECT_THROW(kv::ResourceStore::open(write({}, "empty.pak")), kv::ResourceError);
}

TEST_F(ResourceStoreTest, EveryTruncationThrows) {
    // The last entry's data ends at the end of the file, so any shorter file either
    // cuts the table or leaves an entry reaching past the end.
    const std::vector<uint8_t> full = kv::buildPack(sampleItems());
    ASSERT_NO_THROW(kv::ResourceStore::fromBytes(full, "full"));
    // Every length shorter than the full pack is tried, starting at zero.
    for (size_t length = 0; length < full.size(); ++length) {
        std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_THROW(kv::ResourceStore::fromBytes(cut, "cut"), kv::ResourceError) << "length " << length;
    }
    // Cutting at 30 bytes ends the file just where entry 0's offset field begins.
    std::vector<uint8_t> cut(full.begin(), full.begin() + 30);
    EXPECT_THROW(kv::ResourceStore::open(write(cut)), kv::ResourceError);
}

TEST_F(ResourceStoreTest, OffsetOrSizePastTheEndThrows) {
    const std::vector<kv::PackItem> items = sampleItems();
    const std::vector<uint8_t> good = kv::buildPack(items);

    std::vector<uint8_t> farOffset = good;
    const size_t at = offsetField(items, 1);
    // Offsets are little-endian, so 0x7F in the top byte gives an offset of at least 0x7F000000.
    farOffset[at + 3] = 0x7F;  // offset near 2 GiB
    EXPECT_THROW(kv::ResourceStore::open(write(farOffset)), kv::ResourceError);

    std::vector<uint8_t> bigSize = good;  // the last entry one byte longer than the file
    // This is the low byte of the size field of the last entry, "FONT".
    const size_t lastSize = offsetField(items, 3) + 4;
    bigSize[lastSize] = static_cast<uint8_t>(bigSize[lastSize] + 1);
    EXPECT_THROW(kv::ResourceStore::open(write(bigSize, "size.pak")), kv::ResourceError);

    std::vector<uint8_t> wrapping = good;  // offset + size overflows 32 bits
    // This sets entry 1's size to 0xFFFFFFFF, so adding its nonzero offset passes 32 bits.
    for (int i = 0; i < 4; ++i) wrapping[at + 4 + static_cast<size_t>(i)] = 0xFF;
    EXPECT_THROW(kv::ResourceStore::open(write(wrapping, "wrap.pak")), kv::ResourceError);
}

TEST_F(ResourceStoreTest, ImpossibleEntryCountThrows) {
    std::vector<uint8_t> bytes = kv::buildPack(sampleItems());
    // The count becomes 0x0FFFFFFF, far more entries than the file has room for.
    bytes[8] = 0xFF;
    bytes[9] = 0xFF;
    bytes[10] = 0xFF;
    bytes[11] = 0x0F;
    EXPECT_THROW(kv::ResourceStore::open(write(bytes)), kv::ResourceError);
}

TEST_F(ResourceStoreTest, DuplicateNamesThrow) {
    std::vector<kv::PackItem> items = sampleItems();
    // This name differs from "next1" only in case and has the same kind, so the two count as
    // duplicates.
    items.push_back({Kind::Bitmap, "Next1", bytesOf("again")});
    EXPECT_THROW(kv::ResourceStore::open(write(kv::buildPack(items))), kv::ResourceError);
}

TEST_F(ResourceStoreTest, UnknownKindThrows) {
    const std::vector<kv::PackItem> items = sampleItems();
    std::vector<uint8_t> bytes = kv::buildPack(items);
    // This is the first byte of entry 2, its kind, set to 9.
    bytes[offsetField(items, 2) - 2 - items[2].name.size()] = 9;
    EXPECT_THROW(kv::ResourceStore::open(write(bytes)), kv::ResourceError);
}

TEST_F(ResourceStoreTest, DataInsideTheTableThrows) {
    const std::vector<kv::PackItem> items = sampleItems();
    std::vector<uint8_t> bytes = kv::buildPack(items);
    const size_t at = offsetField(items, 0);
    // An offset of 4 points into the 12-byte header instead of past the table.
    bytes[at] = 4;  // points at the entry count
    bytes[at + 1] = bytes[at + 2] = bytes[at + 3] = 0;
    EXPECT_THROW(kv::ResourceStore::open(write(bytes)), kv::ResourceError);
}

TEST(PackWriter, RejectsBadNames) {
    // The empty name and the 256-character name are refused, while 255 characters are still
    // accepted.
    EXPECT_THROW(kv::buildPack({{Kind::Bitmap, "", {}}}), std::invalid_argument);
    EXPECT_THROW(kv::buildPack({{Kind::Bitmap, std::string(256, 'a'), {}}}), std::invalid_argument);
    EXPECT_NO_THROW(kv::buildPack({{Kind::Bitmap, std::string(255, 'a'), {}}}));
}

}  // namespace
