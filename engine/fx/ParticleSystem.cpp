/*
 * Runs the playing state and clock of a particle effect. PlaySelf starts the clock and hands the
 * effect to FXSystem, which calls Advance each frame until the effect ends by itself, by Stop or
 * by being disabled. Those endings only clear playing_; FXSystem's next pass then drops the entry
 * and clears tracked_.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>

#include "engine/fx/FXSystem.h"
#include "engine/object/GameObject.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/time/Time.h"

namespace engine {

struct ParticleSystemFields {
    static void Register(ComponentTypeBuilder<ParticleSystem>& t) {
        t.Custom("duration",
                 [](ParticleSystem& p, const nlohmann::json& v, FieldContext& ctx) {
                     float seconds = p.duration();
                     FieldCodec<float>::Read(v, seconds, ctx);
                     // Going through the setter turns a negative authored duration into 0.
                     p.set_duration(seconds);
                 })
            .Field("loop", &ParticleSystem::loop_)
            .Field("playOnAwake", &ParticleSystem::playOnAwake_)
            .Custom("startLifetime", [](ParticleSystem& p, const nlohmann::json& v, FieldContext& ctx) {
                if (v.is_number())
                    p.set_startLifetime(v.get<float>());
                else if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
                    p.set_startLifetime({v[0].get<float>(), v[1].get<float>()});
                else
                    ctx.Error("expected a number or [min, max]");
            });
    }
};

GRIMHOLD_COMPONENT(ParticleSystem, "ParticleSystem", ParticleSystemFields::Register(t))

void ParticleSystem::set_duration(float seconds) {
    duration_ = std::max(0.0f, seconds);
}

void ParticleSystem::set_startLifetime(MinMaxCurve lifetime) {
    // A reversed range such as [7, 3] is stored as 3 to 7, so constantMax is the longest lifetime,
    // as Advance needs.
    if (lifetime.constantMin > lifetime.constantMax) std::swap(lifetime.constantMin, lifetime.constantMax);
    startLifetime_ = lifetime;
}

void ParticleSystem::PlaySelf() {
    // A hidden effect cannot start, like a hidden object in the engine this stands for.
    if (playing_ || !gameObject().activeInHierarchy()) return;
    playing_ = true;
    time_ = 0.0f;
    // Advance skips this frame, so time_ stays 0 until the next one wherever in the frame the
    // start came.
    startFrame_ = Time::frameCount();
    FXSystem::Current().Track(*this);
}

void ParticleSystem::Play(bool withChildren) {
    if (!withChildren) {
        PlaySelf();
        return;
    }
    for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(false)) p->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren) {
    if (!withChildren) {
        playing_ = false;
        return;
    }
    // Hidden descendants are included here, unlike in Play. The clock is left alone, so time()
    // keeps its last value until the next start.
    for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) p->playing_ = false;
}

void ParticleSystem::Advance(float dt, uint64_t frame) {
    if (!playing_ || startFrame_ == frame || !gameObject().activeInHierarchy()) return;
    time_ += dt;
    // With duration 5 and lifetime 3 to 5, the effect ends once time_ reaches 10. A looping effect
    // never ends here, and its time_ keeps growing past the duration instead of wrapping.
    if (!loop_ && time_ >= duration_ + startLifetime_.constantMax) playing_ = false;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake_) PlaySelf();
}

void ParticleSystem::OnDisable() {
    playing_ = false;
}

}  // namespace engine
