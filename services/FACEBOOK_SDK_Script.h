#pragma once

#include <string>

#include "core/Shared_Types.h"

// Starts the social SDK, which then reports the app's activation and logs app
// events by itself. Nothing else of the SDK is used.
class FACEBOOK_SDK_Script {
  public:
    // Starts the SDK when the device is online; offline, it stays off for the run.
    static void Facebook_Init(bool debug);

    static bool Debug_Check;
    static bool Facebook_Authenticated;
    // Token of a sign-in; empty while signed out.
    static std::string Facebook_CurrentAccessToken;
    static Delegate_Bool Facebook_Del;

  private:
    static void Init_Callback();
    // The SDK's screen covers the game (false) or leaves it (true): the game
    // stands still meanwhile, then goes on at the time scale it had (a slowed
    // end countdown stays slowed).
    static void On_Hide_Game(bool gameShown);
    static bool Game_Hidden;
    static float Time_Scale_Before_Hide;
};
