/*
 * Sets up the process around a runtime, then serves the frame loop. Starting applies the
 * environment settings, opens the window and registers it as a runtime service, then registers an
 * audio system if there is none yet. Event polling and screenshots go through the display pointer
 * kept from that step. It stays null in headless runs, so each of them has its own answer for that
 * case.
 */
#include "engine/platform/Desktop.h"

#include <cstdlib>
#include <cstring>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Display.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

// Settings for scripted runs: TOWNPLAY_REACHABILITY=none|carrier|lan and
// TOWNPLAY_STORE_PLATFORM=android|ios.
void applyEnvironment() {
    // An unset variable or an unknown word leaves the current setting as it was.
    if (const char* r = std::getenv("TOWNPLAY_REACHABILITY")) {
        if (!std::strcmp(r, "none")) Application::setInternetReachability(Reachability::NotReachable);
        if (!std::strcmp(r, "carrier")) Application::setInternetReachability(Reachability::ViaCarrierData);
        if (!std::strcmp(r, "lan")) Application::setInternetReachability(Reachability::ViaLocalAreaNetwork);
    }
    if (const char* p = std::getenv("TOWNPLAY_STORE_PLATFORM")) {
        if (!std::strcmp(p, "ios")) Application::setStorePlatform(RuntimePlatform::IPhone);
        if (!std::strcmp(p, "android")) Application::setStorePlatform(RuntimePlatform::Android);
    }
}

} // namespace

std::unique_ptr<Desktop> Desktop::start(Runtime& rt, bool headless, std::string& error) {
    std::unique_ptr<Desktop> d(new Desktop(rt));
    applyEnvironment();
    if (!headless) {
        std::unique_ptr<Display> display = Display::open(Window::Options{}, error);
        if (!display) return nullptr;
        // The runtime takes ownership, so display_ is borrowed and must not be used once the
        // service is gone.
        d->display_ = rt.addService(std::move(display));
        if (UiSystem* ui = rt.service<UiSystem>()) ui->setScreenSize(d->display_->window().drawableSize());
        Application::setUrlOpener(std::make_unique<XdgOpen>());
    }
    std::unique_ptr<AudioDevice> device;
    if (!headless) {
        std::string why;
        device = openSdlAudio(why);
        // A missing sound device does not fail the start: the audio system is then built with a
        // null device.
        if (!device) Log::info("audio: no sound device (" + why + "); playing silently");
    }
    if (!rt.service<AudioSystem>()) rt.addService(std::make_unique<AudioSystem>(std::move(device)));
    return d;
}

bool Desktop::pollEvents() { return display_ ? display_->pumpEvents(rt_) : true; }

float Desktop::frameSeconds() {
    const auto now = std::chrono::steady_clock::now();
    float dt = 1.0f / 60.0f;
    // The steady clock cannot run backwards, so dt is never negative. It has no upper limit: a two
    // second stall comes back as 2.0.
    if (started_) dt = std::chrono::duration<float>(now - last_).count();
    started_ = true;
    last_ = now;
    return dt;
}

bool Desktop::writeScreenshot(const std::string& path, std::string& error) const {
    if (!display_) {
        error = "a screenshot needs the window";
        return false;
    }
    return display_->renderer().writeScreenshot(path, error);
}

} // namespace eng
