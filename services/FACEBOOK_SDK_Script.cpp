/*
 * Starts the social SDK and freezes game time while the SDK's own screen is in front.
 * Facebook_Init registers two callbacks: one finishes the setup, the other swaps the global time
 * scale for 0 and puts it back. All state is static, so there is one saved scale for the whole
 * game.
 */
#include "services/FACEBOOK_SDK_Script.h"

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "platform/core/StartupJournal.h"
#include "platform/social/SocialSdk.h"

bool FACEBOOK_SDK_Script::Debug_Check = true;
bool FACEBOOK_SDK_Script::Facebook_Authenticated = false;
std::string FACEBOOK_SDK_Script::Facebook_CurrentAccessToken;
Delegate_Bool FACEBOOK_SDK_Script::Facebook_Del;
bool FACEBOOK_SDK_Script::Game_Hidden = false;
float FACEBOOK_SDK_Script::Time_Scale_Before_Hide = 1.0f;

void FACEBOOK_SDK_Script::Facebook_Init(bool debug) {
    platform::StartupJournal::Append("FACEBOOK_SDK_Script.Facebook_Init");
    Debug_Check = debug;
    Game_Hidden = false;
    if (engine::Device::internetReachability() == engine::NetworkReachability::NotReachable) {
        if (Debug_Check) engine::Log::Error("[페이스북] 네트웍 미접속 상태 초기화 실패!");
        return;
    }
    if (Debug_Check) engine::Log::Debug("[페이스북] 초기화 시작");
    platform::SocialSdk::Current().Init(&FACEBOOK_SDK_Script::Init_Callback,
                                        &FACEBOOK_SDK_Script::On_Hide_Game);
}

void FACEBOOK_SDK_Script::Init_Callback() {
    platform::SocialSdk& sdk = platform::SocialSdk::Current();
    // The callback carries no result, so success has to be asked of the SDK here.
    if (!sdk.IsInitialized()) {
        if (Debug_Check) engine::Log::Error("[페이스북] 초기화 실패!!");
        return;
    }
    if (Debug_Check) engine::Log::Debug("[페이스북] 초기화 성공!!");
    sdk.SetAutoLogAppEventsEnabled(true);
    sdk.ActivateApp();
    sdk.SetAutoLogAppEventsEnabled(true);
}

void FACEBOOK_SDK_Script::On_Hide_Game(bool gameShown) {
    if (!gameShown) {
        // A second notice while covered must not take the 0 for the scale found.
        if (!Game_Hidden) Time_Scale_Before_Hide = engine::Time::timeScale();
        // With a scale of 0.5, the first notice saves 0.5 and sets 0, a second keeps the 0.5, and
        // the return restores it.
        Game_Hidden = true;
        engine::Time::set_timeScale(0.0f);
        return;
    }
    // Without a hide before it, a return would overwrite the current scale with an old saved one.
    if (!Game_Hidden) return;
    Game_Hidden = false;
    engine::Time::set_timeScale(Time_Scale_Before_Hide);
}
