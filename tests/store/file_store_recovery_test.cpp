// FileStore recovering from the last save's backup: each step reaches the disk in an order that a
// crash or power cut at any point leaves the player's values in one whole file, and the backup is
// never replaced by less than it holds.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <functional>

#include "engine/store/file_store.h"
#include "tests/store/child_process.h"
#include "tests/store/recording_file_system.h"
#include "tests/support/disk.h"
#include "tests/support/temp_folder.h"

namespace rr {
namespace {

namespace fs = std::filesystem;
using Steps = std::vector<std::string>;

// The last save on disk: prefs.json and its backup, both whole.
void SaveProgress(const fs::path& folder) {
    FileStore store(Disk(), folder);
    store.Batch([&] {
        store.SetInt("numberOfCoins", 500);
        store.SetInt("HighScore", 9000);
        store.SetInt("NumberLaunch", 4);
    });
}

// A start of the game: it loads the store, then the boot's count of the launch is saved.
void Start(FileSystem& files, const fs::path& folder) {
    FileStore store(files, folder);
    store.SetInt("NumberLaunch", store.GetInt("NumberLaunch") + 1);
}

TEST(FileStoreRecovery, ReplaceFlushesTheFileBeforeTheRenameAndTheFolderAfter) {
    TempFolder folder;
    RecordingFileSystem files;
    FileStore store(files, folder.Path());
    store.SetInt("numberOfCoins", 1);
    const Steps expected = {
        "write prefs.json.tmp",
        "flush prefs.json.tmp",
        "rename prefs.json.tmp prefs.json",
        "flush folder",
        "write prefs.json.backup.tmp",
        "flush prefs.json.backup.tmp",
        "rename prefs.json.backup.tmp prefs.json.backup",
        "flush folder",
    };
    EXPECT_EQ(files.steps, expected);
}

TEST(FileStoreRecovery, RecoveredStoreIsOnDiskBeforeTheGamePlays) {
    TempFolder folder;
    SaveProgress(folder.Path());
    WriteText(folder.Path() / "prefs.json", "");
    RecordingFileSystem files;
    testing::internal::CaptureStderr();
    FileStore store(files, folder.Path());
    testing::internal::GetCapturedStderr();
    // The backup already holds what is saved, so it is left as it is.
    const Steps expected = {
        "rename prefs.json prefs.json.corrupt", "flush folder", "write prefs.json.tmp", "flush prefs.json.tmp",
        "rename prefs.json.tmp prefs.json",     "flush folder",
    };
    EXPECT_EQ(files.steps, expected);
    EXPECT_EQ(ReadText(folder.Path() / "prefs.json"), ReadText(folder.Path() / "prefs.json.backup"));
}

TEST(FileStoreRecovery, KilledAtEveryStepOfARecoveryKeepsTheLastSave) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    };
    const Case cases[] = {
        {"emptied", [](const fs::path& file) { WriteText(file, ""); }},
        {"not an object", [](const fs::path& file) { WriteText(file, "[1]"); }},
        {"missing", [](const fs::path& file) { fs::remove(file); }},
        {"too large", [](const fs::path& file) { WriteText(file, std::string(FileStore::kLargestFile + 1, ' ')); }},
    };
    for (const Case& c : cases) {
        // Every step an uninterrupted recovery and save take, and one beyond.
        size_t steps = 0;
        {
            TempFolder folder;
            SaveProgress(folder.Path());
            c.damage(folder.Path() / "prefs.json");
            RecordingFileSystem files;
            testing::internal::CaptureStderr();
            Start(files, folder.Path());
            testing::internal::GetCapturedStderr();
            steps = files.steps.size();
        }
        ASSERT_GE(steps, 6u) << c.name;
        for (size_t killAt = 1; killAt <= steps + 1; ++killAt) {
            SCOPED_TRACE(testing::Message() << c.name << ", killed at step " << killAt);
            TempFolder folder;
            SaveProgress(folder.Path());
            c.damage(folder.Path() / "prefs.json");
            // Killed twice in a row, the second time at the first step that reaches the disk.
            for (const size_t at : {killAt, size_t(1)}) {
                ChildProcess child([&] {
                    RecordingFileSystem files;
                    files.killAt = at;
                    testing::internal::CaptureStderr();
                    Start(files, folder.Path());
                });
                const int status = child.Wait();
                ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
            }
            testing::internal::CaptureStderr();
            FileStore restarted(Disk(), folder.Path());
            testing::internal::GetCapturedStderr();
            EXPECT_EQ(restarted.GetInt("numberOfCoins"), 500);
            EXPECT_EQ(restarted.GetInt("HighScore"), 9000);
            EXPECT_GE(restarted.GetInt("NumberLaunch"), 4);
        }
    }
}

TEST(FileStoreRecovery, DamagedFileTakesWhatItLacksFromTheLastSave) {
    TempFolder folder;
    SaveProgress(folder.Path());
    WriteText(folder.Path() / "prefs.json", R"({"HighScore": 9100, "NumberLaunch": 5, "numberOfCoins": )");
    testing::internal::CaptureStderr();
    FileStore store(Disk(), folder.Path());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.GetInt("HighScore"), 9100) << "newer than the backup";
    EXPECT_EQ(store.GetInt("numberOfCoins"), 500) << log;
    EXPECT_NE(log.find("\"numberOfCoins\""), std::string::npos) << log;
}

TEST(FileStoreRecovery, BackupIsNeverReplacedByAStoreThatLacksItsValues) {
    TempFolder folder;
    SaveProgress(folder.Path());
    const fs::path backup = folder.Path() / "prefs.json.backup";
    const std::string lastSave = ReadText(backup);
    // A whole file that lost keys outside the game: no play removes one.
    WriteText(folder.Path() / "prefs.json", R"({"NumberLaunch": 1})");
    testing::internal::CaptureStderr();
    FileStore store(Disk(), folder.Path());
    store.SetInt("NumberLaunch", 2);
    store.SetInt("numberOfCoins", 10);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadText(backup), lastSave);
    EXPECT_NE(log.find("\"HighScore\""), std::string::npos) << log;

    // Once the player's own play has written every one of them, the backup follows the store.
    store.SetInt("HighScore", 20);
    EXPECT_EQ(ReadText(backup), ReadText(folder.Path() / "prefs.json"));
    EXPECT_EQ(FileStore(Disk(), folder.Path()).GetInt("numberOfCoins"), 10);
}

TEST(FileStoreRecovery, CopiesOfDamagedFilesKeepTheNewestTen) {
    TempFolder folder;
    const fs::path file = folder.Path() / "prefs.json";
    for (int n = 0; n < 13; ++n) {
        WriteText(file, "[" + std::to_string(n) + "]");
        testing::internal::CaptureStderr();
        FileStore store(Disk(), folder.Path());
        testing::internal::GetCapturedStderr();
    }
    for (int n = 0; n < 13; ++n) {
        SCOPED_TRACE(n);
        const fs::path copy = n == 0 ? file.string() + ".corrupt" : file.string() + ".corrupt." + std::to_string(n);
        EXPECT_EQ(fs::exists(copy), n >= 3);
        if (n >= 3) {
            EXPECT_EQ(ReadText(copy), "[" + std::to_string(n) + "]");
        }
    }
}

}  // namespace
}  // namespace rr
