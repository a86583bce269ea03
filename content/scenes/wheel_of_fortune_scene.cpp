/*
 * Lays out the prize wheel scene and wires its parts to one FortuneWheelManager. BuildWheel makes
 * the disc as a parent object with one child per sector, asking the manager class which prize each
 * resting angle pays, so picture and payout come from one source. BuildWheelOfFortuneScene then
 * hands the manager the disc, an audio source, the coin labels and both buttons. From there
 * control runs through the button callbacks, which call TurnWheel and GoToMM on that manager.
 */
#include "content/scenes/wheel_of_fortune_scene.h"

#include <string>

#include "content/models/wheel_models.h"
#include "content/scenes/menu_style.h"
#include "platform/engine_audio.h"
#include "platform/engine_camera.h"
#include "platform/engine_render.h"
#include "platform/engine_scene.h"
#include "wheel/fortune_wheel_manager.h"

namespace rr {

namespace {

// Colours repeat after six, so sector 7 takes the colour of sector 1; a 1000 prize takes kJackpot
// instead.
constexpr Color kSectorColours[] = {{0.88f, 0.3f, 0.26f, 1},  {0.22f, 0.5f, 0.86f, 1},  {0.25f, 0.72f, 0.32f, 1},
                                    {0.95f, 0.55f, 0.15f, 1}, {0.55f, 0.32f, 0.75f, 1}, {0.1f, 0.66f, 0.7f, 1}};
constexpr Color kJackpot{1.0f, 0.78f, 0.15f, 1};

MeshRenderer& Look(GameObject& o, const std::string& model, Color tint = {1, 1, 1, 1}) {
    auto& r = o.AddComponent<MeshRenderer>();
    r.model = model;
    r.size = Vec3(0);  // the model's own scale
    r.tint = tint;
    return r;
}

// The disc: sector i sits at i x 30 degrees about z. The wheel turned to a rest angle r brings the
// sector at -r under the pointer, so that sector carries the prize paid at r.
GameObject& BuildWheel(Scene& scene) {
    GameObject& stand = scene.CreateObject("WheelStand");
    Look(stand, "wheel_stand");
    // Only the sectors and the hub are children of the circle, so turning it leaves the stand, rim
    // and pointer still.
    GameObject& circle = scene.CreateObject("Circle");
    for (int i = 0; i < FortuneWheelManager::kSectors; ++i) {
        const int angle = 30 * i;
        // Sector 3 is drawn at 90 degrees and so asks for the prize at rest angle -90; without the
        // minus sign the labels would be mirrored against the payouts.
        const int prize = FortuneWheelManager::PrizeAt(-angle);
        GameObject& sector = circle.CreateChild("Sector_" + std::to_string(angle));
        sector.transform().SetLocalEulerAngles({0, 0, static_cast<float>(angle)});
        Look(sector, "wheel_sector", prize == 1000 ? kJackpot : kSectorColours[i % std::size(kSectorColours)]);
        Look(sector.CreateChild("Prize_" + std::to_string(prize)), WheelPrizeModelName(prize),
             prize == 1000 ? Color{0.8f, 0.15f, 0.12f, 1} : Color{1, 1, 1, 1});
    }
    Look(circle.CreateChild("Hub"), "wheel_hub");
    Look(scene.CreateObject("Rim"), "wheel_rim");
    GameObject& pointer = scene.CreateObject("Pointer");
    // A quarter unit above the wheel's radius, and nudged towards the camera, which stands on the
    // positive z side.
    pointer.transform().SetPosition({0, kWheelRadius + 0.25, 0.05});
    Look(pointer, "wheel_pointer");
    return circle;
}

}  // namespace

void BuildWheelOfFortuneScene(Scene& scene) {
    GameObject& camera = scene.CreateObject("MainCamera");
    camera.transform().SetPosition({0, -0.2, 10.5});
    camera.transform().SetLocalEulerAngles({0, 180, 0});
    // The whole wheel, rim and bulbs, across a 9:16 screen and (widening) across any narrower one.
    auto& view = camera.AddComponent<Camera>();
    view.fieldOfView = 50;
    view.minAspect = 9.0f / 16.0f;
    scene.CreateObject("Sun").AddComponent<DirectionalLight>().direction = {0.3f, -0.5f, -1.0f};

    auto& wheel = scene.CreateObject("FortuneWheelManager").AddComponent<FortuneWheelManager>();
    wheel.Circle = &BuildWheel(scene);
    auto& sounds = wheel.gameObject().AddComponent<AudioSource>();
    sounds.group = MixerGroup::Game;
    wheel.audioSource = &sounds;

    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    ui::Label(canvas, "Title", {{0.5f, 1}, {-60, -100}, {860, 120}}, "WHEEL OF FORTUNE", 72, style::kGold);
    // The bank and the prize stand either side of the pointer, never over the sector it shows.
    GameObject& bank = ui::Panel(canvas, "CoinBadge", {{0, 1}, {40, -200}, {420, 130}, {0, 1}}, style::kBadge);
    ui::Panel(bank, "CoinIcon", {{0, 0.5f}, {75, 0}, {90, 90}}, style::kGold).GetComponent<Image>()->picture = "coin";
    wheel.CurrentCoinsText = &ui::Label(bank, "CurrentCoinsText", {{1, 0.5f}, {-30, 0}, {290, 100}, {1, 0.5f}}, "0", 72,
                                        style::kGold, Text::Align::Right);
    wheel.CoinsDeltaText =
        &ui::Label(canvas, "CoinsDeltaText", {{1, 1}, {-40, -200}, {420, 130}, {1, 1}}, "+0", 100, style::kGold);
    wheel.CoinsDeltaText->gameObject().SetActive(false);

    // The callback holds a reference to the manager component, so the component must live as long
    // as the button does.
    Button& spin = ui::MakeButton(canvas, "TurnButton", {{0.5f, 0}, {0, 240}, {640, 210}}, "SPIN", style::kGreen,
                                  [&wheel] { wheel.TurnWheel(); });
    // Turns the button into green text on a white face. This relies on child 0 being the label
    // that carries the Text.
    spin.gameObject().GetComponent<Image>()->color = {1, 1, 1, 1};
    spin.transform().GetChild(0)->gameObject().GetComponent<Text>()->color = style::kGreen;
    wheel.TurnButton = &spin;
    Button& close = ui::MakeButton(canvas, "Close", {{1, 1}, {-40, -40}, {150, 150}, {1, 1}}, "", style::kRed,
                                   [&wheel] { wheel.GoToMM(); });
    // Half of the 150 side, which rounds the square into a circle.
    close.gameObject().GetComponent<Image>()->cornerRadius = 75;
    close.gameObject().GetComponent<Image>()->color = {1, 1, 1, 1};
    ui::Label(close.gameObject(), "CloseLabel", {{0.5f, 0.5f}, {0, 0}, {150, 150}}, "X", 80, style::kRed);
    wheel.Close = &close.gameObject();
}

}  // namespace rr
