// The real file system, for tests of the store on disk.
#pragma once

#include "engine/store/file_system.h"

namespace rr {

FileSystem& Disk();

}  // namespace rr
