/*
 * Hands out one shared PosixFileSystem, built on the first call.
 */
#include "tests/support/disk.h"

#include "engine/backends/files/posix_file_system.h"

namespace rr {

FileSystem& Disk() {
    static PosixFileSystem disk;
    return disk;
}

}  // namespace rr
