/*
 * Turns a button press or the stored number into the one worn item. Both ways end in Select, which
 * dresses the chicken through the base class, marks the item's button as worn and writes the
 * number to the store; a press goes through Choose, which adds the sound.
 */
#include "wardrobe/chicken_clothes.h"

#include "platform/engine_store.h"
#include "vocabulary/pref_keys.h"

namespace rr {

namespace {

void SetPressable(Button* button, bool pressable) {
    if (!button) return;
    button->interactable = pressable;
    Transform* caption = button->transform().GetChild(0);
    if (Text* text = caption ? caption->gameObject().GetComponent<Text>() : nullptr)
        text->text = pressable ? Chicken_Clothes::kWearCaption : Chicken_Clothes::kWornCaption;
}

}  // namespace

// The order must match the item numbers, because Select finds item n at index n - 1: item 4 is
// index 3, Button_Mexican_skin.
std::array<Button*, 10> Chicken_Clothes::Buttons() const {
    return {Button_Default_hat,       Button_Glasses,    Button_Headphones,   Button_Mexican_skin, Button_Viking_helmet,
            Button_Motorcycle_helmet, Button_Wizard_hat, Button_Fast_Chicken, Button_Space_helmet, Button_Shark_skin};
}

void Chicken_Clothes::Default_hat() { Choose(1); }
void Chicken_Clothes::Glasses() { Choose(2); }
void Chicken_Clothes::Headphones() { Choose(3); }
void Chicken_Clothes::Mexican_skin() { Choose(4); }
void Chicken_Clothes::Viking_helmet() { Choose(5); }
void Chicken_Clothes::Motorcycle_helmet() { Choose(6); }
void Chicken_Clothes::Wizard_hat() { Choose(7); }
void Chicken_Clothes::Fast_Chicken() { Choose(8); }
void Chicken_Clothes::Space_helmet() { Choose(9); }
void Chicken_Clothes::Shark_skin() { Choose(10); }

void Chicken_Clothes::CheckClothes() {
    // A stored number that is no item comes back as 0; then nothing is dressed and the stored
    // value stays as it was.
    if (const int number = StoredSelection()) Select(number);
}

void Chicken_Clothes::ButtonInteractable() {
    for (Button* b : Buttons()) SetPressable(b, true);
}

void Chicken_Clothes::Select(int number) {
    // Freeing every button first releases the one worn before without having to remember which it
    // was.
    ButtonInteractable();
    Dress(number);
    // The index is not checked here, so `number` must already be 1 to 10, as both callers ensure.
    SetPressable(Buttons()[static_cast<size_t>(number - 1)], false);
    Prefs().SetInt(PrefKeys::kClothingNumber, number);
}

void Chicken_Clothes::Choose(int number) {
    Select(number);
    if (audioSource) audioSource->PlayOneShot(sound_Select);
}

}  // namespace rr
