// The GL state cache and the triangle batch.
#include "display/gl_state.h"

#include <GL/glew.h>

#include <algorithm>
#include <utility>

#include "display/hardware_images.h"
#include "display/presentation_logic.h"
#include "runtime/run_state.h"

namespace display {

// Every field starts at -1 (projection at none), a value no set call asks for, so the first
// request for each setting always reaches GL; for example set_blend(0) after a reset still calls
// glDisable(GL_BLEND).
GlStateCache gl_cache;
TriangleBatch gl_batch;

namespace {

// The size the 2D projection of the window covers; 640 by 400 until gl_set_window_size reports the
// real client size.
int32_t target_width = 640;
int32_t target_height = 400;

// Grows an array the way the batch always has: twice the capacity plus a fixed step.
template <typename T>
void ensure_room(std::vector<T>& array, size_t used, size_t more, size_t step) {
    // Only the used part counts: resize zero-fills the new tail, and the counts say how much holds
    // data. Example with step 18: capacity 0 becomes 18 for the first quad's 12 entries; the
    // second quad needs 24, so 18 becomes 54.
    if (used + more <= array.size()) return;
    size_t capacity = array.size();
    while (capacity < used + more) capacity = capacity * 2 + step;
    array.resize(capacity);
}

// Entering a projection from neither 2D nor 3D puts the fixed-function pipeline into the
// state every drawing here assumes.
void enter_drawing_state() {
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_BLEND);
    // Recorded in the cache so that a later set_blend(1) makes no GL call.
    gl_cache.blend = 1;
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glCullFace(GL_BACK);
}

}  // namespace

// The batch vectors keep their capacity; only the counts are cleared.
void gl_state_reset() {
    gl_cache = GlStateCache{};
    gl_batch.vertex_count = 0;
    gl_batch.texcoord_count = 0;
}

void gl_set_window_size(int32_t width, int32_t height) {
    target_width = width;
    target_height = height;
}

// A 2D quad adds two vertex entries and two texcoord entries per vertex, so equal counts mean
// integer pairs (stride 8); otherwise the vertex array is read as three floats per vertex (stride
// 12). Example: one quad gives 12 and 12, so 6 vertices are drawn.
void flush_batch() {
    TriangleBatch& b = gl_batch;
    if (b.vertex_count == 0 && b.texcoord_count == 0) return;
    if (b.vertex_count == b.texcoord_count) {
        glVertexPointer(2, GL_INT, 8, b.vertices.data());
        glTexCoordPointer(2, GL_FLOAT, 8, b.texcoords.data());
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(b.vertex_count / 2));
    } else {
        glVertexPointer(3, GL_FLOAT, 12, b.vertices.data());
        glTexCoordPointer(2, GL_FLOAT, 8, b.texcoords.data());
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(b.vertex_count / 3));
    }
    b.vertex_count = 0;
    b.texcoord_count = 0;
}

// The pending triangles are flushed first so they land on the old target. Resetting the projection
// to none makes the next set_projection rebuild the matrices and rerun enter_drawing_state.
void select_render_target(int32_t target) {
    if (gl_cache.render_target == target) return;
    flush_batch();
    if (target == 0) {
        if (runtime::run_state.fbo_supported) glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    }
    // Hardware images as render targets belong to the hardware-image statements.
    gl_cache.render_target = target;
    gl_cache.projection = ProjectionNone;  // the next drawing sets up the target's projection
}

void set_projection(int32_t mode) {
    if (gl_cache.projection == mode) return;
    flush_batch();
    const int32_t before = gl_cache.projection;
    // Transforms apply to vertices in reverse order: a vertex y first becomes y - h, then h - y,
    // so pixel row 0 maps to the top of the ortho range.
    if (mode == Projection2D) {
        // Window pixels with y growing downward from the top-left corner.
        glViewport(0, 0, target_width, target_height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, target_width, 0, target_height, -1, 1);
        glScalef(1.0f, -1.0f, 1.0f);
        glTranslatef(0.0f, -float(target_height), 0.0f);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    // Moving between 2D and 3D keeps the drawing state; only a start from none sets it up.
    if ((mode == Projection2D || mode == Projection3D) && before != Projection2D &&
        before != Projection3D)
        enter_drawing_state();
    gl_cache.projection = mode;
}

// Pending pixels are uploaded even when the image is already bound, so new pixels reach the
// texture before the next draw. An unknown handle binds texture 0.
void bind_hardware_image(int32_t handle) {
    HardwareImage* image = hardware_image_get(handle);
    if (image && image->pending_pixels) hardware_image_upload(handle);
    if (gl_cache.bound_image == handle) return;
    flush_batch();
    glBindTexture(GL_TEXTURE_2D, image ? image->texture : 0);
    gl_cache.bound_image = handle;
}

// Setting -1 makes the next bind_hardware_image issue glBindTexture whatever handle it gets.
void gl_forget_bound_image() {
    gl_cache.bound_image = -1;
}

// Filters are cached per image because texture parameters belong to the texture, and the image
// must be bound since glTexParameteri acts on the bound texture.
void set_filter(int32_t handle, int32_t min_filter, int32_t mag_filter) {
    HardwareImage* image = hardware_image_get(handle);
    if (!image) return;
    if (image->cached_min_filter == min_filter && image->cached_mag_filter == mag_filter) return;
    flush_batch();
    bind_hardware_image(handle);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min_filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag_filter);
    image->cached_min_filter = min_filter;
    image->cached_mag_filter = mag_filter;
}

void set_wrap(int32_t handle, int32_t wrap) {
    HardwareImage* image = hardware_image_get(handle);
    if (!image || image->cached_wrap == wrap) return;
    flush_batch();
    bind_hardware_image(handle);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    image->cached_wrap = wrap;
}

void set_blend(int32_t on) {
    if (gl_cache.blend == on) return;
    flush_batch();
    if (on) {
        glEnable(GL_BLEND);
        // With framebuffer objects, the alpha channel adds source and destination alpha instead of
        // blending like colour.
        if (runtime::run_state.fbo_supported)
            glBlendFuncSeparateEXT(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    gl_cache.blend = on;
}

void set_depth_mode(int32_t mode) {
    if (gl_cache.depth_mode == mode) return;
    flush_batch();
    // Mode 0 turns off depth testing and lets every fragment pass the alpha test; mode 1 uses
    // LEQUAL and any other value uses LESS.
    if (mode == 0) {
        glDisable(GL_DEPTH_TEST);
        glAlphaFunc(GL_ALWAYS, 0.0f);
    } else {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(mode == 1 ? GL_LEQUAL : GL_LESS);
    }
    gl_cache.depth_mode = mode;
}

void set_cull_mode(int32_t mode) {
    if (gl_cache.cull_mode == mode) return;
    flush_batch();
    // Mode 0 draws both faces, 1 culls back faces, and any other value culls front faces.
    if (mode == 0) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(mode == 1 ? GL_BACK : GL_FRONT);
    }
    gl_cache.cull_mode = mode;
}

void batch_add_quad(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float u1, float v1, float u2,
                    float v2) {
    TriangleBatch& b = gl_batch;
    ensure_room(b.vertices, b.vertex_count, 12, 18);
    ensure_room(b.texcoords, b.texcoord_count, 12, 12);
    // Corners are inclusive pixels, so the right and bottom edges sit at x2 + 1 and y2 + 1.
    // Example: x1 = 0, x2 = 9 gives edges 0 and 10, covering 10 pixels, in two triangles of three
    // vertices each.
    const int32_t vx[6] = {x1, x2 + 1, x1, x1, x2 + 1, x2 + 1};
    const int32_t vy[6] = {y1, y1, y2 + 1, y2 + 1, y1, y2 + 1};
    const float tu[6] = {u1, u2, u1, u1, u2, u2};
    const float tv[6] = {v1, v1, v2, v2, v1, v2};
    for (int i = 0; i < 6; ++i) {
        b.vertices[b.vertex_count++] = vx[i];
        b.vertices[b.vertex_count++] = vy[i];
        b.texcoords[b.texcoord_count++] = tu[i];
        b.texcoords[b.texcoord_count++] = tv[i];
    }
}

void draw_image_quad(const Rect& dest, int32_t source, int32_t target, const Rect& source_rect,
                     bool blend, bool smooth, const Destination& destination) {
    Rect d = dest;
    Rect s = source_rect;
    // A reversed destination mirrors the picture.
    if (d.x2 < d.x1) {
        std::swap(d.x1, d.x2);
        std::swap(s.x1, s.x2);
    }
    if (d.y2 < d.y1) {
        std::swap(d.y1, d.y2);
        std::swap(s.y1, s.y2);
    }
    select_render_target(target);
    set_projection(Projection2D);
    // Only the window target is mapped through `destination`; hardware-image targets take dest as
    // their own pixels.
    if (target == 0) d = map_to_window(destination, d.x1, d.y1, d.x2, d.y2);

    bind_hardware_image(source);
    const HardwareImage* image = hardware_image_get(source);
    // The bind above runs even for an unknown handle (binding texture 0); the quad is then not
    // drawn.
    if (!image) return;
    const float tw = float(hardware_texture_width(*image));
    const float th = float(hardware_texture_height(*image));

    // Linear filtering when smoothing is asked for or power_of_two_state is 2, nearest otherwise.
    const int32_t filter = (smooth || image->power_of_two_state == 2) ? GL_LINEAR : GL_NEAREST;
    set_filter(source, filter, filter);
    set_blend(blend ? 1 : 0);
    set_depth_mode(0);
    set_cull_mode(0);
    // Example with source x 0..15 on a 16-wide texture: u runs from 0.01/16 to 15.99/16.
    set_wrap(source, GL_CLAMP_TO_EDGE);

    // Sample inside the source texels: a hundredth in from each edge.
    batch_add_quad(d.x1, d.y1, d.x2, d.y2, (float(s.x1) + 0.01f) / tw, (float(s.y1) + 0.01f) / th,
                   (float(s.x2) + 0.99f) / tw, (float(s.y2) + 0.99f) / th);
}

}  // namespace display
