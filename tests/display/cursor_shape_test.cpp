// The cursor-shape table: which rows of a cell the cursor covers.
#include "display/cursor_shape.h"

#include <gtest/gtest.h>

namespace {

using display::cursor_rows;

TEST(CursorShape, EveryRowOfTheTable) {
    struct Case {
        int32_t start, stop, height, first, last;  // first > last: nothing drawn
    };
    const Case cases[] = {
        {0, 0, 16, 0, 0},                        // e = 0, s = 0: row 0
        {5, 0, 16, 1, 0},                        // e = 0, s != 0: none
        {6, 2, 16, 2, 15},                       // 0 < e < s: rows e..end
        {20, 17, 16, 1, 0},                      //   ... starting below the cell: none
        {3, 3, 16, 3, 3},                        // e = s <= 3: row s
        {4, 4, 16, 14, 14},                      // e = s > 3: bottom 1 (row 14 of a 16-row cell)
        {4, 4, 8, 7, 7},                         //   ... row 7 of an 8-row cell
        {4, 4, 14, 13, 13},                      //   ... the last row of other cells
        {0, 3, 16, 0, 3},                        // e > s, s <= 1, e <= 3: rows s to e
        {1, 2, 8, 1, 2},    {0, 31, 16, 0, 15},  // e > s, s <= 1, e > 3: rows s..end
        {1, 7, 8, 1, 7},    {2, 3, 16, 2, 3},    // s = 2, e = 3: rows 2 and 3
        {2, 4, 16, 12, 14},                      // s = 2, e = 4: bottom 3
        {2, 4, 8, 5, 7},    {2, 9, 16, 2, 15},   // s = 2, e > 4: rows 2..end
        {6, 7, 16, 13, 14},                      // e - s = 1: bottom 2
        {6, 7, 8, 6, 7},    {3, 5, 16, 12, 14},  // e - s = 2: bottom 3
        {3, 6, 16, 8, 15},                       // e - s > 2: lower half
        {3, 6, 8, 4, 7},    {5, 30, 14, 7, 13},
    };
    for (const Case& c : cases) {
        const display::CursorRows rows = cursor_rows(c.start, c.stop, c.height);
        SCOPED_TRACE(testing::Message() << "s " << c.start << " e " << c.stop << " h " << c.height);
        if (c.first > c.last) {
            EXPECT_TRUE(rows.empty());
        } else {
            EXPECT_EQ(rows.first, c.first);
            EXPECT_EQ(rows.last, c.last);
        }
    }
}

}  // namespace
