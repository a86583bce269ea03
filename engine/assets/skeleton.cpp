// Bone hierarchy and skin matrices; see skeleton.h.
#include "platform/assets/skeleton.h"

#include "platform/log.h"

namespace rr {

int Skeleton::AddBone(const std::string& name, int parent, const glm::mat4& restLocal) {
    // A parent must already be in the list, with -1 for a root. Parents therefore come before
    // their children, which lets RestModel and SkinMatrices work in a single forward pass.
    if (parent >= static_cast<int>(bones_.size()) || parent < -1 || bones_.size() >= kMaxBones) {
        log::WarnOnce("Skeleton: cannot add bone '" + name + "' (bad parent or too many bones)");
        return -1;
    }
    bones_.push_back({name, parent, restLocal});
    return static_cast<int>(bones_.size()) - 1;
}

// With duplicate names the earliest bone wins.
int Skeleton::Find(const std::string& name) const {
    for (size_t i = 0; i < bones_.size(); ++i) {
        if (bones_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

std::vector<glm::mat4> Skeleton::RestModel() const {
    std::vector<glm::mat4> model(bones_.size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        const int p = bones_[i].parent;
        model[i] = p < 0 ? bones_[i].restLocal : model[p] * bones_[i].restLocal;
    }
    return model;
}

std::vector<glm::mat4> Skeleton::SkinMatrices(std::span<const glm::mat4> localPose) const {
    const std::vector<glm::mat4> rest = RestModel();
    std::vector<glm::mat4> posed(bones_.size());
    std::vector<glm::mat4> skin(bones_.size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        // A pose shorter than the skeleton leaves the remaining bones at their rest transform.
        const glm::mat4& local = i < localPose.size() ? localPose[i] : bones_[i].restLocal;
        const int p = bones_[i].parent;
        posed[i] = p < 0 ? local : posed[p] * local;
        // The inverse takes a vertex from the rest model into the bone's space, and posed brings
        // it back out. With the whole chain at rest the product is the identity.
        skin[i] = posed[i] * glm::inverse(rest[i]);
    }
    return skin;
}

}  // namespace rr
