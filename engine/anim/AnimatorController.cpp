/*
 * Turns the JSON description of an animator controller into index-based tables that animators
 * share read-only. Parse works in a fixed order, parameters, states, default state, transitions,
 * because each later section refers to earlier ones by name and resolves them to indices. A faulty
 * entry is logged and either dropped or given a fallback while the rest goes on loading. Finally
 * it works out, for each state, which transitions to try, so that an animator need not search the
 * full list every frame.
 */
#include "engine/anim/AnimatorController.h"

#include <initializer_list>

#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviourRegistry.h"
#include "engine/log/Log.h"
#include "engine/resource/TextAssets.h"

namespace engine {
namespace {

using nlohmann::json;

// Collects the problems of one controller under its asset path.
class Problems {
  public:
    // Keeps a reference, so the source string must outlive this object; in Parse it is the
    // caller's argument.
    explicit Problems(const std::string& source) : source_(source) {}
    void Error(const std::string& where, const std::string& what) {
        Log::Error("Animator controller '" + source_ + "', " + where + ": " + what);
    }
    // Unknown keys are most often typos of known ones, so they are reported.
    void CheckKeys(const json& object, std::initializer_list<const char*> known, const std::string& where) {
        // Only reports: an entry with an unknown key is still used.
        for (const auto& [key, value] : object.items()) {
            bool ok = false;
            for (const char* k : known) ok = ok || key == k;
            if (!ok) Error(where, "unknown key '" + key + "'");
        }
    }

  private:
    const std::string& source_;
};

// Matching is case-sensitive, and out is left untouched when the text is no known type.
bool ParseType(const std::string& text, AnimatorParameterType& out) {
    if (text == "int")
        out = AnimatorParameterType::Int;
    else if (text == "float")
        out = AnimatorParameterType::Float;
    else if (text == "bool")
        out = AnimatorParameterType::Bool;
    else if (text == "trigger")
        out = AnimatorParameterType::Trigger;
    else
        return false;
    return true;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text,
                                                                    const std::string& source) {
    Problems problems(source);
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // test catches.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        problems.Error("file", "not a JSON object");
        return nullptr;
    }
    problems.CheckKeys(root, {"parameters", "defaultState", "states", "transitions"}, "file");
    auto controller = std::make_shared<AnimatorController>();
    AnimatorController& c = *controller;
    c.source_ = source;

    // value() returns a copy, kept alive by the const reference. A missing section becomes an
    // empty array, and one that is not an array is passed over by the loop test.
    const json& params = root.value("parameters", json::array());
    for (size_t i = 0; params.is_array() && i < params.size(); ++i) {
        const json& p = params[i];
        // Names the entry by position until its own name has been read, so even a nameless one can
        // be found from the log.
        std::string where = "parameter " + std::to_string(i);
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("type") ||
            !p["type"].is_string()) {
            problems.Error(where, "needs a \"name\" and a \"type\"");
            continue;
        }
        problems.CheckKeys(p, {"name", "type", "default"}, where);
        AnimatorParameter param;
        param.name = p["name"].get<std::string>();
        param.hash = Animator::StringToHash(param.name);
        where = "parameter '" + param.name + "'";
        if (!ParseType(p["type"].get<std::string>(), param.type)) {
            problems.Error(where, "type must be int, float, bool or trigger");
            continue;
        }
        // Lookups go by hash alone, so two names with equal hashes could not be told apart. The
        // first definition stays.
        if (c.parameterByHash_.count(param.hash)) {
            problems.Error(where, "defined twice (or its hash clashes with another name)");
            continue;
        }
        // A trigger's default is ignored; for the other types a mismatch is logged and the
        // parameter is kept.
        if (p.contains("default") && param.type != AnimatorParameterType::Trigger) {
            const json& d = p["default"];
            // An int needs a whole number, so 1.0 is refused, while a float accepts both 1 and
            // 1.0.
            if (param.type == AnimatorParameterType::Int && d.is_number_integer())
                param.defaultInt = d.get<int>();
            else if (param.type == AnimatorParameterType::Float && d.is_number())
                param.defaultFloat = d.get<float>();
            else if (param.type == AnimatorParameterType::Bool && d.is_boolean())
                param.defaultBool = d.get<bool>();
            else
                problems.Error(where, "default does not match the type");
        }
        // The size before the push is the index the parameter is about to get. Conditions, speed
        // parameters and each animator's values all use this index.
        c.parameterByHash_[param.hash] = static_cast<int>(c.parameters_.size());
        c.parameters_.push_back(std::move(param));
    }

    const json& states = root.value("states", json::array());
    for (size_t i = 0; states.is_array() && i < states.size(); ++i) {
        const json& s = states[i];
        std::string where = "state " + std::to_string(i);
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
            problems.Error(where, "needs a \"name\"");
            continue;
        }
        problems.CheckKeys(s, {"name", "length", "speed", "speedParameter", "loop", "behaviours"}, where);
        AnimatorStateDef state;
        state.name = s["name"].get<std::string>();
        state.hash = Animator::StringToHash(state.name);
        where = "state '" + state.name + "'";
        // Animator::Advance divides by the clip length, so zero must not get through, and a state
        // without a usable length is dropped.
        if (!s.contains("length") || !s["length"].is_number() || s["length"].get<float>() <= 0) {
            problems.Error(where, "needs a \"length\" above 0 (the clip's seconds)");
            continue;
        }
        state.clipLength = s["length"].get<float>();
        if (s.contains("speed")) {
            // Must be above 0 as well, because the reported state length is the clip length
            // divided by it.
            if (s["speed"].is_number() && s["speed"].get<float>() > 0)
                state.speed = s["speed"].get<float>();
            else
                problems.Error(where, "speed must be a number above 0; using 1");
        }
        if (s.contains("loop")) {
            if (s["loop"].is_boolean())
                state.loop = s["loop"].get<bool>();
            else
                problems.Error(where, "loop must be true or false");
        }
        if (s.contains("speedParameter")) {
            const json& name = s["speedParameter"];
            int idx =
                name.is_string() ? c.FindParameter(Animator::StringToHash(name.get<std::string>())) : -1;
            // The index is tested first, since -1 must not reach parameters_. On error the state
            // stays, without a speed parameter.
            if (idx < 0 || c.parameters_[idx].type != AnimatorParameterType::Float)
                problems.Error(where, "speedParameter must name a float parameter");
            else
                state.speedParameter = idx;
        }
        const json& behaviours = s.value("behaviours", json::array());
        for (size_t b = 0; behaviours.is_array() && b < behaviours.size(); ++b) {
            const json& spec = behaviours[b];
            std::string bwhere = where + ", behaviour " + std::to_string(b);
            if (!spec.is_object() || !spec.contains("type") || !spec["type"].is_string()) {
                problems.Error(bwhere, "needs a \"type\"");
                continue;
            }
            AnimatorBehaviourSpec out;
            out.type = spec["type"].get<std::string>();
            // Only the type name and its fields are stored; each animator creates its own
            // instances from them later. Checking against the registry here reports a wrong name
            // at parse time.
            const StateMachineBehaviourType* type = StateMachineBehaviourRegistry::Instance().Find(out.type);
            if (!type) {
                problems.Error(bwhere, "unknown state behaviour type '" + out.type + "'");
                continue;
            }
            out.fields = json::object();
            for (const auto& [key, value] : spec.items()) {
                // The type is held separately in out.type, so it is not passed on as a field.
                if (key == "type") continue;
                if (type->fields.count(key))
                    out.fields[key] = value;
                else
                    problems.Error(bwhere, "'" + out.type + "' has no field '" + key + "'");
            }
            state.behaviours.push_back(std::move(out));
        }
        // Tested last, so the problems inside a duplicate are logged too before it is dropped.
        if (c.stateByHash_.count(state.hash)) {
            problems.Error(where, "defined twice (or its hash clashes with another name)");
            continue;
        }
        c.stateByHash_[state.hash] = static_cast<int>(c.states_.size());
        c.states_.push_back(std::move(state));
    }
    // Guarantees that a returned controller has at least one state for an animator to start in.
    if (c.states_.empty()) {
        problems.Error("file", "no usable state");
        return nullptr;
    }
    if (root.contains("defaultState")) {
        const json& d = root["defaultState"];
        // Looks among the states that were kept, so naming a dropped one counts as an error as
        // well.
        int idx = d.is_string() ? c.FindState(Animator::StringToHash(d.get<std::string>())) : -1;
        if (idx < 0)
            problems.Error("defaultState", "no such state; the first state is used");
        else
            c.defaultState_ = idx;
    }

    const json& transitions = root.value("transitions", json::array());
    for (size_t i = 0; transitions.is_array() && i < transitions.size(); ++i) {
        const json& t = transitions[i];
        std::string where = "transition " + std::to_string(i);
        if (!t.is_object()) {
            problems.Error(where, "not an object");
            continue;
        }
        problems.CheckKeys(t, {"from", "to", "conditions", "exitTime"}, where);
        AnimatorTransition tr;
        // The key must be present, since operator[] on a const object does not add missing ones;
        // both callers test contains first. Returns -1 for a value that is no string or names no
        // kept state.
        auto stateNamed = [&](const char* key) {
            return t[key].is_string() ? c.FindState(Animator::StringToHash(t[key].get<std::string>())) : -1;
        };
        if (!t.contains("to") || (tr.to = stateNamed("to")) < 0) {
            problems.Error(where, "\"to\" must name a state");
            continue;
        }
        // Without "from" the transition stays an any-state one, marked by a negative index. A
        // wrong name drops it instead, as it would otherwise apply to every state.
        if (t.contains("from") && (tr.from = stateNamed("from")) < 0) {
            problems.Error(where, "\"from\" must name a state");
            continue;
        }
        if (t.contains("exitTime")) {
            // An exit time is measured in passes of the source state, so 0.9 means nine tenths
            // through its clip; an any-state transition has no single clip to measure.
            if (tr.from < 0 || !t["exitTime"].is_number()) {
                problems.Error(where, "exitTime needs a \"from\" state and a number");
                continue;
            }
            tr.hasExitTime = true;
            tr.exitTime = t["exitTime"].get<float>();
        }
        bool ok = true;
        const json& conds = t.value("conditions", json::array());
        // One bad condition rejects the whole transition, because leaving just that condition out
        // would let it fire too easily.
        for (size_t k = 0; conds.is_array() && k < conds.size() && ok; ++k) {
            const json& cond = conds[k];
            int idx = cond.is_object() && cond.contains("parameter") && cond["parameter"].is_string()
                          ? c.FindParameter(Animator::StringToHash(cond["parameter"].get<std::string>()))
                          : -1;
            std::string cwhere = where + ", condition " + std::to_string(k);
            if (idx < 0) {
                problems.Error(cwhere, "\"parameter\" must name a parameter");
                ok = false;
                break;
            }
            problems.CheckKeys(cond, {"parameter", "equals"}, cwhere);
            AnimatorCondition ac;
            ac.parameter = idx;
            // Stored so that the per-frame check can choose between the int and the bool value
            // without looking up the parameter's type.
            ac.isInt = c.parameters_[idx].type == AnimatorParameterType::Int;
            switch (c.parameters_[idx].type) {
                case AnimatorParameterType::Int:
                    if (!cond.contains("equals") || !cond["equals"].is_number_integer()) {
                        problems.Error(cwhere, "an int condition needs a whole number \"equals\"");
                        ok = false;
                    } else {
                        ac.equals = cond["equals"].get<int>();
                    }
                    break;
                case AnimatorParameterType::Float:
                    problems.Error(cwhere, "a float parameter cannot be a condition");
                    ok = false;
                    break;
                case AnimatorParameterType::Bool:
                case AnimatorParameterType::Trigger:
                    if (cond.contains("equals")) {
                        problems.Error(cwhere,
                                       "bool and trigger conditions hold when true; \"equals\" is not used");
                        ok = false;
                    }
                    break;
            }
            tr.conditions.push_back(ac);
        }
        if (!ok) continue;
        // With neither, nothing would hold the transition back and it would be taken on the first
        // update of its source state.
        if (tr.conditions.empty() && !tr.hasExitTime) {
            problems.Error(where, "needs a condition or an exit time");
            continue;
        }
        c.transitions_.push_back(std::move(tr));
    }
    // Each state's candidates in the order they are tried: any-state transitions,
    // then the state's own, each in file order, less those into the state itself.
    c.candidates_.resize(c.states_.size());
    // For example, with transitions 0: A to B, 1: any to C, 2: any to A, 3: B to A, state A gets
    // the list 1, 0. Number 2 leads into A itself and number 3 starts elsewhere.
    for (int state = 0; state < static_cast<int>(c.states_.size()); ++state)
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < c.transitions_.size(); ++i) {
                const AnimatorTransition& t = c.transitions_[i];
                // The first pass keeps transitions with a negative from, the second those leaving
                // this state.
                if ((pass == 0 ? t.from >= 0 : t.from != state) || t.to == state) continue;
                c.candidates_[state].push_back(static_cast<int>(i));
            }
    return controller;
}

// Returns null both for missing text and for text that Parse rejects, with the reason logged in
// either case. The path doubles as the source name in the messages.
std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
    std::optional<std::string> text = TextAssets::Load(path);
    if (!text) {
        Log::Error("Animator controller '" + std::string(path) + "' not found");
        return nullptr;
    }
    return Parse(*text, std::string(path));
}

// Returns an index into states_, or -1 for an unknown hash, which callers test before indexing.
int AnimatorController::FindState(int hash) const {
    auto it = stateByHash_.find(hash);
    return it == stateByHash_.end() ? -1 : it->second;
}

int AnimatorController::FindParameter(int hash) const {
    auto it = parameterByHash_.find(hash);
    return it == parameterByHash_.end() ? -1 : it->second;
}

}  // namespace engine
