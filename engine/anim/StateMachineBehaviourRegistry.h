#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/resource/ComponentRegistry.h"

namespace engine {

// A registered behaviour type: a factory and its fields, read with the same
// codecs as component fields. Object references cannot be resolved from a
// controller; set those from code.
struct StateMachineBehaviourType {
    using Setter = std::function<void(StateMachineBehaviour&, const nlohmann::json&, FieldContext&)>;
    std::string name;
    std::function<std::unique_ptr<StateMachineBehaviour>()> create;
    std::unordered_map<std::string, Setter> fields;
};

template <typename T>
class StateMachineBehaviourTypeBuilder {
  public:
    explicit StateMachineBehaviourTypeBuilder(StateMachineBehaviourType& type) : type_(type) {}
    template <typename F>
    StateMachineBehaviourTypeBuilder& Field(const std::string& name, F T::*member) {
        type_.fields[name] = [member](StateMachineBehaviour& b, const nlohmann::json& value,
                                      FieldContext& ctx) {
            FieldCodec<F>::Read(value, static_cast<T&>(b).*member, ctx);
        };
        return *this;
    }

  private:
    StateMachineBehaviourType& type_;
};

// Behaviour types by the name controllers use for them.
class StateMachineBehaviourRegistry {
  public:
    static StateMachineBehaviourRegistry& Instance();

    template <typename T>
    StateMachineBehaviourTypeBuilder<T> Register(const std::string& name) {
        static_assert(std::is_base_of_v<StateMachineBehaviour, T>);
        StateMachineBehaviourType& type = types_[name];
        type.name = name;
        type.create = [] { return std::make_unique<T>(); };
        type.fields.clear();
        return StateMachineBehaviourTypeBuilder<T>(type);
    }
    const StateMachineBehaviourType* Find(std::string_view name) const;

    // A new behaviour with its fields read from `fields`; problems are logged
    // errors prefixed with `where`. nullptr for an unknown type.
    std::unique_ptr<StateMachineBehaviour> Create(std::string_view type, const nlohmann::json& fields,
                                                  const std::string& where) const;

  private:
    std::unordered_map<std::string, StateMachineBehaviourType> types_;
};

// Registers a behaviour type from a static initialiser in its source file:
//   GRIMHOLD_STATE_MACHINE_BEHAVIOUR(MyBehaviour, "MyBehaviour", t.Field("kind", &MyBehaviour::kind));
#define GRIMHOLD_STATE_MACHINE_BEHAVIOUR(Type, Name, ...)                                                   \
    namespace {                                                                                             \
    [[maybe_unused]] const bool GRIMHOLD_CONCAT(kBehaviourRegistered_, __LINE__) = [] {                     \
        [[maybe_unused]] auto t = ::engine::StateMachineBehaviourRegistry::Instance().Register<Type>(Name); \
        __VA_ARGS__;                                                                                        \
        return true;                                                                                        \
    }();                                                                                                    \
    }

}  // namespace engine
