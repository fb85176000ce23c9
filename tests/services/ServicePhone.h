#pragma once

// A headless phone for the platform-service wrappers: a data directory that
// outlives each run (the preference file and the stand-ins' state live there,
// so a "restart" is a new runtime over the same directory), the hub launched
// with the small test tables, and a "Canvas" for the panels.

#include <memory>

#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "core/INVENTORY_Script.h"
#include "core/LinkScriptTestHub.h"
#include "core/Link_Script.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "platform/PlatformTestSupport.h"
#include "platform/core/PlatformSettings.h"

namespace services_test {

class ServicePhone {
  public:
    ServicePhone() { Boot(); }
    ~ServicePhone() { Shutdown(); }

    // A new process over the same data directory.
    void Boot() {
        Shutdown();
        Link_Script::ResetForTest();
        INVENTORY_Script::ResetForTest();
        engine::Runtime::Options options;
        options.dataDir = dir_.path();
        runtime_ = std::make_unique<engine::Runtime>(options);
        platform::PlatformSettings::Current().SetCountry(std::string("us"));
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject::Create("Canvas");
    }
    void Shutdown() {
        if (!runtime_) return;
        runtime_.reset();
        Link_Script::ResetForTest();
    }
    // The hub's creation and start-up (every service starts), then one more
    // frame for the answers due at once.
    // `os` and `device` replace the build flags the hub's creation sets.
    Link_Script* Launch(DEFINE_OS os = DEFINE_OS::ANDROID, DEFINE_DEVICE device = DEFINE_DEVICE::DEVICE) {
        Link_Script* hub = Link_Script::i();
        DEFINE_Script::Define_OS = os;
        DEFINE_Script::Define_DEVICE = device;
        hubtest::LoadTables();
        Step(2);
        return hub;
    }
    Link_Script* Relaunch() {
        Boot();
        return Launch();
    }
    void Step(int frames = 1) {
        for (int f = 0; f < frames; ++f) runtime_->Step(kFrame);
    }
    void Seconds(double seconds) { Step(static_cast<int>(seconds * 64 + 0.5)); }
    void SetOnline(bool online) {
        runtime_->device().internetReachability =
            online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                   : engine::NetworkReachability::NotReachable;
    }
    engine::Runtime& runtime() { return *runtime_; }
    const std::filesystem::path& dataDir() const { return dir_.path(); }

  private:
    platform_test::TempDataDir dir_;
    std::unique_ptr<engine::Runtime> runtime_;
};

// Device build, Android, quiet log; flags restored afterwards.
class ServicePhoneTest : public ::testing::Test {
  protected:
    ServicePhoneTest()
        : os_(DEFINE_Script::Define_OS),
          device_(DEFINE_Script::Define_DEVICE),
          stderr_(engine::Log::StderrEnabled()) {
        engine::Log::SetStderr(false);
    }
    ~ServicePhoneTest() override {
        phone_.Shutdown();
        DEFINE_Script::Define_OS = os_;
        DEFINE_Script::Define_DEVICE = device_;
        engine::Log::SetStderr(stderr_);
    }
    ServicePhone phone_;

  private:
    DEFINE_OS os_;
    DEFINE_DEVICE device_;
    bool stderr_;
};

}  // namespace services_test
