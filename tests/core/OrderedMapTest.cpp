/*
 * Checks a map that looks up by key but iterates in the order in which keys were first added. The
 * tests follow entries through insertion, erasure, copying, moving and clearing, and compare the
 * key order after changes, since order and lookup have to stay in step. Most use the string-to-int
 * alias, and the helper collects keys by iterating so that iteration can be compared with the
 * map's own key list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/OrderedMap.h"

namespace {

using Map = OrderedMap<std::string, int>;

std::vector<std::string> Keys(const Map& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

}  // namespace

TEST(OrderedMap, IteratesInInsertionOrderNotKeyOrder) {
    Map map;
    for (const char* key : {"zombie", "Weapon", "gear", "BossRaid_Attribute", "aaa"}) map[key] = 1;
    const std::vector<std::string> expected = {"zombie", "Weapon", "gear", "BossRaid_Attribute", "aaa"};
    EXPECT_EQ(Keys(map), expected);
    EXPECT_EQ(map.keys(), expected);
}

// The three insertion calls share one rule: an existing key keeps its value, and the returned flag
// is false. For insert, the returned iterator then points at the entry already there.
TEST(OrderedMap, InsertAndEmplaceNeverOverwrite) {
    Map map;
    auto [first, added] = map.insert({"a", 1});
    EXPECT_TRUE(added);
    EXPECT_EQ(first->second, 1);

    auto [again, addedAgain] = map.insert({"a", 2});
    EXPECT_FALSE(addedAgain);
    EXPECT_EQ(again, first);
    EXPECT_FALSE(map.emplace("a", 3).second);
    EXPECT_FALSE(map.try_emplace("a", 4).second);
    EXPECT_EQ(map.at("a"), 1);

    EXPECT_TRUE(map.emplace("b", 5).second);
    EXPECT_TRUE(map.try_emplace("c", 6).second);
    EXPECT_EQ(map.keys(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(OrderedMap, SubscriptAddsDefaultAtTheEndAndKeepsExistingPlace) {
    Map map{{"x", 1}, {"y", 2}};
    EXPECT_EQ(map["new"], 0);
    map["x"] = 10;  // existing key: value changes, place does not
    EXPECT_EQ(map.keys(), (std::vector<std::string>{"x", "y", "new"}));
    EXPECT_EQ(map.at("x"), 10);
}

TEST(OrderedMap, LookupsOnPresentAndMissingKeys) {
    const Map map{{"a", 1}, {"b", 2}};
    EXPECT_TRUE(map.contains("a"));
    EXPECT_FALSE(map.contains("z"));
    EXPECT_EQ(map.count("b"), 1u);
    EXPECT_EQ(map.count("z"), 0u);
    EXPECT_EQ(map.find("b")->second, 2);
    EXPECT_EQ(map.find("z"), map.end());
    EXPECT_THROW((void)map.at("z"), std::out_of_range);
}

TEST(OrderedMap, EraseKeepsTheOrderOfTheRestAndReinsertGoesLast) {
    Map map{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
    EXPECT_EQ(map.erase("b"), 1u);
    EXPECT_EQ(map.erase("b"), 0u);
    // Erasing by iterator returns the entry that followed. With "b" already gone, the one after
    // "a" is "c".
    auto next = map.erase(map.find("a"));
    EXPECT_EQ(next->first, "c");
    EXPECT_EQ(map.keys(), (std::vector<std::string>{"c", "d"}));
    EXPECT_FALSE(map.contains("a"));

    // An erased key leaves no trace of its old place, so adding it again puts it last.
    map["a"] = 9;
    EXPECT_EQ(map.keys(), (std::vector<std::string>{"c", "d", "a"}));
    EXPECT_EQ(map.size(), 3u);
}

TEST(OrderedMap, EraseWhileIteratingVisitsEveryEntryOnce) {
    OrderedMap<int, int> map;
    for (int i = 0; i < 10; ++i) map[i] = i * i;
    std::vector<int> seen;
    for (auto it = map.begin(); it != map.end();) {
        seen.push_back(it->first);
        // erase already returns the next entry, so the iterator must not be advanced again.
        // Erasing 0 yields 1; 1 is kept and std::next moves on to 2.
        it = it->first % 2 == 0 ? map.erase(it) : std::next(it);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(map.keys(), (std::vector<int>{1, 3, 5, 7, 9}));
    for (int odd : {1, 3, 5, 7, 9}) EXPECT_EQ(map.at(odd), odd * odd);
}

TEST(OrderedMap, CopiesAreIndependentAndMovesKeepLookups) {
    Map original{{"a", 1}, {"b", 2}};
    Map copy = original;
    copy["a"] = 100;
    copy.erase("b");
    EXPECT_EQ(original.at("a"), 1);
    EXPECT_TRUE(original.contains("b"));
    EXPECT_EQ(copy.keys(), (std::vector<std::string>{"a"}));

    Map assigned;
    // A key of its own shows that assignment replaces the old contents and does not merge them.
    assigned["old"] = 0;
    assigned = original;
    EXPECT_EQ(assigned, original);
    assigned.find("a")->second = 7;  // the copy's index must point at its own entries
    EXPECT_EQ(original.at("a"), 1);

    Map moved = std::move(original);
    EXPECT_EQ(moved.at("b"), 2);
    EXPECT_EQ(moved.find("a")->second, 1);
    Map moveAssigned;
    moveAssigned = std::move(moved);
    EXPECT_EQ(moveAssigned.keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(moveAssigned.at("a"), 1);
}

TEST(OrderedMap, ReferencesStayValidAcrossLaterInsertsAndErases) {
    // The move-only value type means that entries can be moved inside the map but never copied.
    OrderedMap<int, std::unique_ptr<int>> map;
    map.emplace(1, std::make_unique<int>(11));
    // Refers to the int on the heap, not to the map's slot, so it holds for as long as the owning
    // pointer is moved along and not destroyed.
    int& first = *map.at(1);
    for (int i = 2; i < 1000; ++i) map.emplace(i, std::make_unique<int>(i));
    map.erase(500);
    EXPECT_EQ(first, 11);
    EXPECT_EQ(&first, map.at(1).get());
}

TEST(OrderedMap, ClearEmptiesEverything) {
    Map map{{"a", 1}};
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.begin(), map.end());
    EXPECT_FALSE(map.contains("a"));
    // The map stays usable after clear, and the size of 1 shows that no old entry comes back.
    map["a"] = 2;
    EXPECT_EQ(map.size(), 1u);
}

// Both maps in the second pair hold the same entries; only their positions differ, and that is
// enough to make them unequal.
TEST(OrderedMap, EqualityNeedsTheSameOrder) {
    EXPECT_EQ((Map{{"a", 1}, {"b", 2}}), (Map{{"a", 1}, {"b", 2}}));
    EXPECT_NE((Map{{"a", 1}, {"b", 2}}), (Map{{"b", 2}, {"a", 1}}));
}
