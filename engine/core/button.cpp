// A button's pressed look follows the engine's interface events.
#include "engine/core/engine.h"
#include "platform/engine_ui.h"

namespace rr {

bool Button::pressed() const { return Engine::exists() && Engine::Get().ui.pressed() == this; }

}  // namespace rr
