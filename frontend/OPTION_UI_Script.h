#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Button_Relay_Panel.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class MAINMENU_Script;
class LANGUAGE_LIST_ITEM_Script;

// The menu's options screen: volumes and look speeds, vibration, frame rate,
// resolution, shadows, push messages and language, the player's id and the
// version, help pages, and the cloud backup and restore of the save. Created
// once per menu scene and reused.
class OPTION_UI_Script : public Button_Relay_Panel {
  public:
    engine::Ref<MAINMENU_Script> MainMenu_Script;
    engine::Ref<engine::Slider> Sound_Slider;
    engine::Ref<engine::Slider> Sound_BGM_Slider;
    engine::Ref<engine::Slider> Control_Slider;
    engine::Ref<engine::Slider> Zoom_Control_Slider;
    engine::Ref<engine::GameObject> Push_On_OJ;
    engine::Ref<engine::GameObject> Push_Off_OJ;
    engine::Ref<engine::GameObject> Vibration_OJ;
    engine::Ref<engine::Image> Vibration_ON_Select_Img;
    engine::Ref<engine::Image> Vibration_OFF_Select_Img;
    engine::Ref<engine::Image> FPS_30_Select_Img;
    engine::Ref<engine::Image> FPS_60_Select_Img;
    engine::Ref<engine::Image> Resolution_NHD_Img;
    engine::Ref<engine::Image> Resolution_QHD_Img;
    engine::Ref<engine::Image> Resolution_HD_Img;
    engine::Ref<engine::Image> Shadow_ON_Img;
    engine::Ref<engine::Image> Shadow_Off_Img;
    engine::Ref<engine::Text> UserID_Text;
    engine::Ref<engine::GameObject> Language_Popup_OJ;
    std::vector<engine::Ref<LANGUAGE_LIST_ITEM_Script>> Language_List_Item;
    engine::Ref<engine::GameObject> Zendesk_Popup_OJ;
    engine::Ref<engine::Text> Zendesk_Popup_Text;
    engine::Ref<engine::GameObject> Zendesk_Result_Popup_OJ;
    engine::Ref<engine::GameObject> Zendesk_Result_Popup_OK_OJ;
    engine::Ref<engine::Text> Zendesk_Result_Popup_Text;
    std::string Zendesk_Text_URL;
    engine::Ref<engine::GameObject> Help_Popup_OJ;
    std::vector<engine::Ref<engine::GameObject>> Help_Image_OJ;
    int Help_Image_Index = 0;
    engine::Ref<engine::GameObject> GDPR_Button_OJ;
    engine::Ref<engine::Text> Version_Text;
    engine::Ref<engine::Text> Last_Backup_Text;
    engine::Ref<engine::GameObject> Gamedata_UI_OJ;
    engine::Ref<engine::GameObject> Backup_Total_Popup_OJ;
    engine::Ref<engine::GameObject> Backup_YesNo_Popup_OJ;
    engine::Ref<engine::GameObject> Backup_Complete_Popup_OJ;
    engine::Ref<engine::GameObject> Restore_YesNo_Popup_OJ;
    engine::Ref<engine::GameObject> Restore_Complete_Popup_OJ;
    engine::Ref<engine::GameObject> Backup_Nodata_Popup_OJ;
    int Now_Language_Index = 0;

    void Option_UI_Init();
    void Panel_View(bool show);
    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

    // The support reward: asks the reward service and shows its answer.
    void Tarvelo_Door_Connect();
    // The gold of a reward answer: a whole 32-bit decimal number above 0 (white
    // space around it allowed) and at most Reward_Max; 0 for anything else.
    static int Reward_Gold(const std::string& body);
    static constexpr int Reward_Max = 100000;
    static constexpr float Reward_Timeout = 10.0f;

    // "Year.Month.Day" of a stored date, no zero padding; "---" for never.
    static std::string Backup_Date_Text(int64_t stored);
    // The row of a control named "Language_List_Item (N)", N in 0..rows-1, written exactly.
    static bool Language_Row(const std::string& name, int rows, int& row);

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Displays_Refresh();
    void Language_Check_Refresh();
    void Backup_Poll();
    void Help_Page(int page);
    const char* Back_Key_Control() const;
    // A backup or restore started here and not yet answered, and for how long.
    bool Request_Pending = false;
    float Request_Time = 0;
    // The support request under way (its serial, so a late answer is ignored).
    void Reward_Answer(int serial, bool error, const std::string& body);
    int Reward_Serial = 0;
    bool Reward_Pending = false;
    float Reward_Time = 0;
};
