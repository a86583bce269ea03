#include "content/scenes/start_up_scene.h"

#include "content/scenes/farm_backdrop.h"
#include "content/scenes/menu_style.h"
#include "content/scenes/ui_builder.h"
#include "frontend/loading_manager.h"
#include "platform/engine_scene.h"

namespace rr {

namespace {

// The terms panel: a card over a dimmed screen with the two links and the accept control. The card
// hides the loading bar and its label, which mean nothing until the terms are accepted.
GameObject& BuildConditionsPanel(Scene& scene, Loading_Manager& manager) {
    GameObject& canvas = scene.CreateObject("ConditionsCanvas");
    canvas.AddComponent<Canvas>().sortingOrder = 10;
    GameObject& panel = ui::Rect(canvas, "conditionsPanel", ui::kFullScreen);
    ui::Panel(panel, "Shade", ui::kFullScreen, style::kShade);
    GameObject& card = ui::Panel(panel, "Card", {{0.5f, 0.5f}, {0, -160}, {940, 1200}}, style::kCard);
    card.GetComponent<Image>()->cornerRadius = 48;
    ui::Label(card, "Title", {{0.5f, 1}, {0, -110}, {860, 120}}, "Welcome to the farm!", 76, style::kInk);
    const char* lines[] = {"Before the first run, please read", "our Terms of Use and Privacy Policy.",
                           "By tapping Accept you agree to both."};
    for (int i = 0; i < 3; ++i)
        ui::Label(card, "Line" + std::to_string(i + 1), {{0.5f, 1}, {0, -250.0f - 64.0f * i}, {860, 60}}, lines[i], 44,
                  style::kInkSoft);
    ui::MakeButton(card, "Open_TermsAndConditions", {{0.5f, 0.5f}, {0, -20}, {640, 140}}, "Terms of Use", style::kLink,
                   [&manager] { manager.Open_TermsAndConditions(); });
    ui::MakeButton(card, "Open_PrivacyPolicy", {{0.5f, 0.5f}, {0, -190}, {640, 140}}, "Privacy Policy", style::kLink,
                   [&manager] { manager.Open_PrivacyPolicy(); });
    ui::MakeButton(card, "DefaultLoad", {{0.5f, 0}, {0, 150}, {700, 170}}, "Accept", style::kGreen, [&manager] {
        manager.HideConditions();
        manager.DefaultLoad();
    });
    panel.SetActive(false);
    return panel;
}

}  // namespace

void BuildStartUpScene(Scene& scene) {
    BuildFarmBackdrop(scene);
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    style::Title(canvas, 620);
    // Placed from the middle, as the terms card is, so the card hides them on any screen.
    GameObject& bar = ui::Rect(canvas, "slider", {{0.5f, 0.5f}, {0, -700}, {820, 70}});
    auto& slider = bar.AddComponent<ProgressBar>();
    slider.fill = style::kGold;
    ui::Label(canvas, "LoadingLabel", {{0.5f, 0.5f}, {0, -590}, {820, 80}}, "Loading...", 58);

    auto& manager = scene.CreateObject("Loading_Manager").AddComponent<Loading_Manager>();
    manager.slider = &slider;
    manager.conditionsPanel = &BuildConditionsPanel(scene, manager);
}

}  // namespace rr
