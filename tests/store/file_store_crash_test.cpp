// FileStore writers killed mid-write (real processes): the file then holds exactly the old or the
// new content, and the next load neither reports corruption nor trips over leftovers.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/store/file_store.h"
#include "tests/store/child_process.h"
#include "tests/support/disk.h"
#include "tests/support/temp_folder.h"

namespace rr {
namespace {

namespace fs = std::filesystem;

void LimitFileSize(rlim_t bytes) {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// A batch over two keys, so that a torn write would also show as half a batch.
void WriteNewValues(const fs::path& folder) {
    FileStore store(Disk(), folder);
    store.Batch([&] {
        store.SetInt("coins", 2000000000);
        store.SetString("Clothing number", "12");
    });
}

TEST(FileStoreCrash, WriterKilledAtEveryByteOffsetLeavesOldOrNewContent) {
    TempFolder folder;
    const fs::path file = folder.Path() / "prefs.json";
    {
        FileStore store(Disk(), folder.Path());
        store.Batch([&] {
            store.SetInt("coins", 150);
            store.SetString("Clothing number", "3");
            store.SetString("motto", std::string(300, 'x'));
        });
    }
    const std::string oldText = ReadText(file);
    WriteNewValues(folder.Path());
    const std::string newText = ReadText(file);
    ASSERT_NE(oldText, newText);

    for (size_t limit = 0; limit <= newText.size() + 4; ++limit) {
        SCOPED_TRACE(limit);
        WriteText(file, oldText);
        ChildProcess child([&] {
            ::signal(SIGXFSZ, SIG_DFL);  // Its default action kills the writer at the limit.
            LimitFileSize(limit);
            WriteNewValues(folder.Path());
        });
        const int status = child.Wait();
        const bool killed = limit < newText.size();
        if (killed) {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
        } else {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        ASSERT_EQ(ReadText(file), killed ? oldText : newText);

        FileStore restarted(Disk(), folder.Path());
        EXPECT_EQ(restarted.GetInt("coins"), killed ? 150 : 2000000000);
        EXPECT_EQ(restarted.GetString("Clothing number"), killed ? "3" : "12");
        EXPECT_EQ(restarted.GetString("motto"), std::string(300, 'x'));
        EXPECT_TRUE(TemporaryFiles(folder.Path()).empty());
        ASSERT_FALSE(fs::exists(folder.Path() / "prefs.json.corrupt"));
    }
}

TEST(FileStoreCrash, WriterKilledAtRandomPointsNeverGoesBackwards) {
    TempFolder folder;
    const fs::path file = folder.Path() / "prefs.json";
    const std::string padding(30000, 'p');
    {
        FileStore store(Disk(), folder.Path());
        store.SetString("padding", padding);
    }
    std::mt19937 random(20240611);
    int32_t onDisk = 0;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        ChildProcess child([&] {
            ::close(progress[0]);
            FileStore store(Disk(), folder.Path());
            for (int32_t value = store.GetInt("coins") + 1;; ++value) {
                store.SetInt("coins", value);
                if (::write(progress[1], &value, sizeof value) != sizeof value) return;
            }
        });
        ::close(progress[1]);

        // Kill after a random number of completed writes plus a random number of reads of the
        // file, which spreads the kills over every step of the next write. Each read doubles as
        // a check that a concurrent reader only ever sees a complete file.
        const int writes = std::uniform_int_distribution<int>(0, 6)(random);
        const int reads = std::uniform_int_distribution<int>(0, 40)(random);
        int32_t reported = onDisk;
        bool killed = false;
        for (;;) {
            if (!killed && reported - onDisk >= writes) {
                for (int i = 0; i < reads; ++i) {
                    const std::string seen = ReadText(file);
                    ASSERT_TRUE(nlohmann::json::parse(seen, nullptr, false).is_object()) << i;
                }
                child.Kill();
                killed = true;
            }
            int32_t value = 0;
            const ssize_t n = ::read(progress[0], &value, sizeof value);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;  // The child is gone and everything it reported is read.
            ASSERT_EQ(n, ssize_t(sizeof value));
            reported = value;
        }
        ::close(progress[0]);
        const int status = child.Wait();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

        FileStore restarted(Disk(), folder.Path());
        const int32_t loaded = restarted.GetInt("coins");
        EXPECT_TRUE(loaded == reported || loaded == reported + 1)
            << "loaded " << loaded << ", last reported write " << reported;
        EXPECT_EQ(restarted.GetString("padding"), padding);
        ASSERT_GE(loaded, onDisk) << "the store went backwards";
        ASSERT_FALSE(fs::exists(folder.Path() / "prefs.json.corrupt"));
        EXPECT_TRUE(TemporaryFiles(folder.Path()).empty());
        onDisk = loaded;
    }
}

TEST(FileStoreCrash, DiskFullKeepsTheOldFileAndTheValueInMemory) {
    TempFolder folder;
    const fs::path file = folder.Path() / "prefs.json";
    FileStore(Disk(), folder.Path()).SetInt("coins", 150);
    const std::string oldText = ReadText(file);

    ChildProcess child([&] {
        // Ignored, SIGXFSZ turns into EFBIG from write(), as a full disk gives ENOSPC.
        ::signal(SIGXFSZ, SIG_IGN);
        FileStore store(Disk(), folder.Path());
        LimitFileSize(4);
        store.SetInt("coins", 151);
        ::_exit(store.GetInt("coins") == 151 ? 0 : 1);
    });
    const int status = child.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the value must stay set in memory";
    EXPECT_EQ(ReadText(file), oldText);
    EXPECT_TRUE(TemporaryFiles(folder.Path()).empty());
}

}  // namespace
}  // namespace rr
