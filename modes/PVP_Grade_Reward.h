#pragma once

#include <span>

// What reaching one player-versus-player grade pays, by band of five grades.
// Grade 1, where every player starts, and grades outside the ladder pay nothing.
struct PVP_Grade_Reward {
    int Coin = 0;
    int Gold = 0;
    int Grenade = 0;  // item 0
    // Which of the four badges the grade's band shows; -1 without a band.
    int Badge = -1;

    static PVP_Grade_Reward Of(int grade);
    // The sum over the listed grades; entries 0 and 1 add nothing.
    static PVP_Grade_Reward Sum(std::span<const int> grades);
    // Points needed to rise from grade g - 1 to g.
    static int Requirement(int grade) { return 25 * grade * (grade - 1); }

    // Coins and gold through the hub's capped additions, grenades uncapped.
    void Grant() const;
};
