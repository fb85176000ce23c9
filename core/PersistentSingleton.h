#pragma once

#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// The game's service components live once, on a persistent object of their own
// that the first call to i() creates. A class opts in with
//
//     class AD_MAX_Script : public PersistentSingleton<AD_MAX_Script, "AD_MAX_Script"> { ... };
//
// and reaches itself through AD_MAX_Script::i(). The instance is held by a
// generation-checked handle, so a torn-down runtime (tests relaunch the phone)
// simply makes the next call build a new one.
template <std::size_t N>
struct SingletonName {
    constexpr SingletonName(const char (&text)[N]) {
        for (std::size_t k = 0; k < N; ++k) value[k] = text[k];
    }
    constexpr std::string_view view() const { return {value, N - 1}; }
    char value[N]{};
};

template <typename T, SingletonName Name>
class PersistentSingleton : public engine::Component {
  public:
    static constexpr std::string_view Object_Name = Name.view();

    static T* i() {
        if (T* instance = s_instance.Get()) return instance;
        engine::GameObject* go = engine::GameObject::Create(std::string(Object_Name));
        engine::DontDestroyOnLoad(go);
        T* instance = go->AddComponent<T>();
        s_instance = instance;
        return instance;
    }

    // The live instance, or nullptr when none has been made (never creates one).
    static T* Existing() { return s_instance.Get(); }

  private:
    static inline engine::Ref<T> s_instance;
};
