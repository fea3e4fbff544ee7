#pragma once
// Cycles the cookie of the light on its object through `cookies`, one every `interval` seconds
// of game time, starting with element 0. Mended: an empty list (or no light) does nothing.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Texture.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class CycleCookiesTimer : public engine::Behaviour {
public:
    float interval = 5.0f;
    std::vector<std::shared_ptr<engine::Texture>> cookies;

    int cookieIndex() const { return cookieIndex_; }
    void Start() override;
    void Update() override;
    static void Reflect(engine::TypeBuilder<CycleCookiesTimer>& t);

private:
    void Show(int index);
    float timer_ = 0.0f;
    int cookieIndex_ = 0;
};

}  // namespace game
