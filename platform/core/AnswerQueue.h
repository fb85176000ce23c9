#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "engine/object/FrameSystem.h"

namespace platform {

// Answers of the platform services reach the game only here, on the main
// thread, at the start of a frame: never a callback from another thread into
// game code. Services post from any thread.
class AnswerQueue : public engine::FrameSystem {
  public:
    static AnswerQueue& Current();

    int Order() const override { return -900; }  // after input, before pointer events and updates
    void BeginFrame(float dt) override;

    // Runs on the main thread at the next frame.
    void Post(std::function<void()> answer);
    // Runs on the main thread once `seconds` of real time have passed.
    void PostAfter(double seconds, std::function<void()> answer);
    // Runs every answer that is due now (the frame does this itself).
    void Drain();
    size_t Pending() const;

  private:
    struct Entry {
        double due;
        std::function<void()> answer;
    };
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    double now_ = 0.0;
};

}  // namespace platform
