#pragma once

// The fixed names by which the game's classes find each other's objects. A
// class looks an object up by one of these, never by a literal of its own, so
// a name lives in exactly one place.
namespace Scene_Object_Names {

// The interface root of every scene; panels are placed under it.
inline constexpr char Canvas[] = "Canvas";
// The boot scene's pointer settings (the hub sets its drag threshold).
inline constexpr char EventSystem[] = "EventSystem";

// Persistent objects made by the singletons whose object name is not their class name.
inline constexpr char Hub[] = "Link_Script";
inline constexpr char Object_Sibling[] = "Object_Sibling_Script";
inline constexpr char Native_Plugin[] = "VELK_PlugIn_OJ";

// The main menu's controller.
inline constexpr char MainMenu_Script_OJ[] = "MainMenu_Script_OJ";

// A mission scene's partners, found once by the actors at their start.
inline constexpr char GamePlay_Script_OJ[] = "GamePlay_Script_OJ";
inline constexpr char Camera_SET[] = "Camera_SET";
inline constexpr char AI_Camera_SET[] = "AI_Camera_SET";
inline constexpr char Control_Panel[] = "Control_Panel";
inline constexpr char Weapon_Set[] = "Weapon_Set";
inline constexpr char Weapon_Set_AI[] = "Weapon_Set_AI";
inline constexpr char Ground_Pos_OJ[] = "Ground_Pos_OJ";

}  // namespace Scene_Object_Names
