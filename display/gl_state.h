// The cached OpenGL state and the triangle batch shared by presentation and the hardware-image
// statements: a GL call is made only when the requested value differs from the cached one,
// and the pending triangles are drawn first. Window thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace display {

struct GlStateCache {
    int32_t render_target = -1;  // -1 none, 0 the window, else a hardware image handle
    int32_t bound_image = -1;    // hardware image whose texture is bound
    int32_t projection = 0;      // 0 none, 1 2D, 2 3D
    int32_t blend = -1;
    int32_t depth_mode = -1;
    int32_t cull_mode = -1;
};

// Pending triangles: 2D vertices are pairs of 32-bit integers (window pixels); 3D vertices
// would be three floats stored bit for bit, which flush_batch tells apart by the counts.
struct TriangleBatch {
    std::vector<int32_t> vertices;
    std::vector<float> texcoords;
    size_t vertex_count = 0;    // entries used
    size_t texcoord_count = 0;  // entries used
};

inline constexpr int32_t ProjectionNone = 0;
inline constexpr int32_t Projection2D = 1;
inline constexpr int32_t Projection3D = 2;

extern GlStateCache gl_cache;
extern TriangleBatch gl_batch;

// Start-up step 1 (and tests): nothing cached, empty batch.
void gl_state_reset();

// The window's client size that the 2D projection of the window target covers.
void gl_set_window_size(int32_t width, int32_t height);

void flush_batch();
void select_render_target(int32_t target);
void set_projection(int32_t mode);
void bind_hardware_image(int32_t handle);
void set_filter(int32_t handle, int32_t min_filter, int32_t mag_filter);
void set_wrap(int32_t handle, int32_t wrap);
void set_blend(int32_t on);
void set_depth_mode(int32_t mode);
void set_cull_mode(int32_t mode);

// Forgets which texture is bound (a texture was bound behind the cache's back).
void gl_forget_bound_image();

// Two textured triangles covering dest (inclusive frame pixels of the target) with the
// source rectangle of a hardware image. Target 0 is the window, mapped by `destination`.
struct Destination;
struct Rect;
void draw_image_quad(const Rect& dest, int32_t source, int32_t target, const Rect& source_rect,
                     bool blend, bool smooth, const Destination& destination);

// Appends one 2D quad (window pixels x1..x2, y1..y2 inclusive) with texture corners (for tests
// and draw_image_quad).
void batch_add_quad(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float u1, float v1, float u2,
                    float v2);

}  // namespace display
