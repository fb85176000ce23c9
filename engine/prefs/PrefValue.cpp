/*
 * Maps a value's variant index to its kind, so the cases must follow the order of alternatives in
 * PrefValue.
 */
#include "engine/prefs/PrefValue.h"

namespace engine {

PrefKind KindOf(const PrefValue& value) {
    switch (value.index()) {
        case 0:
            return PrefKind::Int;
        case 1:
            return PrefKind::Float;
        default:
            return PrefKind::Text;
    }
}

}  // namespace engine
