/*
 * Shows the log store as lines of UI text and runs what is typed into the input field. Awake
 * replays the stored records and then subscribes, so later records and clears arrive as callbacks.
 * OnEndEdit logs the typed line and hands its words to the command registry, so the echo comes
 * back through the store like any other record. Lines end up in AddLine, which clones a template
 * and drops the oldest ones when the character limit is passed. Update handles the history keys
 * and the two ways to toggle the panel.
 */
#include "game/console/DeviceConsole.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/console/DebugCommands.h"

namespace game {

using namespace engine;

std::string DeviceConsole::ColorToHex(const Color& c) {
    const Color32 c32(c);
    // Six digits and the terminating zero fill the seven bytes; alpha is left out.
    char hex[7];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", c32.r, c32.g, c32.b);
    return hex;
}

void DeviceConsole::Awake() {
    shownLines_.clear();
    shownCharacters_ = 0;
    historyCursor_ = 0;
    DebugLogs& store = DebugLogs::Instance();  // first, so that the store keeps the line below too
    if (logContainer && !logPrefab)
        Debug::LogError("DeviceConsole on '" + gameObject()->path() +
                        "': logPrefab is not set, so no line can be shown");
    PrintHeader();
    ShowAllLogs();
    // Subscribed after the replay: a record logged earlier in Awake is already in the store, and
    // with a listener in place it could appear twice.
    logAddedHandle_ = store.OnLogAdded.Add([this](const DebugLogs::Log& log) { ShowNewLog(log); });
    logsClearedHandle_ = store.OnLogsCleared.Add([this] { RefreshAfterClear(); });
    subscribed_ = true;
    RegisterCommands();
}

void DeviceConsole::OnDestroy() {
    // The store outlives the console and its callbacks capture `this`, so they must come off here.
    if (subscribed_) {
        DebugLogs& store = DebugLogs::Instance();
        store.OnLogAdded.Remove(logAddedHandle_);
        store.OnLogsCleared.Remove(logsClearedHandle_);
        subscribed_ = false;
    }
    // Removal also frees the two names; otherwise the next console's registration would be ignored
    // as a duplicate and the commands would stay bound to this one.
    DebugCommands::Instance().RemoveCommand("plogs");
    DebugCommands::Instance().RemoveCommand("setAF");
}

void DeviceConsole::Update() {
    // History keys act while the panel is hidden as well.
    if (InputField* field = commandInputField.get()) {
        const auto& history = DebugCommands::Instance().CommandHistory();
        const int count = static_cast<int>(history.size());
        if (historyCursor_ > count) historyCursor_ = count;  // the registry was replaced
        // The cursor runs from 0 (oldest) to count, which stands for the empty line after the
        // newest entry. With "help" and "clear" stored and the cursor at 2, Up shows "clear", then
        // "help"; Down shows "clear" again, then an empty field.
        if (Input::GetKeyDown(KeyCode::UpArrow) && historyCursor_ > 0) {
            --historyCursor_;
            field->text = history[static_cast<std::size_t>(historyCursor_)];
            field->MoveTextEnd();
        } else if (Input::GetKeyDown(KeyCode::DownArrow) && historyCursor_ < count) {
            ++historyCursor_;
            if (historyCursor_ == count) {
                field->text.clear();
                field->MoveTextEnd();
            } else {
                field->text = history[static_cast<std::size_t>(historyCursor_)];
                field->MoveTextEnd();
            }
        }
    }

    if (Input::GetKeyDown(KeyCode::BackQuote)) SetVisible(!PanelShown());

    // A finger flag is set when its touch begins and cleared when it ends; a cancelled touch
    // leaves it set.
    const int touches = Input::touchCount();
    if (touches >= 1) {
        const TouchPhase p = Input::GetTouch(0).phase;
        if (p == TouchPhase::Began) firstFingerHeld_ = true;
        else if (firstFingerHeld_ && p == TouchPhase::Ended) firstFingerHeld_ = false;
    }
    if (touches >= 2) {
        const TouchPhase p = Input::GetTouch(1).phase;
        if (p == TouchPhase::Began) secondFingerHeld_ = true;
        else if (secondFingerHeld_ && p == TouchPhase::Ended) secondFingerHeld_ = false;
    }
    // Both flags are updated above first, so three touches that begin in the same frame toggle the
    // panel too. Testing for Began makes one landing of the third finger toggle once.
    if (touches == 3 && firstFingerHeld_ && secondFingerHeld_ &&
        Input::GetTouch(2).phase == TouchPhase::Began)
        SetVisible(!PanelShown());
}

void DeviceConsole::OnEndEdit() {
    // SetVisible deactivates the panel before it clears the field, so an edit that ends after that
    // does not run a half-typed line.
    if (!uiContainer || !uiContainer->activeSelf()) return;
    InputField* field = commandInputField.get();
    if (!field) return;
    std::string text = field->text;
    // A field that holds just a line feed becomes empty here and runs nothing.
    if (auto lf = text.find('\n'); lf != std::string::npos) text.erase(lf, 1);
    if (text.empty()) return;

    // Every single blank splits: two in a row make an empty word, nothing is trimmed.
    std::vector<std::string> words;
    std::size_t start = 0;
    for (;;) {
        const std::size_t blank = text.find(' ', start);
        // A blank at the end leaves an empty last word: "help " gives "help" and "".
        words.push_back(text.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
        if (blank == std::string::npos) break;
        start = blank + 1;
    }
    // Kept because Execute lower-cases words[0] in place, while the warning shows the word as
    // typed.
    const std::string typedWord = words.front();

    Debug::Log("$ " + text);
    if (!DebugCommands::Instance().Execute(words)) Debug::LogWarning(typedWord + ": Command Not Found");
    // Puts the cursor past the newest entry, so the next Up recalls the word just run.
    historyCursor_ = static_cast<int>(DebugCommands::Instance().CommandHistory().size());

    // Looked up again because the command just run may have destroyed the field.
    if (InputField* f = commandInputField.get()) {
        f->text.clear();
        f->MoveTextEnd();
    }
    FocusInput();
}

void DeviceConsole::SetVisible(bool visible) {
    if (GameObject* panel = uiContainer.get()) panel->SetActive(visible);
    if (InputField* field = commandInputField.get()) {
        field->text.clear();
        field->MoveTextEnd();
        if (visible) FocusInput();
    }
}

void DeviceConsole::FocusInput() {
    InputField* field = commandInputField.get();
    if (!autoFocusInputField || !field) return;
    field->Select();
    field->ActivateInputField();
}

// The header is a shown line like the others, so ClearScreen removes it and it has to be printed
// again. PrintLogs calls ClearScreen alone and so lists its range without a header.
void DeviceConsole::RefreshAfterClear() {
    ClearScreen();
    PrintHeader();
}

void DeviceConsole::ShowAllLogs() {
    const auto& logs = DebugLogs::Instance().Logs();
    // Only the records there now: a line that fails to show may log, and that record must not
    // keep the loop going.
    const std::size_t count = logs.size();
    for (std::size_t i = 0; i < count && i < logs.size(); ++i) {
        // A copy, since showing the line may log, and a full store would then drop its oldest
        // record while a reference to it was in use.
        const DebugLogs::Log record = logs[i];
        ShowLog(record, "");
    }
}

void DeviceConsole::ShowLog(const DebugLogs::Log& log, const std::string& prefix) {
    if (!CanShow()) return;
    DeviceLogUI* lineTemplate = nullptr;
    // A prefab that is not set leaves the template null, and AddLine then falls back to logPrefab.
    switch (log.type) {
        case LogType::Error: lineTemplate = errorLogPrefab.get(); break;
        case LogType::Assert: lineTemplate = assertLogPrefab.get(); break;
        case LogType::Warning: lineTemplate = warningLogPrefab.get(); break;
        case LogType::Log: lineTemplate = logPrefab.get(); break;
        case LogType::Exception: lineTemplate = exceptionLogPrefab.get(); break;
    }
    AddLine(lineTemplate, prefix + log.message);
    // The trace becomes a line of its own, without the prefix.
    if (log.type == LogType::Exception) AddText(log.stackTrace, exceptionStackTracePrefab.get());
}

void DeviceConsole::AddText(const std::string& text, DeviceLogUI* lineTemplate) {
    if (!CanShow()) return;
    AddLine(lineTemplate, text);
}

void DeviceConsole::PrintHeader() {
    AddText("<color=#" + ColorToHex(headerColour) + ">" + headerText + "</color>", nullptr);
}

void DeviceConsole::ClearScreen() {
    for (auto& shown : shownLines_)
        if (DeviceLogUI* line = shown.line.get()) Object::Destroy(line->gameObject());
    shownLines_.clear();
    shownCharacters_ = 0;
}

bool DeviceConsole::CanShow() const {
    // A container on its way out (its scene unloading) takes no more lines.
    GameObject* container = logContainer.get();
    return container && !container->isDestroyPending();
}

void DeviceConsole::AddLine(DeviceLogUI* lineTemplate, const std::string& text) {
    if (!CanShow()) return;
    if (!lineTemplate) lineTemplate = logPrefab.get();
    if (!lineTemplate) return;
    GameObject* copy = Object::Instantiate(lineTemplate->gameObject());
    if (!copy) return;
    DeviceLogUI* line = copy->GetComponent<DeviceLogUI>();
    int length = 0;
    if (Text* textUI = line ? line->textUI.get() : nullptr) {
        textUI->text = text;
        length = textUI->length();
    }
    // Passing false keeps the copy's local placement instead of its world one; the scale is then
    // set to one whatever the template had.
    copy->transform()->SetParent(logContainer->transform(), false);
    copy->transform()->setLocalScale(Vector3::one());

    shownCharacters_ += length;
    // The new length is counted already but the line is not yet in the list, so it cannot drop
    // itself. With a limit of 100 and lines of 60 and 30, a new one of 50 makes 140; dropping the
    // 60 leaves 80 and the loop stops. A line longer than the limit empties the list and is still
    // shown.
    while (shownCharacters_ > maxShownCharacters && !shownLines_.empty()) {
        ShownLine& oldest = shownLines_.front();
        shownCharacters_ -= oldest.length;
        if (DeviceLogUI* old = oldest.line.get()) Object::Destroy(old->gameObject());
        shownLines_.pop_front();
    }
    shownLines_.push_back(ShownLine{line, length});
}

}  // namespace game
