/*
 * Draws one reward step and passes its claim press to the owning panel. Row_Draw turns the
 * player's level and the claimed flag into the gauge, the button's colour and touch, and the
 * claimed mark. The row keeps no claim state itself: the panel makes the claim in
 * Reward_Button_Init and then has the row drawn again.
 */
#include "frontend/LEVELUP_PACKAGE_LIST_ITEM_Script.h"

#include <algorithm>

#include "core/Button_Script.h"
#include "core/Link_Script.h"
#include "engine/resource/ComponentRegistry.h"
#include "frontend/LEVELUP_PACKAGE_Script.h"

GRIMHOLD_COMPONENT(LEVELUP_PACKAGE_LIST_ITEM_Script, "LEVELUP_PACKAGE_LIST_ITEM_Script",
                   t.Field("Levelup_Package_Note_Text",
                           &LEVELUP_PACKAGE_LIST_ITEM_Script::Levelup_Package_Note_Text)
                       .Field("Progress_Gauge_Now_Img",
                              &LEVELUP_PACKAGE_LIST_ITEM_Script::Progress_Gauge_Now_Img)
                       .Field("Progress_Count_Text", &LEVELUP_PACKAGE_LIST_ITEM_Script::Progress_Count_Text)
                       .Field("Reward_Button_Img", &LEVELUP_PACKAGE_LIST_ITEM_Script::Reward_Button_Img)
                       .Field("Reward_Get_Img_OJ", &LEVELUP_PACKAGE_LIST_ITEM_Script::Reward_Get_Img_OJ)
                       .Field("Reward_Note_Text", &LEVELUP_PACKAGE_LIST_ITEM_Script::Reward_Note_Text)
                       .Field("Card_Select_Img", &LEVELUP_PACKAGE_LIST_ITEM_Script::Card_Select_Img)
                       .Field("Button", &LEVELUP_PACKAGE_LIST_ITEM_Script::Button))

namespace {

constexpr engine::Color kRewardOn{1.0f, 0.78f, 0.2f, 1.0f};
constexpr engine::Color kRewardOff{0.35f, 0.35f, 0.38f, 1.0f};

void Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (engine::GameObject* o = object.Get()) o->SetActive(show);
}

void Write(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->set_text(text);
}

}  // namespace

void LEVELUP_PACKAGE_LIST_ITEM_Script::Row_Draw(int index, int level_needed, int gold, int user_level,
                                                bool claimed) {
    Link_Script* hub = Link_Script::i();
    Write(Levelup_Package_Note_Text, hub->Text_Data(index));
    // Level 5 of 20 fills the gauge to 0.25; a step that needs level 0 or less shows full, which
    // also avoids dividing by zero.
    if (engine::Image* gauge = Progress_Gauge_Now_Img.Get())
        gauge->set_fillAmount(level_needed > 0 ? static_cast<float>(user_level) / level_needed : 1.0f);
    Write(Progress_Count_Text, std::to_string(user_level) + "/" + std::to_string(level_needed));
    const bool unlocked = user_level >= level_needed;
    // Three states follow: locked is dim, unlocked and unclaimed is lit and touchable, claimed is
    // dim with its mark.
    const bool claimable = unlocked && !claimed;
    if (engine::Image* reward = Reward_Button_Img.Get()) {
        reward->set_color(claimable ? kRewardOn : kRewardOff);
        reward->set_raycastTarget(claimable);
    }
    Show(Reward_Get_Img_OJ, unlocked && claimed);
    Write(Reward_Note_Text, hub->String_Format(STRING_FORMAT::INTEGER_COMMA, gold));
    List_Index = index;
    // Drawing also clears the highlight; a press on the row sets it again through the panel's
    // Step_Select.
    Select_View(false);
}

void LEVELUP_PACKAGE_LIST_ITEM_Script::Select_View(bool show) {
    Show(Card_Select_Img, show);
}

void LEVELUP_PACKAGE_LIST_ITEM_Script::Button_Down_Event(const std::string&) {}

void LEVELUP_PACKAGE_LIST_ITEM_Script::Button_Up_Event(const std::string& name) {
    if (name != "Reward_Button") return;
    // The object's name is the step's Package_Index as text, so renaming the row would break the
    // claim; the panel turns it back into a number and checks level and claim itself.
    if (LEVELUP_PACKAGE_Script* panel = LevelUp_Package_UI_Script.Get())
        panel->Reward_Button_Init(panel->LevelUp_Package_Now_Type, gameObject().name());
}
