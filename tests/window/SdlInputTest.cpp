/*
 * Feeds hand-made SDL events to SdlInput and checks the state that each Poll writes, with no
 * window or device needed. Events handed over between two Frame calls belong to the same frame, so
 * the order of HandleEvent and Frame calls is the timeline under test. The cases cover latching of
 * short taps, key mapping, pixel scaling, touch ids and phases, and several devices holding one
 * key.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <gtest/gtest.h>

namespace {

using engine::InputState;
using engine::KeyCode;
using engine::SdlInput;
using engine::TouchPhase;

// `e{}` zeroes the fields a test does not set. SDL marks an auto-repeated key as another KEYDOWN
// with `repeat` non-zero.
SDL_Event Key(SDL_Keycode sym, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Button(Uint8 button, bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// Positions are fractions of the window from 0 to 1 with y growing downwards, as SDL reports
// fingers.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

bool Held(const InputState& s, KeyCode k) { return engine::KeyHeld(s, k); }

class SdlInputTest : public ::testing::Test {
protected:
    // One frame: the source writes the state the input system would read.
    InputState Frame() {
        // `state` is passed to every Poll again, so values that last one frame, such as deltas,
        // must be cleared by Poll itself. The test gets a copy it can keep.
        input.Poll(state);
        return state;
    }
    SdlInput input;
    InputState state;
};

// Press and release both arrive before the first Poll. Applying them at once would leave the key
// up and lose the tap, so the release has to wait a frame.
TEST_F(SdlInputTest, ATapBetweenTwoFramesIsDownOneFrameAndUpTheNext) {
    input.HandleEvent(Key(SDLK_SPACE, true));
    input.HandleEvent(Key(SDLK_SPACE, false));
    EXPECT_TRUE(Held(Frame(), KeyCode::Space));
    EXPECT_FALSE(Held(Frame(), KeyCode::Space));
}

TEST_F(SdlInputTest, TwoTapsInOneFrameTakeFourFramesAndOtherKeysDoNotWait) {
    for (int i = 0; i < 2; ++i) {
        input.HandleEvent(Key(SDLK_a, true));
        input.HandleEvent(Key(SDLK_a, false));
    }
    input.HandleEvent(Key(SDLK_w, true));
    // A's four changes come out one per frame: down, up, down, up. The fifth frame has nothing
    // left to apply. W has a single change and must show from the first frame.
    const bool expected[] = {true, false, true, false, false};
    for (int f = 0; f < 5; ++f) {
        const InputState s = Frame();
        EXPECT_EQ(Held(s, KeyCode::A), expected[f]) << "frame " << f;
        EXPECT_TRUE(Held(s, KeyCode::W)) << "frame " << f;
    }
}

TEST_F(SdlInputTest, KeyRepeatsAndUnknownKeysChangeNothing) {
    input.HandleEvent(Key(SDLK_UP, true));
    EXPECT_TRUE(Held(Frame(), KeyCode::UpArrow));
    input.HandleEvent(Key(SDLK_UP, true, true));
    input.HandleEvent(Key(SDLK_F24, true));
    const InputState s = Frame();
    EXPECT_TRUE(Held(s, KeyCode::UpArrow));
    // Only UpArrow may be set: F24 has no engine code, and the repeat adds no second press.
    EXPECT_EQ(s.keys.count(), 1u);
}

TEST(SdlInputKeys, SymbolsMapToEngineCodes) {
    const std::pair<SDL_Keycode, KeyCode> cases[] = {
        {SDLK_a, KeyCode::A},
        {SDLK_z, KeyCode::Z},
        {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},
        {SDLK_F1, KeyCode::F1},
        {SDLK_F12, KeyCode::F12},
        {SDLK_KP_ENTER, KeyCode::Return},
        {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_BACKQUOTE, KeyCode::BackQuote},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_LEFT, KeyCode::LeftArrow},
    };
    for (const auto& [sym, code] : cases) EXPECT_EQ(SdlInput::KeyCodeOf(sym), code) << SDL_GetKeyName(sym);
    // Keys without an engine code give nullopt rather than some default key.
    EXPECT_EQ(SdlInput::KeyCodeOf(SDLK_F13), std::nullopt);
    EXPECT_EQ(SdlInput::KeyCodeOf(SDLK_KP_5), std::nullopt);
}

TEST_F(SdlInputTest, MouseIsInPixelsFromTheBottomLeftAndButtonsFollowTheEngineOrder) {
    input.SetViewSize(640, 360, 1280, 720);  // a high-dpi window: two pixels per point
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 10;
    move.motion.y = 0;
    move.motion.xrel = 3;
    move.motion.yrel = 5;
    input.HandleEvent(move);
    input.HandleEvent(Button(SDL_BUTTON_RIGHT, true, 10, 0));
    input.HandleEvent(Button(SDL_BUTTON_RIGHT, false, 10, 0));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    input.HandleEvent(wheel);

    InputState s = Frame();
    // The scale is 1280 / 640 = 2, so x is 10 * 2 = 20. SDL's y of 0 is the top row, which counted
    // from the bottom is 720 - 1 = 719.
    EXPECT_EQ(s.mousePosition, engine::Vector2(20, 719));
    // Movement is scaled as well, and y changes sign: 3 * 2 = 6 and 5 * 2 = 10 downwards, so -10.
    EXPECT_EQ(s.mouseDelta, engine::Vector2(6, -10));
    // A flipped wheel reports the opposite sign, so 2 becomes -2.
    EXPECT_EQ(s.scrollDelta, -2.0f);
    // The right button is index 1 here, though SDL numbers it 3.
    EXPECT_TRUE(s.mouseButtons.test(1));
    EXPECT_EQ(s.mouseButtons.count(), 1u);
    s = Frame();
    EXPECT_FALSE(s.mouseButtons.test(1)) << "the click was latched for one frame";
    EXPECT_EQ(s.mouseDelta, engine::Vector2(0, 0));
    EXPECT_EQ(s.scrollDelta, 0.0f);
}

// SDL can turn touches into mouse events and mouse events into touches, marking each with a
// special id. Taking both would count one action twice.
TEST_F(SdlInputTest, MouseEventsMadeUpFromTouchesAreIgnored) {
    input.HandleEvent(Button(SDL_BUTTON_LEFT, true, 100, 100, SDL_TOUCH_MOUSEID));
    input.HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    const InputState s = Frame();
    EXPECT_FALSE(s.mouseButtons.any());
    EXPECT_TRUE(s.touches.empty());
}

TEST_F(SdlInputTest, AQuickTouchBeginsOneFrameAndEndsTheNextWithSmallIds) {
    input.HandleEvent(Finger(SDL_FINGERDOWN, 1001, 0.25f, 0.0f));
    input.HandleEvent(Finger(SDL_FINGERDOWN, 1002, 0.5f, 0.5f));
    input.HandleEvent(Finger(SDL_FINGERUP, 1001, 0.25f, 0.0f));
    InputState s = Frame();
    ASSERT_EQ(s.touches.size(), 2u);
    EXPECT_EQ(s.touches[0].fingerId, 0);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Began);
    // 0.25 of a 1280-pixel width is 320, and y 0 is the top row, 719 of 720.
    EXPECT_EQ(s.touches[0].position, engine::Vector2(320, 719));
    EXPECT_EQ(s.touches[1].fingerId, 1);

    input.HandleEvent(Finger(SDL_FINGERMOTION, 1002, 0.75f, 0.5f));
    s = Frame();
    ASSERT_EQ(s.touches.size(), 2u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(s.touches[1].phase, TouchPhase::Moved);
    // Finger 1002 went from 0.5 to 0.75 of the width: 0.25 * 1280 = 320 pixels.
    EXPECT_EQ(s.touches[1].deltaPosition, engine::Vector2(320, 0));

    // The ended finger is gone and its id is free again.
    input.HandleEvent(Finger(SDL_FINGERDOWN, 1003, 0.1f, 0.1f));
    s = Frame();
    ASSERT_EQ(s.touches.size(), 2u);
    // The list keeps order of arrival, not of id: finger 1002 now comes first with id 1, and the
    // new finger follows with the freed id 0.
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(s.touches[1].fingerId, 0);
    EXPECT_EQ(s.touches[1].phase, TouchPhase::Began);
}

TEST_F(SdlInputTest, ControllerAndKeyboardHoldTheSameKeyTogether) {
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    input.HandleEvent(pad);
    input.HandleEvent(Key(SDLK_LEFT, true));
    input.HandleEvent(Key(SDLK_LEFT, false));
    EXPECT_TRUE(Held(Frame(), KeyCode::LeftArrow));
    // The second frame applies the keyboard's release, so from here the pad alone keeps the key
    // down.
    EXPECT_TRUE(Held(Frame(), KeyCode::LeftArrow)) << "the d-pad still holds it";

    SDL_Event stick{};
    stick.type = SDL_CONTROLLERAXISMOTION;
    stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    stick.caxis.value = -30000;  // pushed away from the player: up
    input.HandleEvent(stick);
    EXPECT_TRUE(Held(Frame(), KeyCode::UpArrow));
    // SDL axes run from -32768 to 32767. -30000 counts as pressed and -8000 does not, so returning
    // near the centre must release the key without any button event.
    stick.caxis.value = -8000;  // inside the threshold
    input.HandleEvent(stick);
    EXPECT_FALSE(Held(Frame(), KeyCode::UpArrow));
}

}  // namespace
