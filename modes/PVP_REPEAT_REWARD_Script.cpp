/*
 * Presents one play-count reward and pays it out. Init copies the table entry, derives one of
 * three states from the hub's claim flag and match count, fills the slots and lets Show_State
 * switch the widgets. Claim moves the row from claimable to claimed, credits the hub and saves.
 * The flag in the hub is what a later Init goes by; Reward_State is only this row's copy.
 */
#include "modes/PVP_REPEAT_REWARD_Script.h"

#include "core/Link_Script.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/PVP_Reward_Popup_Script.h"
#include "services/FIREBASE_SDK_Script.h"

GRIMHOLD_COMPONENT(PVP_REPEAT_REWARD_Script, "PVP_REPEAT_REWARD_Script",
                   t.Field("Reward_Type_OJ", &PVP_REPEAT_REWARD_Script::Reward_Type_OJ)
                       .Field("Reward_Image", &PVP_REPEAT_REWARD_Script::Reward_Image)
                       .Field("Reward_Text", &PVP_REPEAT_REWARD_Script::Reward_Text)
                       .Field("Complete_Check_OJ", &PVP_REPEAT_REWARD_Script::Complete_Check_OJ)
                       .Field("NumberText", &PVP_REPEAT_REWARD_Script::NumberText)
                       .Field("Reward_Get_Button_OJ", &PVP_REPEAT_REWARD_Script::Reward_Get_Button_OJ)
                       .Field("Reward_Info_OJ", &PVP_REPEAT_REWARD_Script::Reward_Info_OJ)
                       .Field("Button_Reward_Img", &PVP_REPEAT_REWARD_Script::Button_Reward_Img)
                       .Field("Receive_Img_OJ", &PVP_REPEAT_REWARD_Script::Receive_Img_OJ)
                       .Field("Reward_Img", &PVP_REPEAT_REWARD_Script::Reward_Img)
                       .Field("Item_Img", &PVP_REPEAT_REWARD_Script::Item_Img))

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* o = go.Get()) o->SetActive(shown);
}

// An index past the end and an empty reference both give null, so callers need a single test.
template <typename T>
T* At(const std::vector<engine::Ref<T>>& list, size_t k) {
    return k < list.size() ? list[k].Get() : nullptr;
}

}  // namespace

// Gathers the numbered fields so that Init and Claim can loop over them. Entry k belongs with
// entry k of Values.
std::array<int, 3> PVP_REPEAT_REWARD_Script::Types() const {
    return {Reward_class_data.Reward_Type_1, Reward_class_data.Reward_Type_2,
            Reward_class_data.Reward_Type_3};
}

std::array<int, 3> PVP_REPEAT_REWARD_Script::Values() const {
    return {Reward_class_data.Reward_Value_1, Reward_class_data.Reward_Value_2,
            Reward_class_data.Reward_Value_3};
}

void PVP_REPEAT_REWARD_Script::Init(const ALLDATA::PVP_PLAYCOUNT_REWARD_CLASS& class_data, int _Count) {
    Link_Script* hub = Link_Script::i();
    Reward_class_data = class_data;
    Count = _Count;
    // An index outside the flag list counts as not claimed here; Claim refuses such a row later.
    const bool claimed = _Count >= 0 && _Count < static_cast<int>(hub->Reward_PVP_Play_Count.size()) &&
                         hub->Reward_PVP_Play_Count[static_cast<size_t>(_Count)];
    // The claim is tested first, so a paid row does not become claimable again. Reaching the count
    // exactly is enough: 50 matches make a 50-match row claimable.
    Reward_State = claimed                                              ? kClaimed
                   : hub->PVP_Frequency >= class_data.Pvpplay_Count_Max ? kClaimable
                                                                        : kNotEarned;

    const auto types = Types();
    const auto values = Values();
    bool any = false;
    for (size_t k = 0; k < 3; ++k) {
        // A slot with no type or no amount is hidden, and the loop goes on, so an unused slot may
        // stand before a used one.
        if (types[k] == 0 || values[k] == 0) {
            if (engine::GameObject* slot = At(Reward_Type_OJ, k)) slot->SetActive(false);
            continue;
        }
        engine::Sprite sprite;
        // A negative type would wrap to a huge index in size_t, which is why the next test also
        // asks for a type of at least 1. Type 3, for example, takes the image name at index 2.
        const auto kind = static_cast<size_t>(types[k] - 1);
        if (types[k] >= 1 && kind < Item_Img.size()) {
            auto found = hub->Sprite_UI_Img.find(Item_Img[kind]);
            if (found != hub->Sprite_UI_Img.end()) sprite = found->second;
        }
        // A type without a known picture still sets the default sprite, so the template's own
        // picture does not remain.
        if (engine::Image* image = At(Reward_Image, k)) image->set_sprite(sprite);
        if (engine::Text* text = At(Reward_Text, k)) text->set_text("x " + std::to_string(values[k]));
        // The two single pictures of the row take the sprite of the first used slot.
        if (!any) {
            if (engine::Image* image = Button_Reward_Img.Get()) image->set_sprite(sprite);
            if (engine::Image* image = Reward_Img.Get()) image->set_sprite(sprite);
        }
        any = true;
    }
    // With no used slot there is no reward to picture on the button, so its image is hidden.
    if (!any)
        if (engine::Image* image = Button_Reward_Img.Get()) image->gameObject().SetActive(false);
    if (engine::Text* number = NumberText.Get())
        number->set_text(std::to_string(class_data.Pvpplay_Count_Max));
    Show_State();
}

// A claimable row shows the button and its info, a claimed one the check mark and the receive
// image, and one not yet earned the receive image alone.
void PVP_REPEAT_REWARD_Script::Show_State() {
    Show(Reward_Get_Button_OJ, Reward_State == kClaimable);
    Show(Reward_Info_OJ, Reward_State == kClaimable);
    Show(Complete_Check_OJ, Reward_State == kClaimed);
    Show(Receive_Img_OJ, Reward_State == kClaimed || Reward_State == kNotEarned);
}

void PVP_REPEAT_REWARD_Script::Button_Down_Event(const std::string&) {}

void PVP_REPEAT_REWARD_Script::Button_Up_Event(const std::string& name) {
    if (name == "Reward_Get_Button")
        Claim();
    else if (name == "Exit_Button")
        engine::Destroy(&gameObject());
}

// Only a claimable row pays: a second press before the popup is up, or a
// press on a row already claimed, would otherwise pay twice.
void PVP_REPEAT_REWARD_Script::Claim() {
    Link_Script* hub = Link_Script::i();
    // The range is tested before the flag is read. The hub's flag is checked besides the row's own
    // state, because the same reward may have been claimed since this row was last set up.
    if (Reward_State != kClaimable || Count < 0 ||
        Count >= static_cast<int>(hub->Reward_PVP_Play_Count.size()) ||
        hub->Reward_PVP_Play_Count[static_cast<size_t>(Count)]) {
        engine::Log::Warning("PVP_REPEAT_REWARD_Script: play-count reward " + std::to_string(Count) +
                             " is not claimable; refused");
        return;
    }
    // Set before the payout, so the save below stores the flag together with the reward.
    hub->Reward_PVP_Play_Count[static_cast<size_t>(Count)] = true;
    Reward_State = kClaimed;  // refuses further presses at once; shown when the popup closes
    const auto types = Types();
    const auto values = Values();
    for (size_t k = 0; k < 3; ++k) {
        switch (types[k]) {
            case 1:
                hub->User_Coin_Plus(values[k]);
                break;
            case 2:
                hub->User_Gold_Plus(values[k]);
                break;
            case 3:
            case 4:
            case 5:
            case 6:
                // Types 3 to 6 stand for items 0 to 3: type 4 with a value of 2 adds 2 to item 1.
                hub->User_Item_Count[static_cast<size_t>(types[k] - 3)] += values[k];
                break;
            default:
                break;
        }
    }
    // Saved before the popup is loaded, so the reward is kept even if the popup cannot be placed.
    hub->Player_Data_Save();
    // The row may be gone by the time the popup calls back; the reference then gives null and
    // nothing is drawn.
    engine::Ref<PVP_REPEAT_REWARD_Script> self(this);
    if (engine::GameObject* go = hub->Prefab_Load("6_PVP_Prefab/", "PVP_Reward"))
        if (auto* popup = go->GetComponent<PVP_Reward_Popup_Script>())
            popup->Set_Quest(types, values, [self] {
                if (PVP_REPEAT_REWARD_Script* row = self.Get()) row->Show_State();
            });
    hub->Player_Data_Save();
    // The event carries the row's position on the track, not its number of matches: the third row
    // logs 3.
    FIREBASE_SDK_Script::i()->Firebase_LogEvent("QX_PVP_PlayCountReward_PVP_" + std::to_string(Count),
                                                "Count_Max", "Count_Max_" + std::to_string(Count));
}
