#pragma once
// The text-input feed: characters the player types, as text (UTF-8), apart from the keys. The
// window layer feeds its text events here; scripts and tests call TypeText. Keys that edit
// (Return to submit, Backspace) are read from Input as usual.
//
// Timing, like the key state of ScriptInput: text typed between two frames, or during a frame
// before the focused input field's Update, is taken by the focused field in that frame's Update.
// Text nobody takes within the frame it was meant for is dropped, so typing while no field has
// the focus never reaches a field focused later, and the feed never grows without a reader.
// The feed belongs to the running world: text typed with no world is dropped.
#include <string>

namespace engine {

class UIInput {
public:
    UIInput() = delete;

    /// Queues typed text (UTF-8). Empty text is ignored.
    static void TypeText(std::string text);
    /// Everything typed for the current frame, oldest first; the feed is empty afterwards.
    /// Input fields call it; call it elsewhere only to steal the text from them.
    static std::string TakeTypedText();
    /// Drops everything queued (scene restarts).
    static void Clear();
};

}  // namespace engine
