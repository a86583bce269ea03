// The menu's wardrobe: dresses the menu chicken with the stored item when the menu opens, and
// with each item its selection button chooses, storing the choice. The worn item's button is
// the one that cannot be pressed.
#pragma once

#include <string>

#include "platform/engine_audio.h"
#include "wardrobe/chicken_dresser.h"

namespace rr {

class Chicken_Clothes : public ChickenDresser {
public:
    // The selection buttons, in catalogue order (scene).
    Button *Button_Default_hat = nullptr, *Button_Glasses = nullptr, *Button_Headphones = nullptr,
           *Button_Mexican_skin = nullptr, *Button_Viking_helmet = nullptr, *Button_Motorcycle_helmet = nullptr,
           *Button_Wizard_hat = nullptr, *Button_Fast_Chicken = nullptr, *Button_Space_helmet = nullptr,
           *Button_Shark_skin = nullptr;
    AudioSource* audioSource = nullptr;  // scene, optional: plays the selection sound
    std::string sound_Select = "select";

    // A selection button's caption, when it has one: the worn item's says so.
    static constexpr const char* kWearCaption = "WEAR";
    static constexpr const char* kWornCaption = "WORN";

    void Default_hat();
    void Glasses();
    void Headphones();
    void Mexican_skin();
    void Viking_helmet();
    void Motorcycle_helmet();
    void Wizard_hat();
    void Fast_Chicken();
    void Space_helmet();
    void Shark_skin();

    void CheckClothes();
    void ButtonInteractable();

protected:
    void Start() override { CheckClothes(); }

private:
    std::array<Button*, 10> Buttons() const;
    // Dresses item `number`, leaves its button the only one not pressable and stores the choice.
    void Select(int number);
    // A player's choice: the selection with its sound.
    void Choose(int number);
};

}  // namespace rr
