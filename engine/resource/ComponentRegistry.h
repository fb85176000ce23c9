#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace engine {

// What a field reader may need while a template is being built: where it is
// (for messages) and how to reach other objects of the same template.
class FieldContext {
  public:
    virtual ~FieldContext() = default;
    // The object at a path relative to the template root ("" or "." is the root,
    // "Panel/Yes_Button" a descendant); nullptr when there is none.
    virtual GameObject* Resolve(std::string_view path) = 0;
    // Runs once every object of the template exists (references are set here).
    virtual void Defer(std::function<void()> work) = 0;
    // Records a load error at the current object and field.
    virtual void Error(const std::string& message) = 0;
};

// How one field type is read from template JSON. Specialise for new types.
template <typename F, typename Enable = void>
struct FieldCodec;

// Type information of a registered component: a factory and its fields.
struct ComponentType {
    using Setter = std::function<void(Component&, const nlohmann::json&, FieldContext&)>;
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::unordered_map<std::string, Setter> fields;
    std::vector<std::string> fieldOrder;
};

template <typename T>
class ComponentTypeBuilder {
  public:
    explicit ComponentTypeBuilder(ComponentType& type) : type_(type) {}
    // `B` is the component type or one of its bases, so a field a base class
    // declares is registered as it stands (`&Derived::Base_Field`).
    template <typename F, typename B>
    requires std::is_base_of_v<B, T> ComponentTypeBuilder& Field(const std::string& name, F B::*member) {
        type_.fieldOrder.push_back(name);
        type_.fields[name] = [member](Component& c, const nlohmann::json& value, FieldContext& ctx) {
            FieldCodec<F>::Read(value, static_cast<T&>(c).*member, ctx);
        };
        return *this;
    }
    // A field read by hand (a setter, or a value kept in another shape).
    ComponentTypeBuilder& Custom(const std::string& name,
                                 std::function<void(T&, const nlohmann::json&, FieldContext&)> read) {
        type_.fieldOrder.push_back(name);
        type_.fields[name] = [read](Component& c, const nlohmann::json& value, FieldContext& ctx) {
            read(static_cast<T&>(c), value, ctx);
        };
        return *this;
    }

  private:
    ComponentType& type_;
};

// Component types by their registered name, for templates and scenes.
class ComponentRegistry {
  public:
    static ComponentRegistry& Instance();

    template <typename T>
    ComponentTypeBuilder<T> Register(const std::string& name) {
        ComponentType& type = types_[name];
        type.name = name;
        type.create = [] { return std::make_unique<T>(); };
        Component::RegisterTypeName(typeid(T), name);
        type.fields.clear();
        type.fieldOrder.clear();
        return ComponentTypeBuilder<T>(type);
    }
    const ComponentType* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

  private:
    std::unordered_map<std::string, ComponentType> types_;
};

// Registers a component type from a static initialiser in its source file:
//   GRIMHOLD_COMPONENT(Text, "Text", t.Field("text", &Text::text_));
#define GRIMHOLD_CONCAT_INNER(a, b) a##b
#define GRIMHOLD_CONCAT(a, b) GRIMHOLD_CONCAT_INNER(a, b)
#define GRIMHOLD_COMPONENT(Type, Name, ...)                                                     \
    namespace {                                                                                 \
    [[maybe_unused]] const bool GRIMHOLD_CONCAT(kRegistered_, __LINE__) = [] {                  \
        [[maybe_unused]] auto t = ::engine::ComponentRegistry::Instance().Register<Type>(Name); \
        __VA_ARGS__;                                                                            \
        return true;                                                                            \
    }();                                                                                        \
    }

// ---- Codecs of the common field types ----

namespace detail {
bool ReadFloats(const nlohmann::json& v, float* out, int n, FieldContext& ctx);
}

template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& v, bool& out, FieldContext& ctx) {
        if (v.is_boolean())
            out = v.get<bool>();
        else if (v.is_number_integer())
            out = v.get<int>() != 0;
        else
            ctx.Error("expected true or false");
    }
};

template <typename I>
struct FieldCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static void Read(const nlohmann::json& v, I& out, FieldContext& ctx) {
        if (v.is_number_integer())
            out = v.get<I>();
        else
            ctx.Error("expected a whole number");
    }
};

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const nlohmann::json& v, E& out, FieldContext& ctx) {
        if (v.is_number_integer())
            out = static_cast<E>(v.get<int>());
        else
            ctx.Error("expected an enumeration value (a whole number)");
    }
};

template <typename F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static void Read(const nlohmann::json& v, F& out, FieldContext& ctx) {
        if (v.is_number())
            out = v.get<F>();
        else
            ctx.Error("expected a number");
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& v, std::string& out, FieldContext& ctx) {
        if (v.is_string())
            out = v.get<std::string>();
        else
            ctx.Error("expected a text");
    }
};

template <>
struct FieldCodec<Vector2> {
    static void Read(const nlohmann::json& v, Vector2& out, FieldContext& ctx) {
        float f[2];
        if (detail::ReadFloats(v, f, 2, ctx)) out = Vector2{f[0], f[1]};
    }
};

template <>
struct FieldCodec<Vector3> {
    static void Read(const nlohmann::json& v, Vector3& out, FieldContext& ctx) {
        float f[3];
        if (detail::ReadFloats(v, f, 3, ctx)) out = Vector3{f[0], f[1], f[2]};
    }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
    static void Read(const nlohmann::json& v, Quaternion& out, FieldContext& ctx) {
        float f[3];
        if (detail::ReadFloats(v, f, 3, ctx)) out = Quaternion::Euler(f[0], f[1], f[2]);
    }
};

// Colours as [r, g, b] or [r, g, b, a], each 0..1.
template <>
struct FieldCodec<Color> {
    static void Read(const nlohmann::json& v, Color& out, FieldContext& ctx) {
        if (v.is_array() && v.size() == 3) {
            float f[3];
            if (detail::ReadFloats(v, f, 3, ctx)) out = Color{f[0], f[1], f[2], 1.0f};
            return;
        }
        float f[4];
        if (detail::ReadFloats(v, f, 4, ctx)) out = Color{f[0], f[1], f[2], f[3]};
    }
};

// References to objects of the same template: {"ref": "relative/path"}; null
// leaves the field empty.
template <>
struct FieldCodec<Ref<GameObject>> {
    static void Read(const nlohmann::json& v, Ref<GameObject>& out, FieldContext& ctx) {
        if (v.is_null()) return;
        if (!v.is_object() || !v.contains("ref") || !v["ref"].is_string()) {
            ctx.Error("expected {\"ref\": \"path\"}");
            return;
        }
        std::string path = v["ref"].get<std::string>();
        ctx.Defer([&out, path, &ctx] {
            if (GameObject* go = ctx.Resolve(path))
                out = Ref<GameObject>(go);
            else
                ctx.Error("missing referenced object '" + path + "'");
        });
    }
};

// A reference to a component: the first component of that type on the object
// at the path.
template <typename T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(const nlohmann::json& v, Ref<T>& out, FieldContext& ctx) {
        if (v.is_null()) return;
        if (!v.is_object() || !v.contains("ref") || !v["ref"].is_string()) {
            ctx.Error("expected {\"ref\": \"path\"}");
            return;
        }
        std::string path = v["ref"].get<std::string>();
        ctx.Defer([&out, path, &ctx] {
            GameObject* go = ctx.Resolve(path);
            if (!go) {
                ctx.Error("missing referenced object '" + path + "'");
                return;
            }
            T* c = go->GetComponent<T>();
            if (!c)
                ctx.Error("object '" + path + "' has no component of the referenced type");
            else
                out = Ref<T>(c);
        });
    }
};

template <typename E>
struct FieldCodec<std::vector<E>> {
    static void Read(const nlohmann::json& v, std::vector<E>& out, FieldContext& ctx) {
        if (!v.is_array()) {
            ctx.Error("expected an array");
            return;
        }
        out.clear();
        out.resize(v.size());
        for (size_t i = 0; i < v.size(); ++i) FieldCodec<E>::Read(v[i], out[i], ctx);
    }
};

}  // namespace engine
