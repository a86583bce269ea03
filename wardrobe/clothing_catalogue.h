// The ten clothing items in the order of their numbers (the value stored under "Clothing number").
#pragma once

namespace rr::ClothingCatalogue {

inline constexpr int kCount = 10;
inline constexpr int kDefault = 1;  // worn when nothing has been chosen yet
// Item n (1 to kCount) is kItems[n - 1]; each also names the item's selection operation.
inline constexpr const char* kItems[kCount] = {"Default_hat",   "Glasses",           "Headphones", "Mexican_skin",
                                               "Viking_helmet", "Motorcycle_helmet", "Wizard_hat", "Fast_Chicken",
                                               "Space_helmet",  "Shark_skin"};

inline constexpr bool IsItem(int number) { return number >= 1 && number <= kCount; }

}  // namespace rr::ClothingCatalogue
