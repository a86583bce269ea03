/*
 * Reads the whole file and then parses it, skipping the parse when the read fails.
 */
#include "engine/backends/files/input_script_file.h"

#include "engine/backends/files/text_file.h"

namespace rr {

bool LoadInputScript(const std::string& path, InputScript* out, std::string* error) {
    std::string text;
    return TextFile::Read(path, &text, error) && InputScript::Parse(text, path, out, error);
}

}  // namespace rr
