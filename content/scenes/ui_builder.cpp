/*
 * Creates interface objects in layers: Rect makes a placed child, Panel and Label add a picture or
 * a text to it, and MakeButton turns a panel into a button with a label inside. They return what
 * they made, so a caller can adjust it or keep its address.
 */
#include "content/scenes/ui_builder.h"

namespace rr::ui {

GameObject& Rect(GameObject& parent, const std::string& name, const Place& place) {
    GameObject& o = parent.CreateChild(name);
    auto& r = o.AddComponent<UiRect>();
    r.anchor = place.anchor;
    r.offset = place.offset;
    r.size = place.size;
    r.pivot = place.pivot;
    r.stretch = place.stretch;
    return o;
}

GameObject& Panel(GameObject& parent, const std::string& name, const Place& place, Color color) {
    GameObject& o = Rect(parent, name, place);
    o.AddComponent<Image>().color = color;
    return o;
}

Text& Label(GameObject& parent, const std::string& name, const Place& place, const std::string& text, float fontSize,
            Color color, Text::Align align) {
    GameObject& o = Rect(parent, name, place);
    auto& t = o.AddComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.align = align;
    return t;
}

Button& MakeButton(GameObject& parent, const std::string& name, const Place& place, const std::string& caption,
                   Color color, std::function<void()> onClick) {
    GameObject& o = Panel(parent, name, place, color);
    auto& b = o.AddComponent<Button>();
    b.AddListener(std::move(onClick));
    // The caption's size follows the button's height: 170 gives 71.4. The label takes its size
    // from the place, even for a stretched button. An empty caption adds no label.
    if (!caption.empty()) Label(o, name + "Label", {{0.5f, 0.5f}, {0, 0}, place.size}, caption, place.size.y * 0.42f);
    return b;
}

}  // namespace rr::ui
