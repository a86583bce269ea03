// The main menu's panels, each on a canvas of its own and hidden at start: the rate panel and the
// settings panel (the wardrobe's is in wardrobe_panel.h).
#pragma once

namespace rr {

class Scene;
class GameObject;
class MM_Manager;
class Button;

GameObject& BuildRatePanel(Scene& scene, MM_Manager& manager);
// `opener` is the menu's control that opens the panel.
GameObject& BuildSettingsPanel(Scene& scene, MM_Manager& manager, Button& opener);

}  // namespace rr
