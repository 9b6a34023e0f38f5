// The triangle batch: quads become two triangles in window pixels, and the arrays grow the
// way the hardware-image statements expect.
#include <gtest/gtest.h>

#include <vector>

#include "display/gl_state.h"

namespace {

using namespace display;

// Inclusive pixels 10 to 17 across and 20 to 35 down give edges at 10 and 18, and at 20 and 36.
// The 12 integers are six x, y corners: (10,20) (18,20) (10,36), then (10,36) (18,20) (18,36). The
// texture coordinates follow in the same corner order.
TEST(TriangleBatch, QuadIsTwoTrianglesCoveringThePixelsInclusive) {
    gl_state_reset();
    batch_add_quad(10, 20, 17, 35, 0.25f, 0.5f, 0.75f, 1.0f);
    ASSERT_EQ(gl_batch.vertex_count, 12u);
    ASSERT_EQ(gl_batch.texcoord_count, 12u);
    const std::vector<int32_t> vertices(gl_batch.vertices.begin(), gl_batch.vertices.begin() + 12);
    EXPECT_EQ(vertices, (std::vector<int32_t>{10, 20, 18, 20, 10, 36, 10, 36, 18, 20, 18, 36}));
    const std::vector<float> texcoords(gl_batch.texcoords.begin(), gl_batch.texcoords.begin() + 12);
    EXPECT_EQ(texcoords, (std::vector<float>{0.25f, 0.5f, 0.75f, 0.5f, 0.25f, 1.0f, 0.25f, 1.0f,
                                             0.75f, 0.5f, 0.75f, 1.0f}));
}

TEST(TriangleBatch, ArraysGrowToTwiceTheirCapacityPlusAStep) {
    gl_state_reset();
    // Emptied arrays make growth start from size zero. The first quad's 12 entries grow the
    // vertices to 18 and the texcoords to 12. The second quad's 24 grow them to 2 x 18 + 18 = 54
    // and 2 x 12 + 12 = 36, while vertex_count counts only the 24 in use.
    gl_batch.vertices.clear();
    gl_batch.texcoords.clear();
    batch_add_quad(0, 0, 1, 1, 0, 0, 1, 1);
    EXPECT_EQ(gl_batch.vertices.size(), 18u);
    EXPECT_EQ(gl_batch.texcoords.size(), 12u);
    batch_add_quad(0, 0, 1, 1, 0, 0, 1, 1);
    EXPECT_EQ(gl_batch.vertices.size(), 54u);
    EXPECT_EQ(gl_batch.texcoords.size(), 36u);
    EXPECT_EQ(gl_batch.vertex_count, 24u);
}

}  // namespace
