// Names the scene references a test expects set but finds null, so a failure lists them all.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace rr {

inline std::vector<std::string> Unset(std::initializer_list<std::pair<const char*, const void*>> refs) {
    std::vector<std::string> names;
    for (const auto& [name, ref] : refs)
        if (!ref) names.push_back(name);
    return names;
}

}  // namespace rr
