// The string store: heap bookkeeping, temporaries, descriptors, packing and growth, the
// string segment.
#include <vector>

#include "string_test_support.h"

namespace {

using namespace string_test;
using values::BasicString;

// Tests the store's bookkeeping in small exact scenarios: heap offsets with 32 bytes of slack
// after each text, how freeing at and below the top changes heap_used, and how temporaries are
// released back to a mark. It also covers descriptor reuse and the second descriptor block,
// packing and growth of the heap list and the heap, and the string segment with its 4-byte entries
// stored at the top. Two death tests check that a full segment and entries running into the text
// stop the program with critical errors 13 and 14.
TEST_F(StringStoreTest, EmptyStringStillTakesItsSlack) {
    values::string_new(0, 0);
    // Even an empty string reserves 32 bytes of slack.
    EXPECT_EQ(values::heap_used(), 32u);
}

TEST_F(StringStoreTest, FreeingFromTheTopGivesTheRoomBackAtOnce) {
    BasicString* s1 = values::string_new(10, 0);
    BasicString* s2 = values::string_new(20, 0);
    BasicString* s3 = values::string_new(5, 0);
    // s1 takes 10 + 32 = 42 bytes, so s2 starts at 42, and s3 at 42 + 20 + 32 = 94.
    EXPECT_EQ(offset_in_heap(s2), 42u);
    EXPECT_EQ(offset_in_heap(s3), 94u);
    values::string_free(s3);
    EXPECT_EQ(values::heap_used(), 42u + 20 + 32);
    values::string_free(s2);
    EXPECT_EQ(values::heap_used(), 10u + 32);
    values::string_free(s1);
    EXPECT_EQ(values::heap_used(), 0u);
}

TEST_F(StringStoreTest, FreeingAStringBelowTheTopLeavesUsedUntilTheTopGoes) {
    BasicString* s1 = values::string_new(10, 0);
    BasicString* s2 = values::string_new(20, 0);
    BasicString* s3 = values::string_new(5, 0);
    const size_t used = values::heap_used();
    values::string_free(s2);
    // s2 was not at the top, so its room stays counted.
    EXPECT_EQ(values::heap_used(), used);
    values::string_free(s3);
    EXPECT_EQ(values::heap_used(), 10u + 32);  // s2's room came back with s3's
    EXPECT_TRUE(store_consistent());
    values::string_free(s1);
}

TEST_F(StringStoreTest, ReleasingToTheCurrentCountFreesNothingAndPassesTheValueOn) {
    BasicString* t = temporary("keep");
    const int32_t mark = values::temp_count();
    // The second argument is passed through as the return value, whether or not anything was
    // freed.
    EXPECT_EQ(values::string_release_temps(mark, -1), -1);
    EXPECT_EQ(values::temp_count(), mark);
    EXPECT_EQ(text_of(t), "keep");
}

TEST_F(StringStoreTest, ReleaseFreesTheTemporariesSinceTheMarkAndSkipsDeadSlots) {
    const int32_t mark = values::temp_count();
    const size_t used = values::heap_used();
    temporary("one");
    BasicString* two = temporary("two");
    temporary("three");
    values::string_free(two);  // its slot is dead now
    EXPECT_EQ(values::temp_count(), mark + 3);
    // The dead slot of two is skipped; only one and three are freed.
    EXPECT_EQ(values::string_release_temps(mark, 7), 7);
    EXPECT_EQ(values::temp_count(), mark);
    EXPECT_EQ(values::heap_used(), used);
    EXPECT_TRUE(store_consistent());
}

TEST_F(StringStoreTest, FreeingTheTopTemporaryDropsDeadSlotsBelowIt) {
    const int32_t mark = values::temp_count();
    BasicString* a = temporary("a");
    BasicString* b = temporary("b");
    values::string_free(a);
    EXPECT_EQ(values::temp_count(), mark + 2);
    values::string_free(b);
    // Freeing b at the top also drops a's dead slot below it, so the count falls by two.
    EXPECT_EQ(values::temp_count(), mark);
}

TEST_F(StringStoreTest, ASecondDescriptorBlockServesThe65537thStringAndFreedOnesComeFirst) {
    std::vector<BasicString*> live{values::blank_string, values::space_string};
    while (live.size() < 65536) live.push_back(values::string_over_buffer(nullptr, 0, 0));
    EXPECT_EQ(values::string_store.descriptor_blocks.size(), 1u);
    BasicString* extra = values::string_new(0, 0);
    EXPECT_EQ(values::string_store.descriptor_blocks.size(), 2u);
    EXPECT_EQ(extra, values::string_store.descriptor_blocks[1]);
    values::string_free(live[100]);
    values::string_free(live[200]);
    // Freed descriptors are reused last freed first, and only then are unused ones in the new
    // block handed out.
    EXPECT_EQ(values::string_new(3, 0), live[200]);  // last released, first reused
    EXPECT_EQ(values::string_new(3, 0), live[100]);
    // extra took the first descriptor of the second block, so the next unused one follows it.
    EXPECT_EQ(values::string_new(3, 0), values::string_store.descriptor_blocks[1] + 1);
}

TEST_F(StringStoreTest, AFullHeapListWithMostEntriesDeadIsPackedWithoutGrowing) {
    values::StringList& list = values::string_store.heap_list;
    std::vector<BasicString*> strings;
    BasicString* first = values::string_new(0, 0);
    for (int32_t i = 1; i <= list.capacity; ++i) strings.push_back(values::string_new(0, 0));
    // count is capacity + 1 now; free every string but the first and the last.
    for (size_t i = 0; i + 1 < strings.size(); ++i) values::string_free(strings[i]);
    // Freed strings leave dead entries that still count, so the list is still full.
    EXPECT_EQ(list.count, 65536);
    values::string_new(0, 0);
    EXPECT_EQ(list.capacity, 65535);
    // Packing keeps the two live strings in their old order and adds the new one: 3 entries,
    // capacity unchanged.
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(first->area_index, 0);
    EXPECT_EQ(strings.back()->area_index, 1);
    EXPECT_TRUE(store_consistent());
}

TEST_F(StringStoreTest, AFullHeapListStillHalfFullAfterPackingDoubles) {
    values::StringList& list = values::string_store.heap_list;
    std::vector<BasicString*> strings;
    for (int32_t i = 0; i <= list.capacity; ++i) strings.push_back(values::string_new(0, 0));
    for (size_t i = 0; i < 1000; ++i) values::string_free(strings[i * 2]);
    values::string_new(0, 0);
    EXPECT_EQ(list.capacity, 131070);
    // Packing removes only 1000 dead entries, which leaves the list more than half full, so its
    // capacity doubles from 65535 to 131070.
    EXPECT_EQ(list.count, 65536 - 1000 + 1);
    EXPECT_TRUE(store_consistent());
}

TEST_F(StringStoreTest, ARequestThatDoesNotFitAfterPackingGrowsTheHeapToNeedPlusTwiceTheOldSize) {
    BasicString* low = permanent(std::string(300000, 'a'));
    // With 32 bytes of slack each, the three strings take 300032 + 400032 + 348512 = 1048576
    // bytes, exactly the heap size.
    BasicString* hole = values::string_new(400000, 0);
    std::string high_text(348480, 'b');
    // A digit every 997 characters lets a misplaced copy show up as a wrong text.
    for (size_t i = 0; i < high_text.size(); i += 997) high_text[i] = char('0' + i % 10);
    BasicString* high = permanent(high_text);
    EXPECT_EQ(values::heap_used(), values::heap_size());
    values::string_free(hole);

    BasicString* s = values::string_new(100, 0);
    // The request needs 100 + 32 = 132 bytes, added to twice the old size of 1048576.
    EXPECT_EQ(values::heap_size(), 132u + 2 * 1048576);
    EXPECT_EQ(offset_in_heap(high), 300000u);  // packed down onto low's end, no slack
    EXPECT_EQ(offset_in_heap(s), 300000u + 348480);
    EXPECT_EQ(text_of(low), std::string(300000, 'a'));
    EXPECT_EQ(text_of(high), high_text);
    EXPECT_TRUE(store_consistent());
}

TEST_F(StringStoreTest, PackingLeavesTextsWithin32BytesOfTheirPlace) {
    BasicString* a = permanent("aaaa");
    BasicString* b = permanent("bbbb");  // 32 bytes of slack above a's end: stays
    values::heap_compact(0);
    EXPECT_EQ(offset_in_heap(a), 0u);
    // b's text is 32 bytes above a's end, within the allowed distance, so packing leaves it where
    // it is. heap_used is 36 + 4 = 40 because there is no slack above the top.
    EXPECT_EQ(offset_in_heap(b), 36u);
    EXPECT_EQ(values::heap_used(), 40u);
}

TEST_F(StringStoreTest, StartUpStringsLiveInTheSegmentWithEntries) {
    using values::blank_string;
    using values::space_string;
    EXPECT_EQ(blank_string->length, 0);
    EXPECT_TRUE(blank_string->in_segment);
    ASSERT_NE(blank_string->segment_entry, nullptr);
    EXPECT_EQ(text_of(space_string), " ");
    const uint8_t* segment = runtime::low_memory() + runtime::StringSegmentBase;
    EXPECT_EQ(space_string->text, segment + 256);
    // Entries are stored downward from the top of the segment, 4 bytes each: blank at 65524 and
    // space below it at 65520.
    EXPECT_EQ(blank_string->segment_entry_offset, 65524);
    EXPECT_EQ(space_string->segment_entry_offset, 65520);
    const uint8_t space_entry[4] = {1, 0, 0, 1};  // length 1, offset 0x100
    EXPECT_EQ(std::memcmp(segment + 65520, space_entry, 4), 0);
    // segment_top is the lowest entry, and segment_used is the 256 bytes below the first text plus
    // space's single character.
    EXPECT_EQ(values::segment_top(), 65520u);
    EXPECT_EQ(values::segment_used(), 257u);
}

TEST_F(StringStoreTest, SegmentPackingMovesTextsAndRewritesTheirEntries) {
    BasicString* a = values::string_new_in_segment(10, 0);
    BasicString* gap = values::string_new_in_segment(1000, 1);
    BasicString* b = values::string_new_in_segment(3, 0);
    std::memcpy(b->text, "xyz", 3);
    values::string_free(gap);
    values::segment_compact(0);
    const uint8_t* segment = runtime::low_memory() + runtime::StringSegmentBase;
    EXPECT_EQ(b->text, a->text + 10);
    EXPECT_EQ(text_of(b), "xyz");
    EXPECT_EQ(b->segment_entry[2] | b->segment_entry[3] << 8, b->text - segment);
    // After the gap closes, a's 10 bytes and b's 3 bytes come to 13.
    EXPECT_EQ(values::segment_used(), 257u + 13);
}

TEST_F(StringStoreTest, FixedLengthStringsInsideTheSegmentGetAnEntry) {
    uint8_t* segment = runtime::low_memory() + runtime::StringSegmentBase;
    // A buffer that lies inside the segment is given an entry even though it is fixed-length.
    BasicString* inside = values::string_over_buffer(segment + 4000, 8, 0);
    EXPECT_NE(inside->segment_entry, nullptr);
    uint8_t outside_storage[8];
    BasicString* outside = values::string_over_buffer(outside_storage, 8, 0);
    EXPECT_EQ(outside->segment_entry, nullptr);
    EXPECT_TRUE(outside->fixed_length);
}

TEST_F(StringStoreTest, TheTemporaryListGrowsWhenFull) {
    const int32_t mark = values::temp_count();
    // 70000 literals, each taking a temporary slot, to make the temporary list grow.
    for (int i = 0; i < 70000; ++i) values::string_from_literal("x", 1);
    EXPECT_EQ(values::temp_count(), mark + 70000);
    EXPECT_TRUE(store_consistent());
    values::string_release_temps(mark, 0);
    EXPECT_EQ(values::temp_count(), mark);
}

using StringStoreDeathTest = StringStoreTest;

TEST_F(StringStoreDeathTest, AFullSegmentIsCriticalErrorThirteen) {
    runtime::set_message_box_handler(print_caption);
    // 70000 bytes cannot fit in a segment addressed by 16-bit offsets.
    EXPECT_EXIT(values::string_new_in_segment(70000, 1), ::testing::ExitedWithCode(4),
                "\\[Critical Error #13\\]");
}

TEST_F(StringStoreDeathTest, SegmentEntriesMeetingTheTextAreCriticalErrorFourteen) {
    runtime::set_message_box_handler(print_caption);
    // Fill the segment so that the next entry has no room left below the top.
    values::string_new_in_segment(int32_t(values::segment_top() - values::segment_used()), 1);
    EXPECT_EXIT(values::string_new_in_segment(0, 0), ::testing::ExitedWithCode(4),
                "\\[Critical Error #14\\]");
}

}  // namespace
