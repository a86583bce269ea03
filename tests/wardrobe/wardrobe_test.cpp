// The wardrobe: buying an item for coins, choosing it in the menu, the menu chicken and the
// running chicken dressed from the stored choice, and clothing that moves with the skeleton.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "content/models/chicken_model.h"
#include "content/models/clothing_models.h"
#include "engine/store/memory_store.h"
#include "platform/assets/model_library.h"
#include "platform/engine_camera.h"
#include "platform/engine_render.h"
#include "runner/player_movement.h"
#include "tests/frontend/frontend_fixture.h"
#include "vocabulary/pref_keys.h"
#include "wardrobe/buy_products_for_coins.h"
#include "wardrobe/chicken_clothes.h"
#include "wardrobe/clothing_catalogue.h"
#include "wardrobe/game_chicken_clothes.h"

namespace rr {
namespace {

// The order is that of the catalogue numbers, counted from 1: Button_Glasses at index 1 is item 2.
// Pressable relies on it.
const std::vector<const char*> kSelectButtons = {
    "Button_Default_hat",   "Button_Glasses",           "Button_Headphones", "Button_Mexican_skin",
    "Button_Viking_helmet", "Button_Motorcycle_helmet", "Button_Wizard_hat", "Button_Fast_Chicken",
    "Button_Space_helmet",  "Button_Shark_skin"};

// The skinned meshes that share a chicken's parent: the chicken's own and what it wears.
int MeshesBeside(const SkinnedMeshRenderer& chicken) {
    // The count is 1 for a bare chicken and 2 when one item is worn, so a 3 would mean that an old
    // item was not taken off. Only direct children of the parent are looked at.
    int meshes = 0;
    const Transform& parent = *chicken.transform().parent();
    for (int i = 0; i < parent.childCount(); ++i)
        if (parent.GetChild(i)->gameObject().GetComponent<SkinnedMeshRenderer>()) ++meshes;
    return meshes;
}

class Wardrobe : public FrontendFixture {
protected:
    // The frame after loading lets the scene run once before a test looks at it.
    void OpenMenu() {
        Load("MainMenu_Scene");
        RunFrames(1);
    }
    void OpenShop() {
        RunFor(2);  // past the menu's intro
        Click("Store");
        // A failed assertion here leaves only this helper, not the test that called it.
        ASSERT_TRUE(Shown("shop"));
    }
    Chicken_Clothes& Clothes() { return *Find("Chicken_Clothes").GetComponent<Chicken_Clothes>(); }
    Buy_ProductsForCoins& Entry(const std::string& item) {
        return *Find("Card_" + item).GetComponent<Buy_ProductsForCoins>();
    }
    // Prices are read from the scene's cards, so the tests don't repeat them; the menu has to be
    // loaded first.
    int Price(const std::string& item) { return Entry(item).costClothes; }
    // The select buttons that can be pressed, by catalogue number.
    std::vector<int> Pressable() {
        // Numbers are gathered in rising order, so the result can be compared directly with
        // AllBut.
        std::vector<int> numbers;
        for (size_t i = 0; i < kSelectButtons.size(); ++i)
            if (Interactable(kSelectButtons[i])) numbers.push_back(static_cast<int>(i) + 1);
        return numbers;
    }
    // No item has the number 0, so AllBut(0) lists the whole catalogue, which is what a chicken
    // wearing nothing should offer.
    std::vector<int> AllBut(int number) {
        std::vector<int> numbers;
        for (int n = 1; n <= ClothingCatalogue::kCount; ++n)
            if (n != number) numbers.push_back(n);
        return numbers;
    }
};

struct BuyCase {
    // Counted from the price, so the cases keep their meaning when a price changes: 0 pays
    // exactly, -1 is one coin short.
    std::optional<int> coinsOverPrice;  // none: no stored coin total at all
    bool bought;
};
class WardrobeBuying : public Wardrobe, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(WardrobeBuying, TakesThePriceAndMarksTheItemOwnedOnlyWhenTheBankCoversIt) {
    OpenMenu();
    const int price = Price("Glasses");
    ASSERT_GT(price, 0);
    const BuyCase& c = GetParam();
    // The total is written after the menu has given the price and before the shop opens to show
    // it.
    if (c.coinsOverPrice) store.SetInt(PrefKeys::kCoins, price + *c.coinsOverPrice);
    OpenShop();
    ASSERT_TRUE(Shown("Buy_Glasses"));
    ASSERT_FALSE(Shown("Button_Glasses"));

    Click("Buy_Glasses");
    EXPECT_EQ(store.GetInt("Bought_Glasses"), c.bought ? 1 : 0);
    // GetInt reads 0 for an absent key as well as for a stored 0, so this line makes sure that a
    // refused purchase writes no key at all.
    EXPECT_EQ(store.HasKey("Bought_Glasses"), c.bought);
    // Pressing Buy without a stored total must not create one.
    EXPECT_EQ(store.HasKey(PrefKeys::kCoins), c.coinsOverPrice.has_value());
    if (c.coinsOverPrice) {
        // A purchase leaves just the surplus, so 250 over the price ends at 250. A refusal leaves
        // the total whole.
        EXPECT_EQ(store.GetInt(PrefKeys::kCoins), c.bought ? *c.coinsOverPrice : price + *c.coinsOverPrice);
    }
    EXPECT_EQ(Sounds("purchase"), c.bought ? 1 : 0);
    EXPECT_EQ(Shown("Buy_Glasses"), !c.bought);
    EXPECT_EQ(Shown("Price_Glasses"), !c.bought);
    EXPECT_EQ(Shown("Button_Glasses"), c.bought);
    EXPECT_EQ(Find("ShopCoinsText").GetComponent<Text>()->text,
              c.coinsOverPrice ? FormatPlain(c.bought ? *c.coinsOverPrice : price + *c.coinsOverPrice) : "0");
    EXPECT_EQ(Clothes().dressedNumber(), ClothingCatalogue::kDefault) << "buying does not dress";
    EXPECT_EQ(store.GetInt(PrefKeys::kClothingNumber), ClothingCatalogue::kDefault) << "nor select";
}
INSTANTIATE_TEST_SUITE_P(Banks, WardrobeBuying,
                         ::testing::Values(BuyCase{0, true}, BuyCase{-1, false}, BuyCase{250, true},
                                           BuyCase{std::nullopt, false}));

// Every state the store makes durable: after each write outside a batch and after each outermost
// batch, as a file store would reach the disk.
class DurableStates : public MemoryStore {
public:
    // The write goes in before Commit, so the snapshot includes it. Inside a batch depth_ is above
    // 0 and Commit takes none.
    void SetInt(const std::string& key, int32_t value) override {
        MemoryStore::SetInt(key, value);
        Commit();
    }
    void SetString(const std::string& key, const std::string& value) override {
        MemoryStore::SetString(key, value);
        Commit();
    }
    // Nested batches only raise the depth: leaving an inner one brings it from 2 to 1 and records
    // nothing, and leaving the outermost brings it to 0 and records all the writes as one state.
    void Batch(const std::function<void()>& writes) override {
        ++depth_;
        writes();
        --depth_;
        Commit();
    }
    // Each state is a full copy of the entries, oldest first, so later writes don't alter it.
    std::vector<std::map<std::string, Value>> states;

private:
    void Commit() {
        if (depth_ == 0) states.push_back(Entries());
    }
    int depth_ = 0;
};

TEST_F(Wardrobe, ACrashDuringAPurchaseKeepsEitherTheCoinsOrTheItemNeverNeither) {
    DurableStates durable;
    // Without this reset the new engine would be built while the fixture's first one was still
    // alive, since make_unique runs before the assignment.
    engine.reset();
    engine = std::make_unique<Engine>(durable, 7);
    // The engine is a fixture member and would outlive durable, a local of this test. Locals are
    // destroyed in reverse order, so this guard, declared after durable, drops the engine first,
    // also when an assertion returns early.
    struct EngineFirst {  // the engine goes before the store it writes to
        std::unique_ptr<Engine>& engine;
        ~EngineFirst() { engine.reset(); }
    } engineFirst{engine};
    durable.SetInt(PrefKeys::kCoins, 5000);
    OpenMenu();
    OpenShop();
    const int price = Price("Headphones");
    // States from the setup are dropped, so that the loop sees only what the purchase made
    // durable.
    durable.states.clear();
    Click("Buy_Headphones");
    ASSERT_FALSE(durable.states.empty());
    // A state may show 5000 coins without the item or the reduced total with it. Taking the coins
    // and marking the item in two separate commits would leave a state in between that fails here.
    for (const auto& state : durable.states) {
        const bool owned = state.count("Bought_Headphones") && state.at("Bought_Headphones") == PrefStore::Value{1};
        EXPECT_EQ(state.at(PrefKeys::kCoins), PrefStore::Value{owned ? 5000 - price : 5000});
    }
    EXPECT_EQ(durable.GetInt("Bought_Headphones"), 1);
    EXPECT_EQ(durable.GetInt(PrefKeys::kCoins), 5000 - price);
}

TEST_F(Wardrobe, AnOwnedItemIsNeverPaidForTwice) {
    OpenMenu();
    // Three prices in the bank mean that a second payment could be afforded, so only the ownership
    // check can stop it.
    store.SetInt(PrefKeys::kCoins, 3 * Price("Glasses"));
    OpenShop();
    Click("Buy_Glasses");
    // The buy button is hidden once the item is owned, so the handler is called directly.
    Entry("Glasses").BuyingClothesWithCoins();  // however a second press arrives
    EXPECT_EQ(store.GetInt(PrefKeys::kCoins), 2 * Price("Glasses"));
    EXPECT_EQ(Sounds("purchase"), 1);
}

TEST_F(Wardrobe, ReopeningThePanelShowsOwnershipFromTheStore) {
    store.SetInt("Bought_Shark_skin", 1);
    store.SetInt("Bought_Wizard_hat", 2);  // not 1: not owned
    // Ownership is read as an int, and text under the key reads as the default, so "1" as text
    // does not count as owned.
    store.SetString("Bought_Glasses", "1");
    OpenMenu();
    OpenShop();
    EXPECT_TRUE(Shown("Button_Shark_skin"));
    EXPECT_FALSE(Shown("Buy_Shark_skin"));
    EXPECT_FALSE(Shown("Price_Shark_skin"));
    for (const char* item : {"Wizard_hat", "Glasses"}) {
        SCOPED_TRACE(item);
        EXPECT_TRUE(Shown(std::string("Buy_") + item));
        EXPECT_FALSE(Shown(std::string("Button_") + item));
    }
    // The new value is stored while the panel is closed, so the card can only show it if opening
    // the panel reads the store again.
    Click("OpenOrCloseShop");
    store.SetInt("Bought_Wizard_hat", 1);
    Click("Store");
    EXPECT_TRUE(Shown("Button_Wizard_hat"));
    EXPECT_FALSE(Shown("Buy_Wizard_hat"));
}

TEST_F(Wardrobe, ThePriceReadsRedWhileTheBankCannotPayIt) {
    OpenMenu();
    // The bank holds exactly the helmet's price, the lowest total that still affords it. The
    // second check needs the shark skin to cost more than the helmet.
    store.SetInt(PrefKeys::kCoins, Price("Viking_helmet"));
    OpenShop();
    const auto colour = [this](const char* item) {
        return Find(std::string("Price_") + item).GetComponent<Text>()->color;
    };
    EXPECT_EQ(colour("Viking_helmet").r, Buy_ProductsForCoins::kAffordable.r);
    EXPECT_EQ(colour("Shark_skin").r, Buy_ProductsForCoins::kTooDear.r);
}

TEST_F(Wardrobe, ABoughtItemIsChosenWithItsOwnButtonAndWornAtOnce) {
    OpenMenu();
    store.SetInt(PrefKeys::kCoins, 10000);
    OpenShop();
    const SkinnedMeshRenderer& chicken = *Clothes().chicken_SkinMesh;
    // Nothing is stored, so the default hat is on: the chicken's mesh and the hat's make two.
    EXPECT_EQ(MeshesBeside(chicken), 2);
    // Only the worn item's button can't be pressed. Buttons of items not yet bought are in the
    // list too: they are hidden, not disabled.
    EXPECT_EQ(Pressable(), AllBut(1));

    // The purchase has to come first, since it is what brings up the item's select button.
    Click("Buy_Glasses");
    Click("Button_Glasses");
    EXPECT_EQ(Clothes().dressedNumber(), 2);
    EXPECT_EQ(store.GetInt(PrefKeys::kClothingNumber), 2);
    EXPECT_EQ(Pressable(), AllBut(2));
    EXPECT_EQ(Sounds("select"), 1);
    EXPECT_EQ(MeshesBeside(chicken), 2) << "one copy worn, the hat taken off";

    // Going back checks that the first choice is released again: item 2 becomes pressable and its
    // mesh goes.
    Click("Button_Default_hat");
    EXPECT_EQ(Clothes().dressedNumber(), 1);
    EXPECT_EQ(store.GetInt(PrefKeys::kClothingNumber), 1);
    EXPECT_EQ(Pressable(), AllBut(1));
    EXPECT_EQ(MeshesBeside(chicken), 2);
}

// One stored choice and the item number it should dress, shared by the menu and the run tests.
struct StoredCase {
    std::optional<int> stored;  // none: absent
    int dressed;                // 0: nothing
};
// The values sit on both sides of the valid range: 1 and 10 are worn, 0 and 11 are not, and the
// int limits dress nothing. An absent key differs from a bad one, since it dresses item 1.
const StoredCase kStoredCases[] = {{std::nullopt, 1}, {1, 1},  {3, 3},       {10, 10},    {0, 0},
                                   {11, 0},           {-1, 0}, {INT_MIN, 0}, {INT_MAX, 0}};

class WardrobeMenuStart : public Wardrobe, public ::testing::WithParamInterface<StoredCase> {};
TEST_P(WardrobeMenuStart, DressesTheStoredItemAndWritesTheChoiceOnlyWhenItIsOne) {
    const StoredCase& c = GetParam();
    if (c.stored) store.SetInt(PrefKeys::kClothingNumber, *c.stored);
    OpenMenu();
    EXPECT_EQ(Clothes().dressedNumber(), c.dressed);
    EXPECT_EQ(MeshesBeside(*Clothes().chicken_SkinMesh), c.dressed ? 2 : 1);
    if (c.dressed) {
        // For the absent key this shows that the menu stores the default 1 it has dressed.
        EXPECT_EQ(store.GetInt(PrefKeys::kClothingNumber), c.dressed);
        EXPECT_EQ(Pressable(), AllBut(c.dressed));
    } else {
        // Reading the optional is sound here, because the only case without a stored value dresses
        // item 1 and takes the other branch.
        EXPECT_EQ(store.GetInt(PrefKeys::kClothingNumber), *c.stored) << "a bad value is left as it is";
        EXPECT_EQ(Pressable(), AllBut(0));
    }
    EXPECT_EQ(Sounds("select"), 0) << "the menu's own dressing is silent";
}
INSTANTIATE_TEST_SUITE_P(Stored, WardrobeMenuStart, ::testing::ValuesIn(kStoredCases));

class WardrobeRunStart : public Wardrobe, public ::testing::WithParamInterface<StoredCase> {};
TEST_P(WardrobeRunStart, TheRunningChickenWearsTheStoredItemAndNothingIsWritten) {
    const StoredCase& c = GetParam();
    if (c.stored) store.SetInt(PrefKeys::kClothingNumber, *c.stored);
    // Both scenes share one store, so a write made by the first would also show up in the second.
    for (const char* scene : {"Game_Scene", "FirstLaunchGame_Scene"}) {
        SCOPED_TRACE(scene);
        Load(scene);
        RunFrames(1);
        const auto& clothes = *runner().gameObject().GetComponent<Game_Chicken_Clothes>();
        EXPECT_EQ(clothes.dressedNumber(), c.dressed);
        EXPECT_EQ(MeshesBeside(*clothes.chicken_SkinMesh), c.dressed ? 2 : 1);
        // Unlike the menu, a run wears the default without storing it: an absent key has to stay
        // absent.
        EXPECT_EQ(store.HasKey(PrefKeys::kClothingNumber), c.stored.has_value());
    }
}
INSTANTIATE_TEST_SUITE_P(Stored, WardrobeRunStart, ::testing::ValuesIn(kStoredCases));

TEST_F(Wardrobe, AStoredTextDressesTheDefaultItem) {
    store.SetString(PrefKeys::kClothingNumber, "Glasses");
    // The run comes before the menu, because the menu overwrites the text and would leave nothing
    // to test.
    Load("Game_Scene");
    RunFrames(1);
    EXPECT_EQ(runner().gameObject().GetComponent<Game_Chicken_Clothes>()->dressedNumber(), 1);
    OpenMenu();
    EXPECT_EQ(Clothes().dressedNumber(), 1);
    // GetInt would give 0 if the text were still there, so a 1 shows that an int has replaced it.
    EXPECT_EQ(store.GetInt(PrefKeys::kClothingNumber), 1) << "the menu mends the stored choice";
}

struct SkeletonCase {
    const char* scene;
    const char* dresser;  // the object that carries the scene's wardrobe
    const char* clip;     // what moves the chicken there
};
// GoogleTest finds this by argument-dependent lookup and prints the scene's name for the
// parameter.
void PrintTo(const SkeletonCase& c, std::ostream* os) { *os << c.scene; }
class WardrobeSkeleton : public Wardrobe, public ::testing::WithParamInterface<SkeletonCase> {};

TEST_P(WardrobeSkeleton, TheWornItemsBonesAreTheChickensAndMoveWithItsClip) {
    // Item 5 is the Viking helmet, which rides on the head bone followed below.
    store.SetInt(PrefKeys::kClothingNumber, 5);
    Load(GetParam().scene);
    RunFrames(1);
    const auto& clothes = *Find(GetParam().dresser).GetComponent<ChickenDresser>();
    ASSERT_TRUE(clothes.objectOnScene);
    const auto* worn = clothes.objectOnScene->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(worn, nullptr);
    // The item uses the chicken's own bones and not copies, so that a pose given to the chicken
    // moves the item as well.
    EXPECT_EQ(worn->bones, clothes.chicken_SkinMesh->bones);
    EXPECT_EQ(worn->rootBone, clothes.chicken_SkinMesh->rootBone);
    EXPECT_EQ(worn->transform().parent(), clothes.chicken_SkinMesh->transform().parent());
    EXPECT_FALSE(worn->castsShadow);

    // The head bone, which the helmet rides on, moves as the chicken plays its clip.
    const Transform& head = *worn->bones.at(kChickenHead);
    // The mesh's own position is subtracted, so running forward doesn't count as movement; only
    // the clip can change this offset.
    const DVec3 start = head.position() - clothes.chicken_SkinMesh->transform().position();
    double farthest = 0;
    // 120 frames are two seconds. The largest distance is kept, not the last, because a clip may
    // bring the head back to where it began.
    for (int i = 0; i < 120; ++i) {
        RunFrames(1);
        const DVec3 now = head.position() - clothes.chicken_SkinMesh->transform().position();
        farthest = std::max(farthest, glm::length(now - start));
    }
    EXPECT_GT(farthest, 0.01) << GetParam().clip;
}
INSTANTIATE_TEST_SUITE_P(Scenes, WardrobeSkeleton,
                         ::testing::Values(SkeletonCase{"Game_Scene", "Player", "the run"},
                                           SkeletonCase{"MainMenu_Scene", "Chicken_Clothes", "the dance"}),
                         [](const auto& info) { return std::string(info.param.scene); });

// Where a world point shows on a screen of `screen` pixels through the scene's camera, y up.
Vec2 OnScreen(const Camera& camera, const DVec3& point, Vec2 screen) {
    // The point is turned into camera space, where z is the distance ahead and has to be above 0.
    // Dividing by z and the half-angle's tangent puts the visible height in -1 to 1, and the
    // aspect ratio does the same for the width. A point straight ahead on 1080x1920 gives 0 and 0,
    // so it shows at (540, 960).
    const Transform& t = camera.transform();
    const DVec3 local = glm::inverse(t.rotation()) * (point - t.position());
    const double tanHalf = std::tan(glm::radians(camera.FieldOfViewFor(screen.x / screen.y)) / 2);
    const double x = local.x / (local.z * tanHalf * screen.x / screen.y);
    const double y = local.y / (local.z * tanHalf);
    // The x axis is flipped: a positive x in camera space falls on the left half of the screen.
    return {static_cast<float>((1 - x) / 2 * screen.x), static_cast<float>((1 + y) / 2 * screen.y)};
}

TEST_F(Wardrobe, TheChickenStandsBetweenTheTopBarAndTheCardsOnEveryScreenShape) {
    OpenMenu();
    Transform& camera = Find("MainCamera").transform();
    // Taken before the shop opens, to compare with once it has closed.
    const DVec3 menuPosition = camera.localPosition();
    OpenShop();
    // The chicken stands at the origin, so its feet are at height 0 and its head at the top of the
    // model's bounds.
    const float height = ModelLibrary::Find("chicken")->bounds.max.y;
    // The shapes run from tall phones to a screen wider than it is high. The layout and the
    // camera's view are worked out for each size passed in, so no frame has to run in between.
    for (Vec2 screen : {Vec2{1080, 1920}, Vec2{1080, 2340}, Vec2{1080, 2520}, Vec2{1536, 2048}, Vec2{2048, 1536}}) {
        const float cardsTop = Find("ShopGrid").GetComponent<UiRect>()->ScreenRect(screen).max.y;
        const float barBottom = Find("ShopTop").GetComponent<UiRect>()->ScreenRect(screen).min.y;
        const Camera& view = *camera.gameObject().GetComponent<Camera>();
        // Screen y grows upwards, so the feet must lie above the cards' top edge and the head
        // below the bar's bottom edge.
        EXPECT_GT(OnScreen(view, {0, 0, 0}, screen).y, cardsTop) << "the feet, at " << screen.x << "x" << screen.y;
        EXPECT_LT(OnScreen(view, {0, height, 0}, screen).y, barBottom)
            << "the head, at " << screen.x << "x" << screen.y;
    }
    Click("OpenOrCloseShop");
    EXPECT_EQ(camera.localPosition(), menuPosition) << "the menu's view comes back";
}

TEST_F(Wardrobe, EachCardShowsAPictureOfItsOwnItem) {
    OpenMenu();
    for (const char* item : ClothingCatalogue::kItems) {
        // The shop stays closed here: the cards can be found and their pictures read without
        // opening it.
        const std::string picture = Find(std::string("Picture_") + item).GetComponent<Image>()->picture;
        EXPECT_EQ(picture, kModelPicturePrefix + ClothingModelName(item));
        // A matching picture name is not enough; the model it names has to be in the library too.
        EXPECT_NE(ModelLibrary::Find(ClothingModelName(item)), nullptr) << item;
    }
}

}  // namespace
}  // namespace rr
