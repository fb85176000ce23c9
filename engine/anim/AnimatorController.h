#pragma once

// Animator controllers: states, parameters and transitions, authored as JSON
// under assets/Resources and named by path without extension.
//
// {
//   "parameters": [
//     {"name": "Move_Index", "type": "int", "default": 0},
//     {"name": "Ani_Speed", "type": "float", "default": 1.0},
//     {"name": "Rise_Check", "type": "bool", "default": false},
//     {"name": "Hit", "type": "trigger"}
//   ],
//   "defaultState": "Idle",
//   "states": [
//     {"name": "Idle", "length": 1.5, "speed": 1.0, "speedParameter": "Ani_Speed", "loop": true,
//      "behaviours": [{"type": "SomeBehaviour", "someField": 2}]}
//   ],
//   "transitions": [
//     {"to": "Move", "conditions": [{"parameter": "Move_Index", "equals": 1}]},
//     {"to": "Rise", "conditions": [{"parameter": "Rise_Check"}]},
//     {"from": "Attack", "to": "Idle", "exitTime": 1.0}
//   ]
// }
//
// parameters: "type" is "int", "float", "bool" or "trigger"; "default" is
//   optional (0, 0.0, false; a trigger starts unset).
// defaultState: optional; the first state otherwise.
// states: "name" and "length" (the clip's length in seconds, > 0) are
//   required. "speed" (> 0, default 1) is the state's base speed;
//   "speedParameter" names a float parameter that multiplies it while the
//   state plays; "loop" (default false) is reported in the state info.
//   "behaviours" lists state behaviours by their registered type name, with
//   their fields beside "type" (see StateMachineBehaviourRegistry).
// transitions: "to" is required. Without "from" the transition is taken from
//   any state; with it, only from that state, and "exitTime" (normalised time)
//   then holds it back until the state has played that far. Every condition
//   must hold: an int parameter equal to "equals", a bool parameter true, a
//   trigger set (the transition consumes it). A transition needs a condition
//   or an exit time. A transition into the state already playing never fires.
//   Each frame the any-state transitions are tried first, then those from the
//   current state, in file order; the first that holds is taken.
//
// Names are turned into hashes with Animator::StringToHash. Mistakes in an
// item (a missing state, an unknown parameter or key) are logged errors naming
// the controller and the item, and the item is left out; text that is not a
// JSON object with at least one state fails the whole load.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    int parameter = 0;  // index into parameters()
    int equals = 0;     // int parameters only
    bool isInt = false;  // the parameter's type, kept here for the per-frame test
};

struct AnimatorTransition {
    int from = -1;  // state index; -1 for any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0;
};

struct AnimatorBehaviourSpec {
    std::string type;
    nlohmann::json fields;  // the entry's keys other than "type"
};

struct AnimatorStateDef {
    std::string name;
    int hash = 0;
    float clipLength = 1;
    float speed = 1;
    int speedParameter = -1;  // index of a float parameter, or -1
    bool loop = false;
    std::vector<AnimatorBehaviourSpec> behaviours;
};

class AnimatorController {
  public:
    // nullptr when the text cannot be used at all; every problem is logged
    // under `source` (the asset path).
    static std::shared_ptr<const AnimatorController> Parse(std::string_view text, const std::string& source);
    // Loads through TextAssets; nullptr (logged) when missing or unusable.
    static std::shared_ptr<const AnimatorController> Load(std::string_view path);

    const std::string& source() const { return source_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorStateDef>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }
    // Indices of the transitions that may leave `state`, in the order they are tried.
    const std::vector<int>& candidates(int state) const { return candidates_[state]; }

    // Index by name hash, or -1.
    int FindState(int hash) const;
    int FindParameter(int hash) const;

  private:
    std::string source_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorStateDef> states_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<std::vector<int>> candidates_;  // per state, built once after parsing
    int defaultState_ = 0;
    std::unordered_map<int, int> stateByHash_;
    std::unordered_map<int, int> parameterByHash_;
};

}  // namespace engine
