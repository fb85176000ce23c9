/*
 * Applies device requests to the current runtime's DeviceState, where the caller can read them
 * back; no real device is touched.
 */
#include "engine/device/Device.h"

#include "engine/log/Log.h"
#include "engine/object/Runtime.h"

namespace engine {

DeviceState& Device::State() {
    return Runtime::Current().device();
}

void Device::SetResolution(int width, int height, bool) {
    DeviceState& s = State();
    // Every request is recorded, even 0 x 0, but only a positive size changes the screen.
    s.resolutionRequests.emplace_back(width, height);
    if (width > 0 && height > 0) {
        s.screenWidth = width;
        s.screenHeight = height;
    }
}

void Device::OpenURL(const std::string& url) {
    Log::Debug("open url: " + url);
    State().openedUrls.push_back(url);
}

void Device::Quit() {
    Log::Debug("quit requested");
    State().quitRequested = true;
}

}  // namespace engine
