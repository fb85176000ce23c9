#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

enum class SystemLanguage {
    Unknown,
    English,
    Korean,
    Japanese,
    ChineseSimplified,
    ChineseTraditional,
    Chinese,
    Portuguese,
    Spanish,
    Indonesian,
    French,
    German,
    Italian,
    Russian,
    Thai,
    Turkish,
    Vietnamese,
};

// Sleep timeout values.
constexpr int kNeverSleep = -1;
constexpr int kSystemSleepSetting = -2;

// What the game can ask of the device, settable by tests and the runner. Requests
// (open a URL, quit, change resolution) are recorded.
struct DeviceState {
    float dpi = 320.0f;
    int screenWidth = 1280;
    int screenHeight = 720;
    int targetFrameRate = -1;
    int sleepTimeout = kSystemSleepSetting;
    SystemLanguage systemLanguage = SystemLanguage::English;
    std::string deviceUniqueIdentifier = "headless-device";
    NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::string appVersion = "0.1.0";
    std::string platformName = "Android";

    std::vector<std::string> openedUrls;
    bool quitRequested = false;
    std::vector<std::pair<int, int>> resolutionRequests;
};

// The current runtime's device.
struct Device {
    static DeviceState& State();
    static float dpi() { return State().dpi; }
    static int screenWidth() { return State().screenWidth; }
    static int screenHeight() { return State().screenHeight; }
    // The screen takes the new size at once (headless there is no display to wait for).
    static void SetResolution(int width, int height, bool fullScreen);
    static int targetFrameRate() { return State().targetFrameRate; }
    static void set_targetFrameRate(int fps) { State().targetFrameRate = fps; }
    static int sleepTimeout() { return State().sleepTimeout; }
    static void set_sleepTimeout(int timeout) { State().sleepTimeout = timeout; }
    static SystemLanguage systemLanguage() { return State().systemLanguage; }
    static const std::string& deviceUniqueIdentifier() { return State().deviceUniqueIdentifier; }
    static NetworkReachability internetReachability() { return State().internetReachability; }
    static const std::string& version() { return State().appVersion; }
    static void OpenURL(const std::string& url);
    static void Quit();
};

}  // namespace engine
