/*
 * Passes analytics events and user properties to the SDK, dropping them while it cannot take them.
 * Firebase_Init starts an asynchronous dependency check, and its answer registers the push
 * handlers and sets the availability flag. From then on each sending method tests
 * Event_Available_Check and then runs its SDK call through Send, which catches exceptions. Nothing
 * is queued, so an event logged before the answer arrives is lost.
 */
#include "services/FIREBASE_SDK_Script.h"

#include <exception>

#include "core/DEFINE_Script.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/StartupJournal.h"

// Tells only that some network route exists, not that the SDK's servers answer.
bool FIREBASE_SDK_Script::Network_Connect_Check() const {
    return engine::Device::internetReachability() != engine::NetworkReachability::NotReachable;
}

void FIREBASE_SDK_Script::Firebase_Init(bool debug) {
    platform::StartupJournal::Append("FIREBASE_SDK_Script.Firebase_Init");
    Debug_Check = debug;
    if (!Network_Connect_Check()) return;
    // Cleared before asking, so a repeated start does not send events on the strength of an
    // earlier answer.
    Firebase_Available_Check.store(false, std::memory_order_release);
    // The answer may come when this object is already gone. The lambda therefore holds a Ref and
    // tests it instead of capturing this, and a late answer is simply ignored.
    engine::Ref<FIREBASE_SDK_Script> self(this);
    platform::Analytics::Current().CheckAndFixDependenciesAsync([self](platform::DependencyStatus status) {
        if (FIREBASE_SDK_Script* wrapper = self.Get()) wrapper->Dependency_Check_Done(status);
    });
}

// The platform hands this answer over on the main thread, so the push handlers
// are registered there; the flag stays atomic because an SDK may answer from its
// own thread.
void FIREBASE_SDK_Script::Dependency_Check_Done(platform::DependencyStatus status) {
    if (status == platform::DependencyStatus::Available) {
        platform::Analytics& sdk = platform::Analytics::Current();
        engine::Ref<FIREBASE_SDK_Script> self(this);
        // The handlers outlive this method, so they too reach the wrapper through a Ref tested at
        // each call.
        sdk.RegisterPushHandlers(
            [self, &sdk](const std::string& token) {
                if (FIREBASE_SDK_Script* wrapper = self.Get()) wrapper->OnTokenReceived(sdk, token);
            },
            [self, &sdk](const platform::PushMessage& message) {
                if (FIREBASE_SDK_Script* wrapper = self.Get()) wrapper->OnMessageReceived(sdk, message);
            });
        // Set last, after the handlers are registered. The release store pairs with the acquire
        // load in Event_Available_Check, so a thread that sees true also sees what was written
        // before it.
        Firebase_Available_Check.store(true, std::memory_order_release);
        if (Debug_Check) engine::Log::Debug("[파이어베이스] Firebase 초기화 성공");
    } else {
        Firebase_Available_Check.store(false, std::memory_order_release);
        if (Debug_Check)
            engine::Log::Error(std::string("[파이어베이스] Firebase 초기화 실패!! : ") +
                               platform::Analytics::StatusName(status));
    }
}

// Asked anew for each event, because the connection can come and go during a run. In a build whose
// Define_DEVICE is not DEVICE this is false whatever the SDK answered, so test runs there send no
// events.
bool FIREBASE_SDK_Script::Event_Available_Check() const {
    return Network_Connect_Check() && Firebase_Available_Check.load(std::memory_order_acquire) &&
           DEFINE_Script::Define_DEVICE == DEFINE_DEVICE::DEVICE;
}

// Runs the call before returning, which is why the callers' lambdas may capture their arguments by
// reference. Making this asynchronous would leave those references dangling. The second catch
// takes thrown values that do not derive from std::exception, and what names the method in the
// log.
void FIREBASE_SDK_Script::Send(const std::function<void(platform::Analytics&)>& call, const char* what) {
    try {
        call(platform::Analytics::Current());
    } catch (const std::exception& e) {
        if (Debug_Check) engine::Log::Error(std::string("[파이어베이스] ") + what + " Fail = " + e.what());
    } catch (...) {
        if (Debug_Check) engine::Log::Error(std::string("[파이어베이스] ") + what + " Fail = unknown error");
    }
}

// The debug line comes before the availability check, so seeing it in the log does not prove that
// the event was sent.
void FIREBASE_SDK_Script::Firebase_LogEvent(const std::string& name) {
    if (Debug_Check) engine::Log::Debug("[파이어베이스] 이벤트 날리기 : " + name);
    if (!Event_Available_Check()) return;
    Send([&](platform::Analytics& sdk) { sdk.LogEvent(name); }, "Firebase_LogEvent");
}

void FIREBASE_SDK_Script::Firebase_LogEvent(const std::string& name, const std::string& parameterName,
                                            const std::string& value) {
    if (Debug_Check)
        engine::Log::Debug("[파이어베이스] 로그 보내기 : 로그이름 = " + name +
                           ", 파라미터이름 = " + parameterName + ", 파라미터값 = " + value);
    if (!Event_Available_Check()) return;
    Send(
        [&](platform::Analytics& sdk) {
            sdk.LogEvent(name, {{parameterName, value}});
        },
        "Firebase_LogEvent");
}

void FIREBASE_SDK_Script::Firebase_LogEvent(const std::string& name, const std::string& parameterName,
                                            int value) {
    if (Debug_Check)
        engine::Log::Debug("[파이어베이스] 로그 보내기 : 로그이름 = " + name +
                           ", 파라미터이름 = " + parameterName + ", 파라미터값 = " + std::to_string(value));
    if (!Event_Available_Check()) return;
    // The int is widened to 64 bits, which keeps every value, and goes out as a number; the
    // overload above sends its value as text.
    Send(
        [&](platform::Analytics& sdk) {
            sdk.LogEvent(name, {{parameterName, int64_t{value}}});
        },
        "Firebase_LogEvent");
}

// The three strings are parameter names, not values. Here the debug line follows the check, so it
// appears only for events that are handed to the SDK.
void FIREBASE_SDK_Script::Firebase_LogEvent(const std::string& name, const std::string& parameterName1,
                                            const std::string& parameterName2,
                                            const std::string& parameterName3) {
    if (!Event_Available_Check()) return;
    if (Debug_Check) engine::Log::Debug("파이어 이벤트 날리기");
    Send(
        [&](platform::Analytics& sdk) {
            sdk.LogEvent(
                name,
                {{parameterName1, int64_t{1}}, {parameterName2, int64_t{1}}, {parameterName3, int64_t{1}}});
        },
        "Firebase_LogEvent");
}

void FIREBASE_SDK_Script::Firebase_Push_Send() {
    Firebase_SetUserProperty_Event(FIREBASE_PUSH_TYPE::EVENT_PUSH, FIREBASE_PUSH_PROPERTY::ON);
}

void FIREBASE_SDK_Script::Firebase_SetUserProperty_Event(FIREBASE_PUSH_TYPE type,
                                                         FIREBASE_PUSH_PROPERTY property) {
    auto name = Push_Type_Text.find(type);
    auto value = Push_Property_Text.find(property);
    // Both lookups must succeed before either iterator is used. A number cast to one of the enums
    // without an entry in its map, such as property 2, ends here without a log line.
    if (name == Push_Type_Text.end() || value == Push_Property_Text.end()) return;
    if (Debug_Check)
        engine::Log::Debug("[파이어베이스] Firebase 유저 셋팅값 로그 날리기 : " + name->second + ", " +
                           value->second);
    if (!Event_Available_Check()) return;
    Send([&](platform::Analytics& sdk) { sdk.SetUserProperty(name->second, value->second); },
         "Firebase_SetUserProperty");
}

// Virtual and called through the wrapper, so an override in a derived class receives tokens
// without registering its own handler. The token is not stored here.
void FIREBASE_SDK_Script::OnTokenReceived(platform::Analytics&, const std::string& token) {
    if (Debug_Check) engine::Log::Debug("[파이어베이스] Received Registration Token: " + token);
}

void FIREBASE_SDK_Script::OnMessageReceived(platform::Analytics&, const platform::PushMessage&) {
    if (Debug_Check) engine::Log::Debug("[파이어베이스] OnMessageReceived");
}
