#pragma once
// The on-screen developer console: shows the log store (DebugLogs) as one line object per
// message and runs typed lines through the command registry (DebugCommands).
//
// The panel is shown and hidden with the back-quote key or by a third finger landing while two
// are held; the up and down arrows recall earlier command words into the input field. Every
// message the console produces (the "$ ..." echo of a typed line, command output, complaints
// about arguments) goes through the engine's log, and so back onto the screen through the store.
//
// The screen holds the newest lines whose lengths (in 16-bit text units, markup included) sum to
// at most maxShownCharacters; older line objects are destroyed as new ones come. A single longer
// line is shown alone until the next line arrives.
//
// Registers eight commands: "help", "clear", "history", "logc", "loadscene", "quit", "plogs" and
// "setaf". The last two act on this console and are removed again when it is destroyed (for
// everyone: a second console's registration of them was ignored). "loadscene" loads only scenes
// of the build list, by name, never a path.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/ui/InputField.h"
#include "game/console/DebugLogs.h"
#include "game/console/DeviceLogUI.h"

namespace game {

class DeviceConsole : public engine::Behaviour {
public:
    static constexpr int maxShownCharacters = 15000;  ///< 16-bit text units on screen at most

    engine::Ref<engine::GameObject> uiContainer;   ///< the panel; shown and hidden as a whole
    engine::Ref<engine::GameObject> logContainer;  ///< parent of the shown lines; without it none is shown
    /// The command line; without it the history keys, and the clearing and focusing of the
    /// field, are skipped. Its onEndEdit is bound in the scene to OnEndEdit.
    engine::Ref<engine::InputField> commandInputField;
    bool autoFocusInputField = true;  ///< focus the field after each command and when shown ("setAF")
    engine::Color headerColour = engine::Color::white();
    std::string headerText;
    /// Line templates. A type without its own template uses logPrefab; without logPrefab no line
    /// is made (an error is logged once at creation).
    engine::Ref<DeviceLogUI> logPrefab;  ///< ordinary messages, the header, and text without a template
    engine::Ref<DeviceLogUI> warningLogPrefab;
    engine::Ref<DeviceLogUI> errorLogPrefab;
    engine::Ref<DeviceLogUI> assertLogPrefab;
    engine::Ref<DeviceLogUI> exceptionLogPrefab;         ///< the message of an exception
    engine::Ref<DeviceLogUI> exceptionStackTracePrefab;  ///< the stack trace of an exception

    /// Bound to the input field's end of edit: runs the typed line. Only while uiContainer is
    /// itself active.
    void OnEndEdit();
    /// Shows or hides the panel; empties the field and, when showing, focuses it.
    void SetVisible(bool visible);
    /// Selects and activates the field when autoFocusInputField is set.
    void FocusInput();
    /// "<color=#RRGGBB>headerText</color>" as a line.
    void PrintHeader();
    /// Destroys every shown line; the header is not shown again by this.
    void ClearScreen();
    /// Shows `prefix` + the record's message with the template of its type, and for an
    /// exception its stack trace as a second line.
    void ShowLog(const DebugLogs::Log& log, const std::string& prefix);
    /// Shows `text` with `lineTemplate` (logPrefab when null).
    void AddText(const std::string& text, DeviceLogUI* lineTemplate);

    /// Red, green and blue as two upper-case hex digits each (alpha dropped): pure red "FF0000".
    static std::string ColorToHex(const engine::Color& c);

    // Read-only state.
    struct ShownLine {
        engine::Ref<DeviceLogUI> line;
        int length = 0;  ///< of its text when it was made, 16-bit text units
    };
    const std::deque<ShownLine>& shownLines() const { return shownLines_; }
    int shownCharacters() const { return shownCharacters_; }
    int historyCursor() const { return historyCursor_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<DeviceConsole>& t) {
        t.Field("uiContainer", &DeviceConsole::uiContainer)
            .Field("logContainer", &DeviceConsole::logContainer)
            .Field("commandInputField", &DeviceConsole::commandInputField)
            .Field("autoFocusInputField", &DeviceConsole::autoFocusInputField)
            .Field("headerColour", &DeviceConsole::headerColour)
            .Field("headerText", &DeviceConsole::headerText)
            .Field("logPrefab", &DeviceConsole::logPrefab)
            .Field("warningLogPrefab", &DeviceConsole::warningLogPrefab)
            .Field("errorLogPrefab", &DeviceConsole::errorLogPrefab)
            .Field("assertLogPrefab", &DeviceConsole::assertLogPrefab)
            .Field("exceptionLogPrefab", &DeviceConsole::exceptionLogPrefab)
            .Field("exceptionStackTracePrefab", &DeviceConsole::exceptionStackTracePrefab)
            .Op("OnEndEdit", &DeviceConsole::OnEndEdit)
            .Op("SetVisible", &DeviceConsole::SetVisible);
    }

private:
    void ShowNewLog(const DebugLogs::Log& log) { ShowLog(log, ""); }
    void RefreshAfterClear();
    void ShowAllLogs();
    void AddLine(DeviceLogUI* lineTemplate, const std::string& text);
    bool CanShow() const;
    bool PanelShown() const { return uiContainer && uiContainer->activeInHierarchy(); }
    void RegisterCommands();
    void PrintLogs(const std::vector<std::string>& words);
    void SetAutoFocus(const std::vector<std::string>& words);

    std::deque<ShownLine> shownLines_;
    int shownCharacters_ = 0;
    int historyCursor_ = 0;
    bool firstFingerHeld_ = false;
    bool secondFingerHeld_ = false;
    int logAddedHandle_ = 0;
    int logsClearedHandle_ = 0;
    bool subscribed_ = false;
};

}  // namespace game
