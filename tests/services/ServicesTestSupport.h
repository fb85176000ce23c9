#pragma once

#include "core/DEFINE_Script.h"
#include "engine/log/Log.h"
#include "engine/object/Runtime.h"

namespace services_test {

constexpr float kFrame = 1.0f / 64;

// A runtime of a device build with an in-memory store, quiet on stderr; the
// build flags go back to what they were afterwards.
class ServicesTest : public ::testing::Test {
  protected:
    ServicesTest()
        : os_(DEFINE_Script::Define_OS),
          device_(DEFINE_Script::Define_DEVICE),
          stderr_(engine::Log::StderrEnabled()) {
        DEFINE_Script::Define_OS = DEFINE_OS::ANDROID;
        DEFINE_Script::Define_DEVICE = DEFINE_DEVICE::DEVICE;
        engine::Log::SetStderr(false);
    }
    ~ServicesTest() override {
        DEFINE_Script::Define_OS = os_;
        DEFINE_Script::Define_DEVICE = device_;
        engine::Log::SetStderr(stderr_);
    }
    void SetOnline(bool online) {
        rt_.device().internetReachability = online
                                                ? engine::NetworkReachability::ReachableViaCarrierDataNetwork
                                                : engine::NetworkReachability::NotReachable;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt_.Step(kFrame);
    }

    engine::Runtime rt_;

  private:
    DEFINE_OS os_;
    DEFINE_DEVICE device_;
    bool stderr_;
};

}  // namespace services_test
