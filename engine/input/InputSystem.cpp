#include "engine/input/InputSystem.h"

#include "engine/core/Assert.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

void InputSystem::OnAttached(World& world) {
    InputService& s = world.Service<InputService>();
    ENGINE_ASSERT(s.system == nullptr || s.system == this, "a world has one input system");
    s.system = this;
    s.axes.ResetValues();
    world_ = &world;
}

void InputSystem::OnDetached(World& world) {
    if (InputService* s = world.FindService<InputService>(); s && s->system == this) s->system = nullptr;
    world_ = nullptr;
}

void InputSystem::OnFrameStart() {
    previous_ = current_;
    if (source_) source_->Poll(current_);
    InputService* s = world_ ? world_->FindService<InputService>() : nullptr;
    if (s && s->system == this) s->axes.Advance(current_, Time::deltaTime());
}

}  // namespace engine
