/*
 * Creates the beam and flame effects of energy weapons at the muzzle and picks the laser template.
 * Flame_Make either builds a new flame or revives one that is fading, and Flame_Disable starts the
 * fade routine on the owner component. A set Coroutine handle means a fade is under way, and both
 * functions decide by it.
 */
#include "gameplay/Weapon_Beams.h"

#include "core/INVENTORY_Script.h"
#include "engine/object/Transform.h"
#include "engine/resource/Templates.h"
#include "engine/time/Time.h"
#include "gameplay/WEAPON_Script.h"

namespace Weapon_Beams {

namespace {

constexpr char kLaserBeam[] = "10_Effect_Prefab/PlasmaL_LaserBeam_01";
constexpr char kPlasmaBeam[][40] = {"10_Effect_Prefab/PlasmaGun_LaserBeam_01",
                                    "10_Effect_Prefab/PlasmaGun_LaserBeam_02",
                                    "10_Effect_Prefab/PlasmaGun_LaserBeam_03"};

// Lowered by 5 × the frame time every 0.1 s: how fast it fades depends on the frame rate.
engine::Routine Flame_Fade(Flame flame) {
    // Both ends must stay above 0.1. At 0.03 s per frame a step is 0.15, so 0.5 to 0.6 drops to
    // 0.05 to 0.15 in three steps.
    while (flame.Start_Life_Time.constantMin > 0.1f && flame.Start_Life_Time.constantMax > 0.1f) {
        const float step = 5 * engine::Time::deltaTime();
        flame.Start_Life_Time.constantMin -= step;
        flame.Start_Life_Time.constantMax -= step;
        if (engine::ParticleSystem* particles = flame.Main.Get())
            particles->set_startLifetime(flame.Start_Life_Time);
        co_await engine::WaitForSeconds{0.1f};
    }
    if (engine::ParticleSystem* particles = flame.Main.Get()) particles->Stop();
    // This leaves the last particles time to fade before their object is destroyed.
    co_await engine::WaitForSeconds{0.5f};
    if (engine::GameObject* object = flame.OJ.Get()) engine::Destroy(object);
    flame.OJ = {};
    flame.Main = {};
    flame.Coroutine = {};
}

}  // namespace

engine::GameObject* At_Muzzle(std::string_view path, engine::GameObject* muzzle) {
    engine::GameObject* effect = engine::Templates::Instantiate(path);
    // Without a muzzle the effect stays where its template puts it; a failed creation gives
    // nullptr.
    if (!effect || !muzzle) return effect;
    effect->transform().set_position(muzzle->transform().position());
    effect->transform().set_rotation(muzzle->transform().rotation());
    // The effect is placed first and then attached, so it follows the muzzle as the weapon moves.
    effect->transform().SetParent(&muzzle->transform(), true);
    return effect;
}

bool Flame_Make(engine::Component& owner, Flame flame, engine::GameObject* muzzle) {
    if (!flame.OJ.Get()) {
        engine::GameObject* object = At_Muzzle(Flame_Beam, muzzle);
        if (!object) return false;
        flame.OJ = engine::Ref<engine::GameObject>(object);
        engine::ParticleSystem* particles = object->GetComponentInChildren<engine::ParticleSystem>();
        flame.Main = engine::Ref<engine::ParticleSystem>(particles);
        if (particles) flame.Start_Life_Time = particles->startLifetime();
        return true;
    }
    // A flame that is burning and not fading needs nothing, so the answer is false.
    if (!flame.Coroutine.IsSet()) return false;
    // The fade is stopped first, or it would go on to lower the lifetime and destroy the object.
    owner.StopCoroutine(flame.Coroutine);
    flame.Coroutine = {};
    flame.Start_Life_Time.constantMin = 0.5f;
    flame.Start_Life_Time.constantMax = 0.6f;
    if (engine::ParticleSystem* particles = flame.Main.Get()) {
        particles->set_startLifetime(flame.Start_Life_Time);
        particles->Play();
    }
    return true;
}

void Flame_Disable(engine::Component& owner, Flame flame) {
    // A second call during a fade is ignored, so two routines never share the work.
    if (!flame.OJ.Get() || flame.Coroutine.IsSet()) return;
    flame.Coroutine = owner.StartCoroutine(Flame_Fade(flame));
}

std::string_view Laser_Beam_Path(const WEAPON_Script& weapon) {
    if (weapon.Weapon_Name != "PLASMAGUN") return kLaserBeam;
    auto card = INVENTORY_Script::S.find(weapon.Weapon_Index);
    const int level = card != INVENTORY_Script::S.end() ? card->second.Atk_Level : 0;
    // Levels 0 to 9 use the first beam, 10 to 19 the second, and 20 upward the third.
    return kPlasmaBeam[level < 10 ? 0 : level < 20 ? 1 : 2];
}

}  // namespace Weapon_Beams
