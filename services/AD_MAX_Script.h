#pragma once

#include <string>
#include <vector>

#include "core/PersistentSingleton.h"
#include "core/Shared_Types.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "services/Owned_Receiver.h"

namespace engine {
class Button;
}
namespace platform {
struct AdInfo;
}

enum class INTERSTITIAL_LOAD_STATE : int { EMPTY = 0, LOADING = 1, COMPLETE = 2 };
enum class REWARD_LOAD_STATE : int { EMPTY = 0, LOADING = 1, COMPLETE = 2 };

// Adverts: one interstitial and one rewarded advert kept loaded, shown on
// request, the caller answered through its receiver. Failed loads retry after
// 2, 4, ... 64 s; every paid impression is reported to analytics and to the
// attribution SDK, which this wrapper starts once the advert SDK is ready.
//
// A receiver belongs to the object that asked (its owner): it is never called
// once the owner is gone, and END or ERROR is its last answer. A paying
// rewarded advert answers REWORD, then END when it closes. A caller whose
// advert cannot be shown gets END within Show_Wait_MAX seconds of real time.
class AD_MAX_Script : public PersistentSingleton<AD_MAX_Script, "AD_MAX_Script"> {
  public:
    static constexpr float Show_Wait_MAX = 10.0f;
    static constexpr int Retry_Power_MAX = 6;

    // The hub calls this once when it starts.
    void ADMAX_Init();
    // Online and that kind loaded.
    bool AD_IsLoad_Check(AD_KIND kind) const;
    // Offline: callback(ERROR) at once, nothing stored. Otherwise the callback
    // becomes the kind's receiver (owner: the asking object, or nullptr for a
    // caller as long-lived as this service) and the advert shows when it can.
    void AD_Show(AD_KIND kind, const engine::Object* owner, AD_ReceiveDelegate callback);
    // A press of the control opens the mediation debugger (attached once per control).
    void Button_Adding(engine::Button* control);
    bool Network_Connect_Check() const;

    // The delay before the next load after `attempt` failures in a row.
    static float Retry_Delay(int attempt);

    std::string MaxSdkKey;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    INTERSTITIAL_LOAD_STATE Interstitial_Load_State = INTERSTITIAL_LOAD_STATE::EMPTY;
    REWARD_LOAD_STATE Reward_Load_State = REWARD_LOAD_STATE::EMPTY;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    Owned_Receiver<AD_RECEIVE_RESULT> Interstitial_Receive_Delegate;
    Owned_Receiver<AD_RECEIVE_RESULT> Reward_Receive_Delegate;

  private:
    // The per-kind fields, so both kinds run the same code.
    struct Kind_Fields {
        int* Retry_Attempt;
        Owned_Receiver<AD_RECEIVE_RESULT>* Receiver;
        const std::string* Unit_Id;
        bool* Show_Waiting;
        int* Show_Serial;
    };
    Kind_Fields Fields(AD_KIND kind);
    int Load_State(AD_KIND kind) const;
    void Set_Load_State(AD_KIND kind, int state);

    void On_Sdk_Initialized();
    void Register_Handlers(AD_KIND kind);
    void AD_Load(AD_KIND kind);
    void Show_Now(AD_KIND kind);
    void Answer(AD_KIND kind, AD_RECEIVE_RESULT result);

    void On_Loaded(AD_KIND kind);
    void On_Load_Failed(AD_KIND kind, int errorCode);
    void On_Display_Failed(AD_KIND kind, int errorCode);
    void On_Hidden(AD_KIND kind);
    void On_Revenue_Paid(AD_KIND kind, const platform::AdInfo& info);
    void Analytics_Report(const platform::AdInfo& info);

    engine::Routine Retry_Load(AD_KIND kind, float delay);
    engine::Routine Show_Wait(AD_KIND kind, int serial);

    bool Interstitial_Show_Waiting = false;
    bool Reward_Show_Waiting = false;
    int Interstitial_Show_Serial = 0;
    int Reward_Show_Serial = 0;
    std::string Mediation_Platform;
    std::string Attribution_Source;
    std::vector<engine::Ref<engine::Button>> Debugger_Buttons;
};
