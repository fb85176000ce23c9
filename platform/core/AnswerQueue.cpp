/*
 * Holds callbacks with a due time and runs the due ones at the start of a frame. now_ is the
 * unscaled time taken at the last BeginFrame, so delays count from that frame and not from the
 * moment of the call. mutex_ guards entries_ and now_, and is released before the callbacks run,
 * so they can post again.
 */
#include "platform/core/AnswerQueue.h"

#include <algorithm>

#include "engine/object/Runtime.h"

namespace platform {

AnswerQueue& AnswerQueue::Current() {
    return engine::Runtime::Current().Service<AnswerQueue>();
}

void AnswerQueue::BeginFrame(float) {
    {
        std::lock_guard lock(mutex_);
        now_ = engine::Runtime::Current().world().time().unscaledTime;
    }
    Drain();
}

void AnswerQueue::Post(std::function<void()> answer) {
    PostAfter(0.0, std::move(answer));
}

void AnswerQueue::PostAfter(double seconds, std::function<void()> answer) {
    std::lock_guard lock(mutex_);
    entries_.push_back(Entry{now_ + seconds, std::move(answer)});
}

void AnswerQueue::Drain() {
    std::vector<Entry> due;
    {
        std::lock_guard lock(mutex_);
        // Keep posting order among the answers that are due.
        auto split = std::stable_partition(entries_.begin(), entries_.end(),
                                           [&](const Entry& e) { return e.due > now_ + 1e-9; });
        // Waiting entries were moved to the front, so the tail from split is what is due.
        due.assign(std::make_move_iterator(split), std::make_move_iterator(entries_.end()));
        entries_.erase(split, entries_.end());
    }
    // An answer may post further answers; they wait for the next drain.
    for (Entry& e : due) e.answer();
}

size_t AnswerQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

}  // namespace platform
