#pragma once

// The fixed names the launch sequence and the main menu use: scenes, template
// folders and templates, the analytics events of the first launch.
namespace Frontend_Names {

inline constexpr char Boot_Scene[] = "Boot";
inline constexpr char Intro_Scene[] = "Intro";
inline constexpr char MainMenu_Scene[] = "0_MainMenu";
// The boot scene's controller object.
inline constexpr char Boot_Controller_OJ[] = "FIRST_Script_OJ";

inline constexpr char MainMenu_Prefab[] = "0_MainMenu_Prefab/";
inline constexpr char Common_Prefab[] = "100_Common_Prefab/";
inline constexpr char New_Survival_Prefab[] = "4_New_Survival_Prefab/";
inline constexpr char Boss_Raid_Prefab[] = "5_Boss_Raid_Prefab/";
inline constexpr char PVP_Prefab[] = "6_PVP_Prefab/";

inline constexpr char Agreement_Panel[] = "AGREEMENT_UI_Panel";
inline constexpr char GDPR_Panel[] = "GDPR_Panel";
inline constexpr char More_Game_Panel[] = "MORE_GAME_UI_Panel";
inline constexpr char Tutorial_Panel[] = "Tutorial_UI_Panel";
inline constexpr char Weapon_UI_Panel[] = "Weapon_UI_Panel";
inline constexpr char Quest_UI_Panel[] = "Quest_UI_Panel";
inline constexpr char Option_UI_Panel[] = "Option_UI_Panel";
inline constexpr char Stage_Select_UI_Panel[] = "STAGE_SELECT_UI_Panel";
inline constexpr char Network_Error_Panel[] = "Networkerror_Popup_Panel";

// The title note's loading word (its dots are appended by the menu).
inline constexpr char Title_Loading_Word[] = "Loading";

}  // namespace Frontend_Names
