#pragma once

#include <type_traits>

#include "engine/object/Object.h"

namespace engine {

// Generation-checked weak handle. Reads as empty from the moment its object's
// destruction takes effect (end of the frame of Destroy, or a scene change).
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? object->Id() : ObjectId{}) {}
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : id_(other.Id()) {}

    // The object, or nullptr when it is gone (or was never set).
    T* Get() const {
        Object* o = Object::Resolve(id_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsSet() const { return id_.index != 0; }
    void Reset() { id_ = ObjectId{}; }

    ObjectId Id() const { return id_; }
    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    // Handle of another type over the same object; empty when it is not a U.
    template <typename U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(static_cast<Object*>(Get())));
    }

  private:
    ObjectId id_;
};

}  // namespace engine
