/*
 * Follows one purchase at a time for a screen by polling the state the purchase service shares
 * between screens. A start raises the busy indicator and keeps the service's serial number;
 * Buy_Watch then checks that the serial still matches, turns a settled state into one outcome and
 * puts it back to IDLE. A restore sends nothing to the store: its result is written straight into
 * the shared state and comes out through the same Buy_Watch.
 */
#include "services/IN_APP_PURCHASE_Driver.h"

#include <string>

#include "core/DEFINE_Script.h"
#include "core/Link_Script.h"
#include "core/NOTE_POPUP_Panel_Script.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "services/IN_APP_PURCHASE_Script.h"

namespace {

constexpr const char* kPendingFolder = "0_MainMenu_Prefab/";
constexpr const char* kPendingNote = "InApp_Pending_Popup_Panel";

void Pending_Note_Open() {
    engine::GameObject* note = Link_Script::i()->Prefab_Load(kPendingFolder, kPendingNote);
    if (auto* popup = note ? note->GetComponent<NOTE_POPUP_Panel_Script>() : nullptr) popup->UI_Init(nullptr);
}

}  // namespace

bool IN_APP_PURCHASE_Driver::Buy_Start(int Product_Index) {
    IN_APP_PURCHASE_Script* iap = IN_APP_PURCHASE_Script::i();
    Link_Script* hub = Link_Script::i();
    const bool known = Product_Index >= 0 && Product_Index < static_cast<int>(iap->InApp_ID.size());
    // OnInitialized sizes the price list, so an empty list means the store has not started yet.
    const bool ready = !iap->Product_Price.empty() && hub->Network_Connect_Check();
    // The editor build buys at once, without a store.
    if (DEFINE_Script::Define_DEVICE == DEFINE_DEVICE::DEVICE && !ready) {
        hub->Network_ReConnect_UI_Panel();
        return false;
    }
    // Tested after readiness: InApp_ID stays empty until the service is set up, and on a device
    // that case opens the reconnect notice instead of logging a bad index.
    if (!known) {
        engine::Log::Error("purchase: no product " + std::to_string(Product_Index));
        return false;
    }
    hub->Loading_Rotate(true);
    iap->InApp_Buy_Start(iap->InApp_ID[Product_Index]);
    Waiting = true;
    // Read after InApp_Buy_Start, which counts the serial up: from 4 it becomes 5, and a 4 kept
    // here would make Buy_Watch drop the purchase as another one's.
    Serial = iap->InApp_Buy_Serial;
    Product = Product_Index;
    Start_Time = engine::Time::unscaledTime();
    return true;
}

void IN_APP_PURCHASE_Driver::Restore_Start() {
    IN_APP_PURCHASE_Script* iap = IN_APP_PURCHASE_Script::i();
    Link_Script::i()->Loading_Rotate(true);
    // A state of its own, like a purchase's: an earlier answer is not this one.
    ++iap->InApp_Buy_Serial;
    // With no product id and a state other than BUY_START, Watched rejects a late answer to an
    // earlier purchase, so it cannot overwrite the restore's result.
    iap->InApp_Buy_Product_ID.clear();
    iap->InApp_First_Package_Granted = false;
    if (DEFINE_Script::Define_DEVICE == DEFINE_DEVICE::EDITOR) {
        iap->InApp_Buy_State = INAPP_BUY_STATE::RESTORE_END;
    } else {
        engine::Log::Warning("purchase: the store offers no restore of earlier purchases");
        iap->InApp_Buy_State = INAPP_BUY_STATE::RESTORE_FAIL;
    }
    Waiting = true;
    Serial = iap->InApp_Buy_Serial;
    Product = -1;
    Start_Time = engine::Time::unscaledTime();
}

IN_APP_PURCHASE_Driver::Buy_Result IN_APP_PURCHASE_Driver::Buy_Watch() {
    Buy_Result result;
    if (!Waiting) return result;
    IN_APP_PURCHASE_Script* iap = IN_APP_PURCHASE_Script::i();
    Link_Script* hub = Link_Script::i();
    result.Product_Index = Product;
    if (iap->InApp_Buy_Serial != Serial) {
        // Another purchase started meanwhile: the state is not about ours any more.
        Waiting = false;
        return result;
    }
    switch (iap->InApp_Buy_State) {
        case INAPP_BUY_STATE::IDLE:
        case INAPP_BUY_STATE::BUY_START:
        case INAPP_BUY_STATE::RESTORE_START:
            // After 9.9 s the screen still gets NONE, from 10 s on PENDING. The shared state is
            // left alone here, so the store's later answer is still accepted.
            if (engine::Time::unscaledTime() - Start_Time < Pending_Note_Time) return result;
            Waiting = false;
            hub->Loading_Rotate(false);
            Pending_Note_Open();
            result.Outcome = BUY_OUTCOME::PENDING;
            return result;
        case INAPP_BUY_STATE::BUY_SUCCESS:
            iap->Adjust_IAP_Success();
            hub->InApp_Open_Stage_Event();
            result.Outcome = BUY_OUTCOME::SUCCESS;
            result.First_Package_Granted = iap->InApp_First_Package_Granted;
            break;
        case INAPP_BUY_STATE::BUY_FAIL:
        case INAPP_BUY_STATE::CONSUME_FAIL:
        case INAPP_BUY_STATE::RESTORE_FAIL:
            result.Outcome = BUY_OUTCOME::FAIL;
            break;
        case INAPP_BUY_STATE::RESTORE_END:
            result.Outcome = BUY_OUTCOME::RESTORED;
            break;
        default:
            break;
    }
    Waiting = false;
    hub->Loading_Rotate(false);
    iap->InApp_Buy_State = INAPP_BUY_STATE::IDLE;
    return result;
}
