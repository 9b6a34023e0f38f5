// Hardware images: creation with the power-of-two and mipmap fallbacks, upload and release.
#include "display/hardware_images.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "display/gl_state.h"
#include "display/handle_lists.h"
#include "runtime/errors.h"

namespace display {

namespace {

// Scratch picture for padded uploads: grown when too small, never shrunk (window thread).
std::vector<uint32_t> padded_scratch;

// GL objects of images the program thread released, for the window thread to delete.
// Never destroyed: a library that calls exit() runs static destructors under live threads.
std::mutex& released_lock = *new std::mutex;
std::vector<ReleasedGlObjects>& released = *new std::vector<ReleasedGlObjects>;  // guarded

int32_t next_power_of_two(int32_t n) {
    int32_t p = 1;
    while (p < n) p <<= 1;
    return p;
}

// Uploads `pixels` into a new texture, falling back to a power-of-two padded picture and
// then to a mipmap set, for GL implementations that refuse other sizes.
void upload(HardwareImage& image, const uint32_t* pixels) {
    const int32_t w = image.width;
    const int32_t h = image.height;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    image.texture = texture;
    image.power_of_two_state = 0;
    while (glGetError() != GL_NO_ERROR) {
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    if (glGetError() != GL_NO_ERROR) {
        const int32_t pw = next_power_of_two(w);
        const int32_t ph = next_power_of_two(h);
        if (padded_scratch.size() < size_t(pw) * size_t(ph))
            padded_scratch.resize(size_t(pw) * size_t(ph));
        uint32_t* out = padded_scratch.data();
        for (int32_t y = 0; y < h; ++y) {
            std::memcpy(out + size_t(y) * pw, pixels + size_t(y) * w, size_t(w) * 4);
            // Repeat the edge so that filtering at the border does not pull in padding.
            if (pw > w) out[size_t(y) * pw + w] = pixels[size_t(y) * w + w - 1];
        }
        if (ph > h) std::memcpy(out + size_t(h) * pw, out + size_t(h - 1) * pw, size_t(pw) * 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pw, ph, 0, GL_BGRA, GL_UNSIGNED_BYTE, out);
        if (glGetError() == GL_NO_ERROR) {
            image.power_of_two_state = 1;
            image.padded_width = pw;
            image.padded_height = ph;
        } else {
            const GLint error =
                gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, w, h, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
            image.power_of_two_state = 2;
            image.padded_width = w;
            image.padded_height = h;
            if (error != 0) {
                runtime::alert("gluBuild2DMipmaps failed");
                runtime::alert_number(error);
            }
        }
    }
    // The texture was bound behind the cache's back.
    gl_forget_bound_image();
}

ReleasedGlObjects gl_objects_of(int32_t handle, const HardwareImage& image) {
    return {handle, image.texture, image.framebuffer, image.depth_texture};
}

// Window thread: deletes an image's GL objects and forgets the cache's memory of its handle
// (which may name a newer image by now: forgetting costs that one more bind).
void delete_gl_objects(const ReleasedGlObjects& objects) {
    flush_batch();
    if (objects.framebuffer) glDeleteFramebuffersEXT(1, &objects.framebuffer);
    if (objects.depth_texture) glDeleteTextures(1, &objects.depth_texture);
    if (objects.texture) glDeleteTextures(1, &objects.texture);
    if (gl_cache.bound_image == objects.handle) gl_forget_bound_image();
    if (gl_cache.render_target == objects.handle) gl_cache.render_target = -1;
}

// Frees the pending pixels we own and releases the handle.
void release_record(int32_t handle, HardwareImage& image) {
    if (image.pending_owned) std::free(image.pending_pixels);
    image.pending_pixels = nullptr;
    handle_list_remove(runtime_lists.hardware_images, handle);
}

}  // namespace

HardwareImage* hardware_image_get(int32_t handle) {
    return static_cast<HardwareImage*>(handle_list_get(runtime_lists.hardware_images, handle));
}

int32_t hardware_texture_width(const HardwareImage& image) {
    return image.power_of_two_state != 0 ? image.padded_width : image.width;
}

int32_t hardware_texture_height(const HardwareImage& image) {
    return image.power_of_two_state != 0 ? image.padded_height : image.height;
}

int32_t hardware_image_create(int32_t width, int32_t height, const uint32_t* pixels,
                              uint32_t flags) {
    const int32_t handle = handle_list_add(runtime_lists.hardware_images);
    if (handle == 0) return 0;
    HardwareImage& image = *hardware_image_get(handle);
    image = HardwareImage{};
    image.width = width;
    image.height = height;
    image.statement_words_2[1] = 1;
    image.is_hardware_image = 1;
    image.cached_mag_filter = -1;
    image.cached_min_filter = -1;
    image.cached_wrap = -1;
    if (flags & HardwareKeepPixels) {
        if (flags & HardwareCopyPixels) {
            const size_t count = size_t(width) * size_t(height);
            image.pending_pixels = static_cast<uint32_t*>(std::malloc(count * 4));
            if (image.pending_pixels == nullptr) {
                handle_list_remove(runtime_lists.hardware_images, handle);
                return 0;
            }
            std::memcpy(image.pending_pixels, pixels, count * 4);
            image.pending_owned = true;
        } else {
            image.pending_pixels = const_cast<uint32_t*>(pixels);
        }
        return handle;
    }
    upload(image, pixels);
    return handle;
}

void hardware_image_upload(int32_t handle) {
    HardwareImage* image = hardware_image_get(handle);
    if (!image || !image->pending_pixels) return;
    upload(*image, image->pending_pixels);
    if (image->pending_owned) std::free(image->pending_pixels);
    image->pending_pixels = nullptr;
    image->pending_owned = false;
}

int32_t hardware_image_from_pixels(int32_t width, int32_t height, const uint32_t* pixels) {
    const int32_t handle =
        hardware_image_create(width, height, pixels, HardwareKeepPixels | HardwareCopyPixels);
    if (handle != 0) hardware_image_get(handle)->made_by_program = true;
    return handle;
}

bool hardware_image_release(int32_t handle) {
    HardwareImage* image = hardware_image_get(handle);
    if (!image || !image->made_by_program) {
        // Presentation's own frame texture is not the program's to free either.
        runtime::alert("free_hardware_img: image does not exist");
        return false;
    }
    if (image->texture || image->framebuffer || image->depth_texture) {
        std::lock_guard<std::mutex> guard(released_lock);
        released.push_back(gl_objects_of(handle, *image));
    }
    release_record(handle, *image);
    return true;
}

std::vector<ReleasedGlObjects> hardware_images_take_released() {
    std::lock_guard<std::mutex> guard(released_lock);
    std::vector<ReleasedGlObjects> taken;
    taken.swap(released);
    return taken;
}

void hardware_images_collect() {
    for (const ReleasedGlObjects& objects : hardware_images_take_released())
        delete_gl_objects(objects);
}

bool hardware_image_update(int32_t handle, const uint32_t* pixels, int32_t stride, int32_t x,
                           int32_t y, int32_t width, int32_t height) {
    HardwareImage* image = hardware_image_get(handle);
    if (!image || image->texture == 0 || image->power_of_two_state != 0) return false;
    if (width <= 0 || height <= 0) return true;
    flush_batch();  // triangles queued with the old texture are drawn with it
    glBindTexture(GL_TEXTURE_2D, image->texture);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, stride);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_BGRA, GL_UNSIGNED_BYTE,
                    pixels + size_t(y) * size_t(stride) + size_t(x));
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // The texture was bound behind the cache's back.
    gl_forget_bound_image();
    return true;
}

void free_hardware_img(int32_t handle) {
    HardwareImage* image = hardware_image_get(handle);
    if (!image) {
        runtime::alert("free_hardware_img: image does not exist");
        return;
    }
    delete_gl_objects(gl_objects_of(handle, *image));
    release_record(handle, *image);
}

}  // namespace display
