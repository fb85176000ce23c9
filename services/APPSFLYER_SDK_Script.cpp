#include "services/APPSFLYER_SDK_Script.h"

#include "core/Game_Settings.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "platform/core/StartupJournal.h"
#include "platform/install_attribution/InstallAttribution.h"

bool APPSFLYER_SDK_Script::Network_Connect_Check() const {
    return engine::Device::internetReachability() != engine::NetworkReachability::NotReachable;
}

void APPSFLYER_SDK_Script::AppsFlyer_Init(bool debug) {
    platform::StartupJournal::Append("APPSFLYER_SDK_Script.AppsFlyer_Init");
    // Still the default here, so the line is written on every start.
    if (Debug_Check) engine::Log::Debug("앱스플라이어 초기화 시작");
    Debug_Check = debug;
    if (!Network_Connect_Check()) return;
    // Empty when the build's settings lack them (logged there, never the values).
    platform::InstallAttribution& sdk = platform::InstallAttribution::Current();
    sdk.Init(Game_Settings::AppsFlyer_Dev_Key(), Game_Settings::AppsFlyer_App_Id());
    sdk.Start();
    AppsFlyer_Available_Check = true;
}
