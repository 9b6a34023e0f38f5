// Hardware images: pictures held as OpenGL textures, listed in the hardware image list.
// Presentation keeps the shown frame in one; the hardware-image statements make others.
#pragma once

#include <cstdint>
#include <vector>

namespace display {

struct HardwareImage {
    int32_t width;
    int32_t height;
    uint32_t texture;        // OpenGL texture name; 0 = pixels not uploaded yet
    uint32_t framebuffer;    // framebuffer object once drawn into; 0 none
    uint32_t depth_texture;  // for 3D drawing into the image; 0 none
    int32_t statement_words_1[2];
    uint32_t* pending_pixels;  // awaiting upload; null once uploaded
    int32_t statement_words_2[2];
    int32_t is_hardware_image;  // 1 for a live image
    int32_t cached_mag_filter;  // state last set on the texture; -1 none cached
    int32_t cached_min_filter;
    int32_t cached_wrap;
    int32_t power_of_two_state;  // 0 own size, 1 padded to powers of two, 2 mipmap set
    uint8_t render_state[4];
    int32_t padded_width;  // texture size when padded; the image size for a mipmap set
    int32_t padded_height;
    bool pending_owned;    // the pending pixels are our copy and are freed after upload
    bool made_by_program;  // made by copy_image; only these may the program free
};

inline constexpr uint32_t HardwareKeepPixels = 1u << 0;  // upload later
inline constexpr uint32_t HardwareCopyPixels = 1u << 1;  // and keep a copy, not the pointer

// Creates a record (uploading now unless asked to keep the pixels); returns its handle.
// Window thread, with the GL context current, unless HardwareKeepPixels is given.
int32_t hardware_image_create(int32_t width, int32_t height, const uint32_t* pixels,
                              uint32_t flags);

// Uploads a record's pending pixels into a new texture and frees them (window thread).
void hardware_image_upload(int32_t handle);

// Replaces the rectangle (x, y, width, height) of an uploaded image's texture with the same
// rectangle of `pixels`, a picture `stride` pixels wide. Uploading a small part costs a
// fraction of a new texture, which a software renderer must allocate, convert and lay out
// whole. False, with nothing done, where the texture is not the image at its own size (a
// padded or mipmapped upload): the caller then makes a new one.
bool hardware_image_update(int32_t handle, const uint32_t* pixels, int32_t stride, int32_t x,
                           int32_t y, int32_t width, int32_t height);

// Deletes the image's GL objects and pending pixels and releases its handle.
void free_hardware_img(int32_t handle);

// The program thread's side (copy_image to mode 33 and free_image, through the screen
// model's hooks). The image keeps a copy of the pixels, uploaded when the window thread
// first draws it; 0 when memory is short. The window thread draws such an image only
// through hardware-image statements, which the program issues before it frees the image.
int32_t hardware_image_from_pixels(int32_t width, int32_t height, const uint32_t* pixels);

// Releases an image the program made; its GL objects go to the window thread, which owns
// the GL context, to be deleted there. A handle that names no such image gives the alert
// "free_hardware_img: image does not exist" and false.
bool hardware_image_release(int32_t handle);

// GL objects of an image released off the window thread, awaiting deletion.
struct ReleasedGlObjects {
    int32_t handle;  // the released handle, to clear the GL state cache's memory of it
    uint32_t texture;
    uint32_t framebuffer;
    uint32_t depth_texture;
};

// Takes the released GL objects (any thread; hardware_images_collect uses it).
std::vector<ReleasedGlObjects> hardware_images_take_released();

// Window thread, GL context current: deletes the GL objects of images released elsewhere.
void hardware_images_collect();

// The record of a live handle, or null.
HardwareImage* hardware_image_get(int32_t handle);

// Texture size for texture coordinates: the padded size when the upload was padded.
int32_t hardware_texture_width(const HardwareImage& image);
int32_t hardware_texture_height(const HardwareImage& image);

}  // namespace display
