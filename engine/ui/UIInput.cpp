#include "engine/ui/UIInput.h"

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"

namespace engine {
namespace {

struct Chunk {
    int frame;  // Time::frameCount() when typed
    std::string text;
};

std::vector<Chunk>& Queue() {
    static std::vector<Chunk> q;
    return q;
}

// Text typed during frame N-1 (after its readers ran) or early in frame N is meant for frame N;
// anything older missed its frame, and a stamp from the future is left over from a previous world.
void DropStale(int now) {
    std::erase_if(Queue(), [now](const Chunk& c) { return c.frame < now - 1 || c.frame > now; });
}

}  // namespace

void UIInput::TypeText(std::string text) {
    if (text.empty()) return;
    const int now = Time::frameCount();
    DropStale(now);
    Queue().push_back(Chunk{now, std::move(text)});
}

std::string UIInput::TakeTypedText() {
    DropStale(Time::frameCount());
    std::string out;
    for (auto& c : Queue()) out += c.text;
    Queue().clear();
    return out;
}

void UIInput::Clear() { Queue().clear(); }

}  // namespace engine
