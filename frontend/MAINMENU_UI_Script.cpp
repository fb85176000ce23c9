/*
 * Draws the main menu from the values in Link_Script and turns its button presses into state
 * changes on the menu controller. MainMenu_UI_Init redraws the whole screen and raises
 * Operation_Check, without which Update returns at once. Update then runs the weapon trial clock,
 * the level-up and unlock panels and the back key, which it feeds into Button_Up_Event under a
 * button's name. Presses count only while the controller is in MAIN_MENU, and closing a notice
 * sends it back to MAIN_MENU_INIT. A reward advert started from the level-up notice answers
 * through LevelUp_AD_Receive, carrying the serial and gold of the notice that asked.
 */
#include "frontend/MAINMENU_UI_Script.h"

#include <cmath>
#include <cstdlib>

#include "core/ALLDATA.h"
#include "core/DEFINE_Script.h"
#include "core/INVENTORY_Script.h"
#include "core/Link_Script.h"
#include "core/OBJECT_SIBLING_Script.h"
#include "core/Scene_Object_Names.h"
#include "core/SoundManager.h"
#include "engine/log/Log.h"
#include "engine/math/Vector3.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "frontend/MAINMENU_Script.h"
#include "frontend/MAINMENU_Top_UI_Script.h"
#include "frontend/SKILL_UI_Script.h"
#include "frontend/Text_Format.h"
#include "services/AD_MAX_Script.h"
#include "services/FIREBASE_SDK_Script.h"

GRIMHOLD_COMPONENT(
    MAINMENU_UI_Script, "MAINMENU_UI_Script",
    t.Field("BG_Image_OJ", &MAINMENU_UI_Script::BG_Image_OJ)
        .Field("Left_Top_UI_OJ", &MAINMENU_UI_Script::Left_Top_UI_OJ)
        .Field("Center_Play_Mode_UI_OJ", &MAINMENU_UI_Script::Center_Play_Mode_UI_OJ)
        .Field("Bottom_UI_OJ", &MAINMENU_UI_Script::Bottom_UI_OJ)
        .Field("Level_Text", &MAINMENU_UI_Script::Level_Text)
        .Field("EXP_Text", &MAINMENU_UI_Script::EXP_Text)
        .Field("Quest_New_Icon", &MAINMENU_UI_Script::Quest_New_Icon)
        .Field("GunTrial_New_Icon", &MAINMENU_UI_Script::GunTrial_New_Icon)
        .Field("Bonus_New_Icon", &MAINMENU_UI_Script::Bonus_New_Icon)
        .Field("Survival_New_Icon", &MAINMENU_UI_Script::Survival_New_Icon)
        .Field("Bonus_Count_Text", &MAINMENU_UI_Script::Bonus_Count_Text)
        .Field("Survival_Count_Text", &MAINMENU_UI_Script::Survival_Count_Text)
        .Field("Weapon_Trial_Button_OJ", &MAINMENU_UI_Script::Weapon_Trial_Button_OJ)
        .Field("Weapon_Sale_Button_OJ", &MAINMENU_UI_Script::Weapon_Sale_Button_OJ)
        .Field("Weapon_Allunlock_Button_OJ", &MAINMENU_UI_Script::Weapon_Allunlock_Button_OJ)
        .Field("Sale_Note_Text_OJ", &MAINMENU_UI_Script::Sale_Note_Text_OJ)
        .Field("Weapon_Trial_Time_Text", &MAINMENU_UI_Script::Weapon_Trial_Time_Text)
        .Field("Weapon_Sale_Time_Text", &MAINMENU_UI_Script::Weapon_Sale_Time_Text)
        .Field("Remaining_Time_Text_OJ", &MAINMENU_UI_Script::Remaining_Time_Text_OJ)
        .Field("Weapon_Sale_Name_Text", &MAINMENU_UI_Script::Weapon_Sale_Name_Text)
        .Field("Player_LevelUp_Panel_OJ", &MAINMENU_UI_Script::Player_LevelUp_Panel_OJ)
        .Field("Player_LevelUp_Panel_Level_Text", &MAINMENU_UI_Script::Player_LevelUp_Panel_Level_Text)
        .Field("Player_LevelUp_Panel_Gold_Text", &MAINMENU_UI_Script::Player_LevelUp_Panel_Gold_Text)
        .Field("Player_LevelUp_AD_Reward_Button_OJ", &MAINMENU_UI_Script::Player_LevelUp_AD_Reward_Button_OJ)
        .Field("Weapon_Unlock_Panel_OJ", &MAINMENU_UI_Script::Weapon_Unlock_Panel_OJ)
        .Field("Weapon_Unlock_Name_Text", &MAINMENU_UI_Script::Weapon_Unlock_Name_Text)
        .Field("InApp_Consume_Note_Panel_OJ", &MAINMENU_UI_Script::InApp_Consume_Note_Panel_OJ)
        .Field("InApp_Consume_Note_Panel_Text", &MAINMENU_UI_Script::InApp_Consume_Note_Panel_Text)
        .Field("Survival_Start_Panel_OJ", &MAINMENU_UI_Script::Survival_Start_Panel_OJ)
        .Field("Bonus_Start_Panel_OJ", &MAINMENU_UI_Script::Bonus_Start_Panel_OJ)
        .Field("Survival_Start_Panel_Text", &MAINMENU_UI_Script::Survival_Start_Panel_Text)
        .Field("Bonus_Start_Panel_Text", &MAINMENU_UI_Script::Bonus_Start_Panel_Text)
        .Field("Survival_Start_Panel_Record_Text", &MAINMENU_UI_Script::Survival_Start_Panel_Record_Text)
        .Field("Package_Button_OJ", &MAINMENU_UI_Script::Package_Button_OJ)
        .Field("LevelUp_Package_NewIcon_OJ", &MAINMENU_UI_Script::LevelUp_Package_NewIcon_OJ)
        .Field("Grimhold_Count_OJ", &MAINMENU_UI_Script::Grimhold_Count_OJ)
        .Field("Stage_Count_Text", &MAINMENU_UI_Script::Stage_Count_Text)
        .Field("Grimhold_Img", &MAINMENU_UI_Script::Grimhold_Img)
        .Field("AD_Remove_Button_OJ", &MAINMENU_UI_Script::AD_Remove_Button_OJ)
        .Field("Survival_Button_OJ", &MAINMENU_UI_Script::Survival_Button_OJ)
        .Field("New_Survival_Button_OJ", &MAINMENU_UI_Script::New_Survival_Button_OJ)
        .Field("Active_Icon_Img_OJ", &MAINMENU_UI_Script::Active_Icon_Img_OJ)
        .Field("PVP_Button_OJ", &MAINMENU_UI_Script::PVP_Button_OJ)
        .Field("PVP_Active_Icon_Img_OJ", &MAINMENU_UI_Script::PVP_Active_Icon_Img_OJ)
        .Field("Active_Count_Text", &MAINMENU_UI_Script::Active_Count_Text)
        .Field("PVP_Count_Text", &MAINMENU_UI_Script::PVP_Count_Text)
        .Field("Boss_Raid_Button_OJ", &MAINMENU_UI_Script::Boss_Raid_Button_OJ)
        .Field("Boss_Raid_Active_Icon_Img_OJ", &MAINMENU_UI_Script::Boss_Raid_Active_Icon_Img_OJ)
        .Field("Boss_Raid_Active_Count_Text", &MAINMENU_UI_Script::Boss_Raid_Active_Count_Text)
        .Field("Skill_Active_Img_OJ", &MAINMENU_UI_Script::Skill_Active_Img_OJ)
        .Field("Attend_Button_OJ", &MAINMENU_UI_Script::Attend_Button_OJ)
        .Field("Leader_Board_Button_OJ", &MAINMENU_UI_Script::Leader_Board_Button_OJ)
        .Field("Achivment_Button_OJ", &MAINMENU_UI_Script::Achivment_Button_OJ)
        .Field("AdTest_Button", &MAINMENU_UI_Script::AdTest_Button))

namespace {

constexpr int kMenuMusic = 72;
// Used to turn an area and a stage within it into one running stage number.
constexpr int kStagesPerArea = 20;
// Text rows for the start panels: the "Left" rows take the number of plays still missing, the
// "Full" rows are used once the count has reached its maximum.
constexpr int kSurvivalFullText = 38, kSurvivalLeftText = 37;
constexpr int kBonusFullText = 40, kBonusLeftText = 39;

// An empty reference is skipped, so a layout without one of the elements still works.
void Show(const MAINMENU_UI_Script::ObjectRef& object, bool show) {
    if (engine::GameObject* o = object.Get()) o->SetActive(show);
}

void Write(const MAINMENU_UI_Script::TextRef& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->set_text(text);
}

bool Advert_Removed(const Link_Script& hub) {
    return hub.RemoveAdCheck >= 50;
}

}  // namespace

void MAINMENU_UI_Script::Awake() {
    if (engine::GameObject* menu = engine::GameObject::Find(Scene_Object_Names::MainMenu_Script_OJ))
        MainMenu_Script = menu->GetComponent<MAINMENU_Script>();
}

// An empty reference counts as not shown, so Update skips the work for a panel the layout lacks.
bool MAINMENU_UI_Script::Shown(const ObjectRef& object) const {
    engine::GameObject* o = object.Get();
    return o && o->activeSelf();
}

// Without a controller the menu is never idle, which makes every press a no-op.
bool MAINMENU_UI_Script::Menu_Idle() const {
    MAINMENU_Script* menu = MainMenu_Script.Get();
    return menu && menu->MainMenu_State == MAINMENU_STATE::MAIN_MENU;
}

void MAINMENU_UI_Script::Panel_View(bool show) {
    gameObject().SetActive(show);
}

// The four groups are hidden and shown together, so that the weapon-unlock panel can have the
// screen to itself and Weapon_Unlock_Close can bring them back.
void MAINMENU_UI_Script::Groups_View(bool show) {
    Show(BG_Image_OJ, show);
    Show(Left_Top_UI_OJ, show);
    Show(Center_Play_Mode_UI_OJ, show);
    Show(Bottom_UI_OJ, show);
}

// ---- Initialisation ---------------------------------------------------------------------------

void MAINMENU_UI_Script::MainMenu_UI_Init() {
    Link_Script* hub = Link_Script::i();
    // Lets Update start working; before the first initialisation it does nothing.
    Operation_Check = true;
    Groups_View(true);
    Show(Quest_New_Icon, false);
    Show(GunTrial_New_Icon, false);
    Show(Bonus_New_Icon, false);
    Show(Survival_New_Icon, false);

    Write(Level_Text, std::to_string(hub->User_Level));
    // The same need that the level-up check compares with, so the bar reaches 100 percent when a
    // level is due: 45 EXP of 60 shows as 75 percent.
    const float need = MAINMENU_Script::Level_Up_EXP(hub->User_Level);
    Write(EXP_Text, hub->String_Format(STRING_FORMAT::FLOAT_1, hub->User_EXP / need * 100.0f) + "%");
    Write(Survival_Count_Text,
          std::to_string(hub->Survival_Mode_Play_Count) + "/" + std::to_string(hub->Survival_Mode_Play_MAX));
    Write(Bonus_Count_Text,
          std::to_string(hub->Bonus_Mode_Play_Count) + "/" + std::to_string(hub->Bonus_Mode_Play_MAX));

    Stage_Count_Init();

    // A full count means the mode can be started: the panel's OK button asks for the same
    // condition and then sets the count back to 0.
    Show(Bonus_New_Icon, hub->Bonus_Mode_Play_Count >= hub->Bonus_Mode_Play_MAX);
    Show(Survival_New_Icon, hub->Survival_Mode_Play_Count >= hub->Survival_Mode_Play_MAX);

    bool package_due = false;
    const ALLDATA::Table<ALLDATA::LEVELUP_PACKAGE_DATA_CLASS>* tables[] = {
        &ALLDATA::LEVELUP_PACKAGE_DATA_1, &ALLDATA::LEVELUP_PACKAGE_DATA_2, &ALLDATA::LEVELUP_PACKAGE_DATA_3,
        &ALLDATA::LEVELUP_PACKAGE_DATA_4};
    // Entry n here holds the claims for tables[n], so both lists have to stay in the same order.
    const OrderedMap<int, Link_Script::LEVELUP_PACKAGE_SAVE_DATA_CLASS>* claims[] = {
        &hub->LevelUp_Package_1_Class, &hub->LevelUp_Package_2_Class, &hub->LevelUp_Package_3_Class,
        &hub->LevelUp_Package_4_Class};
    // The break below leaves just the inner loop; the test of package_due in this condition is
    // what stops the search through the other tables.
    for (int n = 0; n < 4 && !package_due; ++n)
        for (const auto& [key, row] : *tables[n]) {
            // Package_Count is compared with the player's level: a row of 10 is skipped at level 9
            // and looked at from level 10.
            if (row.Package_Count > hub->User_Level) continue;
            auto claim = claims[n]->find(key);
            // A row without a saved entry counts as unclaimed, just like an entry whose Get_Check
            // is 0.
            if (claim == claims[n]->end() || claim->second.Get_Check == 0) {
                package_due = true;
                break;
            }
        }
    Show(LevelUp_Package_NewIcon_OJ, package_due);

    // Everything belonging to the trial is switched off and emptied first, so a redraw after a
    // change of state leaves nothing of the former state on screen.
    Show(Weapon_Trial_Button_OJ, false);
    Show(Weapon_Sale_Button_OJ, false);
    Show(Weapon_Allunlock_Button_OJ, false);
    Show(Sale_Note_Text_OJ, false);
    Show(Remaining_Time_Text_OJ, false);
    Write(Weapon_Trial_Time_Text, "");
    Write(Weapon_Sale_Time_Text, "");
    Write(Weapon_Sale_Name_Text, "");
    // State 2 is the wait for the next trial, state 1 a weapon on loan that can be bought
    // meanwhile, and anything else means a trial is ready, which earns the new icon.
    switch (hub->Weapon_Trial_State) {
        case 2:
            Show(Weapon_Trial_Button_OJ, true);
            Show(Remaining_Time_Text_OJ, true);
            break;
        case 1:
            Show(Weapon_Trial_Button_OJ, true);
            Show(Weapon_Sale_Button_OJ, true);
            Show(Sale_Note_Text_OJ, true);
            break;
        default:
            Show(Weapon_Trial_Button_OJ, true);
            Show(GunTrial_New_Icon, true);
            break;
    }
    // Comes after the switch because it overrides it. A weapon on trial keeps its LOCK state and
    // so is still a candidate itself, which is why the sale button survives while the last locked
    // weapon is on loan.
    if (!MAINMENU_Script::Trial_Candidate_Exists()) {
        Show(Weapon_Trial_Button_OJ, false);
        Show(Weapon_Sale_Button_OJ, false);
        Show(GunTrial_New_Icon, false);
        Show(Weapon_Allunlock_Button_OJ, true);
    }

    Show(Player_LevelUp_Panel_OJ, false);
    Show(Weapon_Unlock_Panel_OJ, false);
    Show(InApp_Consume_Note_Panel_OJ, false);

    bool quest_due = false;
    for (const auto* block :
         {&hub->Quest_Daily_Class, &hub->Quest_Repeat_Class, &hub->Quest_Achievement_Class})
        for (const auto& [key, saved] : *block) {
            // A saved quest whose key is missing from the quest table is ignored. Otherwise it is
            // due when its count has reached the target and the reward has not been taken.
            auto row = ALLDATA::MAKE_QUEST_DATA.find(key);
            if (row != ALLDATA::MAKE_QUEST_DATA.end() && saved.Count >= row->second.Count &&
                saved.Get_Check == 0)
                quest_due = true;
        }
    Show(Quest_New_Icon, quest_due);

    ADRemove_Package_Button_UI_Init();

    Show(Survival_Button_OJ, false);
    Show(New_Survival_Button_OJ, true);
    Show(PVP_Button_OJ, true);
    Show(Boss_Raid_Button_OJ, true);
    // The labels show stock against maximum whether or not the mode is open; the icons below also
    // depend on Side_Mode_Open.
    Ticket_Labels();
    // The icon asks for two things: the mode has to be open and at least one ticket has to be
    // left.
    Show(Active_Icon_Img_OJ, MAINMENU_Script::Side_Mode_Open(3) && hub->New_Survival_Ticket_Now_Count > 0);
    Show(Boss_Raid_Active_Icon_Img_OJ,
         MAINMENU_Script::Side_Mode_Open(10) && hub->BossRaid_Ticket_Now_Count > 0);
    Show(PVP_Active_Icon_Img_OJ, MAINMENU_Script::Side_Mode_Open(15) && hub->PVP_Ticket_Now_Count > 0);

    bool gear = false;
    // One upgradable slot of the five is enough. The check lives on the controller, so without one
    // the icon stays off.
    if (MAINMENU_Script* menu = MainMenu_Script.Get())
        for (int n = 0; n < 5; ++n) gear = gear || menu->Gear_Upgrade_Check(n);
    Show(Skill_Active_Img_OJ, gear);

    // Goes away once the seventh day has been claimed, the same limit at which
    // Attend_Check_Operation stops.
    Show(Attend_Button_OJ, hub->Attend_Date_Count < 7);
    Show(Leader_Board_Button_OJ, true);
    Show(Achivment_Button_OJ, true);

    OBJECT_SIBLING_Script::i()->OJ_View(&gameObject(), true);
    // Attached once per button, however often the menu is initialised.
    if (engine::Button* test = AdTest_Button.Get()) AD_MAX_Script::i()->Button_Adding(test);
}

// Works out the number shown around the middle of a stage loop. As an example, take a loop of 20
// stages, whose middle is 10: stage 3 shows 7, stage 10 shows the image in place of the first
// label, and stage 13 shows 3.
void MAINMENU_UI_Script::Stage_Count_Init() {
    Link_Script* hub = Link_Script::i();
    const int n = hub->Get_NowStageIdx();
    m_nNowStageIdx = n;
    const int L = hub->Data_Loop_Area;
    const int h = L / 2;
    // Position inside the loop, from 1 to L. Taking 1 off before the remainder and adding it
    // afterwards makes stage L give L instead of 0.
    const int b = (n - 1) % L + 1;
    // In the first loop this is the distance to the middle, on either side. Later loops count
    // upwards instead: with L at 20, stage 23 gives 10 + 3 = 13.
    const int c = n > L ? h + (n - L) : std::abs(h - b);
    for (const TextRef& label : Stage_Count_Text)
        if (engine::Text* t = label.Get()) {
            // Switched on again here because an earlier call may have disabled the first label at
            // the middle stage.
            t->set_enabled(true);
            t->set_text(std::to_string(c));
        }
    // The first object stands for stages up to and including the middle of the first loop, the
    // second for those after it. The size tests allow a layout with fewer objects.
    if (Grimhold_Count_OJ.size() > 0) Show(Grimhold_Count_OJ[0], h >= n);
    if (Grimhold_Count_OJ.size() > 1) Show(Grimhold_Count_OJ[1], h < n);
    // At the middle stage of any loop the image replaces the first label; the other labels keep
    // their number.
    if (!Stage_Count_Text.empty())
        if (engine::Text* first = Stage_Count_Text[0].Get()) first->set_enabled(b != h);
    Show(Grimhold_Img, b == h);
}

void MAINMENU_UI_Script::Ticket_Labels() {
    Link_Script* hub = Link_Script::i();
    // The refill countdowns come with the ticket timers' screens; until then an
    // empty stock shows its count like a full one.
    Write(Active_Count_Text,
          std::to_string(hub->New_Survival_Ticket_Now_Count) + "/" + std::to_string(NEW_SURVIVAL_TICKET_MAX));
    Write(Boss_Raid_Active_Count_Text,
          std::to_string(hub->BossRaid_Ticket_Now_Count) + "/" + std::to_string(BOSS_RAID_TICKET_MAX));
    Write(PVP_Count_Text, std::to_string(hub->PVP_Ticket_Now_Count) + "/" + std::to_string(PVP_TICKET_MAX));
}

// Also called on its own when the advert-removal or special-weapon offer closes, so it has to set
// both buttons completely each time.
void MAINMENU_UI_Script::ADRemove_Package_Button_UI_Init() {
    Link_Script* hub = Link_Script::i();
    Show(AD_Remove_Button_OJ, hub->RemoveAdCheck < 50);
    const bool first_purchase_open = hub->First_InApp_Check_Load() == 0;
    Show(Package_Button_OJ, first_purchase_open);
    // With the package button hidden, the advert-removal button moves into its place and leaves no
    // gap. The package button itself does not move, so repeated calls give the same result.
    if (!first_purchase_open) {
        engine::GameObject* remove = AD_Remove_Button_OJ.Get();
        engine::GameObject* package = Package_Button_OJ.Get();
        if (remove && package) remove->transform().set_position(package->transform().position());
    }
}

// ---- Per frame -------------------------------------------------------------------------------------

void MAINMENU_UI_Script::Update() {
    if (!Operation_Check) return;
    Link_Script* hub = Link_Script::i();
    MAINMENU_Script* menu = MainMenu_Script.Get();

    // The trial clock needs the controller, because the steps out of states 1 and 2 are its
    // methods. State 2 runs until Weapon_Trial_Wait_Time.
    if (menu && hub->Weapon_Trial_State == 2) {
        const int64_t left = MAINMENU_Script::Stamp_Left(hub->Weapon_Trial_Wait_Time);
        if (left <= 0)
            menu->Weapon_Trial_OK_Init();
        else
            Write(Weapon_Trial_Time_Text, MAINMENU_Script::Countdown_Text(left));
    } else if (menu && hub->Weapon_Trial_State == 1) {
        auto weapon = ALLDATA::WEAPON_DATA.find(hub->Weapon_Trial_Index);
        Write(Weapon_Sale_Name_Text, weapon != ALLDATA::WEAPON_DATA.end() ? weapon->second.Weapon_Name : "");
        // State 1 runs until the DC_Date of the lent card. If the card is missing, the time left
        // is taken as 0, so the trial moves on to waiting instead of hanging.
        auto card = INVENTORY_Script::W.find(hub->Weapon_Trial_Index);
        const int64_t left =
            card != INVENTORY_Script::W.end() ? MAINMENU_Script::Stamp_Left(card->second.DC_Date) : 0;
        // Passing false keeps the wait stamp that was set when the trial began, so the next trial
        // is not pushed back.
        if (left <= 0)
            menu->Weapon_Trial_Wait_Init(false);
        else
            Write(Weapon_Sale_Time_Text, MAINMENU_Script::Countdown_Text(left));
    }

    if (Shown(Player_LevelUp_Panel_OJ)) {
        // Asked again on each frame, since an advert may finish loading while the notice is open.
        // The button goes once the bonus is paid, and it is not offered to players who have
        // removed adverts.
        const bool offer = AD_MAX_Script::i()->AD_IsLoad_Check(AD_KIND::REWARD) && !LevelUp_AD_View_Check &&
                           !Advert_Removed(*hub);
        Show(Player_LevelUp_AD_Reward_Button_OJ, offer);
    }

    if (Shown(Weapon_Unlock_Panel_OJ) && menu) {
        // Weapon_Unlock_Panel_View sets the index, and the model belongs to the controller.
        // Scaling the turn by the frame time keeps its speed the same at any frame rate.
        auto model = menu->Weapon_3D_OJ_Class.find(Weapon_Unlock_Index);
        if (model != menu->Weapon_3D_OJ_Class.end())
            if (engine::GameObject* object = model->second.Weapon_OJ.Get())
                object->transform().Rotate(
                    engine::Vector3(0, Unlock_Spin_Degrees_Per_Second * engine::Time::deltaTime(), 0),
                    engine::Space::World);
    }

    // The back key is replayed as the press that closes the open panel, so it follows the same
    // path and the same idle test as a touch. The order matters when two panels are open: the
    // level-up notice goes first, and the quit panel comes last.
    if (OBJECT_SIBLING_Script::i()->ESC_Key_Event(&gameObject())) {
        if (Shown(Player_LevelUp_Panel_OJ))
            Button_Up_Event("LevelUp_TouchToExit_Button");
        else if (Shown(Weapon_Unlock_Panel_OJ))
            Button_Up_Event("Weapon_Unlock_Panel");
        else if (Shown(Bonus_Start_Panel_OJ))
            Button_Up_Event("Bonus_Panel_Back_Button");
        else
            Button_Up_Event("APP_QUIT_Button");
    }
}

// ---- Controls --------------------------------------------------------------------------------------

void MAINMENU_UI_Script::Button_Down_Event(const std::string&) {}

void MAINMENU_UI_Script::Button_Up_Event(const std::string& name) {
    MAINMENU_Script* menu = MainMenu_Script.Get();
    // Presses are dropped unless the controller rests in MAIN_MENU. Once one press has changed the
    // state, a second one in the same moment has no effect.
    if (!menu || !Menu_Idle()) return;
    Link_Script* hub = Link_Script::i();

    if (name == "APP_QUIT_Button") {
        hub->APP_QUIT_Panel();
    } else if (name == "Quest_Button") {
        menu->MainMenu_State = MAINMENU_STATE::QUEST_INIT;
    } else if (name == "Stage_Button") {
        menu->GamePlay_Mode_Select(GAMEPLAY_MODE::STAGE);
    } else if (name == "Survival_Button") {
        const int count = hub->Survival_Mode_Play_Count;
        // With a maximum of 5 and a count of 3 the text is given 2, the plays still missing.
        // Opening the panel starts nothing; its OK button does.
        Write(Survival_Start_Panel_Text,
              count < hub->Survival_Mode_Play_MAX
                  ? Text_Format::With(hub->Text_Data(kSurvivalLeftText),
                                      std::to_string(hub->Survival_Mode_Play_MAX - count))
                  : hub->Text_Data(kSurvivalFullText));
        Write(Survival_Start_Panel_Record_Text,
              "SCORE: " + hub->String_Format(STRING_FORMAT::INTEGER_COMMA, hub->Survival_Score_MAX) +
                  "   /   WAVE: " + std::to_string(hub->Survival_Wave_MAX));
        Show(Survival_Start_Panel_OJ, true);
    } else if (name == "Bonus_Button") {
        const int count = hub->Bonus_Mode_Play_Count;
        Write(Bonus_Start_Panel_Text,
              count >= hub->Bonus_Mode_Play_MAX
                  ? hub->Text_Data(kBonusFullText)
                  : Text_Format::With(hub->Text_Data(kBonusLeftText),
                                      std::to_string(hub->Bonus_Mode_Play_MAX - count)));
        Show(Bonus_Start_Panel_OJ, true);
    } else if (name == "Trial_Button") {
        // A new trial needs state 0 and a weapon to lend. In state 1 the button acts as the sale
        // button, and in state 2 it does nothing, since the wait is still running.
        if (hub->Weapon_Trial_State == 0 && MAINMENU_Script::Trial_Candidate_Exists()) {
            menu->GamePlay_Mode_Select(GAMEPLAY_MODE::TRIAL);
            menu->Weapon_Trial_Select();
        } else if (hub->Weapon_Trial_State == 1) {
            // This nested call passes the idle test again because nothing has changed the
            // controller's state so far.
            Button_Up_Event("Sale_Button");
        }
    } else if (name == "Sale_Button") {
        menu->Weapon_Shop_Back_MainMenu_Check = WEAPON_SHOP_RETURN_CHECK::NONE;
        menu->MainMenu_State = MAINMENU_STATE::WEAPON_INIT;
        Show(BG_Image_OJ, false);
        // Opens the weapon list at the weapon on trial, whereas Weapon_Button opens it at the one
        // in the first slot.
        menu->Weapon_List_Start_Index = hub->Weapon_Trial_Index;
    } else if (name == "Defence_Button") {
        menu->New_Survival_Button_Event();
    } else if (name == "Boss_Raid_Button") {
        menu->Boss_Raid_Button_Event();
    } else if (name == "PVP_Button") {
        menu->PVP_Button_Event();
    } else if (name == "Shop_Button" || name == "Event_Package_Button") {
        menu->Shop_UI_Button_Event(SHOP_TYPE::GOLD);
    } else if (name == "Weapon_Button") {
        Show(BG_Image_OJ, false);
        menu->Weapon_List_Start_Index = hub->User_Weapon_Slot_1_Index;
        menu->Weapon_Shop_Back_MainMenu_Check = WEAPON_SHOP_RETURN_CHECK::NONE;
        menu->MainMenu_State = MAINMENU_STATE::WEAPON_INIT;
    } else if (name == "Now_Play_Button") {
        First_Open_Stage_Start(*menu);
    } else if (name == "LevelUp_TouchToExit_Button") {
        Show(Player_LevelUp_Panel_OJ, false);
        // Going through MAIN_MENU_INIT instead of straight to MAIN_MENU has the controller enter
        // the menu afresh after the notice.
        menu->MainMenu_State = MAINMENU_STATE::MAIN_MENU_INIT;
    } else if (name == "LevelUP_AD_Reward_Button") {
        Levelup_AD_Start();
    } else if (name == "Weapon_Unlock_Panel") {
        Weapon_Unlock_Close();
    } else if (name == "InApp_Consume_OK_Button") {
        Show(InApp_Consume_Note_Panel_OJ, false);
        menu->MainMenu_State = MAINMENU_STATE::MAIN_MENU_INIT;
    } else if (name == "Survival_Panel_OK_Button") {
        Show(Survival_Start_Panel_OJ, false);
        // Tested again because the panel also opens when plays are missing; in that case OK merely
        // closes it.
        if (hub->Survival_Mode_Play_Count >= hub->Survival_Mode_Play_MAX) {
            // The count is spent and saved before the mode starts, so leaving the game in the
            // middle of a run does not give the play back.
            hub->Survival_Mode_Play_Count = 0;
            hub->Player_Data_Save();
            menu->GamePlay_Mode_Select(GAMEPLAY_MODE::SURVIVAL);
        }
    } else if (name == "Surviavl_Panel_Back_Button") {
        Show(Survival_Start_Panel_OJ, false);
    } else if (name == "Bonus_Panel_OK_Button") {
        Show(Bonus_Start_Panel_OJ, false);
        // Works like the survival panel: the full count is the price of a run and is saved as
        // spent before the run begins.
        if (hub->Bonus_Mode_Play_Count >= hub->Bonus_Mode_Play_MAX) {
            hub->Bonus_Mode_Play_Count = 0;
            hub->Player_Data_Save();
            menu->GamePlay_Mode_Select(GAMEPLAY_MODE::BONUS);
        }
    } else if (name == "Bonus_Panel_Back_Button") {
        Show(Bonus_Start_Panel_OJ, false);
    } else if (name == "Surviavl_Leaderboard_Button" || name == "Leader_Board_Button") {
        // Both record screens are opened on the device target alone; elsewhere the press does
        // nothing.
        if (DEFINE_Script::Define_DEVICE == DEFINE_DEVICE::DEVICE) hub->GPGS_Leaderboard_Record();
    } else if (name == "Achivment_Button") {
        if (DEFINE_Script::Define_DEVICE == DEFINE_DEVICE::DEVICE) hub->GPGS_Achievement_Record();
    } else if (name == "MoreGame_Button") {
        hub->MORE_GAME_Panel(nullptr);
    } else if (name == "Attend_Button") {
        hub->Attend_Panel(false, nullptr);
    } else if (name == "Skill_Button") {
        SKILL_UI_Script::Skill_UI_Panel(menu, nullptr);
    } else if (name == "AD_Remove_Button" || name == "Special_Shop_Button") {
        // Both offers change what the bottom bar shows; it is redrawn when they close.
        engine::Ref<MAINMENU_UI_Script> self(this);
        Delegate_Void redraw = [self] {
            if (MAINMENU_UI_Script* screen = self.Get()) screen->ADRemove_Package_Button_UI_Init();
        };
        // The callback is moved into whichever panel opens. Just one branch runs, so it is not
        // used after the move.
        if (name == "AD_Remove_Button")
            hub->AD_Remove_UI_Panel(std::move(redraw));
        else
            hub->Special_Weapon_UI_Panel(std::move(redraw));
    } else if (name == "LevelUP_Package_Button") {
        // Held as a Ref because the package panel may close after the controller is gone, in which
        // case there is no state left to set.
        engine::Ref<MAINMENU_Script> controller(menu);
        hub->LevelUp_Package_UI_Panel_View([controller] {
            if (MAINMENU_Script* m = controller.Get()) m->MainMenu_State = MAINMENU_STATE::MAIN_MENU_INIT;
        });
    }
}

// ---- Level-up notice ----------------------------------------------------------------------------------

void MAINMENU_UI_Script::Player_LevelUp_Panel_View(int level, int gold) {
    Write(Player_LevelUp_Panel_Level_Text, std::to_string(level));
    Write(Player_LevelUp_Panel_Gold_Text, std::to_string(gold));
    // Kept for the advert bonus, which is worked out from the gold this notice announced.
    LevelUp_AD_Reward_Gold = gold;
    // A new notice may pay its own bonus, even if the one before it has already paid.
    LevelUp_AD_View_Check = false;
    // Gives the notice its own number, so an advert answer that arrives after another notice has
    // opened can be told apart.
    ++LevelUp_Notice_Serial;
    // Starts hidden; Update shows it as soon as an advert is ready, so the player never sees a
    // button with nothing behind it.
    Show(Player_LevelUp_AD_Reward_Button_OJ, false);
    Show(Player_LevelUp_Panel_OJ, true);
}

void MAINMENU_UI_Script::Levelup_AD_Start() {
    // Once per notice: a second press while the first answer is out changes nothing.
    if (LevelUp_AD_View_Check) return;
    Link_Script* hub = Link_Script::i();
    // The music stops before the advert; the END or ERROR answer starts it again.
    SoundManager::i()->AD_BG_Sound_Stop();
    // With adverts removed, or in the editor, no advert is shown. Both answers are delivered at
    // once in their usual order: REWORD pays the bonus and END brings the music back.
    if (hub->CheckAdRemove() || DEFINE_Script::Define_DEVICE == DEFINE_DEVICE::EDITOR) {
        LevelUp_AD_Receive(AD_RECEIVE_RESULT::REWORD);
        LevelUp_AD_Receive(AD_RECEIVE_RESULT::END);
        return;
    }
    // The spinner stays up until an answer arrives, so each branch of LevelUp_AD_Receive that
    // handles a first answer has to take it down.
    hub->Loading_Rotate(true);
    engine::Ref<MAINMENU_UI_Script> self(this);
    // Copied now, because the members will hold the values of a newer notice if one opens before
    // the advert answers.
    const int serial = LevelUp_Notice_Serial, gold = LevelUp_AD_Reward_Gold;
    AD_MAX_Script::i()->AD_Show(AD_KIND::REWARD, &gameObject(),
                                [self, serial, gold](AD_RECEIVE_RESULT result) {
                                    if (MAINMENU_UI_Script* screen = self.Get())
                                        screen->LevelUp_AD_Receive(result, serial, gold);
                                });
}

void MAINMENU_UI_Script::LevelUp_AD_Receive(AD_RECEIVE_RESULT result, int Serial, int Gold) {
    Link_Script* hub = Link_Script::i();
    SoundManager* sound = SoundManager::i();
    // A serial of 0 and a negative amount stand for the current notice, as in the direct calls
    // from Levelup_AD_Start that pass a result alone.
    if (Serial == 0) Serial = LevelUp_Notice_Serial;
    if (Gold < 0) Gold = LevelUp_AD_Reward_Gold;
    switch (result) {
        case AD_RECEIVE_RESULT::REWORD: {
            // For a late answer the gold has to come from the captured amount, since the member
            // now belongs to another notice. The panel and LevelUp_AD_View_Check are left alone,
            // so the notice on screen can still earn its own bonus.
            if (Serial != LevelUp_Notice_Serial) {
                // Watched for a notice already closed: its bonus is still the player's.
                hub->User_Gold_Plus(2 * Gold);
                hub->Player_Data_Save();
                hub->Loading_Rotate(false);
                break;
            }
            if (LevelUp_AD_View_Check) return;  // the bonus is paid once per notice
            // The level-up itself has already paid the single amount, so twice that amount is
            // added and the label shows three times: 10 at the level-up, 20 now, 30 on the panel.
            hub->User_Gold_Plus(2 * LevelUp_AD_Reward_Gold);
            hub->Player_Data_Save();
            Write(Player_LevelUp_Panel_Level_Text, std::to_string(hub->User_Level));
            Write(Player_LevelUp_Panel_Gold_Text, std::to_string(3 * LevelUp_AD_Reward_Gold));
            if (MAINMENU_Script* menu = MainMenu_Script.Get())
                if (MAINMENU_Top_UI_Script* top = menu->MainMenu_Top_UI_Script.Get()) top->Top_UI_Update();
            // Makes Update hide the advert button, and stops both a second advert and a second
            // payment for this notice.
            LevelUp_AD_View_Check = true;
            hub->Loading_Rotate(false);
            FIREBASE_SDK_Script::i()->Firebase_LogEvent("AD_View_Player_Level_Up");
            break;
        }
        case AD_RECEIVE_RESULT::END:
            // REWORD does not touch the music, so the track stopped by Levelup_AD_Start comes back
            // here when the advert ends.
            sound->Sound_Loop_Play(sound->Audio_Source_Loop, kMenuMusic);
            hub->Loading_Rotate(false);
            break;
        case AD_RECEIVE_RESULT::ERROR:
            // A spinner left in front would also keep the back key from the menu.
            hub->Loading_Rotate(false);
            sound->Sound_Loop_Play(sound->Audio_Source_Loop, kMenuMusic);
            hub->Ad_Reload_Fail_PopUp(nullptr);
            break;
    }
}

// ---- Weapon-unlock and re-delivery notices ------------------------------------------------------------

void MAINMENU_UI_Script::Weapon_Unlock_Panel_View(int Weapon_Index) {
    // Kept for Update, which looks up the model to turn by this index.
    Weapon_Unlock_Index = Weapon_Index;
    MAINMENU_Script* menu = MainMenu_Script.Get();
    if (menu)
        if (MAINMENU_Top_UI_Script* top = menu->MainMenu_Top_UI_Script.Get()) top->Panel_View(false);
    Show(Weapon_Sale_Button_OJ, false);
    Groups_View(false);
    if (menu) menu->Weapon_3D_OJ_Init(Weapon_Index);
    auto row = ALLDATA::WEAPON_DATA.find(Weapon_Index);
    // A weapon without a data row gets an empty name, which also wipes the name left from the
    // previous notice.
    Write(Weapon_Unlock_Name_Text, row != ALLDATA::WEAPON_DATA.end() ? row->second.Weapon_Name : "");
    Show(Weapon_Unlock_Panel_OJ, true);
}

// Undoes Weapon_Unlock_Panel_View and returns to MAIN_MENU_INIT. That initialisation is also what
// decides whether the sale button comes back, as it is not restored here.
void MAINMENU_UI_Script::Weapon_Unlock_Close() {
    MAINMENU_Script* menu = MainMenu_Script.Get();
    if (menu)
        if (MAINMENU_Top_UI_Script* top = menu->MainMenu_Top_UI_Script.Get()) top->Panel_View(true);
    Stage_Count_Init();
    Groups_View(true);
    // Passes -1 where opening the panel passed the weapon's index, so no weapon is named any more.
    if (menu) menu->Weapon_3D_OJ_Init(-1);
    Show(Weapon_Unlock_Panel_OJ, false);
    if (menu) menu->MainMenu_State = MAINMENU_STATE::MAIN_MENU_INIT;
}

// The panel stays up until InApp_Consume_OK_Button hides it and sends the controller back to
// MAIN_MENU_INIT.
void MAINMENU_UI_Script::InApp_Consume_Note_Panel_View(const std::string& note) {
    Write(InApp_Consume_Note_Panel_Text, note);
    Show(InApp_Consume_Note_Panel_OJ, true);
}

// Looks through the highest area returned by Area_Data_MAX_Check for the first stage whose saved
// value is 0 and starts it. If there is none, it returns false and leaves the mode, the selection
// and the controller's state as they were.
bool MAINMENU_UI_Script::First_Open_Stage_Start(MAINMENU_Script& menu) {
    Link_Script* hub = Link_Script::i();
    const int area = hub->Area_Data_MAX_Check();
    // The area test sits in the loop condition, so an area below 1 skips the search and ends in
    // false.
    for (int s = 1; area >= 1 && s <= kStagesPerArea; ++s)
        if (hub->Area_Data_Load(area, s) == 0) {
            hub->GamePlay_Mode = GAMEPLAY_MODE::STAGE;
            hub->Select_Area_Index = area;
            // Stages are numbered through all areas, with 20 to an area: stage 4 of area 3 becomes
            // 2 * 20 + 4 = 44.
            hub->Select_Stage_Index = (area - 1) * kStagesPerArea + s;
            menu.MainMenu_State = MAINMENU_STATE::PLAY_GAME_INIT;
            return true;
        }
    return false;
}
