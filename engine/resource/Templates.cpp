/*
 * Turns JSON templates into trees of game objects. Load parses a template once and caches it by
 * path; Instantiate hands the parsed tree to Build, which runs one Builder per tree. The Builder
 * walks the nodes depth first, creating each object before its components and children, while
 * references between objects are queued until the whole tree exists. A rejected member is logged
 * and counted and the build carries on, so the caller still gets a tree.
 */
#include "engine/resource/Templates.h"

#include <functional>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/resource/TextAssets.h"

namespace engine {
namespace {

using nlohmann::json;

std::unordered_map<std::string, std::shared_ptr<const Template>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<const Template>> cache;
    return cache;
}

// Builds one tree: objects first, then fields, then references, then hooks.
class Builder : public FieldContext {
  public:
    explicit Builder(std::string_view source) : source_(source) {}

    // The deferred work runs inside the Begin/End pair, so references are already set when
    // construction ends. root_ must be assigned before that loop, because Resolve() answers
    // nullptr without it.
    GameObject* Run(const json& node, Transform* parent) {
        World& world = World::Current();
        world.BeginConstruction();
        GameObject* root = BuildNode(node, parent, "");
        root_ = root;
        // The queued work holds references to component fields and to this builder, so it has to
        // run before Run() returns. It must not call Defer(), which would grow the vector being
        // iterated.
        for (auto& [where, work] : deferred_) {
            // Restores the location saved by Defer(), so a missing reference is reported at its
            // own field and not at the last node built.
            where_ = where;
            work();
        }
        deferred_.clear();
        world.EndConstruction();
        return root;
    }

    int Errors() const { return errors_; }

    GameObject* Resolve(std::string_view path) override {
        if (!root_) return nullptr;
        if (path.empty() || path == ".") return root_;
        // One leading slash is dropped, so "/Panel/Yes" and "Panel/Yes" name the same object below
        // the root.
        if (path.front() == '/') path.remove_prefix(1);
        Transform* t = root_->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }

    void Defer(std::function<void()> work) override { deferred_.emplace_back(where_, std::move(work)); }

    void Error(const std::string& message) override {
        ++errors_;
        Log::Error(std::string(source_) + ": /" + where_ + ": " + message);
    }

  private:
    // Checks all three elements before writing, so out is untouched on failure.
    static bool ReadVector(const json& v, Vector3& out) {
        if (!v.is_array() || v.size() != 3) return false;
        for (const auto& e : v)
            if (!e.is_number()) return false;
        out = Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
        return true;
    }

    // Builds one node and, recursively, its children. The object is created before the node is
    // validated, so a child that is not a JSON object still yields an empty object with the
    // default name, and an error.
    GameObject* BuildNode(const json& node, Transform* parent, const std::string& path) {
        std::string name = "GameObject";
        if (node.is_object() && node.contains("name") && node["name"].is_string()) name = node["name"];
        // Location for messages, starting with the root's own name: child "Yes" of root "Menu" is
        // "Menu/Yes". Reference paths differ, as they start below the root.
        std::string here = path.empty() ? name : path + "/" + name;
        where_ = here;
        GameObject* go = World::Current().CreateObject(name, parent);
        if (!node.is_object()) {
            Error("an object must be a JSON object");
            return go;
        }
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& key = it.key();
            const json& v = it.value();
            // The name is already used, and components and children wait until the object's own
            // members are set, wherever they stand in the JSON.
            if (key == "name" || key == "components" || key == "children") continue;
            if (key == "active") {
                if (v.is_boolean())
                    go->SetActive(v.get<bool>());
                else
                    Error("\"active\" must be true or false");
            } else if (key == "tag") {
                if (v.is_string())
                    go->set_tag(v.get<std::string>());
                else
                    Error("\"tag\" must be a text");
            } else if (key == "layer") {
                if (v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() <= 31)
                    go->set_layer(v.get<int>());
                else
                    Error("\"layer\" must be a whole number from 0 to 31");
            } else if (key == "position" || key == "rotation" || key == "scale") {
                Vector3 value;
                if (!ReadVector(v, value)) {
                    Error("\"" + key + "\" must be an array of 3 numbers");
                    continue;
                }
                Transform& t = go->transform();
                if (key == "position")
                    t.set_localPosition(value);
                else if (key == "rotation")
                    t.set_localRotation(Quaternion::Euler(value));
                else
                    t.set_localScale(value);
            } else {
                Error("unknown object member \"" + key + "\"");
            }
        }
        // Components come before children, so this object is complete, apart from its deferred
        // references, when its first child is created.
        if (node.contains("components")) {
            const json& list = node["components"];
            if (!list.is_array())
                Error("\"components\" must be an array");
            else
                for (const json& c : list) AddComponent(*go, c, here);
        }
        if (node.contains("children")) {
            const json& list = node["children"];
            if (!list.is_array())
                Error("\"children\" must be an array");
            else
                for (const json& child : list) BuildNode(child, &go->transform(), here);
        }
        return go;
    }

    // Adds one component and reads its fields. A missing or unknown type skips the whole
    // component; a bad field is reported and the remaining fields are still read.
    void AddComponent(GameObject& go, const json& c, const std::string& here) {
        where_ = here;
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            Error("a component needs a \"type\"");
            return;
        }
        std::string typeName = c["type"];
        const ComponentType* type = ComponentRegistry::Instance().Find(typeName);
        if (!type) {
            Error("unknown component type \"" + typeName + "\"");
            return;
        }
        // Attached before its fields are read, so a custom field reader can already reach the
        // owning object.
        Component* component = go.AddComponent(type->create());
        for (auto it = c.begin(); it != c.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type") continue;
            // Gives messages such as "Menu/Yes [Text.size]"; Defer() copies this text along with
            // the work.
            where_ = here + " [" + typeName + "." + key + "]";
            // Handled here for every component type, so a registered field with this name would
            // never be reached.
            if (key == "enabled") {
                if (it.value().is_boolean())
                    component->set_enabled(it.value().get<bool>());
                else
                    Error("\"enabled\" must be true or false");
                continue;
            }
            auto field = type->fields.find(key);
            if (field == type->fields.end()) {
                Error("unknown field");
                continue;
            }
            field->second(*component, it.value(), *this);
        }
        where_ = here;
    }

    std::string source_;
    // Location that Error() prints and Defer() saves; whoever moves to another node or field has
    // to update it first.
    std::string where_;
    // Null while the nodes are being built, so paths resolve only in the deferred stage.
    GameObject* root_ = nullptr;
    std::vector<std::pair<std::string, std::function<void()>>> deferred_;
    int errors_ = 0;
};

}  // namespace

// Returns nullptr when the text is missing or malformed. Failures are not cached, so a later call
// tries again.
std::shared_ptr<const Template> Templates::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(std::string(path)); it != cache.end()) return it->second;
    auto text = TextAssets::Load(path);
    if (!text) {
        Log::Error("template not found: " + std::string(path));
        return nullptr;
    }
    auto tmpl = std::make_shared<Template>();
    tmpl->path = std::string(path);
    try {
        tmpl->root = json::parse(*text);
    } catch (const json::exception& e) {
        Log::Error("template " + std::string(path) + ": malformed JSON: " + e.what());
        return nullptr;
    }
    cache[tmpl->path] = tmpl;
    return tmpl;
}

GameObject* Templates::Instantiate(std::string_view path, Transform* parent) {
    // This shared pointer keeps the template alive through the build, even if the cache is cleared
    // meanwhile.
    auto tmpl = Load(path);
    return tmpl ? Instantiate(*tmpl, parent) : nullptr;
}

GameObject* Templates::Instantiate(const Template& tmpl, Transform* parent) {
    return Build(tmpl.root, tmpl.path, parent);
}

// Builds from JSON that need not come from the cache; source only labels messages. errors may be
// null; otherwise it is overwritten with this build's count, not added to.
GameObject* Templates::Build(const json& node, std::string_view source, Transform* parent, int* errors) {
    Builder builder(source);
    GameObject* go = builder.Run(node, parent);
    if (errors) *errors = builder.Errors();
    return go;
}

// Templates still held by callers stay valid; the next Load() of a path parses its text again.
void Templates::ClearCache() {
    Cache().clear();
}

}  // namespace engine
