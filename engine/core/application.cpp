/*
 * Logs each address the game asks to open, then passes it to the opener if one is set.
 */
#include "engine/core/engine.h"
#include "platform/engine_application.h"

namespace rr::Application {

void OpenURL(const std::string& address) {
    Engine& engine = Engine::Get();
    engine.openedAddresses.push_back(address);
    if (engine.addressOpener) engine.addressOpener(address);
}

}  // namespace rr::Application
