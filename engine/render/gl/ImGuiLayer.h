#pragma once
// Dear ImGui on the game window, through its SDL2 and OpenGL3 backends: the path the retained
// widgets and the immediate-mode GUI draw through. ImGui only draws here; the game's own input
// layer decides what a click does, so ImGui never takes keys or the mouse away from the game.
// ImGui coordinates are the window's pixels (as Screen's), also on high-dpi screens. Writes no
// imgui.ini. Main thread only; needs the window's context current.
#include <string>

union SDL_Event;
struct ImDrawList;

namespace engine {

class GlWindow;

class ImGuiLayer {
public:
    ImGuiLayer() = default;
    ~ImGuiLayer() { Shutdown(); }
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    /// False with `error` set when a backend refuses the window or context.
    bool Init(const GlWindow& window, std::string& error);
    void Shutdown();

    /// Hands an SDL event to ImGui (pointer position for hover, text for its own widgets).
    void ProcessEvent(const SDL_Event& event);
    /// Starts an ImGui frame; draw lists are open until EndFrame.
    void BeginFrame();
    /// Draws the frame's lists over whatever the screen holds.
    void EndFrame();

    /// The list drawn behind every ImGui window, over the 3D view (the retained widgets go here).
    ImDrawList* backgroundList() const;

private:
    bool initialised_ = false;
    bool inFrame_ = false;
};

}  // namespace engine
