// Interface drawing; see ui_painter.h.
#include "engine/backends/gl/ui_painter.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/engine_scene.h"
#include "platform/log.h"

namespace rr {

namespace {

constexpr int kIconSize = 128;

glm::vec4 ToVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

glm::vec4 Shade(const glm::vec4& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Pulls the colour 80% of the way to a compressed grey and cuts alpha by a quarter. Pure red has a
// grey of 0.3, which becomes 0.34, and ends as about (0.47, 0.27, 0.27).
glm::vec4 Greyed(const glm::vec4& c) {
    const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    const glm::vec3 rgb = glm::mix(glm::vec3(c), glm::vec3(grey * 0.8f + 0.1f), 0.8f);
    return {rgb, c.a * 0.75f};
}

// The fraction is taken off every side: 0.12 of a 100 wide rectangle moves x by 12 and leaves a
// width of 76.
PixelRect Inset(const PixelRect& r, float fraction) {
    const float dx = r.width * fraction, dy = r.height * fraction;
    return {r.x + dx, r.y + dy, r.width - 2 * dx, r.height - 2 * dy};
}

// The search starts at the parent, so that the object's own Canvas does not count.
bool HasCanvasAbove(const GameObject& o) {
    const Transform* parent = o.transform().parent();
    return parent != nullptr && parent->gameObject().GetComponentInParent<Canvas>() != nullptr;
}

// A disabled or inactive Button counts as none, so its image is painted as a plain one, with no
// state colour and no lip.
const Button* ButtonOn(const GameObject& o) {
    const Button* b = o.GetComponent<Button>();
    return b != nullptr && b->isActiveAndEnabled() ? b : nullptr;
}

}  // namespace

UiPainter::~UiPainter() { Clear(); }

// Also run by the destructor, so the renderer must outlive the painter. Afterwards icons are made
// again on demand, and model pictures are asked for again when next painted.
void UiPainter::Clear() {
    for (auto& [shape, texture] : icons_) renderer_.ReleaseTexture(texture);
    icons_.clear();
    for (auto& [model, texture] : modelPictures_) renderer_.ReleaseTexture(texture);
    modelPictures_.clear();
}

// Empties the set as it hands it over. A model that still has no picture at the next Paint is put
// back in it.
std::vector<std::string> UiPainter::TakeWantedModelPictures() {
    std::vector<std::string> wanted(wantedModels_.begin(), wantedModels_.end());
    wantedModels_.clear();
    return wanted;
}

// The texture belongs to the painter from here on, and Clear releases it. An invalid handle is
// stored too, and that entry stops PaintPicture from asking for the model again.
void UiPainter::AddModelPicture(const std::string& model, TextureHandle texture) { modelPictures_[model] = texture; }

void UiPainter::Paint(std::span<Scene* const> scenes, glm::vec2 screen) {
    canvases_.clear();
    for (size_t s = 0; s < scenes.size(); ++s) {
        if (scenes[s] == nullptr) continue;
        scenes[s]->ForEachObject([&](GameObject& o) {
            Canvas* canvas = o.GetComponent<Canvas>();
            // A nested canvas is reached by PaintTree from its root; listing it here as well would
            // paint it twice.
            if (canvas == nullptr || !canvas->isActiveAndEnabled() || HasCanvasAbove(o)) return;
            canvases_.push_back({canvas, static_cast<int>(s), static_cast<int>(canvases_.size())});
        });
    }
    // The scene outranks sortingOrder, so a canvas with order 5 in scene 0 is painted before one
    // with order 0 in scene 1. `order` is unique, which settles ties by discovery order although
    // std::sort is not stable.
    std::sort(canvases_.begin(), canvases_.end(), [](const Item& a, const Item& b) {
        if (a.scene != b.scene) return a.scene < b.scene;
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.order < b.order;
    });
    // The scale comes from the root canvas and is passed down unchanged to the whole tree, nested
    // canvases included.
    for (const Item& item : canvases_) PaintTree(item.canvas->gameObject(), screen, item.canvas->ScaleFor(screen));
}

void UiPainter::PaintTree(GameObject& object, glm::vec2 screen, float scale) {
    // An inactive object hides its whole subtree, whereas a disabled component below skips just
    // its own drawing.
    if (!object.activeInHierarchy()) return;
    // An object without a UiRect is laid out over the full screen.
    PixelRect rect{0.0f, 0.0f, screen.x, screen.y};
    if (const UiRect* r = object.GetComponent<UiRect>()) {
        const UiRect::Rect s = r->ScreenRect(screen);
        rect = {s.min.x, s.min.y, s.max.x - s.min.x, s.max.y - s.min.y};
    }
    if (const Image* image = object.GetComponent<Image>(); image != nullptr && image->isActiveAndEnabled()) {
        // A panel covering the whole screen would show its rounded corners in the screen's.
        const bool fullScreen = rect.x <= 0.5f && rect.y <= 0.5f && rect.x + rect.width >= screen.x - 0.5f &&
                                rect.y + rect.height >= screen.y - 0.5f;
        // The corner radius is in canvas units, hence the scale. The full-screen test above allows
        // half a pixel of rounding on each side.
        PaintImage(object, *image, rect, fullScreen ? 0.0f : image->cornerRadius * scale, scale);
    }
    if (const ProgressBar* bar = object.GetComponent<ProgressBar>(); bar != nullptr && bar->isActiveAndEnabled()) {
        const float radius = rect.height * 0.5f;
        // Any Image on the object stands in for the bar's track, even a disabled one, because only
        // its presence is tested.
        if (object.GetComponent<Image>() == nullptr) {
            renderer_.DrawRect(rect, {glm::vec4(0.05f, 0.07f, 0.12f, 0.55f), radius});
        }
        // The padding never exceeds a quarter of the height, so at least half is left for the
        // fill. At scale 1 and height 40 it is 5: the fill is 30 high, and its radius of 20 - 5 =
        // 15 still gives fully round ends.
        const float pad = std::min(4.0f * scale + 1.0f, rect.height * 0.25f);
        PixelRect fill{rect.x + pad, rect.y + pad, 0.0f, rect.height - 2 * pad};
        fill.width = (rect.width - 2 * pad) * std::clamp(bar->value, 0.0f, 1.0f);
        renderer_.DrawRect(fill, {ToVec(bar->fill), radius - pad});
    }
    if (const Text* text = object.GetComponent<Text>(); text != nullptr && text->isActiveAndEnabled()) {
        PaintText(*text, rect, scale);
    }
    // Children come after everything the object itself draws, so they cover its text too.
    for (int i = 0; i < object.transform().childCount(); ++i) {
        PaintTree(object.transform().GetChild(i)->gameObject(), screen, scale);
    }
}

void UiPainter::PaintImage(GameObject& object, const Image& image, const PixelRect& rect, float radius, float scale) {
    glm::vec4 color = ToVec(image.color);
    const Button* button = ButtonOn(object);
    // Being not interactable wins over being pressed.
    if (button != nullptr && !button->interactable) {
        color = Greyed(color);
    } else if (button != nullptr && button->pressed()) {
        color = Shade(color, 0.72f);
    }
    // Named pictures take the button's state colour but leave before the lip and the corner radius
    // are used.
    if (!image.picture.empty()) {
        PaintPicture(image.picture, rect, color, object.transform().localEulerAngles().z);
        return;
    }
    // Buttons stand on a darker lip so they read as pressable.
    if (button != nullptr && color.a > 0.0f) {
        // The lip is the same panel shifted down and drawn first, so the panel covers all but a
        // strip at the bottom, 20 pixels high at scale 2.
        const float lip = 10.0f * scale;
        renderer_.DrawRect({rect.x, rect.y - lip, rect.width, rect.height}, {Shade(color, 0.62f), radius});
    }
    renderer_.DrawRect(rect, {color, radius});
}

void UiPainter::PaintPicture(const std::string& picture, const PixelRect& rect, const glm::vec4& color, float degrees) {
    static const std::map<std::string, IconShape> kIcons = {{"circle", IconShape::Circle}, {"ring", IconShape::Ring},
                                                            {"star", IconShape::Star},     {"heart", IconShape::Heart},
                                                            {"pause", IconShape::Pause},   {"play", IconShape::Play},
                                                            {"gear", IconShape::Gear}};
    if (picture.starts_with(kModelPicturePrefix)) {
        const std::string model = picture.substr(std::string_view(kModelPicturePrefix).size());
        // A model has three states here: no entry asks for its picture, an invalid texture draws
        // nothing, and a valid one is drawn.
        if (const auto drawn = modelPictures_.find(model); drawn != modelPictures_.end()) {
            if (drawn->second.Valid()) renderer_.DrawImage(rect, drawn->second, color);
        } else {
            wantedModels_.insert(model);
        }
        return;
    }
    if (picture == "coin") {
        // A gold disc with a darker rim and the coin's upright mark.
        renderer_.DrawImage(rect, Icon(IconShape::Circle), Shade(color, 0.78f));
        // The smaller disc lies over the darker one, so the outer 12% shows as the rim.
        renderer_.DrawImage(Inset(rect, 0.12f), Icon(IconShape::Circle), color);
        // The mark is centred: 0.43 plus half of 0.14 is 0.5 across, and 0.3 plus half of 0.4 is
        // 0.5 up. Its radius of 0.07 is half its width, which rounds both ends.
        const PixelRect mark{rect.x + rect.width * 0.43f, rect.y + rect.height * 0.3f, rect.width * 0.14f,
                             rect.height * 0.4f};
        renderer_.DrawRect(mark, {Shade(color, 0.8f), rect.width * 0.07f});
        return;
    }
    if (picture == "chest_closed" || picture == "chest_open") {
        PaintChest(rect, color, picture == "chest_open");
        return;
    }
    if (picture == "sound_on" || picture == "sound_off") {
        renderer_.DrawImage(rect, Icon(IconShape::Speaker), color);
        const bool on = picture == "sound_on";
        const PixelRect side{rect.x + rect.width * (on ? 0.08f : 0.3f), rect.y + rect.height * 0.1f,
                             rect.width * (on ? 0.9f : 0.6f), rect.height * (on ? 0.8f : 0.6f)};
        renderer_.DrawImage(on ? rect : side, Icon(on ? IconShape::Waves : IconShape::Cross), color);
        return;
    }
    if (picture == "sun_shine") {
        // Twelve rays repeat every 30 degrees: ten turned copies make the turn smooth enough.
        const float turn = std::fmod(std::fmod(degrees, 30.0f) + 30.0f, 30.0f);
        // The step is rounded down: 20 degrees gives step 6, drawn at 18. Steps stay within 0 to
        // 9, so the cache holds at most ten Rays textures.
        renderer_.DrawImage(rect, Icon(IconShape::Rays, static_cast<int>(turn / 3.0f) % 10), color);
        return;
    }
    const auto it = kIcons.find(picture);
    // An unknown name still shows something, a rounded panel in the image's colour.
    if (it == kIcons.end()) {
        log::WarnOnce("UiPainter: no picture called '" + picture + "'; drawing a plain panel");
        renderer_.DrawRect(rect, {color, std::min(rect.width, rect.height) * 0.2f});
        return;
    }
    renderer_.DrawImage(rect, Icon(it->second), color);
}

// Paints back to front, with every position a fraction of the rectangle, so the order of the calls
// decides what covers what.
void UiPainter::PaintChest(const PixelRect& rect, const glm::vec4& tint, bool open) {
    const glm::vec4 wood = tint * glm::vec4(0.62f, 0.36f, 0.16f, 1.0f);
    const glm::vec4 gold = tint * glm::vec4(1.0f, 0.8f, 0.22f, 1.0f);
    const float w = rect.width, h = rect.height, radius = w * 0.08f;
    const PixelRect body{rect.x + w * 0.06f, rect.y + h * 0.08f, w * 0.88f, h * 0.5f};
    if (open) {
        // The lid thrown back, the glowing inside and coins heaped at the rim.
        renderer_.DrawRect({rect.x + w * 0.1f, rect.y + h * 0.62f, w * 0.8f, h * 0.3f}, {Shade(wood, 0.7f), radius});
        renderer_.DrawRect({rect.x + w * 0.1f, rect.y + h * 0.62f, w * 0.8f, h * 0.05f}, {gold, radius * 0.4f});
        renderer_.DrawRect({rect.x + w * 0.1f, rect.y + h * 0.5f, w * 0.8f, h * 0.14f},
                           {tint * glm::vec4(1.0f, 0.95f, 0.6f, 1.0f), radius});
        for (int i = 0; i < 3; ++i) {
            // The coins start at 0.2, 0.4 and 0.6 of the width, the middle one slightly higher.
            // Both sides use the width, which keeps them round in a rectangle that is not square.
            const PixelRect coin{rect.x + w * (0.2f + 0.2f * i), rect.y + h * (0.52f + 0.04f * (i % 2)), w * 0.2f,
                                 w * 0.2f};
            renderer_.DrawImage(coin, Icon(IconShape::Circle), gold);
        }
    }
    // A darker copy set 4% lower shows as an edge under the body. The body itself reaches 0.58 of
    // the height, so it hides the lower part of the coins, which start at 0.52 and 0.56.
    renderer_.DrawRect({body.x, body.y - h * 0.04f, body.width, body.height}, {Shade(wood, 0.55f), radius});
    renderer_.DrawRect(body, {wood, radius, Shade(wood, 0.6f), std::max(1.0f, w * 0.025f)});
    if (!open) {
        // The lid starts at 0.56 of the height, just below the body's top at 0.58, so no gap opens
        // between them.
        const PixelRect lid{rect.x + w * 0.04f, rect.y + h * 0.56f, w * 0.92f, h * 0.32f};
        renderer_.DrawRect(lid, {Shade(wood, 1.12f), w * 0.14f, Shade(wood, 0.6f), std::max(1.0f, w * 0.025f)});
        renderer_.DrawRect({lid.x, lid.y, lid.width, h * 0.06f}, {gold, radius * 0.4f});
    }
    // Gold straps and the lock.
    for (float x : {0.2f, 0.72f})
        renderer_.DrawRect({rect.x + w * x, body.y, w * 0.08f, body.height + (open ? 0.0f : h * 0.3f)}, {gold, 0});
    renderer_.DrawRect({rect.x + w * 0.42f, body.y + body.height * 0.55f, w * 0.16f, h * 0.16f}, {gold, w * 0.03f});
    renderer_.DrawRect({rect.x + w * 0.48f, body.y + body.height * 0.62f, w * 0.04f, h * 0.06f},
                       {Shade(wood, 0.4f), w * 0.02f});
}

void UiPainter::PaintText(const Text& text, const PixelRect& rect, float scale) {
    // Text grows and shrinks with its element's scale, as an interface that scales in expects.
    const UiRect* r = text.gameObject().GetComponent<UiRect>();
    const float size = text.fontSize * scale * (r ? r->LossyScale().y : 1.0f);
    // Text under one pixel is skipped, as happens while an element scales in from zero. The
    // negated test also drops a NaN size.
    if (text.text.empty() || !(size >= 1.0f)) return;
    glm::vec4 color = ToVec(text.color);
    const Transform* parent = text.transform().parent();
    // Only the direct parent is checked for a button, so a label nested deeper is not faded.
    if (const Button* b = parent != nullptr ? ButtonOn(parent->gameObject()) : nullptr; b && !b->interactable) {
        color.a *= 0.6f;
    }
    TextStyle style;
    style.size = size;
    style.color = color;
    // Light text gets a dark outline and a drop shadow so it reads over sky and road; dark text
    // (on light buttons) is left plain.
    const bool light = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b > 0.35f;
    // The outline and shadow multiply their alpha by the text's, so they fade along with it,
    // including the cut for a disabled button.
    if (light) {
        style.outlineColor = {0.07f, 0.08f, 0.13f, 0.9f * color.a};
        style.outlineWidth = std::clamp(size * 0.09f, 1.0f, size / 6.0f);
        style.shadowColor = {0.0f, 0.0f, 0.0f, 0.35f * color.a};
        // Screen y points up, so the negative offset drops the shadow below the text: 3 pixels at
        // size 50.
        style.shadowOffset = {0.0f, -std::max(1.0f, size * 0.06f)};
    }
    // Centres the capitals, not the whole line height. With y 100, height 60 and a cap height of
    // 20, the baseline is 120 and the capitals span 120 to 140 around the middle at 130.
    glm::vec2 baseline{rect.x, rect.y + rect.height * 0.5f - renderer_.CapHeight(size) * 0.5f};
    switch (text.align) {
        case Text::Align::Left:
            style.align = TextAlign::Left;
            break;
        case Text::Align::Centre:
            style.align = TextAlign::Center;
            baseline.x += rect.width * 0.5f;
            break;
        case Text::Align::Right:
            style.align = TextAlign::Right;
            baseline.x += rect.width;
            break;
    }
    renderer_.DrawText(text.text, baseline, style);
}

// Makes and uploads an icon at its first use, then serves it from the map until Clear. The turn is
// part of the key, so each step of a shape has its own texture.
TextureHandle UiPainter::Icon(IconShape shape, int turnStep) {
    const std::pair<IconShape, int> key{shape, turnStep};
    auto it = icons_.find(key);
    if (it == icons_.end())
        it = icons_.emplace(key, renderer_.UploadTexture(MakeIcon(shape, kIconSize, turnStep * 3.0f))).first;
    return it->second;
}

}  // namespace rr
