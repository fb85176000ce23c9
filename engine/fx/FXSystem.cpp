/*
 * Keeps the lists of running particle systems and timelines and advances them once a frame. An
 * effect enters its list through Track when it starts, moves while it is listed, and leaves at the
 * end of a pass that finds it destroyed or stopped. The tracked_ flag on the effect mirrors its
 * membership, so flag and list must change together.
 */
#include "engine/fx/FXSystem.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/fx/PlayableDirector.h"
#include "engine/object/Runtime.h"
#include "engine/time/Time.h"

namespace engine {

FXSystem& FXSystem::Current() {
    return Runtime::Current().Service<FXSystem>();
}

void FXSystem::Track(ParticleSystem& particles) {
    if (particles.tracked_) return;
    particles.tracked_ = true;
    particles_.emplace_back(&particles);
}

void FXSystem::Track(PlayableDirector& director) {
    if (director.tracked_) return;
    director.tracked_ = true;
    directors_.emplace_back(&director);
}

void FXSystem::Animation(float dt) {
    const uint64_t frame = Time::frameCount();
    // Stopped notices may start or stop effects; those appended now wait for the next frame.
    for (size_t i = 0, n = particles_.size(); i < n; ++i)
        if (ParticleSystem* p = particles_[i].Get()) p->Advance(dt, frame);
    // Indexing up to a count taken beforehand stays valid when a notice appends and the vector
    // reallocates, which would break iterators.
    for (size_t i = 0, n = directors_.size(); i < n; ++i)
        if (PlayableDirector* d = directors_[i].Get()) d->Advance(dt, frame);

    // Compaction waits until both advance loops are done, because handlers run there can append to
    // either list. Clearing tracked_ on a dropped effect lets a later Play add it again.
    size_t keep = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        ParticleSystem* p = particles_[i].Get();
        if (!p) continue;
        if (p->isPlaying())
            particles_[keep++] = particles_[i];
        else
            p->tracked_ = false;
    }
    particles_.resize(keep);
    keep = 0;
    for (size_t i = 0; i < directors_.size(); ++i) {
        PlayableDirector* d = directors_[i].Get();
        if (!d) continue;
        // A paused timeline keeps its entry, so resuming it does not list it twice.
        if (d->state() != PlayableDirector::State::Stopped)
            directors_[keep++] = directors_[i];
        else
            d->tracked_ = false;
    }
    directors_.resize(keep);
}

}  // namespace engine
