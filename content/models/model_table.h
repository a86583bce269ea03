// Registers every model of the game in the ModelLibrary under the names the scenes use.
#pragma once

namespace rr {

// Safe to call more than once: later calls change nothing.
void RegisterModels();

}  // namespace rr
