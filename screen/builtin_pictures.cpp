// Pixels of the two built-in pictures: a small monitor showing a prompt, drawn once at 16 x 16
// and again at double size.
#include "screen/builtin_pictures.h"

#include <array>
#include <cstring>

#include "screen/image_store.h"

namespace screen {

// Zero until builtin_pictures_create runs. Afterwards each handle holds whatever new_image
// returned: a negative image handle, 0 when an error was raised, or -1 when memory ran short.
BuiltinPictures builtin_pictures;

namespace {

// One character per pixel: the colour key below.
constexpr const char* MonitorPicture[16] = {
    "................", ".##############.", ".#bbbbbbbbbbbb#.", ".#bwwwbbbbbbbb#.",
    ".#bbbbbbbbbbbb#.", ".#bwwbwwwbbbbb#.", ".#bbbbbbbbbbbb#.", ".#bybbbbbbbbbb#.",
    ".#bbbbbbbbbbbb#.", ".#bbbbbbbbbbbb#.", ".##############.", "......####......",
    ".....######.....", "...##########...", "...##########...", "................",
};

// Colours are 0xAARRGGBB. Any key not listed, '.' included, gives a fully transparent zero pixel.
constexpr uint32_t colour_of(char key) {
    switch (key) {
        case '#':
            return 0xFFAAAAAA;  // grey case
        case 'b':
            return 0xFF0000AA;  // blue screen
        case 'w':
            return 0xFFFFFFFF;  // text
        case 'y':
            return 0xFFFFFF55;  // cursor
        default:
            return 0x00000000;  // transparent
    }
}

// Evaluated at compile time: row-major, pixel (x, y) at index y x 16 + x.
constexpr std::array<uint32_t, 256> small_picture() {
    std::array<uint32_t, 256> p{};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) p[y * 16 + x] = colour_of(MonitorPicture[y][x]);
    }
    return p;
}

// Every source pixel becomes a 2 x 2 block. For example, pixel (5, 3) reads MonitorPicture[1][2].
constexpr std::array<uint32_t, 1024> large_picture() {
    std::array<uint32_t, 1024> p{};
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) p[y * 32 + x] = colour_of(MonitorPicture[y / 2][x / 2]);
    }
    return p;
}

constexpr std::array<uint32_t, 256> SmallPicture = small_picture();
constexpr std::array<uint32_t, 1024> LargePicture = large_picture();

// Handles 0 and -1 mean new_image made no image, so nothing is copied. count x 4 bytes matches the
// calloc(cells, 4) buffer that image_create_owned gives a mode-32 image.
void fill(int32_t handle, const uint32_t* pixels, size_t count) {
    if (handle >= -1) return;
    std::memcpy(image_at(-handle)->pixels, pixels, count * sizeof(uint32_t));
}

}  // namespace

// Both handles are stored even when creation failed, so a reader must check that each is below -1.
void builtin_pictures_create() {
    builtin_pictures.small_handle = new_image(16, 16, 32, 1);
    fill(builtin_pictures.small_handle, SmallPicture.data(), SmallPicture.size());
    builtin_pictures.large_handle = new_image(32, 32, 32, 1);
    fill(builtin_pictures.large_handle, LargePicture.data(), LargePicture.size());
}

}  // namespace screen
