// FileStore on damaged, hand-edited and unreadable files: every value that can be read is kept,
// nothing the player owned is overwritten before it is kept aside, and nothing throws or blocks.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <map>
#include <optional>

#include "engine/backends/files/posix_file_system.h"
#include "engine/store/file_store.h"
#include "tests/support/disk.h"
#include "tests/support/temp_folder.h"

namespace rr {
namespace {

namespace fs = std::filesystem;

// The real file system with failures switched on: lets root see what a normal user sees.
class FaultyFileSystem final : public FileSystem {
public:
    // Both faults are looked up on each call, so a test can switch one off while a store is using
    // this object.
    std::optional<std::string> readError;    // every read of prefs.json fails with this
    std::optional<std::string> renameError;  // every rename fails with this

    // A missing prefs.json still reports whatever the real disk says, and files with other names
    // read normally. That lets a test make the main file unreadable while any copy beside it stays
    // readable.
    ReadResult Read(const fs::path& file) override {
        if (!readError || file.filename() != "prefs.json" || !disk_.Exists(file)) return disk_.Read(file);
        ReadResult failed;
        failed.status = ReadResult::Status::Failed;
        failed.error = *readError;
        return failed;
    }
    std::string CreateFolder(const fs::path& folder) override { return disk_.CreateFolder(folder); }
    std::string Write(const fs::path& file, const std::string& text) override { return disk_.Write(file, text); }
    std::string Flush(const fs::path& file) override { return disk_.Flush(file); }
    // The fault applies to moving prefs.json away, while a rename from another name onto it still
    // reaches the disk. A store that ignored the refusal could therefore really overwrite the
    // file, and the tests would notice.
    std::string Rename(const fs::path& from, const fs::path& to) override {
        return renameError && from.filename() == "prefs.json" ? *renameError : disk_.Rename(from, to);
    }
    std::string FlushFolder(const fs::path& folder) override { return disk_.FlushFolder(folder); }
    std::string Remove(const fs::path& file) override { return disk_.Remove(file); }
    fs::path TemporaryName(const fs::path& file) override { return disk_.TemporaryName(file); }
    bool Exists(const fs::path& path) override { return disk_.Exists(path); }
    std::vector<std::string> Names(const fs::path& folder) override { return disk_.Names(folder); }
    void RemoveLeftovers(const fs::path& file) override { disk_.RemoveLeftovers(file); }
    LockResult Lock(const fs::path& file) override { return disk_.Lock(file); }

private:
    PosixFileSystem disk_;
};

using Values = std::map<std::string, PrefStore::Value>;

TEST(FileStoreFaults, OneBadValueCostsOnlyItself) {
    struct Case {
        const char* text;
        Values kept;
    };
    const Case cases[] = {
        {R"({"HighScore":1e400,"numberOfCoins":500})", {{"numberOfCoins", 500}}},
        {R"({"HighScore":-1e400,"numberOfCoins":500})", {{"numberOfCoins", 500}}},
        {"{\"HighScore\":9000,\"name\":\"a\xFF"
         "b\",\"numberOfCoins\":500}",
         {{"HighScore", 9000}, {"numberOfCoins", 500}}},
        {"{\"bad\xC0\xAFkey\":1,\"numberOfCoins\":500}", {{"numberOfCoins", 500}}},
        {R"({"half":"\ud800","numberOfCoins":500})", {{"numberOfCoins", 500}}},
        {R"({"escape":"\q","numberOfCoins":500})", {{"numberOfCoins", 500}}},
        {R"({"minus":-,"numberOfCoins":500})", {{"numberOfCoins", 500}}},
        {R"({"numberOfCoins":500} trailing)", {{"numberOfCoins", 500}}},
        {R"({"numberOfCoins":500}})", {{"numberOfCoins", 500}}},
        {R"({"numberOfCoins":500,"HighScore":)", {{"numberOfCoins", 500}}},
        {R"({"numberOfCoins":500,"name":"unterminated)", {{"numberOfCoins", 500}}},
        {R"({"numberOfCoins":500 "HighScore":9000})", {{"numberOfCoins", 500}}},
        {"{", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TempFolder folder;
        WriteText(folder.Path() / "prefs.json", c.text);
        // The file is loaded in the constructor, so the capture has to begin before the store
        // exists.
        testing::internal::CaptureStderr();
        {
            FileStore store(Disk(), folder.Path());
            const std::string log = testing::internal::GetCapturedStderr();
            EXPECT_EQ(store.Entries(), c.kept);
            EXPECT_NE(log.find("prefs.json.corrupt"), std::string::npos) << log;
            // This forces a save over the damaged file. The checks after the block then see both
            // the copy that was set aside and the rewritten file.
            store.SetInt("Audio", 1);
        }
        EXPECT_EQ(ReadText(folder.Path() / "prefs.json.corrupt"), c.text) << "the original is kept aside";
        Values saved = c.kept;
        saved["Audio"] = 1;
        // A fresh store reads what reached the disk, which must be the rescued values plus the new
        // one. Loading it also gives the store a chance to set the file aside a second time, which
        // the next check rules out.
        EXPECT_EQ(FileStore(Disk(), folder.Path()).Entries(), saved);
        EXPECT_FALSE(fs::exists(folder.Path() / "prefs.json.corrupt.1")) << "a clean file is not set aside again";
    }
}

TEST(FileStoreFaults, CleanFilesAreNotSetAside) {
    const char* const texts[] = {
        "\xEF\xBB\xBF{\"numberOfCoins\":500}",  // an editor's byte-order mark
        " {\"numberOfCoins\" : 500 , \"name\":\"\\u00e9\\ud83d\\udc14\"}\n\n",
        "{\"numberOfCoins\":500,}",
    };
    for (const std::string text : texts) {
        SCOPED_TRACE(text);
        TempFolder folder;
        WriteText(folder.Path() / "prefs.json", text);
        testing::internal::CaptureStderr();
        FileStore store(Disk(), folder.Path());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(store.GetInt("numberOfCoins"), 500);
        EXPECT_FALSE(fs::exists(folder.Path() / "prefs.json.corrupt"));
    }
}

TEST(FileStoreFaults, StringHoldingANumberReadsAsThatNumberAndNoOtherStringIsDroppedWithoutATrace) {
    struct Case {
        const char* stored;
        std::optional<int32_t> reads;  // nothing: no number, reads as the default 7
    };
    // The whole string must be a number: "12a" is refused, not read as 12. Values out of range are
    // clamped to the int32 limits. Spaces at the ends, a plus sign, a fraction of zeros and commas
    // between groups of three digits are allowed, so "4,321" reads as 4321 while "4,32" and
    // "43,21" give the default.
    const Case cases[] = {
        {"500", 500},
        {"-12", -12},
        {"0", 0},
        {"99999999999", INT32_MAX},
        {"-99999999999", INT32_MIN},
        {" 4321", 4321},
        {"4321 ", 4321},
        {"+4321", 4321},
        {"4321.0", 4321},
        {"4321.00", 4321},
        {"4,321", 4321},
        {"-1,234,567", -1234567},
        {"12a", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"4,32", std::nullopt},
        {"43,21", std::nullopt},
        {"4321.5", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TempFolder folder;
        const std::string original =
            std::string(R"({"LastChestOpen":"638000000000000000","numberOfCoins":")") + c.stored + "\"}";
        WriteText(folder.Path() / "prefs.json", original);
        testing::internal::CaptureStderr();
        FileStore store(Disk(), folder.Path());
        // Asked twice on purpose: the answer must be the same both times, and the log check below
        // allows a single line for the two calls.
        EXPECT_EQ(store.GetInt("numberOfCoins", 7), c.reads.value_or(7));
        EXPECT_EQ(store.GetInt("numberOfCoins", 7), c.reads.value_or(7));
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << "said once: " << log;
        // Reading a string as a number must not convert the stored entry, or the player's original
        // text would be lost at the next save.
        EXPECT_EQ(store.GetString("numberOfCoins"), c.stored);
        EXPECT_EQ(store.GetString("LastChestOpen"), "638000000000000000") << "strings stay strings";

        // Another key's save keeps the string; the game's own write replaces it, but a string
        // that is no number is kept in a copy of the file first.
        testing::internal::CaptureStderr();
        store.SetInt("Audio", 1);
        // The fresh store sees the file as written by the Audio save. It can still give the same
        // number only if that save kept the string.
        EXPECT_EQ(FileStore(Disk(), folder.Path()).GetInt("numberOfCoins", 7), c.reads.value_or(7));
        store.SetInt("numberOfCoins", 123);
        log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(FileStore(Disk(), folder.Path()).GetInt("numberOfCoins", 7), 123);
        if (c.reads) {
            EXPECT_FALSE(fs::exists(folder.Path() / "prefs.json.corrupt")) << log;
        } else {
            // The original text has no Audio entry, so the copy must show the file as it was
            // before the first save of this store, not as it stood just before the coins were
            // replaced.
            EXPECT_EQ(ReadText(folder.Path() / "prefs.json.corrupt"), original) << log;
        }
        store.SetString("numberOfCoins", "42");
        EXPECT_EQ(store.GetInt("numberOfCoins", 7), 7) << "only strings found in the file read as numbers";
    }
}

TEST(FileStoreFaults, UnreadableFileIsMovedAsideNeverOverwritten) {
    TempFolder folder;
    const fs::path file = folder.Path() / "prefs.json";
    const std::string original = R"({"HighScore":9000,"numberOfCoins":4321})";
    WriteText(file, original);
    FaultyFileSystem files;
    // Read and rename fail together, so the store knows neither what the file holds nor how to get
    // it out of the way. Refusing to save is then the one way to keep the scores in it.
    files.readError = "open " + file.string() + ": Permission denied";
    files.renameError = "rename: Permission denied";

    testing::internal::CaptureStderr();
    FileStore store(files, folder.Path());
    store.SetInt("HighScore", 10);
    store.SetInt("numberOfCoins", 20);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Permission denied"), std::string::npos) << log;
    // Two saves are refused but only the first is reported, so a game that saves often does not
    // flood the log.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << "the read and the first refused save: " << log;
    EXPECT_EQ(ReadText(file), original) << "never saved over while it cannot be moved aside";
    EXPECT_EQ(store.GetInt("numberOfCoins"), 20) << "the game plays on with its values in memory";

    // The next save tries again, and once the file can be moved aside, saves.
    files.renameError.reset();
    testing::internal::CaptureStderr();
    store.SetInt("Audio", 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadText(folder.Path() / "prefs.json.unreadable"), original);
    // The first save that succeeds writes everything held in memory, including the 10 and 20 from
    // the refused saves. The old 9000 and 4321 are not merged in, as this store could not read
    // them; they live on in the .unreadable file.
    const Values saved = {{"HighScore", 10}, {"numberOfCoins", 20}, {"Audio", 0}};
    EXPECT_EQ(FileStore(Disk(), folder.Path()).Entries(), saved);
}

// Each case puts something at the path that a plain open and read would handle badly. The store
// must start empty, move the obstacle aside and then save normally.
TEST(FileStoreFaults, PrefsPathThatCannotBeReadNeitherThrowsNorBlocks) {
    struct Case {
        const char* name;
        void (*make)(const fs::path&);
    };
    // Opening a fifo for reading normally waits for a writer, and none ever comes here. The huge
    // file is one tebibyte in size but sparse, so it takes up hardly any disk space, while reading
    // it into memory would fail or take very long.
    const Case cases[] = {
        {"folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"huge", [](const fs::path& p) { WriteText(p, "{}"), fs::resize_file(p, uintmax_t(1) << 40); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path file = folder.Path() / "prefs.json";
        c.make(file);
        testing::internal::CaptureStderr();
        {
            FileStore store(Disk(), folder.Path());
            EXPECT_TRUE(store.Entries().empty());
            store.SetInt("numberOfCoins", 30);
        }
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(file.string() + " is"), std::string::npos) << log;
        EXPECT_TRUE(fs::exists(folder.Path() / "prefs.json.unreadable")) << log;
        // Reads back from a regular prefs.json, so the save went to a new file after the obstacle
        // was moved.
        EXPECT_EQ(FileStore(Disk(), folder.Path()).GetInt("numberOfCoins"), 30);
    }
}

TEST(FileStoreFaults, EmptiedFileIsNotTakenForThePlayersDataWhileTheLastSaveIsWhole) {
    enum class Fault { Text, Unreadable, Missing };
    struct Case {
        const char* name;
        Fault fault;
        // A std::string, not a C string, because the "zeros" case consists of 64 NUL bytes, which
        // a C string would cut to nothing.
        std::string file;
    };
    // The first four hold nothing usable. The "too large" text is valid JSON, but the 8 characters
    // around its x's push it past kLargestFile, so it must be turned down for its size alone.
    const Case cases[] = {
        {"empty", Fault::Text, ""},
        {"blank", Fault::Text, "  \n"},
        {"zeros", Fault::Text, std::string(64, '\0')},
        {"not an object", Fault::Text, "["},
        {"too large", Fault::Text, "{\"x\":\"" + std::string(FileStore::kLargestFile, 'x') + "\"}"},
        {"unreadable", Fault::Unreadable, ""},
        // A save cut short after the damaged file was moved aside leaves no file at all.
        {"missing", Fault::Missing, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path file = folder.Path() / "prefs.json";
        // One complete save by a store that is gone at the end of the statement. The damage below
        // hits prefs.json alone, so whatever else that save left in the folder stays whole.
        FileStore(Disk(), folder.Path()).SetInt("numberOfCoins", 500);
        FaultyFileSystem files;
        if (c.fault == Fault::Text) WriteText(file, c.file);
        // The file on disk is still intact here, but every read of it fails, so the 500 below has
        // to come from somewhere other than prefs.json.
        if (c.fault == Fault::Unreadable) files.readError = "Input/output error";
        if (c.fault == Fault::Missing) fs::remove(file);
        testing::internal::CaptureStderr();
        {
            FileStore store(files, folder.Path());
            EXPECT_EQ(store.GetInt("numberOfCoins"), 500);
            store.SetInt("HighScore", 7);
        }
        testing::internal::GetCapturedStderr();
        // Reads through the real disk without the fault. Finding both values shows that the
        // recovered 500 was saved again together with the new score, not just held in memory.
        FileStore restarted(Disk(), folder.Path());
        EXPECT_EQ(restarted.GetInt("numberOfCoins"), 500);
        EXPECT_EQ(restarted.GetInt("HighScore"), 7);
    }
}

// Contrast with the unreadable file: this one can be read, so its text can be kept under the
// .corrupt name even though prefs.json cannot be renamed. Once that copy exists, the save may go
// ahead instead of being refused.
TEST(FileStoreFaults, CorruptFileThatCannotBeMovedIsKeptBeforeTheFirstSave) {
    TempFolder folder;
    const fs::path file = folder.Path() / "prefs.json";
    // Valid JSON, but an array has no keys to take values from, so the whole file counts as
    // corrupt.
    WriteText(file, "[\"not an object\"]");
    FaultyFileSystem files;
    files.renameError = "rename: Read-only file system";
    testing::internal::CaptureStderr();
    FileStore store(files, folder.Path());
    store.SetInt("numberOfCoins", 5);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadText(folder.Path() / "prefs.json.corrupt"), "[\"not an object\"]");
    EXPECT_EQ(FileStore(Disk(), folder.Path()).GetInt("numberOfCoins"), 5);
}

}  // namespace
}  // namespace rr
