/*
 * Holds the one fade that there is. Starting a fade replaces the whole state except the colour,
 * Advance moves it on by real time, and Cover works out the present strength from the time
 * elapsed.
 */
#include "engine/render/screen_fade.h"

#include <utility>

#include "engine/base/time.h"
#include "engine/math/scalar.h"

namespace vallundo {
namespace {

struct FadeState {
    Color color = Color::BLACK;
    float from = 0.0f;
    float to = 0.0f;
    float length = 0.0f;
    float elapsed = 0.0f;
    bool running = false;
    Handler<> done;
};

FadeState fade;

void StartFade(float from, float to, float seconds, Handler<> done) {
    fade = {.color = fade.color, .from = from, .to = to, .length = seconds, .running = true, .done = std::move(done)};
}

}  // namespace

Color ScreenFade::FadeColor() {
    return fade.color;
}

void ScreenFade::SetFadeColor(Color color) {
    fade.color = color;
}

void ScreenFade::FadeOut(float seconds, Handler<> done) {
    StartFade(Cover(), 1.0f, seconds, std::move(done));
}

void ScreenFade::FadeIn(float seconds, Handler<> done) {
    StartFade(1.0f, 0.0f, seconds, std::move(done));
}

bool ScreenFade::IsFading() {
    return fade.running;
}

float ScreenFade::Cover() {
    // The first test also keeps a fade of length 0 from dividing by zero. A fade in over 2 seconds
    // has a cover of 0.75 after 0.5.
    return fade.elapsed >= fade.length ? fade.to : Lerp(fade.from, fade.to, fade.elapsed / fade.length);
}

void ScreenFade::Advance(float realSeconds) {
    if (!fade.running) {
        return;
    }
    // The long frame of a scene load must not swallow the fade that follows it.
    fade.elapsed += std::min(realSeconds, Time::LONGEST_FRAME);
    if (fade.elapsed >= fade.length) {
        fade.running = false;
        // The state is settled and the callback taken out before it runs, so that it can start
        // another fade, which overwrites both.
        std::exchange(fade.done, nullptr)();
    }
}

void ScreenFade::Reset() {
    fade = {};
}

}  // namespace vallundo
