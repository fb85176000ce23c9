// Link_Script: creation, start-up and lifecycle.

#include "core/Link_Script.h"

#include <string>

#include "core/ALLDATA.h"
#include "core/CHEAT_Script.h"
#include "core/DEFINE_Script.h"
#include "core/GAME_SYSTEM_TIME_Script.h"
#include "core/Game_Settings.h"
#include "core/SAVE_Script.h"
#include "core/Scene_Object_Names.h"
#include "core/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/math/LayerMask.h"
#include "engine/object/Layers.h"
#include "engine/object/Runtime.h"
#include "engine/random/Random.h"
#include "engine/resource/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/Text.h"
#include "modes/BOSSRAID_ENTRY_TIME_Script.h"
#include "modes/PVP_ENTRY_TIME_Script.h"
#include "modes/SURVIVAL_ENTRY_TIME_Script.h"
#include "services/AD_MAX_Script.h"
#include "services/APPSFLYER_SDK_Script.h"
#include "services/FACEBOOK_SDK_Script.h"
#include "services/FIREBASE_SDK_Script.h"
#include "services/IN_APP_PURCHASE_Script.h"
#include "services/Tapjoy_Script.h"
#include "services/VELK_PLUGIN_Script.h"

int Link_Script::Layer_Number(std::string_view name) {
    return engine::Layers::NameToLayer(name);
}

// ---- Access ---------------------------------------------------------------------------

void Link_Script::ResetForTest() {
    s_Step_Journal.clear();
    Forget_Missing_Texts();
}

void Link_Script::OnApplicationPause(bool paused) {
    // Saves on the way into the background only; the call with false, on return, does nothing.
    if (paused) SAVE_Script::SaveData_Checkpoint();
}

// For whole numbers b itself is left out: Random(0, 3) gives 0, 1 or 2.
int Link_Script::Random(int a, int b) {
    return engine::Random::Range(a, b);
}

float Link_Script::Random(float a, float b) {
    return engine::Random::Range(a, b);
}

// ---- Creation ---------------------------------------------------------------------------

void Link_Script::Awake() {
    // The journal is static and outlives a hub, so a new hub clears it or its steps would follow
    // those of the one before.
    s_Step_Journal.clear();
    Review_URL_Init();
    Creation_Steps();
}

void Link_Script::Review_URL_Init() {
    // Empty when the settings lack them (logged there): the review prompt then opens nothing.
    Google_Review_URL = Game_Settings::Google_Review_URL();
    IOS_Review_URL = Game_Settings::IOS_Review_URL();
}

// Runs inside Awake, before i() has recorded this instance, so a step added here must not count on
// reaching this hub through i(). Each name is journaled after its step returns, which makes the
// last entry the last step that finished.
void Link_Script::Creation_Steps() {
    Game_Version = engine::Device::version();
    Journal("Game_Version");

    engine::Device::set_sleepTimeout(engine::kNeverSleep);
    Journal("Sleep_Timeout");

    Layer_Init();
    Journal("Layer_Init");

    Animator_Hash_Init();
    Journal("Animator_Hash_Init");

    DEFINE_Script::Define_Init();
    Journal("Define_Init");

    // Has no Journal call of its own: each table loader is journaled by name through the callback
    // given to Load_All.
    Table_Data_Init();

    EventSystem_DPI_Init();
    Journal("EventSystem_DPI_Init");

    Sprite_ALL_Load_Init();
    Journal("Sprite_ALL_Load_Init");
}

void Link_Script::Layer_Init() {
    Ragdoll_Layer = Layer_Number("Ragdoll");
    Ragdoll_Die_Layer = Layer_Number("Ragdoll_Die");
    Head_Shot_Target_Layer = Layer_Number("Head_Shot_Target");
    Weapon_Layer = Layer_Number("PostProcessing");
    Zombie_Layer = Layer_Number("");
    // Unlike the fields above, this is a mask and not a layer number: for layer 8 the bit is 0x100
    // and the stored value 0xFFFFFEFF.
    New_Survival_Pass_Box_Layer = ~engine::LayerBit(Layer_Number("New_Survival_Pass_Box"));
}

void Link_Script::Animator_Hash_Init() {
    // Hashing once here lets callers pass integers to the animator. The strings have to match the
    // animator's own names letter for letter, "Idel" included, so respelling one here alone breaks
    // the link.
    auto hash = [](std::string_view name) { return engine::Animator::StringToHash(name); };
    Animator_Speed_Hash = hash("Ani_Speed");
    Animator_Idel_Hash = hash("Idel_Index");
    Animator_Move_Hash = hash("Move_Index");
    Animator_Atk_Hash = hash("Atk_Index");
    Animator_Damage_Hash = hash("Damage_Index");
    Animator_Rise_Hash = hash("Rise_Check");
    Animator_Dog_Idel_Hash = hash("Dog_Idel_Index");
    Animator_Dog_Move_Hash = hash("Dog_Move_Index");
    Animator_Dog_Atk_Hash = hash("Dog_Atk_Index");
    Animator_Dog_Damage_Hash = hash("Dog_Damage_Index");
    Animator_Bat_Idel_Hash = hash("Bat_Idel_Index");
    Animator_Bat_Move_Hash = hash("Bat_Move_Index");
    Animator_Bat_Atk_Hash = hash("Bat_Atk_Index");
    Animator_Boss_Anger_Hash = hash("Anger_Check");
    Animator_Boss_SetBack_Hash = hash("setback");
    // The field numbers start at 0 and the animator names at 1, so Die_0 goes with "die1" and
    // Die_4 with "die5".
    Animator_Die_0_Hash = hash("die1");
    Animator_Die_1_Hash = hash("die2");
    Animator_Die_2_Hash = hash("die3");
    Animator_Die_3_Hash = hash("die4");
    Animator_Die_4_Hash = hash("die5");
    Animator_Boss_Die_Hash = hash("Boss_Die");
}

void Link_Script::Table_Data_Init() {
    ALLDATA::Load_All([](std::string_view loader) { Journal(loader); });
}

void Link_Script::EventSystem_DPI_Init() {
    engine::GameObject* object = engine::GameObject::Find(Scene_Object_Names::EventSystem);
    engine::EventSystem* events = object ? object->GetComponent<engine::EventSystem>() : nullptr;
    if (!events) {
        // No interface in this scene (a test or a tool): nothing to tune. The
        // main menu calls this again once its scene is up.
        engine::Log::Warning("EventSystem_DPI_Init: no \"EventSystem\" object with an event system");
        return;
    }
    // Half a centimetre of screen, in whole pixels (single precision, truncated).
    float pixels = engine::Device::dpi() * 0.5f / 2.54f;
    // At 160 dpi this is 80 / 2.54 = 31.5, cut to 31 pixels. A dpi of 0 or below gives a threshold
    // of 0 and never a negative one.
    events->set_pixelDragThreshold(pixels > 0 ? static_cast<int>(pixels) : 0);
}

void Link_Script::Sprite_ALL_Load_Init() {
    // Files each sprite under its name. A name that comes up again overwrites the earlier entry,
    // and nothing is cleared first, so a second run refreshes the maps and keeps names the sheet
    // no longer has.
    auto load = [](std::string_view path, std::unordered_map<std::string, engine::Sprite>& into) {
        std::shared_ptr<const engine::SpriteSheet> sheet = engine::SpriteSheet::Load(path);
        if (!sheet) return;  // logged by the loader; lookups then find nothing
        for (const engine::Sprite& sprite : sheet->sprites()) into[sprite.name] = sprite;
    };
    // One map per sheet, so the same sprite name in two sheets does not collide.
    load("101_Image/SpritePacker_UI", Sprite_UI_Img);
    load("101_Image/SpritePacker_CARD", Sprite_Card_Img);
    load("101_Image/SpritePacker_AREA", Sprite_Area_Img);
}

void Link_Script::Journal(std::string_view step) {
    // Stores the view and not a copy of the text, so step must refer to characters that outlive
    // the journal, such as a string literal.
    s_Step_Journal.push_back(step);
    engine::Log::Debug("hub: " + std::string(step));
}

// ---- Start-up -------------------------------------------------------------------------------

void Link_Script::Start() {
    Start_Up_Steps();
}

// Sets up the outside services first, then loads the saved blocks, then starts the clocks, entry
// timers, sound and cheats. A step that needs player data belongs after the block loaders, because
// before them the fields still hold their defaults.
void Link_Script::Start_Up_Steps() {
    VELK_PLUGIN_Script::i()->Android_Init();
    Journal("Android_Init");
    IN_APP_PURCHASE_Script::i()->InApp_Purchaser_Init(Debug_Check);
    Journal("InApp_Purchaser_Init");
    AD_MAX_Script::i()->ADMAX_Init();
    Journal("ADMAX_Init");
    Tapjoy_Script::i()->Tapjoy_Init(Debug_Check);
    Journal("Tapjoy_Init");
    FIREBASE_SDK_Script::i()->Firebase_Init(Debug_Check);
    Journal("Firebase_Init");
    FACEBOOK_SDK_Script::Facebook_Init(Debug_Check);
    Journal("Facebook_Init");
    APPSFLYER_SDK_Script::i()->AppsFlyer_Init(Debug_Check);
    Journal("AppsFlyer_Init");

    Player_Data_Load();
    Journal("Player_Data_Load");
    Weapon_Data_Load();
    Journal("Weapon_Data_Load");
    Survival_Weapon_Data_Load();
    Journal("Survival_Weapon_Data_Load");
    Area_Data_Make(1);
    Journal("Area_Data_Make");
    Mission_Daily_Data_Load();
    Journal("Mission_Daily_Data_Load");
    Mission_Repeat_Data_Load();
    Journal("Mission_Repeat_Data_Load");
    Mission_Achievement_Data_Load();
    Journal("Mission_Achievement_Data_Load");
    LevelUp_Package_Buy_Data_Load();
    Journal("LevelUp_Package_Buy_Data_Load");
    LevelUp_Package_Data_Load();
    Journal("LevelUp_Package_Data_Load");
    Attend_Data_Load();
    Journal("Attend_Data_Load");
    Option_Data_Load();
    Journal("Option_Data_Load");
    // Has to stay below the last block loader: set any earlier, it would let a cloud backup or
    // restore through while some blocks are still unloaded.
    Blocks_Loaded = true;

    GAME_SYSTEM_TIME_Script::i()->Game_System_Time_Init();
    Journal("Game_System_Time_Init");

    SURVIVAL_ENTRY_TIME_Script::i()->Survival_Entry_Time_Script_Start();
    Journal("Survival_Entry_Time_Script_Start");
    BOSSRAID_ENTRY_TIME_Script::i()->BossRaid_Entry_Time_Script_Start();
    Journal("BossRaid_Entry_Time_Script_Start");
    PVP_ENTRY_TIME_Script::i()->PVP_Entry_Time_Script_Start();
    Journal("PVP_Entry_Time_Script_Start");

    // The option block is loaded by this point, so the sound settings are in place before sound
    // starts.
    SoundManager::i()->SoundManager_Start();
    Journal("SoundManager_Start");
    CHEAT_Script::Cheat_Init();
    Journal("Cheat_Init");
}

// ---- Frame counter --------------------------------------------------------------------------

void Link_Script::FrameView() {
    engine::GameObject* set = Frame_Text_Set.Get();
    if (!set) {
        set = engine::Templates::Instantiate("100_Common_Prefab/Frame_Text_Set");
        if (!set) return;  // logged by the loader
        set->set_name("Frame_Text_Set");
        engine::GameObject* canvas = engine::GameObject::Find(Scene_Object_Names::Canvas);
        // Parented before scale and position are set, because both are relative to the parent.
        // Without a canvas the label stays where it was created and the counting goes on.
        if (canvas) set->transform().SetParent(&canvas->transform(), false);
        set->transform().set_localScale({1, 1, 1});
        set->transform().set_localPosition({0, 0, 0});
        Frame_Text_Set = set;
        // Starts a fresh interval, so that time and frames counted for an earlier label do not
        // leak into the first reading.
        Frame_Time = 0;
        Frame_Count = 0;
        return;
    }
    Frame_Time += engine::Time::deltaTime();
    ++Frame_Count;
    // With frames of 0.25 s the sum reaches 1.0 on the fourth call, and the label reads "Frame :
    // 4".
    if (Frame_Time < 1.0f) return;
    if (engine::Transform* label = set->transform().Find("Frame_Text"))
        if (auto* text = label->gameObject().GetComponent<engine::Text>())
            text->set_text("Frame : " + std::to_string(Frame_Count));
    // Time beyond the full second is dropped and not carried over, so the label shows the frames
    // of a slightly longer interval: 30 frames in 1.02 s read as 30. The reset also happens when
    // the label or its text is not found.
    Frame_Time = 0;
    Frame_Count = 0;
}
