// A bone hierarchy for skinned meshes: each bone has a parent (earlier in the list) and a rest
// transform relative to it. Skinned vertices are modelled in the rest pose, so the matrix a bone
// hands the renderer is its posed model-space transform times the inverse of its rest one.
#pragma once

#include <glm/glm.hpp>
#include <span>
#include <string>
#include <vector>

namespace rr {

struct Bone {
    std::string name;
    int parent = -1;  // -1 for the root
    glm::mat4 restLocal{1.0f};
};

class Skeleton {
public:
    static constexpr int kMaxBones = 32;  // what one skinned draw can carry

    // Adds a bone and returns its index, or -1 (logged) for a bad parent or a full skeleton.
    int AddBone(const std::string& name, int parent, const glm::mat4& restLocal);
    // Index of the bone called `name`, -1 if none.
    int Find(const std::string& name) const;
    const std::vector<Bone>& Bones() const { return bones_; }
    size_t Size() const { return bones_.size(); }

    // Model-space transform of every bone in the rest pose.
    std::vector<glm::mat4> RestModel() const;
    // Skin matrices for a pose given as one local transform per bone (missing ones stay at rest).
    std::vector<glm::mat4> SkinMatrices(std::span<const glm::mat4> localPose) const;

private:
    std::vector<Bone> bones_;
};

}  // namespace rr
