/*
 * Builds state behaviours from a controller's JSON. Registered types sit in one map, each with a
 * factory and a setter per field; Create looks the type up, makes an instance and passes each JSON
 * value to its setter, with a context that turns codec errors into log lines.
 */
#include "engine/anim/StateMachineBehaviourRegistry.h"

#include "engine/log/Log.h"

namespace engine {
namespace {

// Controllers have no object tree: references cannot resolve, and reading is immediate.
class BehaviourFieldContext : public FieldContext {
  public:
    explicit BehaviourFieldContext(std::string where) : where_(std::move(where)) {}
    // Must be called before each setter runs, since Error names the field set last.
    void SetField(const std::string& field) { field_ = field; }
    GameObject* Resolve(std::string_view) override { return nullptr; }
    void Defer(std::function<void()> work) override { work(); }
    void Error(const std::string& message) override {
        Log::Error(where_ + ", field '" + field_ + "': " + message);
    }

  private:
    std::string where_;
    std::string field_;
};

}  // namespace

// Built on first call, so static initialisers in other source files can register in whatever order
// they run.
StateMachineBehaviourRegistry& StateMachineBehaviourRegistry::Instance() {
    static StateMachineBehaviourRegistry registry;
    return registry;
}

const StateMachineBehaviourType* StateMachineBehaviourRegistry::Find(std::string_view name) const {
    auto it = types_.find(std::string(name));
    return it == types_.end() ? nullptr : &it->second;
}

// Only an unknown type fails. A bad field is logged and the rest are still read, so the behaviour
// is returned with that field unset.
std::unique_ptr<StateMachineBehaviour> StateMachineBehaviourRegistry::Create(std::string_view typeName,
                                                                             const nlohmann::json& fields,
                                                                             const std::string& where) const {
    const StateMachineBehaviourType* type = Find(typeName);
    if (!type) {
        Log::Error(where + ": unknown state behaviour type '" + std::string(typeName) + "'");
        return nullptr;
    }
    std::unique_ptr<StateMachineBehaviour> behaviour = type->create();
    BehaviourFieldContext ctx(where + " (" + type->name + ")");
    if (fields.is_object())
        for (const auto& [name, value] : fields.items()) {
            auto field = type->fields.find(name);
            ctx.SetField(name);
            if (field == type->fields.end())
                ctx.Error("unknown field");
            else
                field->second(*behaviour, value, ctx);
        }
    return behaviour;
}

}  // namespace engine
