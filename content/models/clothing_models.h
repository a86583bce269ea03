// The ten clothing items as meshes skinned to the chicken's skeleton, modelled around the
// chicken's rest pose: hats and helmets ride on the head bone, ponchos, capes and fins on the
// body. Registered as "clothing_<item>" ("clothing_Glasses", ...).
#pragma once

#include <string>

namespace rr {

// The model name of catalogue item `item` ("Glasses" -> "clothing_Glasses").
std::string ClothingModelName(const std::string& item);

void RegisterClothingModels();

}  // namespace rr
