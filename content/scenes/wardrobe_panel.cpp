/*
 * Builds the wardrobe shop: a top bar with the coin total, and a grid of item cards.
 * BuildShopPanel makes the shared parts first, and BuildCard then ties each card to them: a tap on
 * the select button runs one operation of Chicken_Clothes, and a priced item also gets an entry
 * that handles the purchase. Several tables are read with the same index, so the offers, the
 * selection operations, the button fields and the catalogue's items must keep one order.
 */
#include "content/scenes/wardrobe_panel.h"

#include <string>

#include "content/models/clothing_models.h"
#include "content/scenes/menu_style.h"
#include "content/templates/clothing.h"
#include "frontend/mm_manager.h"
#include "frontend/update_coins_mm.h"
#include "platform/engine_audio.h"
#include "platform/engine_scene.h"
#include "wardrobe/buy_products_for_coins.h"
#include "wardrobe/chicken_clothes.h"
#include "wardrobe/clothing_catalogue.h"
#include "wardrobe/shop_camera.h"

namespace rr {

namespace {

// What each card shows and what the item costs; 0 is owned from the start (no shop entry).
struct Offer {
    const char* label;
    int price;
};
// Names short enough for a card at a size that reads on the smallest phone.
constexpr Offer kOffers[ClothingCatalogue::kCount] = {
    {"Cap", 0},     {"Shades", 100}, {"Headset", 150}, {"Poncho", 250}, {"Viking", 300},
    {"Biker", 400}, {"Wizard", 500}, {"Speedy", 600},  {"Space", 800},  {"Shark", 1000}};

constexpr Vec2 kCardSize{208, 440};
constexpr float kCardGap = 8;
// The placing code knows two rows, so five columns hold ten cards; an eleventh item would land on
// top of the second row.
constexpr int kColumns = 5;
constexpr float kGridPadding = 4;  // the grid spans the reference width

// The selection operations, in catalogue order.
constexpr void (Chicken_Clothes::*kSelect[ClothingCatalogue::kCount])() = {
    &Chicken_Clothes::Default_hat,  &Chicken_Clothes::Glasses,       &Chicken_Clothes::Headphones,
    &Chicken_Clothes::Mexican_skin, &Chicken_Clothes::Viking_helmet, &Chicken_Clothes::Motorcycle_helmet,
    &Chicken_Clothes::Wizard_hat,   &Chicken_Clothes::Fast_Chicken,  &Chicken_Clothes::Space_helmet,
    &Chicken_Clothes::Shark_skin};

// The card's picture: the item's own model, drawn once by the renderer.
std::string ItemPicture(const std::string& item) { return kModelPicturePrefix + ClothingModelName(item); }

// Gives the address of the member that holds an item's select button, so that the caller can set
// it. The table is local, but the returned pointer leads into the wardrobe and stays valid. The
// index is not checked and must be below kCount.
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
    // Cards are placed from the grid's middle in steps of 216 by 448. Index 0 lands at (-432,
    // 224), index 7 in column 2 of the lower row at (0, -224), and index 9 at (432, -224).
    const Vec2 at{(static_cast<float>(index % kColumns) - 2.0f) * (kCardSize.x + kCardGap),
                  (index < kColumns ? 0.5f : -0.5f) * (kCardSize.y + kCardGap)};
    GameObject& card = ui::Panel(grid, "Card_" + item, {{0.5f, 0.5f}, at, kCardSize}, style::kCard);
    card.GetComponent<Image>()->cornerRadius = 30;
    ui::Panel(card, "Picture_" + item, {{0.5f, 1}, {0, -82}, {180, 140}}, {1, 1, 1, 1}).GetComponent<Image>()->picture =
        ItemPicture(item);
    ui::Label(card, "Name_" + item, {{0.5f, 0}, {0, 250}, {204, 56}}, offer.label, 42, style::kInk);

    // Select and buy buttons share this one place, so the card relies on one of them being hidden.
    const ui::Place control{{0.5f, 0}, {0, 80}, {188, 140}};
    // Copied into the click handler by value, while the wardrobe is captured by reference and must
    // outlive the button.
    const auto choose = kSelect[index];
    Button& select = ui::MakeButton(card, "Button_" + item, control, Chicken_Clothes::kWearCaption, style::kGreen,
                                    [&wardrobe, choose] { (wardrobe.*choose)(); });
    *SelectButtonField(wardrobe, index) = &select;
    // An item without a price ends here with its select button showing and no purchase entry on
    // the card.
    if (offer.price == 0) return;

    auto& entry = card.AddComponent<Buy_ProductsForCoins>();
    entry.keyProduct = "Bought_" + item;
    entry.costClothes = offer.price;
    entry.buttonSelect = &select.gameObject();
    // The handler refers to the entry, which sits on the same card as the button it belongs to.
    entry.buttonBuy = &ui::MakeButton(card, "Buy_" + item, control, "BUY", style::kBlue, [&entry] {
                           entry.BuyingClothesWithCoins();
                       }).gameObject();
    GameObject& price = ui::Label(card, "Price_" + item, {{0.5f, 0}, {18, 188}, {160, 64}}, FormatPlain(offer.price),
                                  46, Buy_ProductsForCoins::kAffordable)
                            .gameObject();
    // The coin is a child of the price label, so hiding the price hides the coin as well.
    ui::Panel(price, "PriceCoin_" + item, {{0, 0.5f}, {-12, 0}, {44, 44}}, style::kGold)
        .GetComponent<Image>()
        ->picture = "coin";
    entry.priceText = &price;
    entry.audioSource = &sounds;
    entry.updateCoinsShop = &coins;
}

}  // namespace

// Keeps the addresses of the chicken's mesh and the camera, so both must outlive the panel. The
// panel is returned switched off, and the caller decides when to show it.
GameObject& BuildShopPanel(Scene& scene, MM_Manager& manager, SkinnedMeshRenderer& chicken, Transform& camera) {
    GameObject& canvas = scene.CreateObject("ShopCanvas");
    canvas.AddComponent<Canvas>().sortingOrder = 5;
    // No shade over the screen: the chicken in the middle shows what is chosen.
    GameObject& panel = ui::Rect(canvas, "shop", ui::kFullScreen);
    panel.AddComponent<ShopCamera>().camera = &camera;
    auto& sounds = panel.AddComponent<AudioSource>();
    sounds.group = MixerGroup::Menu;

    GameObject& top = ui::Panel(panel, "ShopTop", {{0.5f, 1}, {0, 0}, {1080, 250}, {0.5f, 1}}, style::kBadge);
    ui::Label(top, "ShopTitle", {{0.5f, 1}, {-30, -70}, {420, 100}}, "WARDROBE", 64, style::kGold);
    ui::MakeButton(top, "OpenOrCloseShop", {{0, 1}, {40, -40}, {240, 150}, {0, 1}}, "BACK", style::kOrange,
                   [&manager] { manager.OpenOrCloseShop(); });
    GameObject& bank = ui::Rect(top, "ShopCoins", {{1, 1}, {-40, -40}, {300, 120}, {1, 1}});
    ui::Panel(bank, "ShopCoinIcon", {{0, 0.5f}, {30, 0}, {80, 80}}, style::kGold).GetComponent<Image>()->picture =
        "coin";
    Text& total = ui::Label(bank, "ShopCoinsText", {{1, 0.5f}, {0, 0}, {200, 90}, {1, 0.5f}}, "0", 68, style::kGold,
                            Text::Align::Right);
    // The total in the top bar is one component, and the priced cards point to it rather than
    // having their own.
    auto& coins = bank.AddComponent<UpdateCoins_MM>();
    coins.numberOfCoinsText = &total;

    // A root object outside the panel, so it stays active while the shop is closed.
    auto& wardrobe = scene.CreateObject("Chicken_Clothes").AddComponent<Chicken_Clothes>();
    wardrobe.chicken_SkinMesh = &chicken;
    wardrobe.audioSource = &sounds;
    SetClothingTemplates(wardrobe);
    // Width: 5 * 216 - 8 + 8 = 1080, the reference width exactly. Height: 880 + 8 + 8 = 896. Wider
    // cards or gaps would push the grid past the screen's edges.
    constexpr Vec2 kGridSize{kColumns * (kCardSize.x + kCardGap) - kCardGap + 2 * kGridPadding,
                             2 * kCardSize.y + kCardGap + 2 * kGridPadding};
    GameObject& grid = ui::Panel(panel, "ShopGrid", {{0.5f, 0}, {0, 30}, kGridSize, {0.5f, 0}}, style::kBadge);
    for (int i = 0; i < ClothingCatalogue::kCount; ++i) BuildCard(grid, i, wardrobe, coins, sounds);

    panel.SetActive(false);
    return panel;
}

}  // namespace rr
