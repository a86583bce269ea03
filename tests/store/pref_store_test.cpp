// The PrefStore contract, run against both the in-memory and the file-backed store.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <type_traits>

#include "engine/store/file_store.h"
#include "engine/store/memory_store.h"
#include "tests/support/disk.h"
#include "tests/support/temp_folder.h"

namespace rr {
namespace {

// Test bodies reach the store only through the PrefStore pointer that Make returns, so one body
// serves both kinds and can't lean on either class.
template <typename Store>
class PrefStoreTest : public testing::Test {
protected:
    std::unique_ptr<PrefStore> Make() {
        // GoogleTest builds a new fixture for each test, so the file store starts in an empty
        // folder and no key carries over from the test before.
        if constexpr (std::is_same_v<Store, FileStore>) {
            return std::make_unique<FileStore>(Disk(), folder_.Path());
        } else {
            return std::make_unique<MemoryStore>();
        }
    }

    // As a fixture member the folder outlives the store, which is a local of the test body, so it
    // is removed only after the store has gone.
    TempFolder folder_;
};

using StoreKinds = testing::Types<MemoryStore, FileStore>;
TYPED_TEST_SUITE(PrefStoreTest, StoreKinds);

TYPED_TEST(PrefStoreTest, AbsentKeyReadsDefaults) {
    auto store = this->Make();
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_EQ(store->GetInt("coins"), 0);
    // A caller's own default replaces the usual 0, so -7 comes back for the absent key.
    EXPECT_EQ(store->GetInt("coins", -7), -7);
    EXPECT_EQ(store->GetString("coins"), "");
    EXPECT_FALSE(store->HasKey("coins")) << "reading must not create the key";
}

TYPED_TEST(PrefStoreTest, KindMismatchReadsDefault) {
    auto store = this->Make();
    store->SetString("name", "Henrietta");
    store->SetInt("coins", 12);
    EXPECT_TRUE(store->HasKey("name"));
    // The key exists but holds text, so the caller's 9 is returned; a number is not an error here
    // and neither value is disturbed by the mismatched reads.
    EXPECT_EQ(store->GetInt("name", 9), 9);
    EXPECT_EQ(store->GetString("coins"), "");
    EXPECT_EQ(store->GetString("name"), "Henrietta");
    EXPECT_EQ(store->GetInt("coins", 9), 12);
}

TYPED_TEST(PrefStoreTest, WritingTheOtherKindReplacesTheValue) {
    auto store = this->Make();
    store->SetString("Clothing number", "3");
    // A key holds one value of one kind: once the int 4 is in, the text "3" is gone and reads as
    // empty.
    store->SetInt("Clothing number", 4);
    EXPECT_EQ(store->GetInt("Clothing number"), 4);
    EXPECT_EQ(store->GetString("Clothing number"), "");
    // Empty text is still a stored value. The key stays present while the int 4 is gone, so the
    // read below falls back to -1.
    store->SetString("Clothing number", "");
    EXPECT_TRUE(store->HasKey("Clothing number"));
    EXPECT_EQ(store->GetInt("Clothing number", -1), -1);
}

TYPED_TEST(PrefStoreTest, EntriesListEveryKeyWithItsCurrentValue) {
    auto store = this->Make();
    EXPECT_TRUE(store->Entries().empty());
    store->SetInt("coins", 5);
    store->SetString("Clothing number", "2");
    store->SetInt("Clothing number", 3);
    // The whole map is compared, so an extra, missing or stale entry fails. The key written twice
    // appears once, with the 3 that replaced "2".
    const std::map<std::string, PrefStore::Value> expected = {{"coins", 5}, {"Clothing number", 3}};
    EXPECT_EQ(store->Entries(), expected);
}

TYPED_TEST(PrefStoreTest, NestedBatchesRunEveryWrite) {
    auto store = this->Make();
    store->Batch([&] {
        store->SetInt("a", 1);
        // The inner batch ends while the outer one is still open, and its write has to be readable
        // at that point already.
        store->Batch([&] { store->SetInt("b", 2); });
        EXPECT_EQ(store->GetInt("b"), 2) << "writes are visible inside the batch";
        store->SetString("c", "3");
    });
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_EQ(store->GetInt("b"), 2);
    EXPECT_EQ(store->GetString("c"), "3");
}

}  // namespace
}  // namespace rr
