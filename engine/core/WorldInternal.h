#pragma once
// Helpers shared by the pieces of World (World.cpp, WorldLifecycle.cpp); not part of the API.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::worlddetail {

// Clock targets are sums of float steps: compare with a little slack so that 5 x 0.02 s
// reaches a 0.1 s delay in the fifth frame, not the sixth.
inline constexpr double kClockSlack = 1e-5;

// Teardown passes before the world gives up on objects that callbacks keep making.
inline constexpr int kMaxTeardownPasses = 8;

inline bool ExecBefore(const Behaviour* a, const Behaviour* b) {
    return a->executionOrder() < b->executionOrder();
}

// Depth-first, parent before children, components in order.
template <class F>
void WalkTree(GameObject* root, const F& fn) {
    fn(root);
    for (Transform* c : root->transform()->children()) WalkTree(c->gameObject(), fn);
}

}  // namespace engine::worlddetail
