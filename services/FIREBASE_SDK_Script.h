#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <string>

#include "core/PersistentSingleton.h"
#include "engine/object/Component.h"

namespace platform {
class Analytics;
struct PushMessage;
enum class DependencyStatus;
}  // namespace platform

enum class FIREBASE_PUSH_TYPE : int {
    EVENT_PUSH = 0,
};

enum class FIREBASE_PUSH_PROPERTY : int {
    ON = 0,
    OFF = 1,
};

// Wrapper of the analytics and push-messaging SDK. Events go out only when the
// SDK reported ready, the device is online and the build runs on a device; no
// failure of the SDK ever reaches a caller.
class FIREBASE_SDK_Script : public PersistentSingleton<FIREBASE_SDK_Script, "FIREBASE_SDK_Script"> {
  public:
    // Starts the SDK once, when the device is online; offline, it stays off for the run.
    void Firebase_Init(bool debug);
    bool Event_Available_Check() const;

    void Firebase_LogEvent(const std::string& name);
    void Firebase_LogEvent(const std::string& name, const std::string& parameterName,
                           const std::string& value);
    void Firebase_LogEvent(const std::string& name, const std::string& parameterName, int value);
    // Three parameters, each with the value 1.
    void Firebase_LogEvent(const std::string& name, const std::string& parameterName1,
                           const std::string& parameterName2, const std::string& parameterName3);

    // The user property "EventPush" = "on".
    void Firebase_Push_Send();
    void Firebase_SetUserProperty_Event(FIREBASE_PUSH_TYPE type, FIREBASE_PUSH_PROPERTY property);

    void Debug_Check_Init(bool value) { Debug_Check = value; }
    bool Network_Connect_Check() const;
    void Firebase_SubscribeAsync_Init(bool /*flag*/) {}

    bool Debug_Check = true;
    // Written by the SDK's answer, read by every send.
    std::atomic<bool> Firebase_Available_Check{false};
    std::map<FIREBASE_PUSH_TYPE, std::string> Push_Type_Text = {
        {FIREBASE_PUSH_TYPE::EVENT_PUSH, "EventPush"}};
    std::map<FIREBASE_PUSH_PROPERTY, std::string> Push_Property_Text = {{FIREBASE_PUSH_PROPERTY::ON, "on"},
                                                                        {FIREBASE_PUSH_PROPERTY::OFF, "off"}};

  protected:
    // Push handlers; they only log.
    virtual void OnTokenReceived(platform::Analytics& sender, const std::string& token);
    virtual void OnMessageReceived(platform::Analytics& sender, const platform::PushMessage& message);

  private:
    void Dependency_Check_Done(platform::DependencyStatus status);
    // Hands one call to the SDK, keeping any failure from the caller.
    void Send(const std::function<void(platform::Analytics&)>& call, const char* what);
};
