/*
 * Fills and drives the screen at the end of a mission. UI_Init takes the mission driver and the
 * exit callback, hides the mode sections and has Mode_Section_Init show the one being played.
 * Update then copies the driver's totals into the labels every frame, so a reward raised by an
 * advert appears without a separate refresh, and it also sets the advert button and offers side
 * modes. Choices leave through the callback: Answer keeps it for later answers, Exit takes it out
 * and destroys the screen.
 */
#include "gameplay/RESULT_Panel_Script.h"

#include <cmath>
#include <utility>

#include "core/ALLDATA.h"
#include "core/DEFINE_Script.h"
#include "core/Link_Script.h"
#include "core/OBJECT_SIBLING_Script.h"
#include "core/SAVE_Script.h"
#include "engine/log/Log.h"
#include "engine/resource/ComponentRegistry.h"
#include "gameplay/AI_GAMEPLAY_Script.h"
#include "gameplay/CONTROL_Panel_Script.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/InGameQuestRewardPop.h"
#include "gameplay/Mission_Names.h"
#include "services/AD_MAX_Script.h"
#include "services/FIREBASE_SDK_Script.h"

GRIMHOLD_COMPONENT(
    RESULT_Panel_Script, "RESULT_Panel_Script",
    t.Field("Stage_Mode", &RESULT_Panel_Script::Stage_Mode)
        .Field("Survival_Mode", &RESULT_Panel_Script::Survival_Mode)
        .Field("Bonus_Mode", &RESULT_Panel_Script::Bonus_Mode)
        .Field("Trial_Mode", &RESULT_Panel_Script::Trial_Mode)
        .Field("New_Survival_Mode", &RESULT_Panel_Script::New_Survival_Mode)
        .Field("Boss_Raid_Mode", &RESULT_Panel_Script::Boss_Raid_Mode)
        .Field("PVP_Mode", &RESULT_Panel_Script::PVP_Mode)
        .Field("AD_Stage_Reward_Button_OJ", &RESULT_Panel_Script::AD_Stage_Reward_Button_OJ)
        .Field("AD_Survival_Reward_Button_OJ", &RESULT_Panel_Script::AD_Survival_Reward_Button_OJ)
        .Field("AD_Bouns_Reward_Button_OJ", &RESULT_Panel_Script::AD_Bouns_Reward_Button_OJ)
        .Field("AD_Trial_Reward_Button_OJ", &RESULT_Panel_Script::AD_Trial_Reward_Button_OJ)
        .Field("AD_New_Survival_Reward_Button_OJ", &RESULT_Panel_Script::AD_New_Survival_Reward_Button_OJ)
        .Field("AD_BossRaid_Reward_Button_OJ", &RESULT_Panel_Script::AD_BossRaid_Reward_Button_OJ)
        .Field("AD_PVP_Reward_Button_OJ", &RESULT_Panel_Script::AD_PVP_Reward_Button_OJ)
        .Field("Stage_Count_Text", &RESULT_Panel_Script::Stage_Count_Text)
        .Field("Survival_Count_Text", &RESULT_Panel_Script::Survival_Count_Text)
        .Field("Bonus_Count_Text", &RESULT_Panel_Script::Bonus_Count_Text)
        .Field("Trial_Count_Text", &RESULT_Panel_Script::Trial_Count_Text)
        .Field("New_Survival_Count_Text", &RESULT_Panel_Script::New_Survival_Count_Text)
        .Field("BossRaid_Count_Text", &RESULT_Panel_Script::BossRaid_Count_Text)
        .Field("PVP_Count_Text", &RESULT_Panel_Script::PVP_Count_Text)
        .Field("Stage_Mode_MainMenu_Button_OJ", &RESULT_Panel_Script::Stage_Mode_MainMenu_Button_OJ)
        .Field("Stage_Mode_Select_Stage_Button_OJ", &RESULT_Panel_Script::Stage_Mode_Select_Stage_Button_OJ)
        .Field("Stage_Mode_Next_Stage_Button_OJ", &RESULT_Panel_Script::Stage_Mode_Next_Stage_Button_OJ)
        .Field("BossRaid_Mode_MainMenu_Button_OJ", &RESULT_Panel_Script::BossRaid_Mode_MainMenu_Button_OJ)
        .Field("BossRaid_Mode_Select_Stage_Button_OJ",
               &RESULT_Panel_Script::BossRaid_Mode_Select_Stage_Button_OJ)
        .Field("BossRaid_Mode_Next_Stage_Button_OJ", &RESULT_Panel_Script::BossRaid_Mode_Next_Stage_Button_OJ)
        .Field("PVP_Mode_MainMenu_Button_OJ", &RESULT_Panel_Script::PVP_Mode_MainMenu_Button_OJ)
        .Field("m_rankImg", &RESULT_Panel_Script::m_rankImg)
        .Field("Bonus_Clear_Count_Text", &RESULT_Panel_Script::Bonus_Clear_Count_Text)
        .Field("Survival_Clear_Count_Text", &RESULT_Panel_Script::Survival_Clear_Count_Text)
        .Field("Bonus_Mode_Ok_Icon", &RESULT_Panel_Script::Bonus_Mode_Ok_Icon)
        .Field("Survival_Mode_Ok_Icon", &RESULT_Panel_Script::Survival_Mode_Ok_Icon)
        .Field("m_GrimholdObj", &RESULT_Panel_Script::m_GrimholdObj)
        .Field("m_lobbyTitle", &RESULT_Panel_Script::m_lobbyTitle)
        .Field("m_dayText", &RESULT_Panel_Script::m_dayText)
        .Field("Survival_NewRecord_OJ", &RESULT_Panel_Script::Survival_NewRecord_OJ)
        .Field("New_Survival_Wave_Text", &RESULT_Panel_Script::New_Survival_Wave_Text)
        .Field("BossRaid_Mode_Boss_Image", &RESULT_Panel_Script::BossRaid_Mode_Boss_Image)
        .Field("PVP_Results", &RESULT_Panel_Script::PVP_Results)
        .Field("PVP_Detail_Result", &RESULT_Panel_Script::PVP_Detail_Result)
        .Field("GradeText", &RESULT_Panel_Script::GradeText)
        .Field("GradeProgress", &RESULT_Panel_Script::GradeProgress)
        .Field("GradeSlider", &RESULT_Panel_Script::GradeSlider)
        .Field("Grade_Img", &RESULT_Panel_Script::Grade_Img)
        .Field("GradeUpObjects", &RESULT_Panel_Script::GradeUpObjects))

namespace {

using engine::GameObject;

// An empty or dead handle is skipped, so a control that is not linked does not stop the rest of
// the screen from being set up.
void Show(const engine::Ref<GameObject>& ref, bool shown) {
    if (GameObject* object = ref.Get()) object->SetActive(shown);
}

// An index past the end is ignored, which lets a linked list be shorter than the positions the
// code writes to.
void Show_At(const std::vector<engine::Ref<GameObject>>& list, size_t n, bool shown) {
    if (n < list.size()) Show(list[n], shown);
}

void Write(const engine::Ref<engine::Text>& ref, const std::string& text) {
    if (engine::Text* label = ref.Get()) label->set_text(text);
}

void Write_At(const std::vector<engine::Ref<engine::Text>>& list, size_t n, const std::string& text) {
    if (n < list.size()) Write(list[n], text);
}

std::string Comma(int value) {
    return Link_Script::i()->String_Format(STRING_FORMAT::INTEGER_COMMA, value);
}

std::string Percent(float value) {
    return Link_Script::i()->String_Format(STRING_FORMAT::FLOAT_2, value) + " %";
}

// An unknown name leaves the image with the sprite it had and logs a warning; an unlinked image is
// skipped without one.
void Set_Sprite(const engine::Ref<engine::Image>& ref,
                const std::unordered_map<std::string, engine::Sprite>& sprites, const std::string& name) {
    engine::Image* image = ref.Get();
    if (!image) return;
    if (auto found = sprites.find(name); found != sprites.end())
        image->set_sprite(found->second);
    else
        engine::Log::Warning("RESULT_Panel_Script: no sprite " + name);
}

// Preference keys of the one-time notices that a side mode is open.
constexpr char Survival_Open_Key[] = "SURVIVAL_MODE_OPEN_Check";
constexpr char BossRaid_Open_Key[] = "BOSSRAID_MODE_OPEN_Check";
constexpr char PVP_Open_Key[] = "PVP_MODE_OPEN_Check";

// The rival's HP, kills and head shots, where the rival keeps them.
template <typename Rival>
void Rival_Figures(const Rival* rival, float& hp, int& kills, int& heads) {
    // The body compiles only for a Rival type that has all three members. For another type, or a
    // null rival, the output arguments keep their earlier values, so the caller goes on showing
    // the last known figures.
    if constexpr (requires(const Rival& r) {
                      r.AI_HP;
                      r.Result_Kill_Count;
                      r.Result_Head_Shot_Count;
                  }) {
        if (!rival) return;
        hp = rival->AI_HP;
        kills = rival->Result_Kill_Count;
        heads = rival->Result_Head_Shot_Count;
    }
}

}  // namespace

std::string RESULT_Panel_Script::Number_Text(float value) {
    // nearbyint under the default rounding mode: halves go to the even neighbour.
    return Link_Script::i()->String_Format(STRING_FORMAT::INTEGER_COMMA,
                                           static_cast<int64_t>(std::nearbyint(static_cast<double>(value))));
}

// Each limit belongs to the lower band: grade 5 still gets the first colour, 6 the second, 15 the
// third and 16 the last. Channels run from 0 to 255, and the caller divides them by 255 for the
// image.
std::array<int, 3> RESULT_Panel_Script::Grade_Tint(int grade) {
    if (grade <= 5) return {124, 146, 157};
    if (grade <= 10) return {206, 93, 81};
    if (grade <= 15) return {255, 255, 255};
    return {255, 168, 0};
}

std::string RESULT_Panel_Script::Wave_Label(int wave) {
    return "WAVE " + std::to_string(wave);
}

// Order matters here: the driver has to be stored before Mode_Section_Init reads it, and the
// sections have to be hidden before the one in play is shown.
void RESULT_Panel_Script::UI_Init(engine::Ref<GAMEPLAY_Script> driver, Delegate_Int callback) {
    GamePlay_Script = driver;
    UI_Exit_Del = std::move(callback);
    Touch_Ok_Time = 0;
    Skip_Check = false;
    Num_UI_Move.fill(0);
    // Clears whatever the template left active, since Mode_Section_Init mostly turns on the parts
    // of one mode and does not turn off those of the others.
    for (const Obj* hidden : {&Stage_Mode,
                              &Survival_Mode,
                              &Bonus_Mode,
                              &Trial_Mode,
                              &New_Survival_Mode,
                              &Boss_Raid_Mode,
                              &PVP_Mode,
                              &AD_Stage_Reward_Button_OJ,
                              &AD_Survival_Reward_Button_OJ,
                              &AD_Bouns_Reward_Button_OJ,
                              &AD_Trial_Reward_Button_OJ,
                              &AD_New_Survival_Reward_Button_OJ,
                              &AD_PVP_Reward_Button_OJ,
                              &Stage_Mode_MainMenu_Button_OJ,
                              &Stage_Mode_Select_Stage_Button_OJ,
                              &Stage_Mode_Next_Stage_Button_OJ,
                              &BossRaid_Mode_MainMenu_Button_OJ,
                              &BossRaid_Mode_Select_Stage_Button_OJ,
                              &BossRaid_Mode_Next_Stage_Button_OJ,
                              &PVP_Mode_MainMenu_Button_OJ})
        Show(*hidden, false);
    Show_At(PVP_Results, 0, false);
    Show_At(PVP_Results, 1, false);
    Mode_Section_Init();
    // At 50 or more the advert reward is granted without an advert. This also sets the driver's
    // Result_AD_View_Check, which keeps the advert button hidden from then on.
    if (Link_Script::i()->RemoveAdCheck >= 50) Game_Result_AD_Receive_Delegate(AD_RECEIVE_RESULT::REWORD);
    OBJECT_SIBLING_Script::i()->OJ_View(&gameObject(), true);
    GameObject* pop =
        Link_Script::i()->Prefab_Load(Mission_Names::MainMenu_Prefab, Mission_Names::R01_Dalily_mission_01);
    // The handle is stored before the quests are set, so that Mode_Open_Check can wait for this
    // pop-up to close.
    Mission_Check_Transform = engine::Ref(pop);
    // The pop-up may claim nothing and destroy itself inside this call; the
    // handle then reads as closed (see Mission_Pop_Open).
    if (InGameQuestRewardPop* quests = pop ? pop->GetComponent<InGameQuestRewardPop>() : nullptr)
        quests->Set_Quest(QUEST_TYPE::DAILY);
    // Arms the three notices. Mode_Open_Check clears each flag on the first frame it gets past the
    // pop-up, so each notice is considered once per screen.
    Suvival_Unlock_Mission_Check = BossRaid_Unlock_Mission_Check = PVP_Unlock_Mission_Check = true;
}

// Sets what stays fixed while the screen is open; the running totals are left to Numbers_View. A
// missing driver counts as rank 0 and wave 0, and a mode without a case shows no section.
void RESULT_Panel_Script::Mode_Section_Init() {
    Link_Script* hub = Link_Script::i();
    const GAMEPLAY_Script* driver = GamePlay_Script.Get();
    switch (hub->GamePlay_Mode) {
        case GAMEPLAY_MODE::STAGE: {
            Show(Stage_Mode, true);
            Show(Stage_Mode_MainMenu_Button_OJ, true);
            Show(Stage_Mode_Select_Stage_Button_OJ, true);
            Show(Stage_Mode_Next_Stage_Button_OJ, true);
            const int rank = driver ? driver->Result_Rank : 0;
            // Keeps the index inside Rank_String: ranks 0 to 4 pick a sprite, and another rank
            // leaves the image as it is.
            if (rank >= 0 && rank < 5)
                Set_Sprite(m_rankImg, hub->Sprite_UI_Img, CONTROL_Panel_Script::Rank_String[rank]);
            Write(Bonus_Clear_Count_Text, std::to_string(hub->Bonus_Mode_Play_Count) + "/" +
                                              std::to_string(hub->Bonus_Mode_Play_MAX));
            Write(Survival_Clear_Count_Text, std::to_string(hub->Survival_Mode_Play_Count) + "/" +
                                                 std::to_string(hub->Survival_Mode_Play_MAX));
            // The mark appears only when the plays used equal the maximum exactly, for example 3/3
            // but not 2/3.
            Show(Bonus_Mode_Ok_Icon, hub->Bonus_Mode_Play_Count == hub->Bonus_Mode_Play_MAX);
            Show(Survival_Mode_Ok_Icon, hub->Survival_Mode_Play_Count == hub->Survival_Mode_Play_MAX);
            const auto c =
                CONTROL_Panel_Script::Stage_Countdown_Of(hub->Data_Loop_Area, hub->Select_Stage_Index);
            // Leaves one title visible, the one whose position equals c.Title. A value outside the
            // list hides them all.
            for (size_t n = 0; n < m_lobbyTitle.size(); ++n)
                Show(m_lobbyTitle[n], static_cast<int>(n) == c.Title);
            for (const Label& day : m_dayText) Write(day, std::to_string(c.Number));
            // On arrival the first day label is switched off and m_GrimholdObj takes over. Only
            // the Text component is disabled here, not its object.
            if (!m_dayText.empty())
                if (engine::Text* first = m_dayText[0].Get()) first->set_enabled(!c.Arrived);
            Show(m_GrimholdObj, c.Arrived);
            break;
        }
        case GAMEPLAY_MODE::SURVIVAL:
            Show(Survival_Mode, true);
            // The comparison is strict: with an earlier wave of 12, reaching 12 again shows no
            // record and reaching 13 does.
            Show(Survival_NewRecord_OJ, driver && driver->Result_Before_Wave < driver->Result_Wave);
            break;
        case GAMEPLAY_MODE::BONUS:
            Show(Bonus_Mode, true);
            break;
        case GAMEPLAY_MODE::TRIAL:
            Show(Trial_Mode, true);
            break;
        case GAMEPLAY_MODE::NEW_SURVIVAL:
            Show(New_Survival_Mode, true);
            Write(New_Survival_Wave_Text, Wave_Label(driver ? driver->Result_Wave : 0));
            break;
        case GAMEPLAY_MODE::BOSS_RAID: {
            Show(Boss_Raid_Mode, true);
            Show(BossRaid_Mode_MainMenu_Button_OJ, true);
            Show(BossRaid_Mode_Select_Stage_Button_OJ, true);
            // Hides the next button on the last raid. This relies on BOSSRAID_DATA being numbered
            // from 1 without gaps, so that with 10 rows stage 10 is the last; a gap in the keys
            // would break the test.
            Show(BossRaid_Mode_Next_Stage_Button_OJ,
                 hub->BossRaid_Select_Stage != static_cast<int>(ALLDATA::BOSSRAID_DATA.size()));
            auto row = ALLDATA::BOSSRAID_DATA.find(hub->BossRaid_Select_Stage);
            // A stage without a row in the table keeps the boss image from the template.
            if (row != ALLDATA::BOSSRAID_DATA.end())
                Set_Sprite(BossRaid_Mode_Boss_Image, hub->Sprite_Area_Img, row->second.Display_Img);
            break;
        }
        case GAMEPLAY_MODE::PVP: {
            Show(PVP_Mode, true);
            const auto tint = Grade_Tint(hub->User_Grade);
            if (engine::Image* emblem = Grade_Img.Get())
                emblem->set_color({tint[0] / 255.0f, tint[1] / 255.0f, tint[2] / 255.0f, 1});
            Show(PVP_Mode_MainMenu_Button_OJ, true);
            Show_At(PVP_Results, 0, hub->PVP_Result == PVP_RESULT::WIN);
            Show_At(PVP_Results, 1, hub->PVP_Result == PVP_RESULT::LOSE);
            // The second of these objects is for players who can still rise, so it is hidden at
            // the maximum grade.
            Show_At(GradeUpObjects, 1, hub->User_Grade < hub->PVP_Maximum_Grade);
            // Whole numbers 1 to 3 and 1 to 7: the integer range excludes its top.
            AI_Win = static_cast<float>(hub->PVP_Win + hub->Random(1, 4));
            // Rolled here and not in PVP_Grade_View, which runs every frame and would make the
            // figures jump. A player with 10 losses meets a rival with 11 to 17.
            AI_Lose = static_cast<float>(hub->PVP_Lose + hub->Random(1, 8));
            if (hub->Grade_Up) {
                Show_At(GradeUpObjects, 0, true);
                hub->Tier_Data_Save();
            } else {
                Show_At(GradeUpObjects, 0, false);
            }
            break;
        }
        default:
            break;
    }
}

// The position in each row is the position of the label in the matching Mode_Texts list, so the
// two must be changed together. Values are floats because the PVP row carries health beside the
// counts. The rival's figures come from members that Numbers_View refreshes just before it calls
// this.
std::vector<float> RESULT_Panel_Script::Result_Slots(GAMEPLAY_MODE mode) const {
    const GAMEPLAY_Script* d = GamePlay_Script.Get();
    // An empty row makes Numbers_View write no totals, so the labels keep their text.
    if (!d) return {};
    auto f = [](int v) { return static_cast<float>(v); };
    const float kills = f(d->Result_Kill_Count), heads = f(d->Result_Head_Shot_Count),
                run = f(d->Result_Max_Head_Shot_Count), coin = f(d->Result_Reward_Coin),
                gold = f(d->Result_Reward_Gold);
    switch (mode) {
        case GAMEPLAY_MODE::STAGE:
            return {kills, heads, run, f(d->Result_Score), f(d->Result_Exp), coin};
        case GAMEPLAY_MODE::SURVIVAL:
            return {kills, heads, run, f(d->Result_Wave), f(d->Result_Score), coin};
        case GAMEPLAY_MODE::BONUS:
            return {kills, coin};
        case GAMEPLAY_MODE::TRIAL:
            return {kills, heads, run, coin};
        case GAMEPLAY_MODE::NEW_SURVIVAL:
            return {kills, heads, run, coin, gold};
        case GAMEPLAY_MODE::BOSS_RAID:
            return {kills, heads, run, f(d->Result_Exp), coin, gold};
        case GAMEPLAY_MODE::PVP:
            return {d->Player_HP,
                    kills,
                    heads,
                    Rival_HP,
                    f(Rival_Kill_Count),
                    f(Rival_Head_Shot_Count),
                    coin,
                    gold,
                    f(d->Result_PVP_Point)};
        default:
            return {};
    }
}

// Returns a pointer to the member list itself, or null for a mode that has no section, which the
// caller has to test.
std::vector<RESULT_Panel_Script::Label>* RESULT_Panel_Script::Mode_Texts(GAMEPLAY_MODE mode) {
    switch (mode) {
        case GAMEPLAY_MODE::STAGE:
            return &Stage_Count_Text;
        case GAMEPLAY_MODE::SURVIVAL:
            return &Survival_Count_Text;
        case GAMEPLAY_MODE::BONUS:
            return &Bonus_Count_Text;
        case GAMEPLAY_MODE::TRIAL:
            return &Trial_Count_Text;
        case GAMEPLAY_MODE::NEW_SURVIVAL:
            return &New_Survival_Count_Text;
        case GAMEPLAY_MODE::BOSS_RAID:
            return &BossRaid_Count_Text;
        case GAMEPLAY_MODE::PVP:
            return &PVP_Count_Text;
        default:
            return nullptr;
    }
}

// The address returned also serves as an identity: AD_Button_View compares it to find the button
// of the mode in play.
RESULT_Panel_Script::Obj* RESULT_Panel_Script::Mode_AD_Button(GAMEPLAY_MODE mode) {
    switch (mode) {
        case GAMEPLAY_MODE::STAGE:
            return &AD_Stage_Reward_Button_OJ;
        case GAMEPLAY_MODE::SURVIVAL:
            return &AD_Survival_Reward_Button_OJ;
        case GAMEPLAY_MODE::BONUS:
            return &AD_Bouns_Reward_Button_OJ;
        case GAMEPLAY_MODE::TRIAL:
            return &AD_Trial_Reward_Button_OJ;
        case GAMEPLAY_MODE::NEW_SURVIVAL:
            return &AD_New_Survival_Reward_Button_OJ;
        case GAMEPLAY_MODE::BOSS_RAID:
            return &AD_BossRaid_Reward_Button_OJ;
        case GAMEPLAY_MODE::PVP:
            return &AD_PVP_Reward_Button_OJ;
        default:
            return nullptr;
    }
}

// ---- Per frame ------------------------------------------------------------------

void RESULT_Panel_Script::Update() {
    // Totals come first, because this call also sets Skip_Check, which lets the exit handled at
    // the end of the same frame close the screen at once.
    Numbers_View();
    AD_Button_View();
    // The numbers are the stage of area 1 that opens the mode (3, 10 and 15) and the index that
    // selects its panel and its answer.
    Mode_Open_Check(Suvival_Unlock_Mission_Check, Survival_Open_Key, 3, 0);
    Mode_Open_Check(BossRaid_Unlock_Mission_Check, BossRaid_Open_Key, 10, 1);
    Mode_Open_Check(PVP_Unlock_Mission_Check, PVP_Open_Key, 15, 2);
    // Escape acts as the exit button. A screen already being destroyed does not ask for the key.
    if (!gameObject().destroyPending() && OBJECT_SIBLING_Script::i()->ESC_Key_Event(&gameObject()))
        Button_Up_Event("TouchToExit_Button");
}

void RESULT_Panel_Script::Numbers_View() {
    // Totals are written in full with no count-up, so there is nothing to skip after the first
    // frame. Only an exit press that comes before it is absorbed in Button_Up_Event.
    Skip_Check = true;
    const GAMEPLAY_MODE mode = Link_Script::i()->GamePlay_Mode;
    // The rival is looked up by name each frame. If its rig or component is not found, the figures
    // from the last successful frame stay on screen.
    if (mode == GAMEPLAY_MODE::PVP)
        if (GameObject* rig = GameObject::Find(Mission_Names::AI_Camera_SET))
            Rival_Figures(static_cast<const AI_GAMEPLAY_Script*>(rig->GetComponent<AI_GAMEPLAY_Script>()),
                          Rival_HP, Rival_Kill_Count, Rival_Head_Shot_Count);
    const std::vector<float> slots = Result_Slots(mode);
    // Copies as many values as both sides hold, so a longer row cannot write past the end of
    // Num_UI_Move.
    for (size_t n = 0; n < slots.size() && n < Num_UI_Move.size(); ++n) Num_UI_Move[n] = slots[n];
    if (std::vector<Label>* texts = Mode_Texts(mode))
        for (size_t n = 0; n < slots.size(); ++n) Write_At(*texts, n, Number_Text(Num_UI_Move[n]));
    if (mode == GAMEPLAY_MODE::PVP) PVP_Grade_View();
}

void RESULT_Panel_Script::PVP_Grade_View() {
    Link_Script* hub = Link_Script::i();
    Write(GradeText, Comma(hub->User_Grade));
    Write_At(GradeProgress, 0,
             std::to_string(hub->User_Grade_Point) + " / " + std::to_string(hub->Grade_Require));
    // The text carries a {0} placeholder, three characters long, for the points still needed: with
    // 100 required and 40 held it becomes 60. A text without the placeholder is shown unchanged.
    std::string needed = hub->Text_Data(2000007);
    if (const size_t at = needed.find("{0}"); at != std::string::npos)
        needed.replace(at, 3, Comma(hub->Grade_Require - hub->User_Grade_Point));
    Write_At(GradeProgress, 1, needed);
    // The fill is points over requirement, so 40 of 100 gives 0.4, and a requirement of 0 gives an
    // empty bar in place of a division by zero. The value is set without notifying the slider's
    // listeners, as this runs every frame.
    if (engine::Slider* bar = GradeSlider.Get())
        bar->SetValueWithoutNotify(hub->Grade_Require != 0 ? static_cast<float>(hub->User_Grade_Point) /
                                                                 static_cast<float>(hub->Grade_Require)
                                                           : 0.0f);
    Write_At(PVP_Detail_Result, 0, Comma(hub->PVP_Win));
    Write_At(PVP_Detail_Result, 1, Comma(hub->PVP_Lose));
    // A rate of zero or below is shown as 0, and so is a NaN, because the comparison is false for
    // it.
    Write_At(PVP_Detail_Result, 2, Percent(hub->PVP_Rate > 0 ? hub->PVP_Rate : 0.0f));
    Write_At(PVP_Detail_Result, 3, Number_Text(AI_Win));
    Write_At(PVP_Detail_Result, 4, Number_Text(AI_Lose));
    // The rival's rate is derived from the two rolled figures: 12 wins and 8 losses make 20
    // matches and 60 percent. With no matches it is 0, which avoids dividing by zero.
    const float matches = AI_Win + AI_Lose;
    Write_At(PVP_Detail_Result, 5, Percent(matches > 0 ? AI_Win / matches * 100.0f : 0.0f));
    Write_At(PVP_Detail_Result, 6, hub->Player_Name);
    Write_At(PVP_Detail_Result, 7, hub->AI_Nickname);
}

// Runs every frame because an advert may finish loading while the screen is open, and because the
// button has to go once the reward is taken.
void RESULT_Panel_Script::AD_Button_View() {
    Link_Script* hub = Link_Script::i();
    const GAMEPLAY_Script* driver = GamePlay_Script.Get();
    const bool taken = driver && driver->Result_AD_View_Check;
    const bool loaded = AD_MAX_Script::i()->AD_IsLoad_Check(AD_KIND::REWARD);
    // Null for a mode without a button. No button in the loop equals null, so all of them are then
    // hidden.
    Obj* current = Mode_AD_Button(hub->GamePlay_Mode);
    for (GAMEPLAY_MODE mode :
         {GAMEPLAY_MODE::STAGE, GAMEPLAY_MODE::SURVIVAL, GAMEPLAY_MODE::BONUS, GAMEPLAY_MODE::TRIAL,
          GAMEPLAY_MODE::NEW_SURVIVAL, GAMEPLAY_MODE::BOSS_RAID, GAMEPLAY_MODE::PVP}) {
        Obj* button = Mode_AD_Button(mode);
        // The loop lists only modes that have a button, so the pointer is never null here. Four
        // things must hold to show it: the mode in play, a loaded advert, a reward not yet taken,
        // and RemoveAdCheck below 50.
        Show(*button, button == current && loaded && !taken && hub->RemoveAdCheck < 50);
    }
}

bool RESULT_Panel_Script::Mission_Pop_Open() const {
    const GameObject* pop = Mission_Check_Transform.Get();
    // A pop-up that destroyed itself can still be reachable through the handle for a while, so a
    // pending destruction counts as closed too.
    return pop && !pop->destroyPending();
}

// Shows the one-time notice for a side mode when area 1 has been played exactly as far as the
// given stage. The saved key stops it for good, while the flag stops it for this screen only.
void RESULT_Panel_Script::Mode_Open_Check(bool& flag, const char* key, int stage, int which) {
    // While the daily pop-up is open this returns with the flag still set, so the check is tried
    // again next frame and the two do not overlap.
    if (SAVE_Script::LoadData_Get_Int(key) == 1 || !flag || Mission_Pop_Open()) return;
    // Cleared before the remaining conditions, so a failed one ends the check for this screen. The
    // key is not saved in that case, and a later result screen can still show the notice.
    flag = false;
    Link_Script* hub = Link_Script::i();
    if (hub->GamePlay_Mode != GAMEPLAY_MODE::STAGE) return;
    if (SAVE_Script::LoadData_Get_Int(Link_Script::Area_Key(1)) != 1) return;
    // This test and the next select the furthest stage reached: for stage 3, its own saved value
    // must be above 0 and that of stage 4 must still be 0. A player already past that point gets
    // no notice.
    if (SAVE_Script::LoadData_Get_Int(Link_Script::Stage_Key(1, stage)) <= 0) return;
    if (SAVE_Script::LoadData_Get_Int(Link_Script::Stage_Key(1, stage + 1)) != 0) return;
    // The panel may answer after this screen is gone, so the callback holds a handle and checks it
    // instead of keeping a bare pointer.
    engine::Ref<RESULT_Panel_Script> self(this);
    auto answer = [self, which](int kind) {
        RESULT_Panel_Script* screen = self.Get();
        if (!screen) return;
        if (which == 0) screen->Survival_Mode_Open_UI_Panel_Delegate(kind);
        if (which == 1) screen->BossRaid_Mode_Open_UI_Panel_Delegate(kind);
        if (which == 2) screen->PVP_Mode_Open_UI_Panel_Delegate(kind);
    };
    if (which == 0) hub->Survival_Mode_Open_UI_Panel_View(answer);
    if (which == 1) hub->BossRiad_Mode_Open_UI_Panel_View(answer);
    if (which == 2) hub->PVP_Mode_Open_UI_Panel_View(answer);
    // Saved only once the panel has been requested, and recorded at once, so the notice does not
    // return on later screens whatever the player answers.
    SAVE_Script::SaveData(key, 1);
    SAVE_Script::SaveData_Record();
}

void RESULT_Panel_Script::Survival_Mode_Open_UI_Panel_Delegate(int Kind) {
    // Only answer 0 leaves for the new mode's menu; another answer keeps this screen open. The two
    // methods below follow the same rule.
    if (Kind == 0) Answer(GAMEPLAY_END_PATH::NEW_SURVIVAL_MAIN_MENU);
}
void RESULT_Panel_Script::BossRaid_Mode_Open_UI_Panel_Delegate(int Kind) {
    if (Kind == 0) Answer(GAMEPLAY_END_PATH::BOSS_RAID_MAIN_MENU);
}
void RESULT_Panel_Script::PVP_Mode_Open_UI_Panel_Delegate(int Kind) {
    if (Kind == 0) Answer(GAMEPLAY_END_PATH::PVP_MAIN_MENU);
}

// ---- Advert -----------------------------------------------------------------------

void RESULT_Panel_Script::Game_Result_Ad_Start() {
    // With adverts removed, or in the editor, both answers of a watched advert are played back
    // directly, so the reward goes through the same code as a real one.
    if (Link_Script::i()->RemoveAdCheck >= 50 || DEFINE_Script::Define_DEVICE == DEFINE_DEVICE::EDITOR) {
        Game_Result_AD_Receive_Delegate(AD_RECEIVE_RESULT::REWORD);
        Game_Result_AD_Receive_Delegate(AD_RECEIVE_RESULT::END);
        return;
    }
    // Stays on until Game_Result_AD_Receive_Delegate handles the answer.
    Link_Script::i()->Loading_Rotate(true);
    engine::Ref<RESULT_Panel_Script> self(this);
    // The advert may outlast this screen, so its answer goes through a handle and is dropped if
    // the screen no longer exists.
    AD_MAX_Script::i()->AD_Show(AD_KIND::REWARD, this, [self](AD_RECEIVE_RESULT result) {
        if (RESULT_Panel_Script* screen = self.Get()) screen->Game_Result_AD_Receive_Delegate(result);
    });
}

void RESULT_Panel_Script::Game_Result_AD_Receive_Delegate(AD_RECEIVE_RESULT result) {
    Link_Script* hub = Link_Script::i();
    GAMEPLAY_Script* driver = GamePlay_Script.Get();
    switch (result) {
        case AD_RECEIVE_RESULT::REWORD:
            // The reward is taken once per screen, however many answers arrive.
            if (!driver || driver->Result_AD_View_Check) break;
            // Adds twice the reward to the player's coins and triples the figure on display: a
            // reward of 100 credits 200 more and reads 300 on the next Numbers_View. The credit
            // must come first, since it uses the figure before it is tripled.
            hub->User_Coin_Plus(driver->Result_Reward_Coin * 2);
            driver->Result_Reward_Coin *= 3;
            // Gold is multiplied in this mode alone; the raid and PVP rows also list gold, but
            // theirs stays as earned.
            if (hub->GamePlay_Mode == GAMEPLAY_MODE::NEW_SURVIVAL) {
                hub->User_Gold_Plus(driver->Result_Reward_Gold * 2);
                driver->Result_Reward_Gold *= 3;
            }
            hub->Player_Data_Save();
            // Kept on the driver, this flag both blocks a second reward and hides the button
            // through AD_Button_View.
            driver->Result_AD_View_Check = true;
            hub->Loading_Rotate(false);
            FIREBASE_SDK_Script::i()->Firebase_LogEvent("AD_View_Game_Clear_Reword");
            break;
        case AD_RECEIVE_RESULT::END:
            // Also stops the loading sign when no reward was taken, since the branch above can
            // leave before reaching its own call.
            hub->Loading_Rotate(false);
            break;
        case AD_RECEIVE_RESULT::ERROR:
            // Nothing is credited and the flag stays clear, so the button can be offered again
            // while an advert is loaded.
            hub->AD_FAIL_Panel_Panel_View(nullptr);
            break;
    }
}

// ---- Controls ---------------------------------------------------------------------

void RESULT_Panel_Script::Answer(GAMEPLAY_END_PATH path) {
    // Kept for later answers: only the exit takes the callback out.
    if (UI_Exit_Del) UI_Exit_Del(static_cast<int>(path));
}

void RESULT_Panel_Script::Exit() {
    engine::Destroy(&gameObject());
    // The callback is moved to a local and the member cleared before the call, so anything the
    // callback triggers, such as another Exit or Answer, finds no callback to run twice.
    Delegate_Int callback = std::move(UI_Exit_Del);
    UI_Exit_Del = nullptr;
    if (callback) callback(static_cast<int>(GAMEPLAY_END_PATH::STAGE_MAIN_MENU));
}

void RESULT_Panel_Script::Button_Down_Event(const std::string&) {}

void RESULT_Panel_Script::Button_Up_Event(const std::string& name) {
    // Drops presses that arrive between Exit and the actual removal of the object.
    if (gameObject().destroyPending()) return;
    Link_Script* hub = Link_Script::i();
    const bool raid = hub->GamePlay_Mode == GAMEPLAY_MODE::BOSS_RAID;
    const bool pvp = hub->GamePlay_Mode == GAMEPLAY_MODE::PVP;
    if (name == "TouchToExit_Button") {
        // A press before the first Update only sets the flag; the next one leaves.
        if (!Skip_Check) {
            Skip_Check = true;
            return;
        }
        Exit();
    } else if (name == "Mainmenu") {
        if (raid) {
            Answer(GAMEPLAY_END_PATH::STAGE_MAIN_MENU);
        } else {
            // Outside raids the rival's nickname is erased before the screen answers, so the next
            // match does not start with it. This runs for the other modes too, not just PVP.
            hub->PVP_AI_Nickname_Erase();
            Answer(pvp ? GAMEPLAY_END_PATH::PVP_MAIN_MENU : GAMEPLAY_END_PATH::STAGE_MAIN_MENU);
        }
    } else if (name == "Stageselect") {
        Answer(raid ? GAMEPLAY_END_PATH::BOSS_RAID_SELECT_MENU : GAMEPLAY_END_PATH::STAGE_SELECT_MENU);
    } else if (name == "Again" || name == "Nextstage") {
        // Both buttons share the ticket check below and differ only in the path they answer with.
        const bool again = name == "Again";
        if (!raid) {
            Answer(again ? GAMEPLAY_END_PATH::STAGE_RETRY : GAMEPLAY_END_PATH::STAGE_NEXT);
        } else if (hub->BossRaid_Ticket_Now_Count <= 0) {
            // A raid cannot be replayed or continued without a ticket. The entry-time panel opens
            // instead, no answer is sent, and this screen stays.
            hub->BossRaid_Entry_Time_Panel_View(nullptr);
        } else {
            Answer(again ? GAMEPLAY_END_PATH::BOSS_RAID_RETRY : GAMEPLAY_END_PATH::BOSS_RAID_NEXT);
        }
    } else if (name == "NewSurvival_MainMenu_Button") {
        Answer(GAMEPLAY_END_PATH::NEW_SURVIVAL_MAIN_MENU);
    } else if (name == "AD_Reward_Button") {
        Game_Result_Ad_Start();
    }
}
