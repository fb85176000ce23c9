#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"
#include "gameplay/ZOMBIE_Script.h"

namespace hittest {

// A zombie that records the hits it takes and loses the damage (-100 kills).
class Hit_Zombie : public ZOMBIE_Script {
  public:
    struct Hit {
        float Damage;
        engine::Vector3 Start;
        engine::Vector3 Target;
        bool Head;
        std::string Kind;
    };
    std::vector<Hit> Hits;
    std::vector<std::pair<float, int>> Armour_Hits;
    // Called after each hit (a kill that changes the registry).
    std::function<void()> On_Hit;

    void Zombi_Hit_Operation(float Damage, engine::Vector3 start, engine::Vector3 target, bool head,
                             const std::string& kind) override {
        Hits.push_back({Damage, start, target, head, kind});
        if (Damage == -100)
            Zombie_NOW_HP = 0;
        else if (Damage >= 0)
            Zombie_NOW_HP -= Damage;
        if (On_Hit) On_Hit();
    }
    void Helmet_Hit_Operation(float Damage, int type) override { Armour_Hits.push_back({Damage, type}); }
};

}  // namespace hittest
