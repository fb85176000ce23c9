#pragma once

#include <memory>
#include <string>

#include "core/PersistentSingleton.h"
#include "core/Shared_Types.h"
#include "services/Owned_Receiver.h"

namespace platform {
class OfferwallPlacement;
}

enum class TAPJOY_STATE : int {
    IDLE = 0,
    CONNECT_START = 1,
    CONNECT_1 = 2,
    CONNECT_2 = 3,
    CONNECT_END = 4,
};

// The offerwall: a screen asks to show it; the wrapper connects, fetches and
// shows the placement's content within Connect_Time_MAX seconds, and when the
// player closes it collects the whole balance earned there, spends it at the
// service and answers REWORD (the amount in TapJoy_Reword) or END.
//
// A request answers once: ERROR (offline, no content in time, any failure),
// REWORD or END, after which the receiver is dropped; its owner being gone,
// it is never called. Gold already spent at the service when nobody can take
// it any more is granted by the hub here, so it is never lost.
class Tapjoy_Script : public PersistentSingleton<Tapjoy_Script, "Tapjoy_Script"> {
  public:
    static constexpr float Connect_Time_MAX = 10.0f;
    static constexpr float Editor_Connect_Time_Start = 8.0f;

    // The hub calls this once when it starts.
    void Tapjoy_Init(bool debug);
    // Online with a placement: the callback becomes the receiver (owner: the
    // asking object, or nullptr for one as long-lived as this service) and the
    // machine starts; otherwise callback(ERROR) at once.
    void Tapjoy_Show(const engine::Object* owner, TAPJOY_ReceiveDelegate callback);
    bool Network_Connect_Check() const;

    bool Debug_Check = false;
    Owned_Receiver<TAPJOY_RECEIVE_RESULT> Callback_Reward_Receive_Delegate;
    std::string Tapjoy_Placement_Name = "Grimhold";
    std::shared_ptr<platform::OfferwallPlacement> TapJoy_Placement;
    int TapJoy_Reword = 0;
    bool Operation_Check = false;
    TAPJOY_STATE Tapjoy_State = TAPJOY_STATE::IDLE;
    float Tapjoy_Connect_Time = 0;

  protected:
    void Update() override;

  private:
    void Log(const std::string& line) const;
    void Answer(TAPJOY_RECEIVE_RESULT result);
    void Placement_Create();
    void On_Connect_Success();
    void On_Currency_Spent();
};
