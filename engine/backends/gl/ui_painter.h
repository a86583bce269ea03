// Draws the interface of scenes through the Renderer: every active Canvas, lowest sortingOrder
// first, each element after its parent, in the tree's order. Per object: its Image (a rounded panel
// in its colour, or a named picture), a Button's state on that image (pressed darker, not
// interactable greyed), a ProgressBar's fill, then its Text (scaled with the canvas, aligned in
// its rectangle, centred vertically; light text gets a dark outline and shadow so it reads over
// the sky).
// Pictures: "coin", "chest_closed", "chest_open", "sound_on", "sound_off", "sun_shine" (turning
// with the object's z rotation), and the procedural icons "circle", "ring", "star", "heart",
// "pause", "play", "gear"; "model:<name>" is a picture of that model, which the owner draws
// between frames (WantedModelPictures, AddModelPicture): until then nothing shows.
#pragma once

#include <glm/glm.hpp>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "../../engine_only.h"
#include "engine/backends/gl/renderer.h"
#include "engine/render/procedural_icons.h"
#include "platform/engine_ui.h"

namespace rr {

class Scene;

class UiPainter {
public:
    explicit UiPainter(Renderer& renderer) : renderer_(renderer) {}
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // The canvases of each scene, sorted within the scene; later scenes draw over earlier ones.
    void Paint(std::span<Scene* const> scenes, glm::vec2 screen);
    // Hands the icon and picture textures back to the renderer.
    void Clear();
    // The models whose pictures were asked for and are not drawn yet; each is named once.
    std::vector<std::string> TakeWantedModelPictures();
    // The picture of `model` (an invalid texture keeps it blank).
    void AddModelPicture(const std::string& model, TextureHandle texture);

private:
    struct Item {
        Canvas* canvas;
        int scene;
        int order;
    };
    void PaintTree(GameObject& object, glm::vec2 screen, float scale);
    void PaintImage(GameObject& object, const Image& image, const PixelRect& rect, float radius, float scale);
    void PaintPicture(const std::string& picture, const PixelRect& rect, const glm::vec4& color, float degrees);
    void PaintChest(const PixelRect& rect, const glm::vec4& tint, bool open);
    void PaintText(const Text& text, const PixelRect& rect, float scale);
    // `turnStep` turns the icon by 3 degrees a step.
    TextureHandle Icon(IconShape shape, int turnStep = 0);

    Renderer& renderer_;
    std::map<std::pair<IconShape, int>, TextureHandle> icons_;
    std::map<std::string, TextureHandle> modelPictures_;  // by model name
    std::set<std::string> wantedModels_;
    std::vector<Item> canvases_;
};

}  // namespace rr
