#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A notice controls raise (value changed, end of edit, click): a list of
// callbacks. std::function cannot be compared, so a listener is removed by the
// id AddListener returned.
template <typename... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = uint64_t;

    ListenerId AddListener(Listener listener) {
        ListenerId id = ++lastId_;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    bool RemoveListener(ListenerId id) {
        auto it =
            std::find_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == listeners_.end()) return false;
        listeners_.erase(it);
        return true;
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    // A listener may add or remove listeners: added ones wait for the next
    // notice, removed ones are not called any more.
    void Invoke(Args... args) {
        std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot) {
            bool live = std::any_of(listeners_.begin(), listeners_.end(),
                                    [&](const Entry& l) { return l.id == e.id; });
            if (live && e.fn) e.fn(args...);
        }
    }

  private:
    struct Entry {
        ListenerId id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    ListenerId lastId_ = 0;
};

}  // namespace engine
