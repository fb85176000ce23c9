#pragma once

#include "core/Scene_Object_Names.h"

// The fixed names a mission uses: the partner objects of a mission scene (kept
// with every other scene name in Scene_Object_Names), the spawn and goal points,
// the head-up display's named controls, and the stored templates the mission
// opens. A mission class names an object or template only through this header.
namespace Mission_Names {

using Scene_Object_Names::AI_Camera_SET;
using Scene_Object_Names::Camera_SET;
using Scene_Object_Names::Canvas;
using Scene_Object_Names::Control_Panel;
using Scene_Object_Names::GamePlay_Script_OJ;
using Scene_Object_Names::Ground_Pos_OJ;
using Scene_Object_Names::Weapon_Set;
using Scene_Object_Names::Weapon_Set_AI;

// Spawn and goal points: the prefix followed by the point number.
inline constexpr char Zombie_Navi_Start_Pos_[] = "Zombie_Navi_Start_Pos_";
inline constexpr char Zombie_Navi_End_Pos_[] = "Zombie_Navi_End_Pos_";
inline constexpr char AI_Zombie_Navi_Start_Pos_[] = "AI_Zombie_Navi_Start_Pos_";
inline constexpr char AI_Zombie_Navi_End_Pos_0[] = "AI_Zombie_Navi_End_Pos_0";
inline constexpr char Zombie_Navi_Bossstart_Pos_0[] = "Zombie_Navi_Bossstart_Pos_0";
inline constexpr char Zombie_Navi_Bossmelee_Pos_0[] = "Zombie_Navi_Bossmelee_Pos_0";

// Head-up display controls the driver presses itself.
inline constexpr char Exit_Button[] = "Exit_Button";
inline constexpr char PVP_Exit_Button[] = "PVP_Exit_Button";

// Stored template folders and names.
inline constexpr char MainMenu_Prefab[] = "0_MainMenu_Prefab/";
inline constexpr char GamePlay_Prefab[] = "1_GamePlay_Prefab/";
inline constexpr char Char_Prefab[] = "2_Char_Prefab/";
inline constexpr char New_Survival_Prefab[] = "4_New_Survival_Prefab/";
inline constexpr char Boss_Raid_Prefab[] = "5_Boss_Raid_Prefab/";
inline constexpr char PVP_Prefab[] = "6_PVP_Prefab/";

inline constexpr char Networkerror_Popup_Panel[] = "Networkerror_Popup_Panel";
inline constexpr char Survival_Get_AI_Weapon_UI_Panel[] = "Survival_Get_AI_Weapon_UI_Panel";
inline constexpr char PVP_Surrender_Panel[] = "PVP_Surrender_Panel";
inline constexpr char GameOption_Panel[] = "GameOption_Panel";
inline constexpr char GameOver_Panel[] = "GameOver_Panel";
inline constexpr char Result_Panel[] = "Result_Panel";
// The boss-raid drone: template "Drone_" + number in the raid folder, and the
// object's name in the scene.
inline constexpr char Drone_[] = "Drone_";
inline constexpr int Drone_Number = 1000;

// Projectiles, hit effects and the helper shooters' templates.
inline constexpr char Effect_Prefab[] = "10_Effect_Prefab/";
inline constexpr char Launcher_Shell_OJ[] = "10_Effect_Prefab/Launcher_Shell_OJ";
inline constexpr char RPG_Rocket_OJ[] = "10_Effect_Prefab/RPG_Rocket_OJ";
inline constexpr char Launcher_Shell_AI_OJ[] = "10_Effect_Prefab/Launcher_Shell_AI_OJ";
inline constexpr char Shot_Laser[] = "10_Effect_Prefab/Shot_Laser";
inline constexpr char Turret_Shot_Laser[] = "10_Effect_Prefab/Turret_Shot_Laser";
inline constexpr char Damage_Num_OJ[] = "Damage_Num_OJ";
inline constexpr char Launcher_Shell_Explosion_new[] = "10_Effect_Prefab/Launcher_Shell_Explosion_new";
inline constexpr char Launcher_Shell_AI_Explosion[] = "10_Effect_Prefab/Launcher_Shell_AI_Explosion";
inline constexpr char Drone_LaserBeam_01[] = "5_Boss_Raid_Prefab/Drone_LaserBeam_01";
inline constexpr char Drone_Fire[] = "Drone_Fire";
inline constexpr char Bullet_Buy_Num[] = "1_GamePlay_Prefab/Bullet_Buy_Num";
inline constexpr char Bullet_head_Num[] = "1_GamePlay_Prefab/Bullet_head_Num";

// Scenes a mission leaves for.
inline constexpr char MainMenu_Scene[] = "0_MainMenu";
inline constexpr char Stage_Scene_Prefix[] = "1_";
inline constexpr char PVP_Scene_Prefix[] = "PVP_";

// Head-up display and end screens: template folders and names they open.
inline constexpr char R01_Dalily_mission_01[] = "R01_Dalily_mission_01";

// Analytics event at the end of the in-mission tutorial.
inline constexpr char Tutorial_InGame_End_Event[] = "First_Progress_7_Tutorial_InGame_End";

// The boss machine: its throwing point (where a knock-back also goes) and the
// thrown objects, "Emeny_Throw_" + index in the effect folder.
inline constexpr char Zombie_Navi_Bossend_Pos_0[] = "Zombie_Navi_Bossend_Pos_0";
inline constexpr char Emeny_Throw_[] = "Emeny_Throw_";

}  // namespace Mission_Names
