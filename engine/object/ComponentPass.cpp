/*
 * Keeps the entries sorted by serial, so insertion, removal and the walk share one order and
 * lookups can use binary search. Removal only blanks an entry, which keeps indices stable under a
 * running walk. The blanks are squeezed out when the walk ends or, outside a walk, once they fill
 * more than half the list.
 */
#include "engine/object/ComponentPass.h"

#include <algorithm>

#include "engine/object/Component.h"

namespace engine {

size_t ComponentPass::LowerBound(uint64_t serial) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), serial,
                               [](const Entry& e, uint64_t s) { return e.serial < s; });
    return static_cast<size_t>(it - entries_.begin());
}

void ComponentPass::Insert(Component& c) {
    const uint64_t serial = c.Serial();
    // New components carry the highest serial so far: the common case appends.
    if (entries_.empty() || entries_.back().serial < serial) {
        entries_.push_back(Entry{&c, serial});
        return;
    }
    size_t at = LowerBound(serial);
    if (at < entries_.size() && entries_[at].serial == serial) {
        // A component put back after removal refills its own hole, found by the serial kept there.
        if (!entries_[at].component) --holes_;
        entries_[at].component = &c;
        return;
    }
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), Entry{&c, serial});
    // With the cursor at 3, an insertion at 1 shifts the visited entry to 4.
    if (walking_ && at <= cursor_) ++cursor_;  // the walk stays on the component it is visiting
}

void ComponentPass::Remove(Component& c) {
    size_t at = LowerBound(c.Serial());
    if (at == entries_.size() || entries_[at].component != &c) return;
    entries_[at].component = nullptr;
    ++holes_;
    if (!walking_ && holes_ > entries_.size() / 2) Compact();
}

void ComponentPass::Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
    holes_ = 0;
}

void ComponentPass::Clear() {
    entries_.clear();
    holes_ = 0;
    cursor_ = 0;
}

}  // namespace engine
