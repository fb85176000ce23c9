#pragma once

#include <functional>
#include <utility>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"

// A service's stored answer callback together with the handle of the object it
// belongs to. Once that object is gone the callback is never called again, and
// a final answer drops it, so a late event of the service reaches nobody. A
// callback stored without an owner belongs to something that lives as long as
// the service (the hub) and is only dropped by its final answer.
template <typename Result>
class Owned_Receiver {
  public:
    using Callback = std::function<void(Result)>;

    void Set(const engine::Object* owner, Callback callback) {
        owner_ = engine::Ref<engine::Object>(const_cast<engine::Object*>(owner));
        owned_ = owner != nullptr;
        callback_ = std::move(callback);
    }
    void Clear() {
        callback_ = nullptr;
        owner_.Reset();
        owned_ = false;
    }
    // A callback is stored and its owner (if it has one) is alive.
    bool Live() const { return callback_ && (!owned_ || owner_.Get() != nullptr); }

    // Calls the callback when it is live; a final answer takes it out first, so
    // the callback may store a new one. True when somebody was answered.
    bool Answer(Result result, bool final) {
        if (!Live()) {
            if (final || callback_) Clear();
            return false;
        }
        if (!final) {
            Callback copy = callback_;
            copy(result);
            return true;
        }
        Callback callback = std::move(callback_);
        Clear();
        callback(result);
        return true;
    }

  private:
    engine::Ref<engine::Object> owner_;
    bool owned_ = false;
    Callback callback_;
};
