#include "engine/ui/UIInput.h"

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct Chunk {
    int frame;  // Time::frameCount() when typed
    std::string text;
};

// The running world's typed text.
struct TextQueue {
    std::vector<Chunk> chunks;
};

// Text typed during frame N-1 (after its readers ran) or early in frame N is meant for frame N;
// anything older missed its frame.
void DropStale(std::vector<Chunk>& q, int now) {
    std::erase_if(q, [now](const Chunk& c) { return c.frame < now - 1 || c.frame > now; });
}

}  // namespace

void UIInput::TypeText(std::string text) {
    TextQueue* q = World::CurrentService<TextQueue>();
    if (text.empty() || !q) return;
    const int now = Time::frameCount();
    DropStale(q->chunks, now);
    q->chunks.push_back(Chunk{now, std::move(text)});
}

std::string UIInput::TakeTypedText() {
    TextQueue* q = World::CurrentService<TextQueue>();
    if (!q) return {};
    DropStale(q->chunks, Time::frameCount());
    std::string out;
    for (auto& c : q->chunks) out += c.text;
    q->chunks.clear();
    return out;
}

void UIInput::Clear() {
    if (TextQueue* q = World::CurrentService<TextQueue>()) q->chunks.clear();
}

}  // namespace engine
