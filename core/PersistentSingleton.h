#pragma once

#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// The game's long-lived components live once, on a persistent object of their
// own that the first call to i() creates. A class opts in with
//
//     class AD_MAX_Script : public PersistentSingleton<AD_MAX_Script, "AD_MAX_Script"> { ... };
//
// and reaches itself through AD_MAX_Script::i(). The name is the object's name.
// The instance is held by a generation-checked handle, so a torn-down runtime
// (tests relaunch the phone) simply makes the next call build a new one.
//
// Creation hook: a class whose object comes from elsewhere (a stored template)
// declares its own `static T* Create_Instance()`; i() calls it instead of the
// default, then marks the object persistent and records the instance.
//
// A call of i() made while the instance is being built (from its own Awake, or
// from anything that runs there) answers the instance under construction and
// logs an error, instead of building a second one.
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
        if (T* instance = s_Instance.Get()) return instance;
        if (s_creating) {
            engine::Log::Error(std::string(Object_Name) + "::i() called while it is being created");
            return s_pending ? static_cast<T*>(s_pending) : nullptr;
        }
        T* instance = nullptr;
        {
            Creating guard;
            instance = T::Create_Instance();
        }
        engine::DontDestroyOnLoad(&instance->gameObject());
        s_Instance = instance;
        return instance;
    }

    // The live instance, or nullptr when none has been made (never creates one).
    static T* Existing() { return s_Instance.Get(); }

  protected:
    // Runs inside T's construction, so a re-entrant i() can answer it.
    PersistentSingleton() {
        if (s_creating && !s_pending) s_pending = this;
    }

    // The default creation: a new object named Object_Name carrying T.
    static T* Create_Instance() {
        engine::GameObject* go = engine::GameObject::Create(std::string(Object_Name));
        return go->template AddComponent<T>();
    }

  private:
    struct Creating {
        Creating() {
            s_creating = true;
            s_pending = nullptr;
        }
        ~Creating() {
            s_creating = false;
            s_pending = nullptr;
        }
    };

    static inline engine::Ref<T> s_Instance;
    static inline bool s_creating = false;
    static inline PersistentSingleton* s_pending = nullptr;
};
