/*
 * Post and Drain share the queue under one mutex; Drain swaps it out and runs the calls unlocked,
 * so an action may Post again.
 */
#include "game/ads/AdInbox.h"

#include "engine/core/World.h"

namespace game {

void AdInbox::Post(std::function<void()> action) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(action));
}

void AdInbox::Drain(const engine::Component* owner) {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        due.swap(queue_);
    }
    for (auto& action : due) engine::World::Guard(owner, "ad event", action);
}

}  // namespace game
