#pragma once

#include <string_view>

namespace engine {

// What an animator reports of the state it is playing.
struct AnimatorStateInfo {
    int shortNameHash = 0;
    // Seconds for one pass: the clip's length over the state's base speed
    // (the speed parameter and the animator's speed do not change it).
    float length = 0;
    // Passes played so far; the whole part counts completed passes.
    float normalizedTime = 0;
    bool loop = false;

    bool IsName(std::string_view name) const;
};

}  // namespace engine
