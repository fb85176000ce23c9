#pragma once

// What the player's upgrades of one survival weapon add to its table values, read
// from the weapon's card levels. The driver (weapon in hand) and the turret
// (companion weapon) take their additions from here.
struct Survival_Upgrade {
    float Add_Atk = 0;
    float Add_Fire_Speed = 0;
    float Add_Critical = 0;

    // A weapon with one all-type row takes all three from it; otherwise the attack,
    // speed and critical rows at their own levels. A missing attack (or all-type)
    // row logs the error line and adds nothing; a missing speed or critical row adds 0.
    static Survival_Upgrade Of(int weapon_index);
};
