#include "content/scenes/wardrobe_panel.h"

#include <string>

#include "content/scenes/menu_style.h"
#include "content/templates/clothing.h"
#include "frontend/mm_manager.h"
#include "frontend/update_coins_mm.h"
#include "platform/engine_audio.h"
#include "platform/engine_scene.h"
#include "wardrobe/buy_products_for_coins.h"
#include "wardrobe/chicken_clothes.h"
#include "wardrobe/clothing_catalogue.h"

namespace rr {

namespace {

// What each card shows and what the item costs; 0 is owned from the start (no shop entry).
struct Offer {
    const char* label;
    int price;
};
constexpr Offer kOffers[ClothingCatalogue::kCount] = {
    {"Cap", 0},     {"Shades", 100}, {"Headphones", 150}, {"Sombrero", 250},  {"Viking", 300},
    {"Biker", 400}, {"Wizard", 500}, {"Speedy", 600},     {"Astronaut", 800}, {"Shark", 1000}};

constexpr Vec2 kCardSize{204, 300};
constexpr int kColumns = 5;

// The selection operations, in catalogue order.
constexpr void (Chicken_Clothes::*kSelect[ClothingCatalogue::kCount])() = {
    &Chicken_Clothes::Default_hat,  &Chicken_Clothes::Glasses,       &Chicken_Clothes::Headphones,
    &Chicken_Clothes::Mexican_skin, &Chicken_Clothes::Viking_helmet, &Chicken_Clothes::Motorcycle_helmet,
    &Chicken_Clothes::Wizard_hat,   &Chicken_Clothes::Fast_Chicken,  &Chicken_Clothes::Space_helmet,
    &Chicken_Clothes::Shark_skin};

Button** SelectButtonField(Chicken_Clothes& c, int index) {
    Button** fields[ClothingCatalogue::kCount] = {
        &c.Button_Default_hat,   &c.Button_Glasses,           &c.Button_Headphones, &c.Button_Mexican_skin,
        &c.Button_Viking_helmet, &c.Button_Motorcycle_helmet, &c.Button_Wizard_hat, &c.Button_Fast_Chicken,
        &c.Button_Space_helmet,  &c.Button_Shark_skin};
    return fields[index];
}

// One item's card: its name, then either its select button alone (owned from the start) or a
// shop entry whose buy control and price give way to the select button once bought.
void BuildCard(GameObject& grid, int index, Chicken_Clothes& wardrobe, UpdateCoins_MM& coins, AudioSource& sounds) {
    const std::string item = ClothingCatalogue::kItems[index];
    const Offer& offer = kOffers[index];
    const Vec2 at{(static_cast<float>(index % kColumns) - 2.0f) * (kCardSize.x + 12),
                  index < kColumns ? 160.0f : -160.0f};
    GameObject& card = ui::Panel(grid, "Card_" + item, {{0.5f, 0.5f}, at, kCardSize}, style::kCard);
    card.GetComponent<Image>()->cornerRadius = 30;
    ui::Label(card, "Name_" + item, {{0.5f, 1}, {0, -40}, {196, 60}}, offer.label, 30, style::kInk);

    const ui::Place control{{0.5f, 0}, {0, 70}, {176, 100}};
    const auto choose = kSelect[index];
    Button& select = ui::MakeButton(card, "Button_" + item, control, Chicken_Clothes::kWearCaption, style::kGreen,
                                    [&wardrobe, choose] { (wardrobe.*choose)(); });
    *SelectButtonField(wardrobe, index) = &select;
    if (offer.price == 0) return;

    auto& entry = card.AddComponent<Buy_ProductsForCoins>();
    entry.keyProduct = "Bought_" + item;
    entry.costClothes = offer.price;
    entry.buttonSelect = &select.gameObject();
    entry.buttonBuy = &ui::MakeButton(card, "Buy_" + item, control, "BUY", style::kBlue, [&entry] {
                           entry.BuyingClothesWithCoins();
                       }).gameObject();
    GameObject& price = ui::Label(card, "Price_" + item, {{0.5f, 0.5f}, {18, 10}, {160, 70}}, FormatPlain(offer.price),
                                  46, Buy_ProductsForCoins::kAffordable)
                            .gameObject();
    ui::Panel(price, "PriceCoin_" + item, {{0, 0.5f}, {-12, 0}, {44, 44}}, style::kGold)
        .GetComponent<Image>()
        ->picture = "coin";
    entry.priceText = &price;
    entry.audioSource = &sounds;
    entry.updateCoinsShop = &coins;
}

}  // namespace

GameObject& BuildShopPanel(Scene& scene, MM_Manager& manager, SkinnedMeshRenderer& chicken) {
    GameObject& canvas = scene.CreateObject("ShopCanvas");
    canvas.AddComponent<Canvas>().sortingOrder = 5;
    // No shade over the screen: the chicken in the middle shows what is chosen.
    GameObject& panel = ui::Rect(canvas, "shop", ui::kFullScreen);
    auto& sounds = panel.AddComponent<AudioSource>();
    sounds.group = MixerGroup::Menu;

    GameObject& top = ui::Panel(panel, "ShopTop", {{0.5f, 1}, {0, 0}, {1080, 250}, {0.5f, 1}}, style::kBadge);
    ui::Label(top, "ShopTitle", {{0.5f, 1}, {-30, -70}, {420, 100}}, "WARDROBE", 64, style::kGold);
    ui::MakeButton(top, "OpenOrCloseShop", {{0, 1}, {40, -40}, {220, 120}, {0, 1}}, "BACK", style::kOrange,
                   [&manager] { manager.OpenOrCloseShop(); });
    GameObject& bank = ui::Rect(top, "ShopCoins", {{1, 1}, {-40, -40}, {300, 120}, {1, 1}});
    ui::Panel(bank, "ShopCoinIcon", {{0, 0.5f}, {30, 0}, {80, 80}}, style::kGold).GetComponent<Image>()->picture =
        "coin";
    Text& total = ui::Label(bank, "ShopCoinsText", {{1, 0.5f}, {0, 0}, {200, 90}, {1, 0.5f}}, "0", 68, style::kGold,
                            Text::Align::Right);
    auto& coins = bank.AddComponent<UpdateCoins_MM>();
    coins.numberOfCoinsText = &total;

    auto& wardrobe = scene.CreateObject("Chicken_Clothes").AddComponent<Chicken_Clothes>();
    wardrobe.chicken_SkinMesh = &chicken;
    wardrobe.audioSource = &sounds;
    SetClothingTemplates(wardrobe);
    GameObject& grid = ui::Panel(panel, "ShopGrid", {{0.5f, 0}, {0, 30}, {1080, 680}, {0.5f, 0}}, style::kBadge);
    for (int i = 0; i < ClothingCatalogue::kCount; ++i) BuildCard(grid, i, wardrobe, coins, sounds);

    panel.SetActive(false);
    return panel;
}

}  // namespace rr
