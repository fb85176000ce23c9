#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// The components that take part in one frame pass, in creation order. The list
// holds plain pointers: the world takes a component out before it can go, so a
// walk never resolves handles. A component taken out during a walk leaves a hole
// that is closed after the walk; one put in during a walk is visited in that walk
// only if it comes after the walk's place, so no component is visited twice.
class ComponentPass {
  public:
    void Insert(Component& c);
    void Remove(Component& c);
    void Clear();
    size_t size() const { return entries_.size() - holes_; }

    template <typename F>
    void Walk(F&& visit) {
        if (walking_) return;  // a pass never runs inside itself
        walking_ = true;
        for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_)
            if (Component* c = entries_[cursor_].component) visit(*c);
        walking_ = false;
        if (holes_ > 0) Compact();
    }

  private:
    struct Entry {
        Component* component;  // nullptr: a hole left by a removal
        uint64_t serial;       // creation order; kept in holes so the search still works
    };
    size_t LowerBound(uint64_t serial) const;
    void Compact();

    std::vector<Entry> entries_;
    size_t cursor_ = 0;
    size_t holes_ = 0;
    bool walking_ = false;
};

}  // namespace engine
