/*
 * Owns the ImGui context and its two backends and keeps their calls in order. `initialised_`
 * guards every entry point after Init, and `inFrame_` pairs BeginFrame with EndFrame, so a
 * repeated or unmatched call does nothing. Each frame, events go in first, BeginFrame converts the
 * sizes to pixels and opens the draw lists, and EndFrame renders them.
 */
#include "engine/render/gl/ImGuiLayer.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/render/gl/GlWindow.h"

namespace engine {

bool ImGuiLayer::Init(const GlWindow& window, std::string& error) {
    Shutdown();
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no layout file in the player's working folder
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;  // the game owns the cursor
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext())) {
        error = "ImGui: the SDL2 backend refused the window";
        ImGui::DestroyContext();
        return false;
    }
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        error = "ImGui: the OpenGL3 backend refused the context";
        // Shutdown does nothing until `initialised_` is set, so a failed Init unwinds here what it
        // has set up so far.
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        return false;
    }
    initialised_ = true;
    return true;
}

void ImGuiLayer::Shutdown() {
    if (!initialised_) return;
    // Closes a frame that was begun but not drawn, before the context it belongs to goes.
    if (inFrame_) ImGui::EndFrame();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    initialised_ = inFrame_ = false;
}

void ImGuiLayer::ProcessEvent(const SDL_Event& event) {
    if (initialised_) ImGui_ImplSDL2_ProcessEvent(&event);
}

void ImGuiLayer::BeginFrame() {
    if (!initialised_ || inFrame_) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // ImGui works in pixels here, like Screen and the widgets' rectangles; the backend gives it
    // the window's points, which differ on high-dpi screens.
    ImGuiIO& io = ImGui::GetIO();
    const ImVec2 scale = io.DisplayFramebufferScale;
    // At scale 2, a window of 1280 x 720 points becomes 2560 x 1440. The backend writes the size
    // afresh every frame, so the factor does not build up.
    io.DisplaySize = ImVec2(io.DisplaySize.x * scale.x, io.DisplaySize.y * scale.y);
    // ImGui marks a missing mouse with a huge negative position, which must not be scaled.
    if (ImGui::IsMousePosValid(&io.MousePos))
        io.MousePos = ImVec2(io.MousePos.x * scale.x, io.MousePos.y * scale.y);
    // The renderer multiplies DisplaySize by this scale to get its viewport; left at 2, it would
    // count the ratio twice.
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    ImGui::NewFrame();
    inFrame_ = true;
}

void ImGuiLayer::EndFrame() {
    if (!initialised_ || !inFrame_) return;
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    inFrame_ = false;
}

ImDrawList* ImGuiLayer::backgroundList() const {
    return initialised_ && inFrame_ ? ImGui::GetBackgroundDrawList() : nullptr;
}

}  // namespace engine
