// The components the world's pieces look up by the name of the scene object that carries them
// ("Player", "Sound_GameScene").
#pragma once

#include "platform/engine_object.h"

namespace rr {

template <class T>
T* FindComponent(const char* objectName) {
    GameObject* o = FindObject(objectName);
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace rr
