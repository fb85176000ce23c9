/*
 * Runs one object's state machine over a shared, read-only controller. SetController builds the
 * per-animator data: parameter values and behaviour instances, both indexed like the controller's
 * own tables. Setters and Play only record what is wanted; Advance acts on it, entering or
 * switching states, moving time on, taking at most one transition and calling the state's
 * behaviours. OnEnable and OnDisable add the animator to the AnimatorSystem and remove it again.
 */
#include "engine/anim/Animator.h"

#include <utility>

#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/StateMachineBehaviourRegistry.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/resource/ComponentRegistry.h"

namespace engine {
namespace {

// Forms the upper half of the WarnOnce key, so the same hash can be reported once for each kind.
enum WarnKind { kUnknownParameter = 0, kWrongType = 1, kUnknownState = 2 };

const char* ParameterTypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        // The cast keeps bytes above 127 positive; where char is signed, sign extension would
        // otherwise change the hash of non-ASCII names.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

bool Animator::SetController(std::string_view path) {
    std::shared_ptr<const AnimatorController> c =
        Runtime::Current().Service<AnimatorSystem>().LoadController(path);
    // A failed load passes null on, which clears the previous controller as well.
    SetController(c);
    return c != nullptr;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Advance is looping over behaviours_ while callbacks run, and replacing the controller would
    // destroy the behaviour being called.
    if (dispatching_) {
        Log::Error("Animator on '" + gameObject().name() +
                   "': the controller cannot change inside a state callback");
        return;
    }
    controller_ = std::move(controller);
    values_.clear();
    behaviours_.clear();
    // Warnings already given belonged to the old controller, so the new one may report the same
    // hashes again.
    warned_.clear();
    current_ = pendingPlay_ = -1;
    entered_ = false;
    normalizedTime_ = 0;
    if (!controller_) return;
    // One value per parameter in the same order, so a parameter index from the controller also
    // indexes values_.
    for (const AnimatorParameter& p : controller_->parameters())
        values_.push_back(Value{p.defaultFloat, p.defaultInt, p.defaultBool});
    const auto& states = controller_->states();
    behaviours_.resize(states.size());
    for (size_t i = 0; i < states.size(); ++i)
        for (const AnimatorBehaviourSpec& spec : states[i].behaviours) {
            std::string where =
                "Animator controller '" + controller_->source() + "', state '" + states[i].name + "'";
            // Instances belong to this animator, as the controller may be shared. A behaviour that
            // cannot be created is left out and the state still works.
            if (auto b = StateMachineBehaviourRegistry::Instance().Create(spec.type, spec.fields, where))
                behaviours_[i].push_back(std::move(b));
        }
    // Only selected here; entered_ is still false, so OnStateEnter waits for the first Advance.
    current_ = controller_->defaultState();
}

void Animator::WarnOnce(int kind, int hash, const std::string& text) const {
    // The hash goes through uint32_t because a negative int would sign-extend over the kind: kind
    // 1 with hash -1 gives 0x1FFFFFFFF.
    int64_t key = (static_cast<int64_t>(kind) << 32) | static_cast<uint32_t>(hash);
    if (!warned_.insert(key).second) return;
    std::string where = "Animator on '" + gameObject().name() + "'";
    if (controller_) where += " (controller '" + controller_->source() + "')";
    Log::Warning(where + ": " + text);
}

const Animator::Value* Animator::Param(int hash, AnimatorParameterType type, const char* op) const {
    int idx = controller_ ? controller_->FindParameter(hash) : -1;
    if (idx < 0) {
        WarnOnce(kUnknownParameter, hash,
                 std::string(op) + ": no parameter with hash " + std::to_string(hash));
        return nullptr;
    }
    const AnimatorParameter& p = controller_->parameters()[idx];
    // A trigger may be read as a bool but not written as one: SetBool on a trigger still ends in
    // the type warning, which is why the operation name is compared.
    bool readsTrigger = type == AnimatorParameterType::Bool && p.type == AnimatorParameterType::Trigger &&
                        std::string_view(op) == "GetBool";
    if (p.type != type && !readsTrigger) {
        WarnOnce(kWrongType, hash,
                 std::string(op) + ": parameter '" + p.name + "' is of type " + ParameterTypeName(p.type) +
                     ", not " + ParameterTypeName(type));
        return nullptr;
    }
    return &values_[idx];
}

Animator::Value* Animator::Param(int hash, AnimatorParameterType type, const char* op) {
    // Casting const away is fine here, since this overload runs only on a non-const animator.
    return const_cast<Value*>(std::as_const(*this).Param(hash, type, op));
}

void Animator::SetInteger(int hash, int value) {
    if (Value* v = Param(hash, AnimatorParameterType::Int, "SetInteger")) v->i = value;
}

void Animator::SetFloat(int hash, float value) {
    if (Value* v = Param(hash, AnimatorParameterType::Float, "SetFloat")) v->f = value;
}

void Animator::SetBool(int hash, bool value) {
    if (Value* v = Param(hash, AnimatorParameterType::Bool, "SetBool")) v->b = value;
}

void Animator::SetTrigger(int hash) {
    if (Value* v = Param(hash, AnimatorParameterType::Trigger, "SetTrigger")) v->b = true;
}

int Animator::GetInteger(int hash) const {
    const Value* v = Param(hash, AnimatorParameterType::Int, "GetInteger");
    return v ? v->i : 0;
}

float Animator::GetFloat(int hash) const {
    const Value* v = Param(hash, AnimatorParameterType::Float, "GetFloat");
    return v ? v->f : 0.0f;
}

bool Animator::GetBool(int hash) const {
    const Value* v = Param(hash, AnimatorParameterType::Bool, "GetBool");
    return v && v->b;
}

// The state is checked at once, but the switch waits for Advance. A second call before then
// replaces the first.
void Animator::Play(int stateHash) {
    int idx = controller_ ? controller_->FindState(stateHash) : -1;
    if (idx < 0) {
        WarnOnce(kUnknownState, stateHash, "Play: no state with hash " + std::to_string(stateHash));
        return;
    }
    pendingPlay_ = idx;
}

AnimatorStateInfo Animator::InfoOf(int state) const {
    AnimatorStateInfo info;
    const AnimatorStateDef& s = controller_->states()[state];
    info.shortNameHash = s.hash;
    // Seconds for one pass at the state's base speed: a 2 second clip at speed 2 gives 1. The
    // animator's speed and the speed parameter are not included.
    info.length = s.clipLength / s.speed;
    info.normalizedTime = state == current_ ? normalizedTime_ : 0.0f;
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    return controller_ && current_ >= 0 ? InfoOf(current_) : AnimatorStateInfo{};
}

void Animator::Enter(int state) {
    current_ = state;
    normalizedTime_ = 0;
    AnimatorStateInfo info = InfoOf(state);
    for (auto& b : behaviours_[state]) b->OnStateEnter(*this, info);
}

void Animator::Switch(int state) {
    // Taken before Enter resets the time, so the exit callbacks see how far the old state had got.
    AnimatorStateInfo old = InfoOf(current_);
    for (auto& b : behaviours_[current_]) b->OnStateExit(*this, old);
    Enter(state);
}

int Animator::FindTransition() const {
    const auto& list = controller_->transitions();
    // Any-state transitions come first, as they usually are the interrupts.
    for (int i : controller_->candidates(current_)) {
        const AnimatorTransition& t = list[static_cast<size_t>(i)];
        // Time is not wrapped for looping states, so an exit time of 1.5 is reached halfway
        // through the second pass.
        if (t.hasExitTime && normalizedTime_ < t.exitTime) continue;
        // Starts true, so a transition with only an exit time holds as soon as that time is
        // reached.
        bool holds = true;
        for (const AnimatorCondition& c : t.conditions) {
            const Value& v = values_[c.parameter];
            holds = holds && (c.isInt ? v.i == c.equals : v.b);
        }
        if (holds) return i;
    }
    return -1;
}

void Animator::Advance(float dt) {
    if (!controller_ || current_ < 0) return;
    dispatching_ = true;
    if (!entered_) {
        entered_ = true;
        // A Play made before the first update replaces the default state, which then gets no enter
        // or exit callback.
        int first = pendingPlay_ >= 0 ? pendingPlay_ : current_;
        pendingPlay_ = -1;
        Enter(first);
    }
    // Also picks up a Play made by the enter callbacks just above. The request is cleared before
    // Switch, so one made during its callbacks is kept for the next update.
    if (pendingPlay_ >= 0) {
        int to = pendingPlay_;
        pendingPlay_ = -1;
        if (to != current_) Switch(to);
    }
    const AnimatorStateDef& s = controller_->states()[current_];
    float multiplier = s.speedParameter >= 0 ? values_[s.speedParameter].f : 1.0f;
    // Counts passes rather than seconds: dt 0.5 with state speed 2 on a 4 second clip adds 0.25,
    // other factors being 1.
    normalizedTime_ += dt * speed * multiplier * s.speed / s.clipLength;

    int t = FindTransition();
    if (t >= 0) {
        const AnimatorTransition& tr = controller_->transitions()[t];
        // Only the transition taken uses up its triggers; others stay set until a transition needs
        // them. Clearing comes before Switch, so a trigger set again by a callback survives.
        for (const AnimatorCondition& c : tr.conditions)
            if (controller_->parameters()[c.parameter].type == AnimatorParameterType::Trigger)
                values_[c.parameter].b = false;
        Switch(tr.to);
    }
    // Read again because a transition may have changed the state; the new one then gets its first
    // update at time 0.
    AnimatorStateInfo info = InfoOf(current_);
    for (auto& b : behaviours_[current_]) b->OnStateUpdate(*this, info);
    dispatching_ = false;
}

void Animator::OnEnable() {
    system_ = &Runtime::Current().Service<AnimatorSystem>();
    system_->Add(*this);
}

void Animator::OnDisable() {
    // system_ is null once removed, so OnDestroy can call this again after a disable without a
    // second Remove.
    if (system_) system_->Remove(*this);
    system_ = nullptr;
}

void Animator::OnDestroy() {
    OnDisable();
}

namespace {

void ReadController(Animator& a, const nlohmann::json& v, FieldContext& ctx) {
    if (!v.is_string()) {
        ctx.Error("expected a controller path");
        return;
    }
    if (!a.SetController(v.get<std::string>()))
        ctx.Error("controller '" + v.get<std::string>() + "' not loaded");
}

}  // namespace

GRIMHOLD_COMPONENT(Animator, "Animator",
                   t.Custom("controller", ReadController).Field("speed", &Animator::speed))

}  // namespace engine
