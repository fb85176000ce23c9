#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/Button_Relay_Panel.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class MAINMENU_Script;
class MAINMENU_Top_UI_Script;

enum class GEAR_UI_KIND : int {
    MAIN_MENU = 0,
    SURVIVAL = 1,
};

// The gear menu: raises the five gear levels with coin (never past the
// player's level) and sells the four consumable items. Entries 0 to 4 are the
// gear slots, 5 to 8 the items 0 to 3. Placed in the skill panel and the
// survival-defence lobby.
class GEAR_MENU_UI_Script : public Button_Relay_Panel {
  public:
    static constexpr int Entry_Count = 9;
    static constexpr int Gear_Count = 5;
    static constexpr int Quick_Reload_Entry = 7;
    static constexpr int Quick_Reload_Pieces = 5;
    static constexpr std::array<int, 4> Item_Buy_Price{10, 1, 1500, 5};

    std::vector<engine::Ref<engine::GameObject>> Gear_Button_OJ;
    std::vector<engine::Ref<engine::GameObject>> Position_UI_OJ;
    std::vector<engine::Ref<engine::GameObject>> Active_Img_OJ;
    std::vector<engine::Ref<engine::Text>> Gear_Item_Num_Text;
    std::vector<engine::Ref<engine::GameObject>> Gear_Item_Check_Img;
    engine::Ref<engine::Text> Info_Title_Text;
    engine::Ref<engine::Text> Info_Note_Text;
    engine::Ref<engine::GameObject> Upgrade_Button_OJ;
    engine::Ref<engine::Image> Upgrade_Button_Icon_Img;
    engine::Ref<engine::Text> Upgrade_Button_Note_Text;
    engine::Ref<engine::Text> Upgrade_Button_Price_Text;
    engine::Ref<engine::Image> Gear_Reload_Img;

    GEAR_UI_KIND Gear_UI_Kind = GEAR_UI_KIND::MAIN_MENU;
    int Gear_Item_List_Index = 0;

    void Gear_Menu_UI_Init(GEAR_UI_KIND kind, MAINMENU_Script* menu, MAINMENU_Top_UI_Script* top);
    void Gear_Item_List_Init(int index);
    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

    // The coin the upgrade from a gear level costs.
    static int Gear_Price(int level) { return 500 * level + 500; }

  protected:
    void Update() override;

  private:
    void Buy();
    void Redraw_After_Buy();
    engine::Ref<MAINMENU_Script> MainMenu_Script;
    engine::Ref<MAINMENU_Top_UI_Script> MainMenu_Top_UI_Script;
};
