#pragma once

#include "core/DEFINE_Script.h"
#include "engine/object/Runtime.h"
#include "support/FrameStepper.h"
#include "support/QuietLog.h"

namespace services_test {

using test_support::kFrame;

// A runtime of a device build with an in-memory store, quiet on stderr; the
// build flags go back to what they were afterwards.
class ServicesTest : public ::testing::Test {
  protected:
    ServicesTest() : os_(DEFINE_Script::Define_OS), device_(DEFINE_Script::Define_DEVICE) {
        DEFINE_Script::Define_OS = DEFINE_OS::ANDROID;
        DEFINE_Script::Define_DEVICE = DEFINE_DEVICE::DEVICE;
    }
    ~ServicesTest() override {
        DEFINE_Script::Define_OS = os_;
        DEFINE_Script::Define_DEVICE = device_;
    }
    void SetOnline(bool online) {
        rt_.device().internetReachability = online
                                                ? engine::NetworkReachability::ReachableViaCarrierDataNetwork
                                                : engine::NetworkReachability::NotReachable;
    }
    void Frames(int n) { test_support::StepFrames(rt_, n); }

    test_support::QuietLog quiet_;
    engine::Runtime rt_;

  private:
    DEFINE_OS os_;
    DEFINE_DEVICE device_;
};

}  // namespace services_test
