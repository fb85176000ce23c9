/*
 * Computes what a grade pays from its band's formula, adds such payouts up over a list and credits
 * a total to the hub.
 */
#include "modes/PVP_Grade_Reward.h"

#include "core/Link_Script.h"

namespace {
constexpr int kTopGrade = 20;
}

PVP_Grade_Reward PVP_Grade_Reward::Of(int g) {
    if (g < 2 || g > kTopGrade) return {};
    if (g <= 5) return {500 * g, 0, 0, 0};
    if (g <= 10) return {500 * g, 10 * g - 50, 0, 1};
    if (g <= 15) return {500 * g, 10 * g - 50, g - 10, 2};
    // Grade 16 pays 16000 coins, 220 gold and 11 grenades; grade 20 pays 20000, 300 and 15.
    return {1000 * g, 20 * g - 100, g - 5, 3};
}

PVP_Grade_Reward PVP_Grade_Reward::Sum(std::span<const int> grades) {
    PVP_Grade_Reward total;
    for (int g : grades) {
        const PVP_Grade_Reward one = Of(g);
        total.Coin += one.Coin;
        total.Gold += one.Gold;
        total.Grenade += one.Grenade;
    }
    return total;
}

void PVP_Grade_Reward::Grant() const {
    Link_Script* hub = Link_Script::i();
    if (Coin > 0) hub->User_Coin_Plus(Coin);
    if (Gold > 0) hub->User_Gold_Plus(Gold);
    hub->User_Item_Count[0] += Grenade;
}
