#include "tests/support/disk.h"

#include "engine/backends/posix/posix_file_system.h"

namespace rr {

FileSystem& Disk() {
    static PosixFileSystem disk;
    return disk;
}

}  // namespace rr
