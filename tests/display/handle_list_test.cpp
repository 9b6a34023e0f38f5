// Handle lists: handles, blocks, reuse, lookups, and adds racing lock-free lookups.
#include "display/handle_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "display/handle_lists.h"
#include "display/hardware_images.h"

namespace {

using display::HandleList;

struct ListDeleter {
    void operator()(HandleList* list) const { display::handle_list_delete(list); }
};
using ListPtr = std::unique_ptr<HandleList, ListDeleter>;

TEST(HandleList, FirstThreeHandlesFillBlocksOfOneAndThree) {
    ListPtr list(display::handle_list_new(20));
    EXPECT_EQ(display::handle_list_add(list.get()), 1);
    EXPECT_EQ(list->block_capacity, 1);
    EXPECT_EQ(display::handle_list_add(list.get()), 2);
    EXPECT_EQ(display::handle_list_add(list.get()), 3);
    EXPECT_EQ(list->block_capacity, 3);
    EXPECT_EQ(list->block_count, 3);  // the empty start block, then capacities 1 and 3
    auto* first = static_cast<uint8_t*>(display::handle_list_get(list.get(), 1));
    auto* second = static_cast<uint8_t*>(display::handle_list_get(list.get(), 2));
    auto* third = static_cast<uint8_t*>(display::handle_list_get(list.get(), 3));
    EXPECT_EQ(first, list->blocks[1] + list->stride);  // slot 0 of a block is never used
    EXPECT_EQ(second, list->blocks[2] + list->stride);
    EXPECT_EQ(third, second + list->stride);
    EXPECT_EQ(display::handle_of(list.get(), third), 3);
}

TEST(HandleList, ARemovedHandleIsReusedWithAZeroFilledRecord) {
    ListPtr list(display::handle_list_new(8));
    for (int i = 0; i < 3; ++i) display::handle_list_add(list.get());
    void* record = display::handle_list_get(list.get(), 2);
    std::memset(record, 0xAB, 8);
    EXPECT_EQ(display::handle_list_remove(list.get(), 2), -1);
    EXPECT_EQ(display::handle_list_get(list.get(), 2), nullptr);
    EXPECT_EQ(display::handle_of(list.get(), record), 0);
    EXPECT_EQ(display::handle_list_add(list.get()), 2);
    EXPECT_EQ(display::handle_list_get(list.get(), 2), record);  // records never move
    const uint8_t zeros[8] = {};
    EXPECT_EQ(std::memcmp(record, zeros, 8), 0);
}

TEST(HandleList, ReuseIsLastReleasedFirst) {
    ListPtr list(display::handle_list_new_locked(72));
    for (int i = 0; i < 10; ++i) display::handle_list_add(list.get());
    for (int32_t handle : {4, 9, 2}) display::handle_list_remove(list.get(), handle);
    EXPECT_EQ(display::handle_list_add(list.get()), 2);
    EXPECT_EQ(display::handle_list_add(list.get()), 9);
    EXPECT_EQ(display::handle_list_add(list.get()), 4);
    EXPECT_EQ(display::handle_list_add(list.get()), 11);
}

TEST(HandleList, LookupsOfHandlesNeverIssuedGiveNull) {
    ListPtr list(display::handle_list_new(8));
    EXPECT_EQ(display::handle_list_get(list.get(), 1), nullptr);
    display::handle_list_add(list.get());
    for (int32_t handle : {0, -1, -2147483647 - 1, 2, 1000})
        EXPECT_EQ(display::handle_list_get(list.get(), handle), nullptr) << handle;
}

TEST(HandleList, RemovingTwiceGivesMinusOneThenZero) {
    ListPtr list(display::handle_list_new(8));
    display::handle_list_add(list.get());
    EXPECT_EQ(display::handle_list_remove(list.get(), 1), -1);
    EXPECT_EQ(display::handle_list_remove(list.get(), 1), 0);
    EXPECT_EQ(display::handle_list_remove(list.get(), 7), 0);
    EXPECT_EQ(display::handle_list_remove(list.get(), 0), 0);
    EXPECT_EQ(list->free_count, 1);
}

TEST(HandleList, ManyHandlesKeepTheirRecords) {
    ListPtr list(display::handle_list_new(112));
    std::vector<void*> records;
    for (int32_t i = 1; i <= 5000; ++i) {
        ASSERT_EQ(display::handle_list_add(list.get()), i);
        records.push_back(display::handle_list_get(list.get(), i));
        std::memcpy(records.back(), &i, sizeof i);
    }
    for (int32_t i = 1; i <= 5000; i += 2) display::handle_list_remove(list.get(), i);
    for (int32_t i = 2; i <= 5000; i += 2) {
        ASSERT_EQ(display::handle_list_get(list.get(), i), records[size_t(i) - 1]);
        int32_t stored;
        std::memcpy(&stored, records[size_t(i) - 1], sizeof stored);
        ASSERT_EQ(stored, i);
    }
}

// A lookup may load the handle table and be descheduled while adds grow it again and
// again; the table it holds must still read right when it resumes. The list keeps it among
// its retired tables (a freed one would also stop the AddressSanitizer build at the read).
TEST(HandleList, ATableALookupHoldsOutlivesLaterGrowths) {
    ListPtr list(display::handle_list_new(16));
    ASSERT_EQ(display::handle_list_add(list.get()), 1);
    uint8_t* const* held = list->handle_table.load();
    void* const first = display::handle_list_get(list.get(), 1);
    for (int32_t i = 2; i <= 100; ++i) ASSERT_EQ(display::handle_list_add(list.get()), i);
    ASSERT_NE(list->handle_table.load(), held);
    const auto retired = list->retired_handle_tables;
    EXPECT_NE(std::find(retired, retired + list->retired_handle_table_count, held),
              retired + list->retired_handle_table_count);
    EXPECT_EQ(held[1], first);
}

// Adds on one thread while another looks handles up without a lock, as the window thread
// does while the program thread makes hardware images: at every moment each issued handle
// leads to its own record, through every growth of the handle table.
TEST(HandleList, AddsRacingLockFreeLookupsAlwaysFindTheirRecords) {
    for (int round = 0; round < 20; ++round) {
        ListPtr list(display::handle_list_new_locked(24));
        std::atomic<bool> reading{false};
        std::atomic<bool> done{false};
        std::atomic<int32_t> wrong{0};
        std::thread reader([&] {
            uint32_t random = 12345;
            while (!done) {
                reading = true;
                const int32_t issued = list->handles_issued.load(std::memory_order_acquire);
                if (issued == 0) continue;
                random = random * 1664525u + 1013904223u;
                for (const int32_t h : {issued, 1 + int32_t(random >> 8) % issued}) {
                    const void* record = display::handle_list_get(list.get(), h);
                    if (record == nullptr || display::handle_of(list.get(), record) != h) ++wrong;
                }
            }
        });
        while (!reading) std::this_thread::yield();
        for (int32_t i = 1; i <= 5000; ++i) {
            if (display::handle_list_add(list.get()) != i) ++wrong;
        }
        done = true;
        reader.join();
        ASSERT_EQ(wrong, 0) << "round " << round;
    }
}

// Records are used through their types, so each one must start at its type's alignment; the
// handle trailer sits behind the record, 4-aligned for the lock-free lookups, and overlaps
// nothing of it.
TEST(HandleList, EveryRecordStartsAtItsAlignmentWithTheTrailerBehindIt) {
    struct Case {
        int32_t size, alignment;
    };
    const Case cases[] = {{1, 4}, {8, 4}, {20, 4}, {8, 8}, {88, 8}, {92, 8}, {20, 16}, {112, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " bytes aligned to " << c.alignment);
        ListPtr list(display::handle_list_new(c.size, c.alignment));
        for (int32_t handle = 1; handle <= 20; ++handle) {
            ASSERT_EQ(display::handle_list_add(list.get()), handle);
            auto* record = static_cast<uint8_t*>(display::handle_list_get(list.get(), handle));
            EXPECT_EQ(reinterpret_cast<uintptr_t>(record) % uintptr_t(c.alignment), 0u) << handle;
            std::memset(record, 0xFF, size_t(c.size));
            EXPECT_EQ(display::handle_of(list.get(), record), handle);
        }
    }
}

// The list of the window's textures holds HardwareImage records, which hold a pointer.
TEST(RuntimeLists, HardwareImagesAreAlignedForTheirType) {
    display::runtime_lists_init();
    for (int32_t handle = 1; handle <= 8; ++handle) {
        ASSERT_EQ(display::handle_list_add(display::runtime_lists.hardware_images), handle);
        const void* record =
            display::handle_list_get(display::runtime_lists.hardware_images, handle);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(record) % alignof(display::HardwareImage), 0u)
            << handle;
    }
}

TEST(RuntimeLists, StartUpMakesTheFiveListsWithTheirRecordSizes) {
    display::runtime_lists_init();
    const display::RuntimeLists& lists = display::runtime_lists;
    EXPECT_EQ(lists.special_handles->record_size, 8);
    EXPECT_EQ(lists.network_hosts->record_size, 20);
    EXPECT_EQ(lists.network_clients->record_size, 20);
    EXPECT_EQ(lists.hardware_images->record_size, int32_t(sizeof(display::HardwareImage)));
    EXPECT_NE(lists.hardware_images->add_lock, nullptr);
    EXPECT_EQ(lists.hardware_commands->record_size, 112);
    EXPECT_EQ(lists.hardware_commands->add_lock, nullptr);
    display::runtime_lists_init();  // again: fresh lists
    EXPECT_EQ(display::handle_list_add(display::runtime_lists.hardware_images), 1);
}

}  // namespace
