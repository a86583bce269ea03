/*
 * Builds the rate and settings panels on the same base: a hidden full-screen panel with a shade
 * and a card, made by CardPanel. Each builder fills the card with controls, gives its own
 * component pointers to those the component works with, and binds the buttons to that component's
 * methods. The rate panel is returned hidden for its caller to keep, while the settings panel also
 * hooks itself to the menu button that opens it.
 */
#include "content/scenes/menu_panels.h"

#include <string>

#include "content/scenes/menu_style.h"
#include "frontend/game_rate.h"
#include "frontend/mm_manager.h"
#include "frontend/settings_panel_mm.h"
#include "platform/engine_scene.h"

namespace rr {

namespace {

constexpr int kStars = 5;

// A dimmed screen with a card on a canvas above the menu's; returns the panel (the card's parent).
GameObject& CardPanel(Scene& scene, const char* canvasName, const char* panelName, const char* title, Vec2 cardSize,
                      GameObject** card) {
    GameObject& canvas = scene.CreateObject(canvasName);
    canvas.AddComponent<Canvas>().sortingOrder = 5;
    GameObject& panel = ui::Rect(canvas, panelName, ui::kFullScreen);
    ui::Panel(panel, "Shade", ui::kFullScreen, style::kShade);
    *card = &ui::Panel(panel, "Card", {{0.5f, 0.5f}, {0, 0}, cardSize}, style::kCard);
    (*card)->GetComponent<Image>()->cornerRadius = 48;
    ui::Label(**card, "Title", {{0.5f, 1}, {0, -100}, {cardSize.x - 60, 110}}, title, 80, style::kInk);
    // Only the panel is switched off, with everything under it; its canvas stays active, so
    // activating the panel is enough to show it.
    panel.SetActive(false);
    return panel;
}

// Works only for a button made with a caption, whose text is the first child. On a star button,
// for example, there would be no Text to return.
Text& CaptionOf(Button& button) { return *button.transform().GetChild(0)->gameObject().GetComponent<Text>(); }

}  // namespace

GameObject& BuildRatePanel(Scene& scene, MM_Manager& manager) {
    GameObject* card = nullptr;
    GameObject& panel = CardPanel(scene, "RateCanvas", "RatePanel", "Enjoying the run?", {960, 900}, &card);
    auto& rate = panel.AddComponent<GameRate>();
    rate.mmManager = &manager;
    ui::Label(*card, "Ask", {{0.5f, 1}, {0, -210}, {860, 70}}, "Tell us with a few stars!", 50, style::kInkSoft);
    // The stars stand at x = -340, -170, 0, 170 and 340, which leaves 20 between neighbours 150
    // wide. The handler copies `i`, as the loop is long over when a star is pressed: the third one
    // passes 3.
    for (int i = 1; i <= kStars; ++i) {
        const std::string name = "starButton" + std::to_string(i);
        Button& star = ui::MakeButton(*card, name, {{0.5f, 0.5f}, {-340.0f + 170 * (i - 1), 20}, {150, 150}}, "",
                                      {0.55f, 0.5f, 0.45f, 0.6f}, [&rate, i] { rate.RateApplication(i); });
        star.gameObject().GetComponent<Image>()->picture = "star";
        // A gold star laid over the dim one and hidden, so a star can be lit by activating this
        // child alone.
        GameObject& lit = ui::Panel(star.gameObject(), name + "Lit", {{0.5f, 0.5f}, {0, 0}, {150, 150}}, style::kGold);
        lit.GetComponent<Image>()->picture = "star";
        lit.SetActive(false);
        // Added in order, so the star that reports i sits at index i - 1.
        rate.starButton.push_back(&star);
    }
    rate.acceptButton = &ui::MakeButton(*card, "acceptButton", {{0.5f, 0}, {-200, 140}, {380, 160}}, "RATE",
                                        style::kGreen, [&rate] { rate.OpenPlayMarket(); });
    // RATE starts disabled while LATER does not, so the panel can be left without choosing a star.
    rate.acceptButton->interactable = false;
    ui::MakeButton(*card, "CloseRatePanel", {{0.5f, 0}, {200, 140}, {380, 160}}, "LATER", style::kOrange,
                   [&rate] { rate.CloseRatePanel(); });
    return panel;
}

GameObject& BuildSettingsPanel(Scene& scene, MM_Manager& manager, Button& opener) {
    GameObject* card = nullptr;
    // The card's height is 0 for now, because it depends on the number of rows; it is set at the
    // end.
    GameObject& panel = CardPanel(scene, "SettingsCanvas", "SettingsPanel", "Settings", {1000, 0}, &card);
    // Sits on an object of its own rather than on the panel, so it stays active while the panel is
    // hidden.
    auto& settings = scene.CreateObject("SettingsPanel_MM").AddComponent<SettingsPanel_MM>();
    settings.panel = &panel;
    settings.MMcanvas = manager.MMcanvas;
    settings.mmManager = &manager;
    opener.AddListener([&settings] { settings.OpenOrCloseSettings(); });

    // Rows from the top of the card: a name on the left, then a level bar between - and + or a
    // switch whose caption says its state. The card grows with the rows; every control is a
    // finger's size on the smallest phone.
    constexpr float kRowPitch = 160, kControl = 140, kTop = 250;
    int rows = 0;
    // Reads `rows` afresh at each call: -250 for the first row, -410 for the second. A row's
    // controls must therefore all be placed before `rows` goes up.
    const auto y = [&] { return -kTop - kRowPitch * static_cast<float>(rows); };
    auto row = [&](const char* label) {
        ui::Label(*card, std::string(label) + "Label", {{0, 1}, {50, y()}, {420, 100}, {0, 0.5f}}, label, 48,
                  style::kInk, Text::Align::Left);
    };
    auto level = [&](const char* label, const char* quieter, const char* louder, void (SettingsPanel_MM::*down)(),
                     void (SettingsPanel_MM::*up)()) {
        row(label);
        // `down` is copied because the handler outlives this call of `level`; `settings` can be
        // held by reference because it is a component in the scene.
        ui::MakeButton(*card, quieter, {{0, 1}, {550, y()}, {kControl, kControl}}, "-", style::kBlue,
                       [&settings, down] { (settings.*down)(); });
        GameObject& bar = ui::Rect(*card, std::string(label) + "Bar", {{0, 1}, {720, y()}, {150, 54}});
        ui::MakeButton(*card, louder, {{0, 1}, {880, y()}, {kControl, kControl}}, "+", style::kBlue,
                       [&settings, up] { (settings.*up)(); });
        auto& b = bar.AddComponent<ProgressBar>();
        b.fill = style::kGreen;
        ++rows;
        return &b;
    };
    auto toggle = [&](const char* label, const char* name, void (SettingsPanel_MM::*flip)()) {
        row(label);
        Button& b = ui::MakeButton(*card, name, {{0, 1}, {830, y()}, {240, kControl}}, "On", style::kOrange,
                                   [&settings, flip] { (settings.*flip)(); });
        ++rows;
        return &CaptionOf(b);
    };
    // Each call takes the next row down, so the order of these calls is the order on the card.
    settings.musicBar =
        level("Music", "MusicQuieter", "MusicLouder", &SettingsPanel_MM::MusicQuieter, &SettingsPanel_MM::MusicLouder);
    settings.effectsBar = level("Effects", "EffectsQuieter", "EffectsLouder", &SettingsPanel_MM::EffectsQuieter,
                                &SettingsPanel_MM::EffectsLouder);
    settings.vibrationText = toggle("Vibration", "VibrationOnOff", &SettingsPanel_MM::VibrationOnOff);
    settings.leftHandedText = toggle("Left-handed", "LeftHandedOnOff", &SettingsPanel_MM::LeftHandedOnOff);
    settings.reducedMotionText = toggle("Reduced motion", "ReducedMotionOnOff", &SettingsPanel_MM::ReducedMotionOnOff);
    settings.highContrastText = toggle("High contrast", "HighContrastOnOff", &SettingsPanel_MM::HighContrastOnOff);
    settings.graphicsText = toggle("Graphics", "GraphicsNext", &SettingsPanel_MM::NextGraphics);
    settings.ghostText = toggle("Ghost", "GhostOnOff", &SettingsPanel_MM::GhostOnOff);
    ui::MakeButton(*card, "OpenOrCloseSettings", {{0.5f, 0}, {0, 130}, {520, 160}}, "DONE", style::kGreen,
                   [&settings] { settings.OpenOrCloseSettings(); });
    // Eight rows give 250 + 160 * 8 + 190 = 1720. DONE is anchored to the bottom edge and moves
    // with it: its top is 210 above that edge, and the last row's controls end 70 higher.
    card->GetComponent<UiRect>()->size.y = kTop + kRowPitch * static_cast<float>(rows) + 190;
    return panel;
}

}  // namespace rr
