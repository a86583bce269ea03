// Any bytes as an input script: the reader accepts or names the fault, and never crashes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/session/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rr::InputScript script;
    std::string error;
    rr::InputScript::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz", &script, &error);
    return 0;
}
