#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/object/GameObject.h"

namespace engine {

// A stored template: a JSON object tree (see docs/design.md, "Templates").
struct Template {
    std::string path;
    nlohmann::json root;
};

// Loads templates by resource path and builds object trees from them. Load
// errors (malformed JSON, an unknown type or field, a missing referenced object)
// are logged with the file and the object path; what can be built is built.
class Templates {
  public:
    // The parsed template at path ("100_Common_Prefab/SoundManager"), cached;
    // nullptr (logged) when it is missing or not JSON.
    static std::shared_ptr<const Template> Load(std::string_view path);

    // An instance of the template under parent (local pose kept), named as the
    // template's root. nullptr when the template cannot be loaded.
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
    static GameObject* Instantiate(const Template& tmpl, Transform* parent = nullptr);

    // Builds one object tree from a node. `source` names the file in messages;
    // `errors`, when given, receives the number of load errors.
    static GameObject* Build(const nlohmann::json& node, std::string_view source, Transform* parent,
                             int* errors = nullptr);

    static void ClearCache();
};

}  // namespace engine
