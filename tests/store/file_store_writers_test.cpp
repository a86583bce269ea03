// Copies of the game on one data folder at once (real processes): the first holds the folder,
// the others are refused and write nothing, so no save is lost and the file never empties.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/store/file_store.h"
#include "tests/store/child_process.h"
#include "tests/store/recording_file_system.h"
#include "tests/support/disk.h"
#include "tests/support/temp_folder.h"

namespace rr {
namespace {

namespace fs = std::filesystem;

constexpr int kRefused = 3;

// A child that waits for the start signal, then adds one coin per save, `saves` times.
std::unique_ptr<ChildProcess> StartWriter(const fs::path& folder, int startSignal, int saves) {
    return std::make_unique<ChildProcess>([=] {
        char go = 0;
        if (::read(startSignal, &go, 1) != 1) ::_exit(1);
        FileStore store(Disk(), folder);
        if (!store.Refusal().empty()) ::_exit(kRefused);
        for (int i = 0; i < saves; ++i) store.SetInt("numberOfCoins", store.GetInt("numberOfCoins") + 1);
    });
}

// The game on `folder` for a few frames: its exit status (-1 when it did not exit), its stderr.
int PlayOn(const fs::path& folder, std::string* err) {
    const fs::path errFile = folder / "err";
    const std::string command = "'" + std::string(RR_BINARY) + "' --headless --frames 5 --data-dir '" +
                                folder.string() + "' >/dev/null 2>'" + errFile.string() + "'";
    const int status = std::system(command.c_str());
    *err = ReadText(errFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FileStoreWriters, TwoAndThreeWritersAtOnceLoseNothing) {
    constexpr int kSaves = 40;
    for (const int writers : {2, 3}) {
        for (int round = 0; round < 12; ++round) {
            SCOPED_TRACE(testing::Message() << writers << " writers, round " << round);
            TempFolder folder;
            WriteText(folder.Path() / "prefs.json", R"({"HighScore":9000,"numberOfCoins":1000})");
            int start[2];
            ASSERT_EQ(::pipe(start), 0);
            std::vector<std::unique_ptr<ChildProcess>> children;
            for (int i = 0; i < writers; ++i) children.push_back(StartWriter(folder.Path(), start[0], kSaves));
            ::close(start[0]);
            const std::string go(size_t(writers), 'g');
            ASSERT_EQ(::write(start[1], go.data(), go.size()), ssize_t(go.size()));
            ::close(start[1]);

            int ran = 0;
            for (auto& child : children) {
                const int status = child->Wait();
                ASSERT_TRUE(WIFEXITED(status)) << status;
                ASSERT_TRUE(WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == kRefused) << WEXITSTATUS(status);
                ran += WEXITSTATUS(status) == 0;
            }
            EXPECT_GE(ran, 1);
            FileStore after(Disk(), folder.Path());
            EXPECT_EQ(after.GetInt("numberOfCoins"), 1000 + kSaves * ran) << "every save of every writer that ran";
            EXPECT_EQ(after.GetInt("HighScore"), 9000);
            EXPECT_FALSE(fs::exists(folder.Path() / "prefs.json.corrupt"));
            EXPECT_TRUE(TemporaryFiles(folder.Path()).empty());
        }
    }
}

TEST(FileStoreWriters, RefusedCopyReadsButNeverWrites) {
    TempFolder folder;
    const fs::path file = folder.Path() / "prefs.json";
    WriteText(file, R"({"numberOfCoins":1000})");
    int locked[2], release[2];
    ASSERT_EQ(::pipe(locked), 0);
    ASSERT_EQ(::pipe(release), 0);
    ChildProcess holder([&] {
        ::close(release[1]);  // so that the parent's close is the end of the pipe
        FileStore store(Disk(), folder.Path());
        const char ok = store.Refusal().empty() ? 'y' : 'n';
        if (::write(locked[1], &ok, 1) != 1) return;
        char ignored;
        while (::read(release[0], &ignored, 1) > 0) {
        }
    });
    ::close(locked[1]);
    ::close(release[0]);
    char ok = 0;
    ASSERT_EQ(::read(locked[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');

    {
        FileStore second(Disk(), folder.Path());
        EXPECT_NE(second.Refusal().find(folder.Path().string()), std::string::npos) << second.Refusal();
        EXPECT_EQ(second.GetInt("numberOfCoins"), 1000);
        second.SetInt("numberOfCoins", 1);
        EXPECT_EQ(ReadText(file), R"({"numberOfCoins":1000})");
    }
    // The game itself says so and stops before playing.
    std::string err;
    EXPECT_EQ(PlayOn(folder.Path(), &err), 1);
    EXPECT_NE(err.find("another copy of the game"), std::string::npos) << err;
    EXPECT_EQ(ReadText(file), R"({"numberOfCoins":1000})");

    ::close(release[1]);
    EXPECT_EQ(holder.Wait(), 0);
    ::close(locked[0]);
    FileStore afterwards(Disk(), folder.Path());
    EXPECT_TRUE(afterwards.Refusal().empty()) << "the lock goes with the copy that held it";
}

TEST(FileStoreWriters, LockThatCannotBeTakenRefusesTheFolder) {
    struct Case {
        const char* name;
        void (*make)(const fs::path& lock);
        const char* said;  // in the refusal
    };
    const Case cases[] = {
        {"folder", [](const fs::path& lock) { fs::create_directory(lock); }, "Is a directory"},
        {"fifo", [](const fs::path& lock) { ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0); }, "not a regular file"},
        // Followed, the link would create and lock a file anywhere the link points.
        {"symbolic link", [](const fs::path& lock) { fs::create_symlink(lock.string() + "-target", lock); },
         "symbolic link"},
        // What a lock file left by a start as another user gives (root opens any file).
        {"not permitted", nullptr, "Permission denied"},
    };
    const std::string original = R"({"numberOfCoins":44321})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path lock = folder.Path() / "prefs.lock";
        WriteText(folder.Path() / "prefs.json", original);
        RecordingFileSystem files;
        if (c.make) {
            c.make(lock);
        } else {
            files.lockError = "open " + lock.string() + ": Permission denied";
        }
        {
            FileStore store(files, folder.Path());
            EXPECT_NE(store.Refusal().find(c.said), std::string::npos) << store.Refusal();
            EXPECT_NE(store.Refusal().find("remove " + lock.string()), std::string::npos) << store.Refusal();
            EXPECT_EQ(store.GetInt("numberOfCoins"), 44321);
            store.SetInt("numberOfCoins", 1);
        }
        EXPECT_EQ(ReadText(folder.Path() / "prefs.json"), original);
        EXPECT_TRUE(files.steps.empty()) << "nothing written";
        EXPECT_FALSE(fs::exists(lock.string() + "-target"));
    }

    // The game says so and does not start: a copy that cannot lock cannot know it is alone.
    TempFolder folder;
    WriteText(folder.Path() / "prefs.json", original);
    fs::create_directory(folder.Path() / "prefs.lock");
    std::string err;
    EXPECT_EQ(PlayOn(folder.Path(), &err), 1);
    EXPECT_NE(err.find("cannot lock the data folder"), std::string::npos) << err;
    EXPECT_EQ(ReadText(folder.Path() / "prefs.json"), original);
}

TEST(FileStoreWriters, LeftoversOfGoneWritersAreRemovedAndLiveOnesKept) {
    TempFolder folder;
    // A reaped child's pid: its writer is gone (pids are not reused this quickly).
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const fs::path file = folder.Path() / "prefs.json";
    const fs::path legacy = file.string() + ".tmp";
    const fs::path dead = file.string() + ".tmp-" + std::to_string(gone) + "-0";
    const fs::path live = file.string() + ".tmp-1-0";  // init never goes
    for (const fs::path& p : {legacy, dead, live}) WriteText(p, "{\"numberOfCoins\": 0}");
    FileStore store(Disk(), folder.Path());
    EXPECT_FALSE(fs::exists(legacy));
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(live)) << "another writer may be about to publish it";
}

}  // namespace
}  // namespace rr
