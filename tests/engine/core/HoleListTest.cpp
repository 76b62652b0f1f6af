/*
 * Adds, removes and copies items of an eng::HoleList and compares the ids it then lists with the
 * expected order. The list reaches the ListSlot kept inside an item through SlotOf, so the state
 * of that slot decides whether the item counts as listed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/HoleList.h"

namespace {

struct Item {
    int id = 0;
    eng::ListSlot slot;
};
eng::ListSlot& SlotOf(Item& i) {
    return i.slot;
}
using List = eng::HoleList<Item, SlotOf>;

std::vector<int> Ids(List& list) {
    std::vector<int> ids;
    for (Item* i : list.Items()) ids.push_back(i->id);
    return ids;
}

TEST(HoleList, RemovingKeepsTheOthersInOrderAndAnItemComesBackAtTheEnd) {
    std::vector<Item> items(5);
    for (int i = 0; i < 5; ++i) items[static_cast<size_t>(i)].id = i;
    List list;
    for (Item& i : items) list.Add(i);
    list.Add(items[2]);  // already listed: no second entry
    list.Remove(items[1]);
    list.Remove(items[3]);
    list.Remove(items[3]);  // not listed any more: nothing happens
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(Ids(list), (std::vector<int>{0, 2, 4}));
    // Closing the holes renumbers the places, so later removals still find their items.
    list.Remove(items[4]);
    // Item 1 was taken out earlier, so it now goes in behind 2; dropping 0 then leaves 2, 1.
    list.Add(items[1]);
    list.Remove(items[0]);
    EXPECT_EQ(Ids(list), (std::vector<int>{2, 1}));
}

TEST(HoleList, ACopiedItemIsNotListed) {
    Item a{7, {}};
    List list;
    list.Add(a);
    Item copy = a;
    list.Add(copy);
    EXPECT_EQ(Ids(list), (std::vector<int>{7, 7})) << "the copy needs a place of its own";
    list.Remove(a);
    ASSERT_EQ(list.Items().size(), 1u);
    // Both items carry id 7, so the address has to tell which one stayed.
    EXPECT_EQ(list.Items()[0], &copy);
}

}  // namespace
