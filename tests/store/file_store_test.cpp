// FileStore: persistence across restarts, batches on disk, and loading damaged or odd files.
#include "engine/store/file_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <variant>
#include <vector>

#include "tests/support/disk.h"
#include "tests/support/temp_folder.h"

namespace rr {
namespace {

namespace fs = std::filesystem;

// Counts matches of `part` in `text`. The search resumes one character after the start of the last
// match, so overlapping matches count too: "aa" is found twice in "aaa". The tests below use it on
// captured stderr, where the number of newlines is the number of log lines.
size_t CountOccurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Writes every entry through one store, reads them back through a second one on the same folder,
// then parses the file with a JSON library, so that an error shared by the store's own writing and
// reading would still show.
TEST(FileStore, ValuesSurviveARestart) {
    const std::vector<std::pair<std::string, PrefStore::Value>> entries = {
        {"coins", INT32_MAX},
        {"lowest", INT32_MIN},
        {"Clothing number", 3},
        {"", std::string("empty key")},
        {"h\xC3\xBChnchen \xF0\x9F\x90\x94", std::string("\xE2\x82\xAC 5")},
        {"quote\"back\\slash", std::string("line\nbreak\ttab\x01")},
        {"name", std::string()},
    };
    TempFolder folder;
    // Neither "a" nor "a/b" exists yet, so the store has to create both levels before its first
    // save.
    const fs::path nested = folder.Path() / "a" / "b";
    {
        FileStore store(Disk(), nested);
        // The loop below sets "coins" again as an integer. The later write must replace the value
        // together with its kind, or GetString would still find the old text after the restart.
        store.SetString("coins", "first a string");
        for (const auto& [key, value] : entries) {
            std::visit(
                [&store, &key](const auto& v) {
                    // The choice has to be made at compile time: the lambda is instantiated for
                    // both kinds, and a plain `if` would also have to compile SetInt with a
                    // string.
                    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, int32_t>) {
                        store.SetInt(key, v);
                    } else {
                        store.SetString(key, v);
                    }
                },
                value);
        }
    }
    // The first store went out of scope with the block above, so what is read here can only come
    // from the disk.
    FileStore restarted(Disk(), nested);
    for (const auto& [key, value] : entries) {
        SCOPED_TRACE(key);
        // Needed for "name": its value is the empty string, which GetString also returns for an
        // absent value, so only HasKey tells the two apart.
        EXPECT_TRUE(restarted.HasKey(key));
        if (const int32_t* number = std::get_if<int32_t>(&value)) {
            // 77 is the fallback and no entry holds it, so a lost value can't pass for a stored
            // one. Reading a key as the other kind gives the fallback and does not convert.
            EXPECT_EQ(restarted.GetInt(key, 77), *number);
            EXPECT_EQ(restarted.GetString(key), "");
        } else {
            EXPECT_EQ(restarted.GetString(key), std::get<std::string>(value));
            EXPECT_EQ(restarted.GetInt(key, 77), 77);
        }
    }
    EXPECT_FALSE(restarted.HasKey("missing"));
    EXPECT_TRUE(TemporaryFiles(nested).empty());

    // The file is one object of plain integers and strings, readable by other tools.
    const nlohmann::json json = nlohmann::json::parse(ReadText(restarted.Path()));
    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json.size(), entries.size());
    EXPECT_TRUE(json["coins"].is_number_integer());
    EXPECT_EQ(json["Clothing number"], 3);
    EXPECT_EQ(json["name"], "");
}

TEST(FileStore, BatchReachesTheDiskAsOne) {
    TempFolder folder;
    FileStore store(Disk(), folder.Path());
    store.SetInt("coins", 1);
    // Taken after a completed save, so the comparisons inside the batch have a real file to match:
    // it must keep coins at 1 until the outermost batch returns.
    const std::string before = ReadText(store.Path());
    store.Batch([&] {
        store.SetInt("coins", 2);
        EXPECT_EQ(ReadText(store.Path()), before);
        store.Batch([&] { store.SetString("hat", "straw"); });
        EXPECT_EQ(ReadText(store.Path()), before) << "an inner batch must not commit";
        store.SetInt("Clothing number", 5);
        EXPECT_EQ(ReadText(store.Path()), before);
    });
    FileStore restarted(Disk(), folder.Path());
    EXPECT_EQ(restarted.GetInt("coins"), 2);
    EXPECT_EQ(restarted.GetString("hat"), "straw");
    EXPECT_EQ(restarted.GetInt("Clothing number"), 5);
}

// An exception leaves Batch only after the values set so far are saved, and it still reaches the
// caller.
TEST(FileStore, BatchThatThrowsStillSavesAndEnds) {
    TempFolder folder;
    FileStore store(Disk(), folder.Path());
    EXPECT_THROW(store.Batch([&] {
        store.SetInt("coins", 3);
        throw std::runtime_error("game code failed");
    }),
                 std::runtime_error);
    EXPECT_EQ(FileStore(Disk(), folder.Path()).GetInt("coins"), 3);
    // Had the throw left the batch open, this value would stay in memory and the next line would
    // read 3 from the disk.
    store.SetInt("coins", 4);
    EXPECT_EQ(FileStore(Disk(), folder.Path()).GetInt("coins"), 4) << "the batch must have ended";
}

TEST(FileStore, CorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
    const char* const contents[] = {"", " \n", "[1, 2]", "42", "\"coins\"", "null", "\x89PNG\r\n\x1A\n\0\0\0"};
    for (const std::string text : contents) {
        SCOPED_TRACE(text);
        TempFolder folder;
        const fs::path file = folder.Path() / "prefs.json";
        const fs::path aside = folder.Path() / "prefs.json.corrupt";
        WriteText(file, text);

        testing::internal::CaptureStderr();
        {
            FileStore store(Disk(), folder.Path());
            const std::string log = testing::internal::GetCapturedStderr();
            EXPECT_EQ(CountOccurrences(log, "\n"), 1u) << log;
            EXPECT_NE(log.find(file.string()), std::string::npos) << log;
            EXPECT_NE(log.find(aside.string()), std::string::npos) << log;
            EXPECT_FALSE(store.HasKey("coins"));
            EXPECT_FALSE(store.HasKey("a"));
            // The first save after the move creates a new prefs.json; the copy set aside must
            // still hold the original text afterwards.
            store.SetInt("coins", 9);
        }
        EXPECT_EQ(ReadText(aside), text);
        EXPECT_EQ(FileStore(Disk(), folder.Path()).GetInt("coins"), 9) << "the store stays writable";
    }
}

// The name for the copy is the first free one: with ".corrupt" and ".corrupt.1" taken, the third
// file becomes ".corrupt.2".
TEST(FileStore, CorruptFilesNeverOverwriteEarlierOnes) {
    TempFolder folder;
    const fs::path file = folder.Path() / "prefs.json";
    WriteText(file.string() + ".corrupt", "first");
    WriteText(file.string() + ".corrupt.1", "second");
    WriteText(file, "third");
    testing::internal::CaptureStderr();
    FileStore store(Disk(), folder.Path());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadText(file.string() + ".corrupt"), "first");
    EXPECT_EQ(ReadText(file.string() + ".corrupt.1"), "second");
    EXPECT_EQ(ReadText(file.string() + ".corrupt.2"), "third");
    // Nothing was loaded and nothing set, so the store has no reason to write a new file.
    EXPECT_FALSE(fs::exists(file));
}

TEST(FileStore, LoadClampsHugeIntegersAndSkipsOtherKinds) {
    // `json` is raw JSON text pasted into the file as it stands, which allows numbers no C++
    // integer type here could hold.
    struct Entry {
        const char* json;
        std::variant<std::monostate, int32_t, std::string> expected;  // monostate: skipped
    };
    const std::pair<const char*, Entry> entries[] = {
        {"coins", {"9999999999", INT32_MAX}},
        {"debt", {"-9999999999", INT32_MIN}},
        {"u64", {"18446744073709551615", INT32_MAX}},
        {"beyond64", {"100000000000000000000000000000", INT32_MAX}},
        {"beyond64neg", {"-100000000000000000000000000000", INT32_MIN}},
        {"edge", {"2147483647", INT32_MAX}},
        {"whole float", {"250.0", 250}},
        {"exponent", {"1e3", 1000}},
        {"negative float", {"-3.0", -3}},
        {"fraction", {"2.5", std::monostate{}}},
        {"bool", {"true", std::monostate{}}},
        {"null", {"null", std::monostate{}}},
        {"array", {"[1]", std::monostate{}}},
        {"object", {"{\"x\": 1}", std::monostate{}}},
        {"text", {"\"kept\"", std::string("kept")}},
    };
    std::string text = "{";
    for (const auto& [key, entry] : entries) {
        // A size above 1 means an entry already follows the opening brace, so a comma is due. The
        // text grows from {"coins": 9999999999 to that plus a comma, a newline and "debt":
        // -9999999999.
        text += (text.size() > 1 ? ",\n\"" : "\"") + std::string(key) + "\": " + entry.json;
    }
    text += "}";
    TempFolder folder;
    WriteText(folder.Path() / "prefs.json", text);

    testing::internal::CaptureStderr();
    FileStore store(Disk(), folder.Path());
    const std::string log = testing::internal::GetCapturedStderr();
    // Five entries are skipped but the word appears once: a load reports them together, and each
    // key is looked for in that log below.
    EXPECT_EQ(CountOccurrences(log, "skipped"), 1u) << log;
    for (const auto& [key, entry] : entries) {
        SCOPED_TRACE(key);
        if (const int32_t* number = std::get_if<int32_t>(&entry.expected)) {
            // The fallback 1 differs from every expected number, so a dropped entry can't pass for
            // a clamped one.
            EXPECT_EQ(store.GetInt(key, 1), *number);
        } else if (const std::string* string = std::get_if<std::string>(&entry.expected)) {
            EXPECT_EQ(store.GetString(key), *string);
        } else {
            EXPECT_FALSE(store.HasKey(key));
            // The quotes are part of the search, so a key such as "null" is matched as a quoted
            // name and not as a bare word.
            EXPECT_NE(log.find('"' + std::string(key) + '"'), std::string::npos) << log;
        }
    }
    EXPECT_EQ(ReadText(folder.Path() / "prefs.json.corrupt"), text) << "the skipped values are kept aside";
}

TEST(FileStore, LeftoverTemporaryFileDoesNotConfuseTheLoad) {
    TempFolder folder;
    const fs::path temp = folder.Path() / "prefs.json.tmp";
    // Cut off in the middle, as an interrupted write would leave it. With no prefs.json beside it,
    // the load must not take its place from here.
    WriteText(temp, "{\"coins\": 1");
    EXPECT_FALSE(FileStore(Disk(), folder.Path()).HasKey("coins")) << "no real file yet";
    WriteText(folder.Path() / "prefs.json", "{\"coins\": 2}");
    // This one is whole and holds a different number, so a load that preferred it would give 3.
    // The load removes it as well.
    WriteText(temp, "{\"coins\": 3}");
    FileStore store(Disk(), folder.Path());
    EXPECT_EQ(store.GetInt("coins"), 2);
    EXPECT_FALSE(fs::exists(temp));
}

TEST(FileStore, FailedWriteKeepsTheValueAndLogsOncePerWrite) {
    TempFolder folder;
    // A regular file where the folder should be: nothing can be created below it, even by root.
    WriteText(folder.Path() / "blocker", "");
    const fs::path unusable = folder.Path() / "blocker" / "data";

    testing::internal::CaptureStderr();
    FileStore store(Disk(), unusable);
    EXPECT_EQ(CountOccurrences(testing::internal::GetCapturedStderr(), "\n"), 1u);

    testing::internal::CaptureStderr();
    store.SetInt("coins", 5);
    store.Batch([&] {
        store.SetString("hat", "straw");
        store.SetInt("coins", 6);
    });
    const std::string log = testing::internal::GetCapturedStderr();
    // Two lines for three changes: SetInt outside the batch tries one write, and the batch tries
    // one for both of its values.
    EXPECT_EQ(CountOccurrences(log, "\n"), 2u) << log;
    EXPECT_NE(log.find(store.Path().string()), std::string::npos) << log;
    EXPECT_EQ(store.GetInt("coins"), 6);
    EXPECT_EQ(store.GetString("hat"), "straw");

    // Once the folder can be made, the next save writes everything kept in memory.
    fs::remove(folder.Path() / "blocker");
    // Only "Audio" changes here, yet coins and hat reach the disk too, because a save writes the
    // whole store and not just the latest change.
    store.SetInt("Audio", 1);
    FileStore restarted(Disk(), unusable);
    EXPECT_EQ(restarted.GetInt("coins"), 6);
    EXPECT_EQ(restarted.GetString("hat"), "straw");
    EXPECT_EQ(restarted.GetInt("Audio"), 1);
}

}  // namespace
}  // namespace rr
