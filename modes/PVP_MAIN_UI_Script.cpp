/*
 * Draws the lobby from the hub's fields and turns button names into actions. UI_Init settles due
 * promotions first, so the grade, the gauge and the reward popup that follow show the final grade.
 * Afterwards Update refreshes the countdown while no ticket is left, repeats the item selection
 * and polls the back key. Once Closing is set, Update and Button_Up_Event do nothing. A match
 * start goes out through the callback given at opening, while leaving goes through Lobby_Exit.
 */
#include "modes/PVP_MAIN_UI_Script.h"

#include <array>
#include <utility>

#include "core/ALLDATA.h"
#include "core/CHEAT_Script.h"
#include "core/Link_Script.h"
#include "core/OBJECT_SIBLING_Script.h"
#include "engine/log/Log.h"
#include "engine/math/Color32.h"
#include "engine/resource/ComponentRegistry.h"
#include "frontend/MAINMENU_Script.h"
#include "frontend/MAINMENU_Top_UI_Script.h"
#include "frontend/Text_Format.h"
#include "frontend/Widget_Helpers.h"
#include "modes/PVP_ENTRY_TIME_Script.h"
#include "modes/PVP_ENTRY_TIME_UI_Script.h"
#include "modes/PVP_REPEAT_REWARD_Script.h"
#include "modes/PVP_Reward_Popup_Script.h"
#include "modes/Player_Name_Change.h"

using namespace widgets;

GRIMHOLD_COMPONENT(PVP_MAIN_UI_Script, "PVP_MAIN_UI_Script",
                   Weapon_Item_Lobby::Lobby_Fields(t)
                       .Field("Ticket_Count_Text", &PVP_MAIN_UI_Script::Ticket_Count_Text)
                       .Field("Player_Name", &PVP_MAIN_UI_Script::Player_Name)
                       .Field("Grade_Img", &PVP_MAIN_UI_Script::Grade_Img)
                       .Field("PVP_Stat_Text", &PVP_MAIN_UI_Script::PVP_Stat_Text)
                       .Field("Grade_Stat_Text", &PVP_MAIN_UI_Script::Grade_Stat_Text)
                       .Field("Grade_Slider", &PVP_MAIN_UI_Script::Grade_Slider)
                       .Field("Frequency_Reward_Count", &PVP_MAIN_UI_Script::Frequency_Reward_Count)
                       .Field("Info_Text", &PVP_MAIN_UI_Script::Info_Text)
                       .Field("PVP_Play_Gauge", &PVP_MAIN_UI_Script::PVP_Play_Gauge)
                       .Field("PVP_Reward_OJ", &PVP_MAIN_UI_Script::PVP_Reward_OJ))

namespace {

constexpr int kFirstItem = 2;
constexpr int kPointsToGoText = 2000007;
constexpr const char* kPvpFolder = "6_PVP_Prefab/";
// The play counts the track marks, one eighth of the gauge apart.
constexpr std::array<int, PVP_MAIN_UI_Script::kPlayCountMarks> kMarks{0,   20,   50,   100, 200,
                                                                      500, 1000, 1500, 2000};

std::string Comma(int value) {
    return Link_Script::i()->String_Format(STRING_FORMAT::INTEGER_COMMA, value);
}

void Set_Value(const engine::Ref<engine::Slider>& slider, float value) {
    if (engine::Slider* s = slider.Get()) s->set_value(value);
}

}  // namespace

// ---- Opening ------------------------------------------------------------------------------

void PVP_MAIN_UI_Script::UI_Init(MAINMENU_Script* controller, Delegate_Bool callback) {
    Link_Script* hub = Link_Script::i();
    MainMenu_Script = controller;
    UI_Exit_Bool = std::move(callback);
    Top_Bar_Lobby_View();
    Show(GameStart_Button_OJ, true);

    // Changes the hub's grade, so it has to come before Grade_View. The list is kept for
    // Open_Grade_Reward, which runs after the views are drawn.
    const std::vector<int> promoted = Apply_Pending_Promotions();
    Weapon_Slot_View(hub->User_Weapon_Slot_1_Index);
    Item_Select(kFirstItem);
    Ticket_View();
    OBJECT_SIBLING_Script::i()->OJ_View(&gameObject(), true);
    Set_Text(Player_Name, hub->Player_Name);
    Record_View();
    Grade_View();
    Repeat_UI_Init();
    Open_Grade_Reward(promoted);
    Item_Select(kFirstItem);
}

// Returns the grades reached in rising order: going from grade 3 to 5 gives {4, 5}, and too few
// points give an empty list. The condition reads points, requirement and grade from the hub again
// on each pass, because the call in the loop changes them there.
std::vector<int> PVP_MAIN_UI_Script::Apply_Pending_Promotions() {
    Link_Script* hub = Link_Script::i();
    std::vector<int> promoted;
    // Each step raises the grade by one, so the loop ends at the top grade at the latest.
    while (hub->User_Grade_Point >= hub->Grade_Require && hub->User_Grade < ALLDATA::PVP_Maximum_Grade) {
        hub->User_PVP_Point_Set();
        promoted.push_back(hub->User_Grade);
    }
    return promoted;
}

// Opens the reward popup in one of two forms. Two or more promotions are passed as a list;
// otherwise the popup gets only the type. The list may also be empty: if the hub's Grade_Up is set
// and the grade is above 1, the popup still opens, so a promotion not applied during this opening
// is shown too.
void PVP_MAIN_UI_Script::Open_Grade_Reward(const std::vector<int>& promoted) {
    Link_Script* hub = Link_Script::i();
    if (!hub->Grade_Up) return;
    const bool several = promoted.size() >= 2;
    // Grade 1 pays nothing, so there would be no reward to show.
    if (!several && hub->User_Grade <= 1) return;
    engine::GameObject* go = hub->Prefab_Load(kPvpFolder, "PVP_Reward");
    PVP_Reward_Popup_Script* popup = go ? go->GetComponent<PVP_Reward_Popup_Script>() : nullptr;
    if (!popup) {
        engine::Log::Warning("PvP lobby: the tier reward popup could not be placed");
        return;
    }
    if (several)
        popup->Set_Quest(PVP_REWARD_TYPE::TIER, promoted);
    else
        popup->Set_Quest(PVP_REWARD_TYPE::TIER);
}

void PVP_MAIN_UI_Script::Ticket_View() {
    Link_Script* hub = Link_Script::i();
    // At zero tickets the remaining time takes the place of the count, and Update calls this again
    // on each frame so that the time keeps running.
    if (hub->PVP_Ticket_Now_Count >= 1)
        Set_Text(Ticket_Count_Text, "(" + std::to_string(hub->PVP_Ticket_Now_Count) + "/" +
                                        std::to_string(ALLDATA::PVP_TICKET_MAX) + ")");
    else
        Set_Text(Ticket_Count_Text, PVP_ENTRY_TIME_Script::i()->Remain_Time_Text());
}

void PVP_MAIN_UI_Script::Record_View() {
    Link_Script* hub = Link_Script::i();
    // A template with fewer than three labels yields an empty reference here, so the list is not
    // read past its end.
    Set_Text(PVP_Stat_Text.size() > 0 ? PVP_Stat_Text[0] : engine::Ref<engine::Text>(), Comma(hub->PVP_Win));
    Set_Text(PVP_Stat_Text.size() > 1 ? PVP_Stat_Text[1] : engine::Ref<engine::Text>(), Comma(hub->PVP_Lose));
    // A rate of 0 or below gets a fixed text and does not go through the formatter.
    const std::string rate =
        hub->PVP_Rate > 0 ? hub->String_Format(STRING_FORMAT::FLOAT_2, hub->PVP_Rate) + " %" : "0.00 %";
    Set_Text(PVP_Stat_Text.size() > 2 ? PVP_Stat_Text[2] : engine::Ref<engine::Text>(), rate);
}

// The limits 5, 10 and 15 are those of the bands in PVP_Grade_Reward, so the tint changes at the
// same grades as the payout: grade 10 still has the second colour, grade 11 the third. There is no
// range check; a grade below 1 gets the first colour and one above 20 the last.
engine::Color PVP_MAIN_UI_Script::Grade_Colour(int grade) {
    if (grade <= 5) return engine::Color32(124, 146, 157, 255);
    if (grade <= 10) return engine::Color32(206, 93, 81, 255);
    if (grade <= 15) return engine::Color32(255, 255, 255, 255);
    return engine::Color32(255, 168, 0, 255);
}

void PVP_MAIN_UI_Script::Grade_View() {
    Link_Script* hub = Link_Script::i();
    Tint(Grade_Img, Grade_Colour(hub->User_Grade));
    auto stat = [this](int k) {
        return k < static_cast<int>(Grade_Stat_Text.size()) ? Grade_Stat_Text[k]
                                                            : engine::Ref<engine::Text>();
    };
    Set_Text(stat(0), Comma(hub->User_Grade));
    // With 30 points of 50 the labels read "30 / 50" and 20 points to go. At the top grade there
    // is nothing left to reach, so the third label is switched off. Both branches set its
    // visibility, which overrules whatever state the template left it in.
    if (hub->User_Grade < ALLDATA::PVP_Maximum_Grade) {
        Set_Text(stat(1), std::to_string(hub->User_Grade_Point) + " / " + std::to_string(hub->Grade_Require));
        Set_Text(stat(2), Text_Format::With(hub->Text_Data(kPointsToGoText),
                                            Comma(hub->Grade_Require - hub->User_Grade_Point)));
        if (engine::Text* t = stat(2).Get()) t->gameObject().SetActive(true);
    } else {
        Set_Text(stat(1), std::to_string(hub->User_Grade_Point) + " / 0");
        if (engine::Text* t = stat(2).Get()) t->gameObject().SetActive(false);
    }
    // A requirement of 0 only stands at the top grade, where the gauge is full.
    const float fill = hub->Grade_Require > 0 ? static_cast<float>(hub->User_Grade_Point) /
                                                    static_cast<float>(hub->Grade_Require)
                                              : 1.0f;
    // For example, 30 of 50 points give 0.6. Since UI_Init applies promotions first, the points
    // are below the requirement here unless the top grade is reached.
    Set_Value(Grade_Slider, fill);
}

// ---- Play-count track ---------------------------------------------------------------------

float PVP_MAIN_UI_Script::Play_Gauge_Value(int played) {
    // Only counts above the last mark need this shortcut; exactly 2000 reaches 1 through the
    // formula, as 7 * 250 + 500 * 250 / 500 = 2000.
    if (played > kPlayCountTop) return 1.0f;
    // Ends at the first mark that is not below the count, so the count lies above mark i - 1 and
    // at most at mark i. A count of 0 or less stays at i = 0 and leaves the gauge empty.
    int i = 0;
    while (i < kPlayCountMarks - 1 && kMarks[static_cast<size_t>(i)] < played) ++i;
    float x = 0;
    if (i > 0) {
        const float low = static_cast<float>(kMarks[static_cast<size_t>(i - 1)]);
        const float high = static_cast<float>(kMarks[static_cast<size_t>(i)]);
        // Interpolates between the two marks, which are equally far apart on the track though
        // their counts are not. For 35 plays, between 20 and 50, i is 2 and x is 250 + 15 * 250 /
        // 30 = 375, a gauge value of 0.1875.
        x = static_cast<float>(i - 1) * kTrackStep +
            (static_cast<float>(played) - low) * kTrackStep / (high - low);
    }
    // The track is eight steps of 250 long, 2000 in all, which equals kPlayCountTop. The division
    // relies on that match: changing the step, the number of marks or the top count alone would
    // skew the gauge.
    return x / static_cast<float>(kPlayCountTop);
}

// Draws the play-count track from the hub's count of matches. It can run again on an open lobby,
// because the rows are placed from their remembered template positions and not from where they
// stand now.
void PVP_MAIN_UI_Script::Repeat_UI_Init() {
    Link_Script* hub = Link_Script::i();
    const int played = hub->PVP_Frequency;
    Set_Value(PVP_Play_Gauge, Play_Gauge_Value(played));
    if (played <= kPlayCountTop)
        Set_Text(Frequency_Reward_Count, std::to_string(played) + " / " + std::to_string(kPlayCountTop));

    // The rows stand 250 apart to the right of where the template placed them.
    if (Reward_Row_Places.size() != PVP_Reward_OJ.size()) {
        // Taken before the rows are first moved; on later runs the sizes match and the places are
        // kept. Otherwise each run would shift the rows further right. An empty reference stores a
        // zero vector, which keeps the indices of both lists in step.
        Reward_Row_Places.clear();
        for (const auto& row : PVP_Reward_OJ)
            Reward_Row_Places.push_back(row.Get() ? row.Get()->transform().localPosition()
                                                  : engine::Vector3{});
    }
    // Rows start out hidden, so one without reward data, or one beyond the eighth, stays out of
    // sight.
    for (const auto& row : PVP_Reward_OJ) Show(row, false);
    // Row k takes entry k - 1 of the widget list and key k of the reward table. Mark 0 is the
    // start of the track and has no row.
    for (int k = 1; k < kPlayCountMarks; ++k) {
        engine::GameObject* row = At(PVP_Reward_OJ, k - 1);
        if (!row) continue;
        auto data = ALLDATA::PLAYCOUNT_REWARD_DATA.find(k);
        if (data == ALLDATA::PLAYCOUNT_REWARD_DATA.end()) {
            engine::Log::Warning("PvP lobby: no play-count reward row " + std::to_string(k));
            continue;
        }
        row->SetActive(true);
        engine::Vector3 place = Reward_Row_Places[static_cast<size_t>(k - 1)];
        // Row 1 moves 250 to the right and row 8 moves 2000, the same spacing the gauge uses for
        // its marks.
        place.x += kTrackStep * static_cast<float>(k);
        row->transform().set_localPosition(place);
        // The number k also serves the row as its index into the hub's claim flags.
        if (auto* reward = row->GetComponent<PVP_REPEAT_REWARD_Script>()) reward->Init(data->second, k);
    }
}

// ---- Every frame --------------------------------------------------------------------------

void PVP_MAIN_UI_Script::Update() {
    if (Closing) return;
    if (Link_Script::i()->PVP_Ticket_Now_Count <= 0) Ticket_View();
    Item_Select(Now_Select_Item_Index);
    // The back key takes the exit button's path, so both leave through the same Lobby_Exit call.
    if (OBJECT_SIBLING_Script::i()->ESC_Key_Event(&gameObject())) Button_Up_Event("Exit_Button");
}

// ---- Controls -----------------------------------------------------------------------------

void PVP_MAIN_UI_Script::Button_Down_Event(const std::string&) {}

// The exit and weapon change branches return early because they leave the lobby. The other
// branches run on to the last line, which shows the start button again.
void PVP_MAIN_UI_Script::Button_Up_Event(const std::string& name) {
    if (Closing) return;
    Link_Script* hub = Link_Script::i();
    if (name == "Exit_Button") {
        // Both exits pass the same return value; only the flag tells a plain exit from a weapon
        // change.
        Lobby_Exit(false, WEAPON_SHOP_RETURN_CHECK::PVP);
        return;
    }
    if (name == "Weapon_Change_Button") {
        Lobby_Exit(true, WEAPON_SHOP_RETURN_CHECK::PVP);
        return;
    }
    if (name == "GameStart_Button") {
        Game_Start();
    } else if (name == "Player_Name") {
        engine::GameObject* go = hub->Prefab_Load(kPvpFolder, "Player_Name_Change_Popup");
        if (auto* popup = go ? go->GetComponent<Player_Name_Change>() : nullptr) {
            // The popup may outlive the lobby, so its callback holds a reference that can be
            // tested and not a bare pointer. If the lobby is gone, the callback returns before it
            // draws or saves.
            engine::Ref<PVP_MAIN_UI_Script> self(this);
            popup->UI_Init([self](bool) {
                PVP_MAIN_UI_Script* lobby = self.Get();
                if (!lobby) return;
                Set_Text(lobby->Player_Name, Link_Script::i()->Player_Name);
                Link_Script::i()->Player_Data_Save();
            });
        } else {
            engine::Log::Warning("PvP lobby: the nickname popup could not be placed");
        }
    } else if (name == "Tier_Info") {
        if (!hub->Prefab_Load(kPvpFolder, "PVP_Grade_Reward_UI_Panel"))
            engine::Log::Warning("PvP lobby: the tier table could not be placed");
    } else {
        // Names not handled above belong to the weapon and item controls of the base class.
        Weapon_Item_Control(name);
    }
    Show(GameStart_Button_OJ, true);
}

// Has three outcomes. With a connection and a ticket, or with the cheat switch on, the callback is
// told to start. Without a ticket the countdown opens, and with a ticket but no connection the
// reconnect panel does. The ticket is tested first, so a player who lacks both sees the countdown.
void PVP_MAIN_UI_Script::Game_Start() {
    Link_Script* hub = Link_Script::i();
    const bool ticket = hub->PVP_Ticket_Now_Count >= 1;
    // The connection check stands first in the condition, so it is called on each start, with or
    // without a ticket.
    if ((hub->Network_Connect_Check() && ticket) || CHEAT_Script::Cheat_PVP_Infinity) {
        // The menu spends the ticket once a match is found; the lobby stays open under the wait popup.
        Delegate_Bool callback = UI_Exit_Bool;
        // Called through a copy, so the running function survives if the call replaces or clears
        // UI_Exit_Bool. The member is not cleared here, which lets the player start again from the
        // same lobby.
        if (callback) callback(true);
        return;
    }
    if (!ticket) {
        engine::GameObject* go = hub->Prefab_Load(kPvpFolder, "PVP_Entry_Time_UI_Panel");
        if (auto* popup = go ? go->GetComponent<PVP_ENTRY_TIME_UI_Script>() : nullptr)
            popup->UI_Init(nullptr);
        else
            engine::Log::Warning("PvP lobby: the ticket countdown could not be placed");
        return;
    }
    hub->Network_ReConnect_UI_Panel();
}
