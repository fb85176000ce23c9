/*
 * Runs the display shown during a mission. Setup has two parts: Start finds the driver and caches
 * the aim images, and Panel_Init resets the widgets and ends in Mode_Layout, where a table picks
 * what the current mode shows. After that, pushed values either write a widget at once or are
 * stored as a target, while Update polls the driver and eases the shown numbers toward those
 * targets. Presses travel the other way, from a control's name to the matching driver operation.
 * Widget references may be empty, and the small helpers at the top skip those.
 */
#include "gameplay/CONTROL_Panel_Script.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/ALLDATA.h"
#include "core/Control_Name.h"
#include "core/INVENTORY_Script.h"
#include "core/Link_Script.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/resource/Templates.h"
#include "engine/time/Time.h"
#include "gameplay/BULLET_BUY_NUM_Script.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/Mission_Names.h"
#include "gameplay/SERVIVAL_WEAPON_UI_Script.h"
#include "gameplay/WEAPON_Script.h"

// These names tie the widgets to the fields. The driver, the canvas, the aim's image references
// and the two bullet type icons are absent because code fills them at run time: Start the first
// three, Weapon_BulletType_Init the icons.
GRIMHOLD_COMPONENT(
    CONTROL_Panel_Script, "CONTROL_Panel_Script",
    t.Field("Aim_Spot", &CONTROL_Panel_Script::Aim_Spot)
        .Field("Aim_UP", &CONTROL_Panel_Script::Aim_UP)
        .Field("Aim_DOWN", &CONTROL_Panel_Script::Aim_DOWN)
        .Field("Aim_LEFT", &CONTROL_Panel_Script::Aim_LEFT)
        .Field("Aim_RIGHT", &CONTROL_Panel_Script::Aim_RIGHT)
        .Field("Aim_Radius", &CONTROL_Panel_Script::Aim_Radius)
        .Field("DeathMode_Aim_OJ", &CONTROL_Panel_Script::DeathMode_Aim_OJ)
        .Field("Player_HP_Background", &CONTROL_Panel_Script::Player_HP_Background)
        .Field("Player_HP_Img", &CONTROL_Panel_Script::Player_HP_Img)
        .Field("Player_HP_Text", &CONTROL_Panel_Script::Player_HP_Text)
        .Field("Player_HP_PVP_Img", &CONTROL_Panel_Script::Player_HP_PVP_Img)
        .Field("Player_HP_PVP_Text", &CONTROL_Panel_Script::Player_HP_PVP_Text)
        .Field("PVP_Set_OJ", &CONTROL_Panel_Script::PVP_Set_OJ)
        .Field("AI_HP_Img", &CONTROL_Panel_Script::AI_HP_Img)
        .Field("AI_HP_Text", &CONTROL_Panel_Script::AI_HP_Text)
        .Field("AI_View", &CONTROL_Panel_Script::AI_View)
        .Field("AI_Shield_UI_Text", &CONTROL_Panel_Script::AI_Shield_UI_Text)
        .Field("AI_Grenade_UI_Text", &CONTROL_Panel_Script::AI_Grenade_UI_Text)
        .Field("AI_Name", &CONTROL_Panel_Script::AI_Name)
        .Field("Player_Name", &CONTROL_Panel_Script::Player_Name)
        .Field("Boss_HP_Img_OJ", &CONTROL_Panel_Script::Boss_HP_Img_OJ)
        .Field("Boss_HP_Img", &CONTROL_Panel_Script::Boss_HP_Img)
        .Field("Rank_Score_Set_OJ", &CONTROL_Panel_Script::Rank_Score_Set_OJ)
        .Field("Rank_Set", &CONTROL_Panel_Script::Rank_Set)
        .Field("Score_Set", &CONTROL_Panel_Script::Score_Set)
        .Field("Rank_Class_Img", &CONTROL_Panel_Script::Rank_Class_Img)
        .Field("Rank_Exp_Text", &CONTROL_Panel_Script::Rank_Exp_Text)
        .Field("Score_Num_Text", &CONTROL_Panel_Script::Score_Num_Text)
        .Field("Wave_Set", &CONTROL_Panel_Script::Wave_Set)
        .Field("Wave_Set_Text", &CONTROL_Panel_Script::Wave_Set_Text)
        .Field("Alret_UI_OJ", &CONTROL_Panel_Script::Alret_UI_OJ)
        .Field("Wave_Text", &CONTROL_Panel_Script::Wave_Text)
        .Field("Wave_Text_1", &CONTROL_Panel_Script::Wave_Text_1)
        .Field("m_slashObj", &CONTROL_Panel_Script::m_slashObj)
        .Field("New_Survival_Wave_UI_Set_OJ", &CONTROL_Panel_Script::New_Survival_Wave_UI_Set_OJ)
        .Field("New_Survival_Wave_Text", &CONTROL_Panel_Script::New_Survival_Wave_Text)
        .Field("New_Survival_Reward_UI_OJ", &CONTROL_Panel_Script::New_Survival_Reward_UI_OJ)
        .Field("Coin_Reward_Text", &CONTROL_Panel_Script::Coin_Reward_Text)
        .Field("Gold_Reward_Text", &CONTROL_Panel_Script::Gold_Reward_Text)
        .Field("Wave_Zombie_Set_OJ", &CONTROL_Panel_Script::Wave_Zombie_Set_OJ)
        .Field("Wave_Zombie_Count_Text", &CONTROL_Panel_Script::Wave_Zombie_Count_Text)
        .Field("Bonus_Coin_Set_OJ", &CONTROL_Panel_Script::Bonus_Coin_Set_OJ)
        .Field("Bonus_Coin_Text", &CONTROL_Panel_Script::Bonus_Coin_Text)
        .Field("Bonus_Time_Set_OJ", &CONTROL_Panel_Script::Bonus_Time_Set_OJ)
        .Field("Bonus_Time_Text", &CONTROL_Panel_Script::Bonus_Time_Text)
        .Field("Player_Weapon_Name_Text", &CONTROL_Panel_Script::Player_Weapon_Name_Text)
        .Field("Player_Magazine_Info_Text", &CONTROL_Panel_Script::Player_Magazine_Info_Text)
        .Field("Player_Total_Bullet_Info_Text", &CONTROL_Panel_Script::Player_Total_Bullet_Info_Text)
        .Field("Down_Bullet_UI_OJ", &CONTROL_Panel_Script::Down_Bullet_UI_OJ)
        .Field("m_bulletTypeTr", &CONTROL_Panel_Script::m_bulletTypeTr)
        .Field("m_bulletNumTr", &CONTROL_Panel_Script::m_bulletNumTr)
        .Field("m_infinityBulletIcon", &CONTROL_Panel_Script::m_infinityBulletIcon)
        .Field("Quick_Reload_UI_OJ", &CONTROL_Panel_Script::Quick_Reload_UI_OJ)
        .Field("Quick_Reload_Img", &CONTROL_Panel_Script::Quick_Reload_Img)
        .Field("Quick_Reload_UI_Text", &CONTROL_Panel_Script::Quick_Reload_UI_Text)
        .Field("Shield_UI_OJ", &CONTROL_Panel_Script::Shield_UI_OJ)
        .Field("Shield_UI_Text", &CONTROL_Panel_Script::Shield_UI_Text)
        .Field("Item_Grenade_Text", &CONTROL_Panel_Script::Item_Grenade_Text)
        .Field("Option_Button", &CONTROL_Panel_Script::Option_Button)
        .Field("Weapon_Change_Button_OJ", &CONTROL_Panel_Script::Weapon_Change_Button_OJ)
        .Field("Grenade_Button_OJ", &CONTROL_Panel_Script::Grenade_Button_OJ)
        .Field("Reload_Button_OJ", &CONTROL_Panel_Script::Reload_Button_OJ)
        .Field("ZoomIn_Button_OJ", &CONTROL_Panel_Script::ZoomIn_Button_OJ)
        .Field("Death_Mode_Button_OJ", &CONTROL_Panel_Script::Death_Mode_Button_OJ)
        .Field("Bullet_Buy_Button_OJ", &CONTROL_Panel_Script::Bullet_Buy_Button_OJ)
        .Field("No_Money_Img_OJ", &CONTROL_Panel_Script::No_Money_Img_OJ)
        .Field("Kill_UI_OJ", &CONTROL_Panel_Script::Kill_UI_OJ)
        .Field("Head_Shot_Text_OJ", &CONTROL_Panel_Script::Head_Shot_Text_OJ)
        .Field("Head_Shot_Count_Text", &CONTROL_Panel_Script::Head_Shot_Count_Text)
        .Field("Damage_Img_OJ", &CONTROL_Panel_Script::Damage_Img_OJ)
        .Field("Shield_Damage_Img_OJ", &CONTROL_Panel_Script::Shield_Damage_Img_OJ)
        .Field("Survival_Effect_OJ", &CONTROL_Panel_Script::Survival_Effect_OJ)
        .Field("Survival_Effect_Renderer", &CONTROL_Panel_Script::Survival_Effect_Renderer)
        .Field("DeathMode_ON_Effect_OJ", &CONTROL_Panel_Script::DeathMode_ON_Effect_OJ)
        .Field("DeathMode_Gauge_Img", &CONTROL_Panel_Script::DeathMode_Gauge_Img)
        .Field("DeathMode_Effect_Img_OJ", &CONTROL_Panel_Script::DeathMode_Effect_Img_OJ)
        .Field("DeathMode_UseOK_Effect_Img_OJ", &CONTROL_Panel_Script::DeathMode_UseOK_Effect_Img_OJ)
        .Field("DeathMode_Effect_Count_Text", &CONTROL_Panel_Script::DeathMode_Effect_Count_Text)
        .Field("Death_Mode_Time_Text", &CONTROL_Panel_Script::Death_Mode_Time_Text)
        .Field("Timeup_UI_OJ", &CONTROL_Panel_Script::Timeup_UI_OJ)
        .Field("Clear_UI_OJ", &CONTROL_Panel_Script::Clear_UI_OJ)
        .Field("Survival_Weapon_UI_OJ", &CONTROL_Panel_Script::Survival_Weapon_UI_OJ)
        .Field("Survival_Weapon_UI_Script", &CONTROL_Panel_Script::Survival_Weapon_UI_Script)
        .Field("m_GrimholdObj", &CONTROL_Panel_Script::m_GrimholdObj)
        .Field("m_GrimholdTitleObj", &CONTROL_Panel_Script::m_GrimholdTitleObj)
        .Field("Now_Stage_Text", &CONTROL_Panel_Script::Now_Stage_Text))

namespace {

using engine::GameObject;

// An empty reference is skipped silently, here and in the helpers below, so callers can name
// widgets that a given layout does not have.
void Show(const engine::Ref<GameObject>& ref, bool shown) {
    if (GameObject* object = ref.Get()) object->SetActive(shown);
}

// Hide then show: a sign's own animation starts again on enable.
void Restart(const engine::Ref<GameObject>& ref) {
    Show(ref, false);
    Show(ref, true);
}

void Write(const engine::Ref<engine::Text>& ref, const std::string& text) {
    if (engine::Text* label = ref.Get()) label->set_text(text);
}

void Enable(const engine::Ref<engine::Text>& ref, bool on) {
    if (engine::Text* label = ref.Get()) label->set_enabled(on);
}

void Colour(const engine::Ref<engine::Text>& ref, const engine::Color& c) {
    if (engine::Text* label = ref.Get()) label->set_color(c);
}

void Fill(const engine::Ref<engine::Image>& ref, float amount) {
    if (engine::Image* image = ref.Get()) image->set_fillAmount(amount);
}

// A name without an entry in the hub's sprite table leaves the present picture in place instead of
// blanking it.
void Set_UI_Sprite(const engine::Ref<engine::Image>& ref, const std::string& name) {
    engine::Image* image = ref.Get();
    if (!image) return;
    const auto& sprites = Link_Script::i()->Sprite_UI_Img;
    if (auto found = sprites.find(name); found != sprites.end()) image->set_sprite(found->second);
}

std::string Comma(float value) {
    return Link_Script::i()->String_Format(STRING_FORMAT::INTEGER_COMMA, value);
}
std::string Comma(int value) {
    return Link_Script::i()->String_Format(STRING_FORMAT::INTEGER_COMMA, value);
}
std::string Two_Digits(int value) {
    return Link_Script::i()->String_Format(STRING_FORMAT::INTEGER_ZERO_1, value);
}

// A maximum of zero gives an empty bar rather than a division by zero; 50 of 200 gives 0.25. The
// result is not clamped here.
float Fraction(float now, float max) {
    return max != 0 ? now / max : 0.0f;
}

// The grenade and the death mode are started by the driver's operations of the
// same names; a driver built without them only logs the press.
template <typename Driver>
void Grenade_Press(Driver& driver) {
    // The check is made at compile time and has to sit in a template: there the branch not taken
    // is dropped without being compiled for this driver, so a driver type without the operation
    // still builds.
    if constexpr (requires { driver.Grenade_Button_Event(); })
        driver.Grenade_Button_Event();
    else
        engine::Log::Warning("CONTROL_Panel_Script: Grenade_Button has no driver operation");
}

template <typename Driver>
void DeathMode_Press(Driver& driver) {
    if constexpr (requires { driver.DeathMode_Button_Event(); })
        driver.DeathMode_Button_Event();
    else
        engine::Log::Warning("CONTROL_Panel_Script: Death_Mode_Button has no driver operation");
}

}  // namespace

// A driver reference that is already set is kept; the search by name is the fallback. If both
// fail, the reference stays empty and Update and the button events return without doing anything.
void CONTROL_Panel_Script::Start() {
    if (!GamePlay_Script)
        if (GameObject* driver = GameObject::Find(Mission_Names::GamePlay_Script_OJ))
            GamePlay_Script = engine::Ref(driver->GetComponent<GAMEPLAY_Script>());
    auto image_of = [](const Obj& ref) {
        GameObject* object = ref.Get();
        return Picture(object ? object->GetComponent<engine::Image>() : nullptr);
    };
    // The five images are looked up once and kept, since Aim_Color_Change works on these
    // references and not on the aim objects. A part without an image leaves an empty reference,
    // which the recolouring skips.
    Aim_Spot_Color = image_of(Aim_Spot);
    Aim_UP_Color = image_of(Aim_UP);
    Aim_DOWN_Color = image_of(Aim_DOWN);
    Aim_LEFT_Color = image_of(Aim_LEFT);
    Aim_RIGHT_Color = image_of(Aim_RIGHT);
    Canvas_Transform = engine::Ref(GameObject::Find(Mission_Names::Canvas));
}

// ---- Layout ---------------------------------------------------------------------

void CONTROL_Panel_Script::Panel_View(bool View_Check) {
    Panel_Shown = View_Check;
    gameObject().SetActive(View_Check);
}

// Brings the display back to its starting state for a mission. The eased numbers are reset in
// pairs, target (_0) and shown value (_1) together; if only the target were cleared, the labels
// would count down from the last mission's figures.
void CONTROL_Panel_Script::Panel_Init() {
    Show(Head_Shot_Text_OJ, false);
    Show(Kill_UI_OJ, false);
    Write(Head_Shot_Count_Text, "0");
    Fill(Player_HP_Img, 1);
    Set_UI_Sprite(Rank_Class_Img, Rank_String[0]);
    Write(Rank_Exp_Text, "0%");
    Write(Score_Num_Text, "0");
    Game_UI_Score_0 = Game_UI_Score_1 = 0;
    Rank_Exp_Text_0 = Rank_Exp_Text_1 = 0;
    Bonus_Coin_0 = Bonus_Coin_1 = 0;
    Bonus_Time = 0;
    Rank_Before = 0;
    // The badge's present scale becomes its rest size. Game_Rank_View_Update enlarges from it and
    // Score_Step eases back to it, so it has to be read while the badge is at rest.
    if (engine::Image* badge = Rank_Class_Img.Get()) Rank_Original_Scale = badge->transform().localScale();
    Enable(Player_Weapon_Name_Text, true);
    Enable(Player_Magazine_Info_Text, true);
    Write(Player_Magazine_Info_Text, "0");
    Show(Player_HP_Background, true);
    // Everything in this list starts hidden, whatever the mode. Some of it, such as the option
    // button and the shield counter, is shown again by the table in Mode_Layout; the rest waits
    // for an event, such as a wave sign or a damage flash.
    for (const Obj* hidden :
         {&Option_Button, &Alret_UI_OJ, &New_Survival_Wave_UI_Set_OJ, &Damage_Img_OJ, &Shield_Damage_Img_OJ,
          &DeathMode_ON_Effect_OJ, &Bullet_Buy_Button_OJ, &No_Money_Img_OJ, &Timeup_UI_OJ, &Clear_UI_OJ,
          &Quick_Reload_UI_OJ, &Shield_UI_OJ, &Death_Mode_Button_OJ, &DeathMode_Effect_Img_OJ,
          &DeathMode_UseOK_Effect_Img_OJ, &PVP_Set_OJ})
        Show(*hidden, false);
    if (engine::Image* gauge = DeathMode_Gauge_Img.Get()) gauge->set_enabled(false);
    Write(DeathMode_Effect_Count_Text, "");
    Write(Death_Mode_Time_Text, "");
    if (engine::Text* name = Player_Name.Get()) name->gameObject().SetActive(false);
    // Must stay last: the mode's table shows some of the elements that were hidden above, and
    // running it earlier would lose them again.
    Mode_Layout();
}

// Applies the table first and the mode's special cases second, so the switch can overrule what the
// table has just shown.
void CONTROL_Panel_Script::Mode_Layout() {
    Link_Script* hub = Link_Script::i();
    const GAMEPLAY_MODE mode = hub->GamePlay_Mode;
    const int m = static_cast<int>(mode);
    // The mode's number is used directly as a column of the table below, which has seven, so a
    // value outside 0 to 6 has to leave before the lookup.
    if (m < 0 || m > 6) return;
    // One row per element; columns STAGE, SURVIVAL, BONUS, TRIAL, NEW_SURVIVAL, BOSS_RAID, PVP.
    struct Row {
        // A pointer to the panel's own reference, not a copy of it; the table lives only for this
        // call, so the pointers cannot outlast the panel.
        const Obj* element;
        std::array<int, 7> shown;  // -1 leaves the element as it is
    };
    // Read a row across by mode: 1 shows the element, 0 hides it. Score_Set is hidden in
    // NEW_SURVIVAL and keeps its former state in the other modes. A new mode needs a new column in
    // every row, a larger array and a wider range check above.
    const Row rows[] = {
        {&Option_Button, {1, 1, 1, 1, 1, 1, 0}},
        {&Rank_Score_Set_OJ, {1, 1, 0, 0, 1, 0, 0}},
        {&Rank_Set, {1, 0, 0, 0, 0, 0, 0}},
        {&Score_Set, {-1, -1, -1, -1, 0, -1, -1}},
        {&Wave_Set, {0, 1, 0, 0, 1, 0, 0}},
        {&Bonus_Coin_Set_OJ, {0, 0, 1, 0, 0, 0, 0}},
        {&Weapon_Change_Button_OJ, {1, 1, 0, 0, 0, 1, 1}},
        {&Grenade_Button_OJ, {1, 1, 0, 0, 1, 1, 1}},
        {&Wave_Zombie_Set_OJ, {1, 1, 0, 1, 1, 1, 1}},
        {&Bonus_Time_Set_OJ, {0, 0, 1, 0, 0, 0, 0}},
        {&Boss_HP_Img_OJ, {0, 0, 0, 0, 0, 0, 0}},
        {&Reload_Button_OJ, {1, 1, 0, 1, 0, 1, 1}},
        {&ZoomIn_Button_OJ, {0, 0, 0, 0, 0, 0, 0}},
        {&Quick_Reload_UI_OJ, {1, 1, 0, 1, 0, 1, 1}},
        {&Shield_UI_OJ, {1, 1, 0, 1, 1, 1, 1}},
        {&Down_Bullet_UI_OJ, {1, 1, 1, 1, 0, 1, 1}},
        {&New_Survival_Reward_UI_OJ, {0, 0, 0, 0, 1, 0, 0}},
        {&Death_Mode_Button_OJ, {1, 0, 0, 0, 1, 1, 0}},
        {&PVP_Set_OJ, {0, 0, 0, 0, 0, 0, 1}},
        {&Player_HP_Background, {1, 1, 1, 1, 1, 1, 0}},
    };
    for (const Row& row : rows)
        if (row.shown[m] >= 0) Show(*row.element, row.shown[m] == 1);

    switch (mode) {
        case GAMEPLAY_MODE::STAGE:
            // While this tutorial entry is still 0, a stage starts with a reduced display. The
            // table has just shown several of these controls, so they are taken away here, after
            // it.
            if (hub->Tutorial_Check[2] == 0) {
                Enable(Player_Weapon_Name_Text, false);
                Enable(Player_Magazine_Info_Text, false);
                for (const Obj* hidden : {&Weapon_Change_Button_OJ, &Grenade_Button_OJ, &Reload_Button_OJ,
                                          &Quick_Reload_UI_OJ, &Shield_UI_OJ, &Death_Mode_Button_OJ})
                    Show(*hidden, false);
            }
            Countdown_Layout();
            break;
        case GAMEPLAY_MODE::SURVIVAL:
        case GAMEPLAY_MODE::BONUS:
        case GAMEPLAY_MODE::TRIAL:
        case GAMEPLAY_MODE::NEW_SURVIVAL:
            // These modes have no stage countdown, so its numbers are blanked and its titles
            // hidden; otherwise those of a stage set up earlier could remain.
            for (const Label& text : Now_Stage_Text) Write(text, "");
            for (const Obj& title : m_GrimholdTitleObj) Show(title, false);
            // The barrier flashes start hidden; Barrier_Step shows them when a hit has set its
            // counter.
            if (mode == GAMEPLAY_MODE::NEW_SURVIVAL)
                for (const Obj& flash : Survival_Effect_OJ) Show(flash, false);
            break;
        case GAMEPLAY_MODE::PVP:
            // Panel_Init switched off the object that carries the name, so writing the text alone
            // would not make it visible.
            if (engine::Text* name = Player_Name.Get()) {
                name->gameObject().SetActive(true);
                name->set_text(hub->Player_Name);
            }
            Fill(AI_HP_Img, 1);
            break;
        default:
            break;
    }
}

// Measures how far a stage is from the middle of the loop. With a loop_area of 20 the middle is
// 10: stage 4 gives title 0 and number 6, stage 13 gives title 1 and number 3, and stage 10 gives
// title 0, number 0 and Arrived.
CONTROL_Panel_Script::Stage_Countdown CONTROL_Panel_Script::Stage_Countdown_Of(int loop_area, int stage) {
    const float half = static_cast<float>(loop_area) * 0.5f;
    const float s = static_cast<float>(stage);
    return {half >= s ? 0 : 1, static_cast<int>(std::fabs(half - s)), s == half};
}

// Shows the one title whose place in the list equals the computed index and hides the others. On
// arrival the first number label is switched off and m_GrimholdObj is shown in its stead.
void CONTROL_Panel_Script::Countdown_Layout() {
    Link_Script* hub = Link_Script::i();
    const Stage_Countdown c = Stage_Countdown_Of(hub->Data_Loop_Area, hub->Select_Stage_Index);
    for (size_t n = 0; n < m_GrimholdTitleObj.size(); ++n)
        Show(m_GrimholdTitleObj[n], static_cast<int>(n) == c.Title);
    for (const Label& text : Now_Stage_Text) Write(text, std::to_string(c.Number));
    if (!Now_Stage_Text.empty()) Enable(Now_Stage_Text[0], !c.Arrived);
    Show(m_GrimholdObj, c.Arrived);
}

// ---- Pushed values --------------------------------------------------------------

std::string CONTROL_Panel_Script::HP_Text(float hp) {
    // A fraction of a point still means alive, so 0.4 is raised to 1 before formatting and is not
    // shown as zero. Zero and negative values pass through unchanged.
    if (hp > 0 && hp < 1) hp = 1;
    return "HP " + Comma(hp);
}

// Swaps the zombie counter for the boss gauge and starts it full. Mode_Layout hides that gauge in
// all modes, so this call has to come after the layout.
void CONTROL_Panel_Script::Boss_Panel_Init() {
    Boss_Gauge_Shown = true;
    Show(Wave_Zombie_Set_OJ, false);
    Show(Boss_HP_Img_OJ, true);
    Fill(Boss_HP_Img, 1);
}

void CONTROL_Panel_Script::Boss_HP_Init(float Now_HP, float Max_HP) {
    Fill(Boss_HP_Img, Fraction(Now_HP, Max_HP));
}

// A PVP match has its own bar and label, and the mode picks which pair is written; the other pair
// is left as it was. The raw values are stored on the panel as well as drawn.
void CONTROL_Panel_Script::Player_HP_Init(float Now_HP, float Max_HP) {
    Player_HP_Now = Now_HP;
    Player_HP_Max = Max_HP;
    const bool match = Link_Script::i()->GamePlay_Mode == GAMEPLAY_MODE::PVP;
    Fill(match ? Player_HP_PVP_Img : Player_HP_Img, Fraction(Now_HP, Max_HP));
    Write(match ? Player_HP_PVP_Text : Player_HP_Text, HP_Text(Now_HP));
}

void CONTROL_Panel_Script::AI_HP_Init(float Now_HP, float Max_HP) {
    Fill(AI_HP_Img, Fraction(Now_HP, Max_HP));
    Write(AI_HP_Text, HP_Text(Now_HP));
}

void CONTROL_Panel_Script::Aim_OJ_Active(bool Check) {
    Aim_Shown = Check;
    for (const Obj* part : {&Aim_Spot, &Aim_UP, &Aim_DOWN, &Aim_LEFT, &Aim_RIGHT}) Show(*part, Check);
}

// Spreads the four aim marks by the distance d around the centre: 30 puts the upper one at (0, 30)
// and the left one at (-30, 0). The centre spot does not move. Positions are absolute, so repeated
// calls do not add up.
void CONTROL_Panel_Script::Aim_Move_Init(float d) {
    auto place = [](const Obj& ref, float x, float y) {
        if (GameObject* object = ref.Get()) object->transform().set_localPosition({x, y, 0});
    };
    place(Aim_UP, 0, d);
    place(Aim_DOWN, 0, -d);
    place(Aim_LEFT, -d, 0);
    place(Aim_RIGHT, d, 0);
}

// Any state other than RED gives white. The images come from the lookups in Start, so a call
// before Start colours nothing.
void CONTROL_Panel_Script::Aim_Color_Change(AIM_COLOR_STATE state) {
    const engine::Color c = state == AIM_COLOR_STATE::RED ? engine::Color::red() : engine::Color::white();
    for (const Picture* image :
         {&Aim_Spot_Color, &Aim_UP_Color, &Aim_DOWN_Color, &Aim_LEFT_Color, &Aim_RIGHT_Color})
        if (engine::Image* i = image->Get()) i->set_color(c);
}

// The kill sign plays again for every kill, while the head shot sign and its count change only on
// a head shot.
void CONTROL_Panel_Script::Kill_UI_View(bool Head_Shot_Check, int Head_Shot_Count) {
    Restart(Kill_UI_OJ);
    if (!Head_Shot_Check) return;
    Restart(Head_Shot_Text_OJ);
    Write(Head_Shot_Count_Text, std::to_string(Head_Shot_Count));
}

// Restarts one of the two damage flashes, the shield's or the plain one, in every mode.
// NEW_SURVIVAL then flashes the barrier and returns, so no splash is created there.
void CONTROL_Panel_Script::Damage_Effect(DAMAGE_EFFECT_STATE state, bool Shield_Check) {
    Restart(Shield_Check ? Shield_Damage_Img_OJ : Damage_Img_OJ);
    if (Link_Script::i()->GamePlay_Mode == GAMEPLAY_MODE::NEW_SURVIVAL) {
        Barrier_Damage_Effect_Start();
        return;
    }
    // Stays null for a state the switch does not list, and the function then ends after the flash
    // without creating a splash.
    const char* splash = nullptr;
    switch (state) {
        case DAMAGE_EFFECT_STATE::APPROACH:
            splash = "Effect_UI_Claw";
            break;
        case DAMAGE_EFFECT_STATE::THROW:
            splash = "Effect_UI_Splash";
            break;
        case DAMAGE_EFFECT_STATE::FLOW:
            splash = "Effect_UI_Claw_Flow";
            break;
        case DAMAGE_EFFECT_STATE::RED_THROW:
            splash = "Effect_UI_Splash_01";
            break;
    }
    if (!splash) return;
    // With no canvas found, the splash is still created, but with a null parent.
    GameObject* canvas = Canvas_Transform.Get();
    // Behind every other child of the canvas; the splash removes itself.
    if (GameObject* made = engine::Templates::Instantiate(std::string(Mission_Names::Effect_Prefab) + splash,
                                                          canvas ? &canvas->transform() : nullptr))
        made->transform().SetAsFirstSibling();
}

void CONTROL_Panel_Script::Barrier_Damage_Effect_Start() {
    // Setting the counter to 1 starts the flash at full strength, and Barrier_Step wears it down.
    // A new hit during the fade sets it to 1 again, so the fade starts over instead of adding up.
    if (Link_Script::i()->GamePlay_Mode == GAMEPLAY_MODE::NEW_SURVIVAL) Barrier_Damage_Effect_Count = 1;
}

// Stores targets for the score and the rank percentage; Score_Step moves the visible numbers
// toward them. Rank_Exp arrives as a fraction, so 0.25 becomes 25 for the label.
void CONTROL_Panel_Script::Game_Rank_View_Update(float Game_Score, int Game_Rank, float Rank_Exp) {
    Game_UI_Score_0 = Game_Score;
    Rank_Exp_Text_0 = Rank_Exp * 100;
    // A rank outside the name table keeps the old badge picture, which also protects the lookup
    // from a bad index.
    if (Game_Rank >= 0 && Game_Rank < static_cast<int>(Rank_String.size()))
        Set_UI_Sprite(Rank_Class_Img, Rank_String[Game_Rank]);
    // A change of rank makes the badge jump to three times its rest size, and Score_Step shrinks
    // it back. The comparison needs the former rank, so Rank_Before may only be updated after it.
    if (Game_Rank != Rank_Before)
        if (engine::Image* badge = Rank_Class_Img.Get())
            badge->transform().set_localScale(Rank_Original_Scale * 3.0f);
    Rank_Before = Game_Rank;
}

// The coins are a target that Bonus_Step eases toward, while the time is shown as it stands.
void CONTROL_Panel_Script::Bonus_Coin_Update(float Bonus_Coin, float Time_Left) {
    Bonus_Coin_0 = Bonus_Coin;
    Bonus_Time = Time_Left;
}

void CONTROL_Panel_Script::Weapon_Name_Init(const std::string& name) {
    Weapon_Name = name;
    Write(Player_Weapon_Name_Text, name);
}

// Both kept icons are hidden first, then the one for this type is shown again or created. An icon
// is recognised by its object name, which is the plain type number.
void CONTROL_Panel_Script::Weapon_BulletType_Init(int type) {
    Bullet_Type = type;
    Show(m_MainWeaponBulletTypeObj, false);
    Show(m_SubWeaponBulletTypeObj, false);
    const std::string name = std::to_string(type);
    for (const Obj* kept : {&m_SubWeaponBulletTypeObj, &m_MainWeaponBulletTypeObj})
        if (GameObject* icon = kept->Get(); icon && icon->name() == name) {
            icon->SetActive(true);
            return;
        }
    // The template path pads the number to two digits but the object name does not: type 7 loads
    // "Bullet_type_07" and is named "7", type 12 loads "Bullet_type_12" and is named "12".
    const std::string path =
        std::string(Mission_Names::MainMenu_Prefab) + "Bullet_type_" + (type < 10 ? "0" + name : name);
    GameObject* holder = m_bulletTypeTr.Get();
    GameObject* icon = engine::Templates::Instantiate(path, holder ? &holder->transform() : nullptr);
    if (!icon) return;
    // The search above compares against this name. Without it, a kept icon would not be found
    // again, and each weapon change would create another one.
    icon->set_name(name);
    icon->transform().set_localPosition({0, 0, 0});
    icon->transform().set_localScale({1, 1, 1});
    // Only two icons are kept; a third type in one mission stays shown in no slot.
    if (!m_MainWeaponBulletTypeObj)
        m_MainWeaponBulletTypeObj = engine::Ref(icon);
    else if (!m_SubWeaponBulletTypeObj)
        m_SubWeaponBulletTypeObj = engine::Ref(icon);
    icon->SetActive(true);
}

// The form for a wave with a known last wave: it shows now, the slash and max. It switches the
// slash and the second label back on because the form with one argument hides them.
void CONTROL_Panel_Script::Wave_Count_View(int now, int max) {
    Wave_Now = now;
    Wave_Max = max;
    Restart(Alret_UI_OJ);
    Enable(Wave_Text_1, true);
    if (GameObject* slash = m_slashObj.Get()) slash->SetActive(true);
    Write(Wave_Text, std::to_string(now));
    Write(Wave_Text_1, std::to_string(max));
}

// The form for waves without a known end, recorded as a maximum of 0. SURVIVAL uses the alert sign
// without the slash and the second number, NEW_SURVIVAL uses its own banner, and other modes leave
// before any label is written.
void CONTROL_Panel_Script::Wave_Count_View(int now) {
    Wave_Now = now;
    Wave_Max = 0;
    const GAMEPLAY_MODE mode = Link_Script::i()->GamePlay_Mode;
    if (mode == GAMEPLAY_MODE::SURVIVAL) {
        Restart(Alret_UI_OJ);
        Enable(Wave_Text_1, false);
        if (GameObject* slash = m_slashObj.Get()) slash->SetActive(false);
        Write(Wave_Text, std::to_string(now));
    } else if (mode == GAMEPLAY_MODE::NEW_SURVIVAL) {
        Write(New_Survival_Wave_Text, std::to_string(now));
        // A banner still running has to be stopped first, or its timer would hide the new one too
        // early. With waves at 0 s and 1 s, the first routine would hide the banner at 1.5 s
        // instead of letting it stay until 2.5 s.
        if (Wave_Banner_Handle.IsSet()) StopCoroutine(Wave_Banner_Handle);
        Wave_Banner_Handle = StartCoroutine(Wave_Banner_Routine());
    } else {
        return;
    }
    Write(Wave_Set_Text, std::to_string(now));
}

engine::Routine CONTROL_Panel_Script::Wave_Banner_Routine() {
    Show(New_Survival_Wave_UI_Set_OJ, true);
    co_await engine::WaitForSeconds{1.5f};
    Show(New_Survival_Wave_UI_Set_OJ, false);
}

void CONTROL_Panel_Script::Wave_Zombie_Count_Init(int remain, int max) {
    Remain_Zombie = remain;
    Max_Zombie = max;
    Write(Wave_Zombie_Count_Text, std::to_string(remain) + "/" + std::to_string(max));
}

// The rewards come from the wave's row in the data table. A wave without a row is logged, and both
// labels keep the previous wave's amounts.
void CONTROL_Panel_Script::New_Survival_InGame_Reward_UI_Init(int wave) {
    Reward_Wave = wave;
    auto row = ALLDATA::SURVIVAL_WAVE_DATA.find(wave);
    if (row == ALLDATA::SURVIVAL_WAVE_DATA.end()) {
        engine::Log::Warning("CONTROL_Panel_Script: no survival wave row " + std::to_string(wave));
        return;
    }
    Write(Coin_Reward_Text, Comma(row->second.Reward_Coin));
    Write(Gold_Reward_Text, Comma(row->second.Reward_Gold));
}

void CONTROL_Panel_Script::Item_Count_View(int count) {
    Grenade_Count = count;
    Write(Item_Grenade_Text, "x" + std::to_string(count));
}

void CONTROL_Panel_Script::Shield_Count_View(int count) {
    Shield_Count = count;
    Write(Shield_UI_Text, "x" + std::to_string(count));
}

// With init set, this only writes the count, for setting up the display. Otherwise the call stands
// for a use, and a small floating number is created as well.
void CONTROL_Panel_Script::Quick_Reload_Count_View(int count, bool init) {
    Quick_Reload_Count = count;
    Write(Quick_Reload_UI_Text, "x" + std::to_string(count));
    // The last quick reload turns both the count and its picture red.
    if (count == 0) {
        Colour(Quick_Reload_UI_Text, engine::Color::red());
        if (engine::Image* image = Quick_Reload_Img.Get()) image->set_color(engine::Color::red());
    }
    if (init) return;
    GameObject* widget = Quick_Reload_UI_OJ.Get();
    if (!widget) return;
    GameObject* number = engine::Templates::Instantiate(
        std::string(Mission_Names::GamePlay_Prefab) + "Reload_Use_Num", &widget->transform());
    if (!number) return;
    // The number is a child of the widget, placed last among its siblings so that it is in front
    // of them, and then moved to the widget's own position.
    number->transform().SetAsLastSibling();
    number->transform().set_position(widget->transform().position());
}

// The flag is stored in every mode, but the widgets are touched only in BOSS_RAID and in a stage
// whose tutorial entry is no longer 0. The other modes return before the button and the sign are
// changed.
void CONTROL_Panel_Script::Bullet_Buy_Button_Init(bool Buy_OK) {
    Bullet_Buy_OK = Buy_OK;
    Link_Script* hub = Link_Script::i();
    switch (hub->GamePlay_Mode) {
        case GAMEPLAY_MODE::TRIAL:
        case GAMEPLAY_MODE::BONUS:
        case GAMEPLAY_MODE::SURVIVAL:
        case GAMEPLAY_MODE::NEW_SURVIVAL:
        case GAMEPLAY_MODE::PVP:
            return;
        case GAMEPLAY_MODE::STAGE:
            if (hub->Tutorial_Check[2] == 0) return;
            break;
        default:
            break;
    }
    // The purchase happens through the reload (or a press while the control
    // exists); the control itself stays hidden, the sign tells the player he cannot pay.
    Show(Bullet_Buy_Button_OJ, false);
    Show(No_Money_Img_OJ, !Buy_OK);
}

namespace {

// Gives null both when the child does not exist and when it lacks the component, so the caller
// needs a single test.
template <class T>
T* Child_Component(GameObject& root, const char* name) {
    engine::Transform* found = root.transform().Find(name);
    return found ? found->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

// The floating numbers carry their own label and icon; a template without the
// label component still gets them written through its children of those names.
engine::GameObject* CONTROL_Panel_Script::Floating_Number(const std::string& path, const std::string& text,
                                                          const std::string& icon) {
    // Creates the number on the canvas, in front of its other children, and returns null if the
    // template cannot be created.
    GameObject* canvas = Canvas_Transform.Get();
    GameObject* made = engine::Templates::Instantiate(path, canvas ? &canvas->transform() : nullptr);
    if (!made) return nullptr;
    made->transform().SetAsLastSibling();
    // Moved after it has been given its parent, using the anchor's world position, so the number
    // appears at the anchor although it is not its child. Without an anchor it stays where the
    // template puts it.
    if (GameObject* anchor = m_bulletNumTr.Get())
        made->transform().set_position(anchor->transform().position());
    const auto* label = made->GetComponent<BULLET_BUY_NUM_Script>();
    engine::Text* number = label ? label->Num_Text.Get() : nullptr;
    if (!number) number = Child_Component<engine::Text>(*made, "Num_Text");
    engine::Image* picture = label ? label->Icon_Image.Get() : nullptr;
    if (!picture) picture = Child_Component<engine::Image>(*made, "Icon_Image");
    if (number) number->set_text(text);
    if (picture) Set_UI_Sprite(engine::Ref(picture), icon);
    return made;
}

// The minus sign marks coins spent; Bullet_Plus_Num_View below raises its own template with a plus
// sign for bullets gained.
void CONTROL_Panel_Script::Bullet_Buy_Num_View(int Bullet_Coin) {
    Floating_Number(std::string(Mission_Names::GamePlay_Prefab) + "Bullet_Buy_Num",
                    "-" + std::to_string(Bullet_Coin), "icon_coin");
}

void CONTROL_Panel_Script::Bullet_Plus_Num_View(int Bullet_Count) {
    Floating_Number(std::string(Mission_Names::GamePlay_Prefab) + "Bullet_head_Num",
                    "+" + std::to_string(Bullet_Count), "icon_bullet_small");
}

// Opens or closes the weapon choice and, on opening, works out anew which weapons can be picked.
// The stored flag also matters for input: Button_Down_Event accepts weapon names only while it is
// set.
void CONTROL_Panel_Script::Survival_Weapon_UI_View(bool View_Check) {
    Survival_Weapon_UI_Shown = View_Check;
    Show(Survival_Weapon_UI_OJ, View_Check);
    if (!View_Check) return;
    GAMEPLAY_Script* driver = GamePlay_Script.Get();
    for (const auto& ref : Survival_Weapon_UI_Script) {
        SERVIVAL_WEAPON_UI_Script* entry = ref.Get();
        if (!entry) continue;
        bool usable = false;
        auto card = INVENTORY_Script::W.find(entry->Index);
        // A weapon is usable when its card has Lock_State 2, the driver holds the weapon, and
        // there is a bullet in the magazine or in reserve. If any link is missing, the entry
        // counts as unusable, so without a driver all of them do.
        if (card != INVENTORY_Script::W.end() && card->second.Lock_State == 2 && driver) {
            auto weapon = driver->Weapon_Script.find(entry->Index);
            if (weapon != driver->Weapon_Script.end())
                if (const WEAPON_Script* w = weapon->second.Get())
                    usable = w->Magazine_NOW > 0 || w->Totoal_Bullet > 0;
        }
        if (engine::Image* picture = entry->Weapon_Img.Get()) {
            engine::Color c = picture->color();
            // Only the alpha changes, so the picture keeps its own tint. An unusable weapon fades
            // to 5 percent and gets its lock image on top of that.
            c.a = usable ? 1.0f : 0.05f;
            picture->set_color(c);
        }
        Show(entry->Lock_Img, !usable);
    }
}

// Swaps the reserve number for the infinity icon. It switches the label's object off rather than
// clearing its text, since Ammo_Step writes that text again each frame.
void CONTROL_Panel_Script::Infinite_Bullet_View(bool View_Check) {
    Infinite_Bullet_Shown = View_Check;
    Show(m_infinityBulletIcon, View_Check);
    if (engine::Text* reserve = Player_Total_Bullet_Info_Text.Get())
        reserve->gameObject().SetActive(!View_Check);
}

// ---- Controls -------------------------------------------------------------------

bool CONTROL_Panel_Script::Parse_Weapon_Index(const std::string& name, int& index) {
    return Control_Name_Number(name, index);
}

// Maps a control's name to a driver operation. The fixed names are tested first; a name that
// matches none of them is tried as a weapon number, and only while the weapon choice is open.
// Anything else is ignored.
void CONTROL_Panel_Script::Button_Down_Event(const std::string& name) {
    GAMEPLAY_Script* driver = GamePlay_Script.Get();
    if (!driver) return;
    if (name == "Shot_Button")
        driver->Shot_Button_Event(true);
    else if (name == "Reload_Button")
        driver->Reload_Button_Event();
    else if (name == "Grenade_Button")
        Grenade_Press(*driver);
    else if (name == "Death_Mode_Button")
        DeathMode_Press(*driver);
    else if (name == "Weapon_Change_Button")
        driver->Weapon_Change_Button_Event();
    else if (name == "Bullet_Buy_Button")
        driver->Bullet_Buy_Button_Event();
    else if (name == "Zoom_Button")
        driver->ZoomIn_Button_Event();
    else if (name == Mission_Names::Exit_Button || name == Mission_Names::PVP_Exit_Button)
        driver->Exit_Button_Event();
    else if (int index = 0; Survival_Weapon_UI_Shown && Parse_Weapon_Index(name, index))
        driver->Survival_Change_Button_Event(index);
}

void CONTROL_Panel_Script::Button_Up_Event(const std::string& name) {
    // Fire is the one control that is held, so it alone needs a release; the others do their work
    // on the press.
    if (name != "Shot_Button") return;
    if (GAMEPLAY_Script* driver = GamePlay_Script.Get()) driver->Shot_Button_Event(false);
}

// ---- Per frame ------------------------------------------------------------------

std::string CONTROL_Panel_Script::Bonus_Time_String(float seconds) {
    // Fractions of a second are cut off, not rounded: 125.9 becomes 125, which is 2 minutes and 5
    // seconds.
    const int whole = static_cast<int>(seconds);
    return Two_Digits(whole / 60) + ":" + Two_Digits(whole % 60);
}

bool CONTROL_Panel_Script::Bonus_Time_Red(float seconds) {
    // Works on whole seconds like the text, so colour and number change together: 30.9 is shown as
    // 30 and is red, 31 is not. The minute test is needed because 90 s also leaves a remainder of
    // 30.
    const int whole = static_cast<int>(seconds);
    return whole / 60 == 0 && whole % 60 <= 30;
}

std::string CONTROL_Panel_Script::DeathMode_Time_String(float seconds) {
    const int whole = static_cast<int>(seconds);
    // The small addition makes up for float values that lie just under the intended one. 4.29 is
    // stored slightly low, so its fraction times 100 comes to about 28.999996 and would be cut to
    // 28; with the addition it gives 29.
    const int hundredths = static_cast<int>((seconds - static_cast<float>(whole)) * 100.0f + 1e-3f);
    return Two_Digits(whole) + ":" + Two_Digits(hundredths);
}

// Runs the display's steps during play and while the result is being set up; in other states the
// widgets stay frozen. Ammo_Step and DeathMode_Display_Step use the driver without a test of their
// own, so the null check here has to come before them.
void CONTROL_Panel_Script::Update() {
    GAMEPLAY_Script* driver = GamePlay_Script.Get();
    if (!driver) return;
    if (driver->GamePlay_State != GAMEPLAY_STATE::GAME_PLAY &&
        driver->GamePlay_State != GAMEPLAY_STATE::GAME_RESULT_INIT)
        return;
    const float dt = engine::Time::deltaTime();
    Ammo_Step();
    Score_Step(dt);
    Bonus_Step(dt);
    DeathMode_Display_Step(dt);
    Barrier_Step(dt);
    // Read directly: the display sits behind every panel, so the panel-order
    // test would never let it see the key. The driver and this display update
    // before the panels, so a resume from a panel in this frame is not paused
    // again. In a match the surrender dialog stays open in GAME_PLAY (the
    // driver holds PVP_Steady meanwhile): the key is the dialog's then.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && !driver->PVP_Steady)
        Button_Down_Event(Mission_Names::Exit_Button);
}

// Magazine and reserve are read from the driver each frame, so no weapon event has to push them.
// In three modes the grenade button disappears once the count is 0, and this step does not bring
// it back.
void CONTROL_Panel_Script::Ammo_Step() {
    GAMEPLAY_Script* driver = GamePlay_Script.Get();
    Write(Player_Magazine_Info_Text, std::to_string(driver->Player_Magazine_NOW()));
    Write(Player_Total_Bullet_Info_Text, std::to_string(driver->Player_Totoal_Bullet()));
    const GAMEPLAY_MODE mode = Link_Script::i()->GamePlay_Mode;
    if ((mode == GAMEPLAY_MODE::STAGE || mode == GAMEPLAY_MODE::NEW_SURVIVAL ||
         mode == GAMEPLAY_MODE::BOSS_RAID) &&
        driver->Item_Grenade_Count == 0)
        Show(Grenade_Button_OJ, false);
}

// Eases the visible score and percentage toward the targets set by Game_Rank_View_Update. BONUS,
// TRIAL and BOSS_RAID are left out.
void CONTROL_Panel_Script::Score_Step(float dt) {
    const GAMEPLAY_MODE mode = Link_Script::i()->GamePlay_Mode;
    if (mode == GAMEPLAY_MODE::BONUS || mode == GAMEPLAY_MODE::TRIAL || mode == GAMEPLAY_MODE::BOSS_RAID)
        return;
    // Covers a share of the remaining gap per frame, so the number runs fast at first and then
    // settles. At 0.02 s a frame the share is 0.1: with a target of 1000 the score goes from 0 to
    // 100, then to 190.
    Game_UI_Score_1 = engine::Mathf::Lerp(Game_UI_Score_1, Game_UI_Score_0, 5 * dt);
    Write(Score_Num_Text, Comma(Game_UI_Score_1));
    Rank_Exp_Text_1 = engine::Mathf::Lerp(Rank_Exp_Text_1, Rank_Exp_Text_0, 5 * dt);
    Write(Rank_Exp_Text, Link_Script::i()->String_Format(STRING_FORMAT::FLOAT_1, Rank_Exp_Text_1) + "%");
    if (engine::Image* badge = Rank_Class_Img.Get()) {
        const engine::Vector3 now = badge->transform().localScale();
        // Shrinks an enlarged badge back to its rest size: from 3 times to 2.8 times in one frame
        // of 0.02 s. The limit of 1 keeps a frame longer than 0.2 s from carrying it past the rest
        // size.
        badge->transform().set_localScale(now + (Rank_Original_Scale - now) * std::min(1.0f, 5 * dt));
    }
}

// The coins are eased like the score. The time comes straight from the last Bonus_Coin_Update and
// does not count down here, so it moves only as often as that method is called.
void CONTROL_Panel_Script::Bonus_Step(float dt) {
    if (Link_Script::i()->GamePlay_Mode != GAMEPLAY_MODE::BONUS) return;
    Bonus_Coin_1 = engine::Mathf::Lerp(Bonus_Coin_1, Bonus_Coin_0, 5 * dt);
    Write(Bonus_Coin_Text, Comma(Bonus_Coin_1));
    Write(Bonus_Time_Text, Bonus_Time_String(Bonus_Time));
    Colour(Bonus_Time_Text, Bonus_Time_Red(Bonus_Time) ? engine::Color::red() : engine::Color::white());
}

// Switches between two looks, decided by whether the driver still has death mode time left: the
// filling gauge with the normal aim, or the countdown with the death mode's aim and effect. It
// sets them every frame, so no start or end event is needed.
void CONTROL_Panel_Script::DeathMode_Display_Step(float dt) {
    GAMEPLAY_Script* driver = GamePlay_Script.Get();
    const bool running = driver->DeathMode_Time_NOW > 0;
    engine::Image* gauge = DeathMode_Gauge_Img.Get();
    if (!running) {
        if (gauge) gauge->gameObject().SetActive(true);
        // The gauge follows the driver's count at a slower pace than the score, 2 against 5 per
        // second. It moves only while the death mode is off, so afterwards it continues from the
        // value it had when the mode began.
        DeathMode_Count_NOW_Ani_Value =
            engine::Mathf::Lerp(DeathMode_Count_NOW_Ani_Value, driver->DeathMode_Count_NOW, 2 * dt);
        Fill(DeathMode_Gauge_Img, Fraction(DeathMode_Count_NOW_Ani_Value, driver->DeathMode_Count_MAX));
        Write(DeathMode_Effect_Count_Text, "");
        Write(Death_Mode_Time_Text, "");
        for (const Obj* part : {&Aim_Spot, &Aim_UP, &Aim_DOWN, &Aim_LEFT, &Aim_RIGHT}) Show(*part, true);
        Show(DeathMode_Aim_OJ, false);
        Show(DeathMode_ON_Effect_OJ, false);
    } else {
        if (gauge) gauge->gameObject().SetActive(false);
        // The same remaining time is written twice: here as whole seconds, and below with
        // hundredths.
        Write(DeathMode_Effect_Count_Text, std::to_string(static_cast<int>(driver->DeathMode_Time_NOW)));
        Write(Death_Mode_Time_Text, DeathMode_Time_String(driver->DeathMode_Time_NOW));
        for (const Obj* part : {&Aim_Spot, &Aim_UP, &Aim_DOWN, &Aim_LEFT, &Aim_RIGHT}) Show(*part, false);
        Show(DeathMode_Aim_OJ, true);
        Show(DeathMode_ON_Effect_OJ, true);
    }
    // The gauge counts as full on the driver's count, not the eased value, so
    // the ready sign appears the moment the death mode can be used.
    const bool full =
        driver->DeathMode_Count_MAX > 0 && driver->DeathMode_Count_NOW >= driver->DeathMode_Count_MAX;
    // Below a full count neither sign may be seen, and returning here also leaves out the
    // rotation.
    if (!full) {
        Show(DeathMode_Effect_Img_OJ, false);
        Show(DeathMode_UseOK_Effect_Img_OJ, false);
        return;
    }
    // With a full count exactly one of the two signs is shown: the effect sign while the mode
    // runs, the ready sign before it. The other is hidden first.
    const Obj& shown = running ? DeathMode_Effect_Img_OJ : DeathMode_UseOK_Effect_Img_OJ;
    Show(running ? DeathMode_UseOK_Effect_Img_OJ : DeathMode_Effect_Img_OJ, false);
    Show(shown, true);
    // The visible sign turns by 200 degrees a second whatever the frame rate, about 4 degrees in a
    // frame of 0.02 s.
    if (GameObject* sign = shown.Get()) sign->transform().Rotate({0, 0, 200 * dt});
}

// Plays the fade begun by Barrier_Damage_Effect_Start. The counter is both the timer and the
// opacity, and at 0 the step does nothing.
void CONTROL_Panel_Script::Barrier_Step(float dt) {
    if (Link_Script::i()->GamePlay_Mode != GAMEPLAY_MODE::NEW_SURVIVAL || Barrier_Damage_Effect_Count <= 0)
        return;
    for (const Obj& flash : Survival_Effect_OJ) Show(flash, true);
    // The counter goes straight into the alpha of a white tint, so the first frame after a hit is
    // drawn at full strength, before anything is taken off.
    for (const auto& ref : Survival_Effect_Renderer)
        if (engine::Renderer* renderer = ref.Get())
            renderer->material().SetColor("_Color", {1, 1, 1, Barrier_Damage_Effect_Count});
    // At 1.2 a second a flash that starts at 1 lasts about 0.83 s; a frame of 0.02 s lowers it by
    // 0.024.
    Barrier_Damage_Effect_Count -= 1.2f * dt;
    // The last step usually lands below zero, so the counter is set back to exactly 0 and the
    // flashes are hidden. This happens once per fade, because the test at the top then ends the
    // step early.
    if (Barrier_Damage_Effect_Count <= 0) {
        Barrier_Damage_Effect_Count = 0;
        for (const Obj& flash : Survival_Effect_OJ) Show(flash, false);
    }
}
