#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/object/Component.h"

namespace engine {

class AnimatorSystem;

// Plays an animator controller: one current state whose time advances in the
// Animation phase by scaled time × speed × the state's base speed × its speed
// parameter, and transitions on parameters (see AnimatorController.h).
//
// Template field "controller": the controller's path under assets/Resources,
// without extension.
//
// Parameters and states are addressed by StringToHash of their names (or by
// the names). An unknown hash, or a parameter of another type, is a no-op
// logged as a warning once per hash; getters then read 0 / false.
// Play jumps to a state at the animator's next update (this frame's Animation
// phase); playing the state already playing changes nothing. The first update
// enters the default state (or the one asked for by Play). A disabled
// animator does not advance; it keeps its state and parameters.
class Animator : public Component {
  public:
    // FNV-1a (32 bits) of the name's UTF-8 bytes, as an int.
    static int StringToHash(std::string_view name);

    // Loads (once per path) and uses the controller; false when it cannot be
    // loaded (logged), leaving the animator without one.
    bool SetController(std::string_view path);
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    float speed = 1.0f;

    void SetInteger(int hash, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetFloat(int hash, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetBool(int hash, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetTrigger(int hash);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    int GetInteger(int hash) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    float GetFloat(int hash) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    // True for a set trigger as well.
    bool GetBool(int hash) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }

    void Play(int stateHash);
    void Play(std::string_view stateName) { Play(StringToHash(stateName)); }

    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;

    // This animator's behaviours of type T, over all states in state order.
    template <typename T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> out;
        for (const auto& list : behaviours_)
            for (const auto& b : list)
                if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
        return out;
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class AnimatorSystem;
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };

    // One frame of the Animation phase.
    void Advance(float dt);
    void Enter(int state);
    void Switch(int state);
    int FindTransition() const;
    AnimatorStateInfo InfoOf(int state) const;
    Value* Param(int hash, AnimatorParameterType type, const char* op);
    const Value* Param(int hash, AnimatorParameterType type, const char* op) const;
    void WarnOnce(int kind, int hash, const std::string& text) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours_;  // per state
    int current_ = -1;
    int pendingPlay_ = -1;
    bool entered_ = false;
    bool dispatching_ = false;
    float normalizedTime_ = 0;
    AnimatorSystem* system_ = nullptr;
    mutable std::unordered_set<int64_t> warned_;
};

}  // namespace engine
