// The main menu's panels, each on a canvas of its own and hidden at start: the wardrobe's (empty
// until the wardrobe lands), the rate panel and the settings panel.
#pragma once

namespace rr {

class Scene;
class GameObject;
class MM_Manager;
class Button;

GameObject& BuildShopPanel(Scene& scene, MM_Manager& manager);
GameObject& BuildRatePanel(Scene& scene, MM_Manager& manager);
// `opener` is the menu's control that opens the panel.
GameObject& BuildSettingsPanel(Scene& scene, MM_Manager& manager, Button& opener);

}  // namespace rr
