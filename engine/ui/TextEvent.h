#pragma once
// An event that carries a text (an input field's end of edit): the calls bound in the scene file,
// each with its own stored argument, then the run-time listeners, which are handed the text.
#include <functional>
#include <string>

#include "engine/core/ActionList.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"

namespace engine {

class TextEvent {
public:
    /// Bound in the scene file, in the same form as a button's onClick. The bound operation gets
    /// the argument stored with the binding, not the text: an operation that needs the text
    /// reads it from the field (as an end-of-edit handler usually does).
    ActionList calls;

    int AddListener(std::function<void(const std::string&)> listener) {
        return listeners_.Add(std::move(listener));
    }
    void RemoveListener(int handle) { listeners_.Remove(handle); }
    void RemoveAllListeners() { listeners_.Clear(); }

    /// Bound calls in order, then the listeners with `text`. A fault in a bound call is logged
    /// and the rest still run.
    void Invoke(const std::string& text) const {
        calls.Invoke();
        listeners_.Invoke(text);
    }

    // Copies (object copies) keep the bound calls, not the run-time listeners.
    TextEvent() = default;
    TextEvent(const TextEvent& o) : calls(o.calls) {}
    TextEvent& operator=(const TextEvent& o) {
        calls = o.calls;
        return *this;
    }

private:
    Event<const std::string&> listeners_;
};

/// Read as bound calls: [{"target": link, "component": "TypeName", "method": "Op", "arg": value}].
template <>
struct FieldCodec<TextEvent> {
    static std::string Name() { return FieldCodec<ActionList>::Name(); }
    static bool Read(const nlohmann::json& v, TextEvent& out, LinkResolver& links, std::string& err) {
        return FieldCodec<ActionList>::Read(v, out.calls, links, err);
    }
    static void Remap(TextEvent& e, const RemapFn& remap) { FieldCodec<ActionList>::Remap(e.calls, remap); }
};

}  // namespace engine
