/*
 * Runs one offerwall visit from the busy indicator going up to its coming down again. Open raises
 * the indicator and stops the music, then Answer, called by the service or directly, handles the
 * result and undoes both.
 */
#include "frontend/Offerwall_Request.h"

#include <string>

#include "core/DEFINE_Script.h"
#include "core/Link_Script.h"
#include "core/SoundManager.h"
#include "services/Tapjoy_Script.h"

void Offerwall_Request::Open(const engine::GameObject* owner) {
    Link_Script::i()->Loading_Rotate(true);
    SoundManager::i()->AD_BG_Sound_Stop();
    // The editor build has no offerwall: it pays the current reward at once.
    if (DEFINE_Script::Define_DEVICE == DEFINE_DEVICE::DEVICE)
        Tapjoy_Script::i()->Tapjoy_Show(owner, [](TAPJOY_RECEIVE_RESULT result) { Answer(result); });
    else
        Answer(TAPJOY_RECEIVE_RESULT::REWORD);
}

void Offerwall_Request::Answer(TAPJOY_RECEIVE_RESULT result) {
    Link_Script* hub = Link_Script::i();
    if (result == TAPJOY_RECEIVE_RESULT::ERROR) {
        hub->Network_ReConnect_UI_Panel();
    } else if (result == TAPJOY_RECEIVE_RESULT::REWORD) {
        const int reward = Tapjoy_Script::i()->TapJoy_Reword;
        // The gold is added before the save so that the saved player data includes it.
        hub->User_Gold_Plus(reward);
        hub->Player_Data_Save();
        hub->Tapjoy_Reword_Panel(true, std::to_string(reward), nullptr);
    }
    // Outside both branches, so a result that neither pays nor fails also ends the wait.
    SoundManager::i()->AD_BG_Sound_Play(Menu_Music);
    hub->Loading_Rotate(false);
}
