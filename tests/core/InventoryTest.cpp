// The weapon card dictionaries.

#include <gtest/gtest.h>

#include "core/INVENTORY_Script.h"
#include "core/Shared_Types.h"
#include "engine/log/Log.h"
#include "support/StaticTablesScope.h"

namespace {

// The card dictionaries are reached without an object, so what one test adds would still be there
// in the next. The size checks of exactly 1 below hold if a test starts with empty dictionaries,
// so a new test here should use this fixture too.
class Inventory : public ::testing::Test {
  protected:
    test_support::StaticTablesScope tables_;
};

TEST_F(Inventory, ANewCardHoldsZerosUntilTheLoaderFillsIt) {
    INVENTORY_Script::Weapon_Dictionary_Add(13000);
    INVENTORY_Script::Survival_Weapon_Dictionary_Add(1000);
    const auto& card = INVENTORY_Script::W.at(13000);
    EXPECT_EQ(card.Index, 0);
    EXPECT_EQ(card.Lock_State, 0);
    EXPECT_EQ(card.Level, 0);
    EXPECT_EQ(card.DC_Date, 0);
    const auto& survival = INVENTORY_Script::S.at(1000);
    EXPECT_EQ(survival.Lock_State, 0);
    EXPECT_EQ(survival.Atk_Level, 0);
}

TEST_F(Inventory, CardsKeepInsertionOrderAndStableReferences) {
    for (int key : {13000, 10000, 19002, 11000}) INVENTORY_Script::Weapon_Dictionary_Add(key);
    auto& first = INVENTORY_Script::W.at(13000);
    // A hundred more cards make a growing container reallocate. If the cards moved then, the
    // reference taken above would dangle.
    for (int key = 20000; key < 20100; ++key) INVENTORY_Script::Weapon_Dictionary_Add(key);
    // A screen holding a card sees a change made through the dictionary.
    INVENTORY_Script::W.at(13000).Lock_State = static_cast<int>(LOCK_STATE::UPGRADE);
    EXPECT_EQ(first.Lock_State, 2);
    std::vector<int> keys = INVENTORY_Script::W.keys();
    EXPECT_EQ(std::vector<int>(keys.begin(), keys.begin() + 4),
              (std::vector<int>{13000, 10000, 19002, 11000}));
}

TEST_F(Inventory, AddingAnExistingKeyKeepsTheCard) {
    INVENTORY_Script::Weapon_Dictionary_Add(13000);
    INVENTORY_Script::W.at(13000).Level = 7;
    engine::Log::SetStderr(false);
    // The capture starts after the first 13000 is in, so it sees three adds: 13000 again, 1000,
    // and 1000 again.
    engine::LogCapture log;
    INVENTORY_Script::Weapon_Dictionary_Add(13000);
    INVENTORY_Script::Survival_Weapon_Dictionary_Add(1000);
    INVENTORY_Script::Survival_Weapon_Dictionary_Add(1000);
    // Put back before the checks, because the switch is not tied to this scope and would carry
    // over to later tests.
    engine::Log::SetStderr(true);
    EXPECT_EQ(INVENTORY_Script::W.at(13000).Level, 7);
    EXPECT_EQ(INVENTORY_Script::W.size(), 1u);
    EXPECT_EQ(INVENTORY_Script::S.size(), 1u);
    // One warning for the repeated 13000 and one for the repeated 1000; the first add of 1000
    // gives none.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
}

}  // namespace
