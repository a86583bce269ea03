// Reads an input script from its file, for the session's --input.
#pragma once

#include <string>

#include "../../engine_only.h"
#include "engine/session/input_script.h"

namespace rr {

// False with `error` naming the file when it is missing, a folder, unreadable or faulty.
bool LoadInputScript(const std::string& path, InputScript* out, std::string* error);

}  // namespace rr
