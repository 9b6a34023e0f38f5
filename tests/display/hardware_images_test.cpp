// The program's hardware images: copy_image to mode 33 and free_image through the hooks
// start-up installs, with no GL context (the pixels wait for the window thread's upload).
#include "display/hardware_images.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/handle_lists.h"
#include "process/startup.h"
#include "runtime/errors.h"
#include "runtime/run_state.h"
#include "screen/image_store.h"

namespace {

using runtime::run_state;

std::vector<std::string> alerts;

int32_t record_box(const char* text, const char* caption, uint32_t) {
    if (std::string(caption) == "Alert") alerts.push_back(text);
    return runtime::IDOK;
}

class ProgramHardwareImages : public ::testing::Test {
protected:
    void SetUp() override {
        process::build_tables(0, nullptr);
        runtime::set_message_box_handler(record_box);
        alerts.clear();
    }
    // A 32-bit image whose pixels count up from `first`.
    int32_t counting_image(int32_t width, int32_t height, uint32_t first) {
        const int32_t handle = screen::new_image(width, height, 32, 1);
        uint32_t* pixels = reinterpret_cast<uint32_t*>(screen::image_at(-handle)->pixels);
        for (int32_t i = 0; i < width * height; ++i) pixels[i] = first + uint32_t(i);
        return handle;
    }
};

TEST_F(ProgramHardwareImages, ModeThirtyThreeCopiesTheImageIntoAHardwareImage) {
    const int32_t source = counting_image(3, 2, 0xFF000010);
    const int32_t first = screen::copy_image(source, 33, 1);
    const int32_t second = screen::copy_image(source, 33, 1);
    ASSERT_EQ(run_state.error_code, 0);
    // Handles below -8388608 name the hardware image list's handles 1, 2, ...
    EXPECT_EQ(first, -8388609);
    EXPECT_EQ(second, -8388610);
    const display::HardwareImage* image = display::hardware_image_get(1);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->texture, 0u);  // uploaded when the window thread first draws it
    ASSERT_NE(image->pending_pixels, nullptr);
    // A copy: changing the source afterwards does not reach it.
    uint32_t* source_pixels = reinterpret_cast<uint32_t*>(screen::image_at(-source)->pixels);
    EXPECT_NE(image->pending_pixels, source_pixels);
    source_pixels[0] = 0;
    for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(image->pending_pixels[i], 0xFF000010 + i);

    screen::free_image(first, 1);
    EXPECT_EQ(run_state.error_code, 0);
    EXPECT_EQ(display::hardware_image_get(1), nullptr);
    EXPECT_NE(display::hardware_image_get(2), nullptr);
    EXPECT_TRUE(alerts.empty());
    // Freed once; a second time it names nothing.
    screen::free_image(first, 1);
    EXPECT_EQ(alerts, std::vector<std::string>{"free_hardware_img: image does not exist"});
    EXPECT_EQ(run_state.error_code, 0);
}

TEST_F(ProgramHardwareImages, OnlyThirtyTwoBitImagesBecomeHardwareImages) {
    for (const int32_t mode : {0, 13, 12}) {
        SCOPED_TRACE(mode);
        const int32_t source = screen::new_image(4, 4, mode, 1);
        EXPECT_EQ(screen::copy_image(source, 33, 1), -1);
        EXPECT_EQ(run_state.error_code, 5);
        run_state.error_code = 0;
    }
    EXPECT_EQ(display::hardware_image_get(1), nullptr);
}

// The frame texture presentation keeps belongs to the window thread: a program that names
// its handle is told it does not exist, and the texture stays.
TEST_F(ProgramHardwareImages, PresentationsOwnImageIsNotTheProgramsToFree) {
    const uint32_t pixels[4] = {};
    const int32_t frame = display::hardware_image_create(2, 2, pixels, display::HardwareKeepPixels);
    screen::free_image(-8388608 - frame, 1);
    EXPECT_EQ(alerts, std::vector<std::string>{"free_hardware_img: image does not exist"});
    EXPECT_NE(display::hardware_image_get(frame), nullptr);
}

// GL objects belong to the window thread's context: released on the program thread, they
// wait there for the window thread to delete them.
TEST_F(ProgramHardwareImages, ReleasedTexturesWaitForTheWindowThread) {
    const int32_t handle = screen::copy_image(counting_image(2, 2, 0), 33, 1);
    display::HardwareImage& image = *display::hardware_image_get(1);
    image.texture = 41;  // as if the window thread had uploaded it
    image.framebuffer = 42;
    const int32_t untouched = screen::copy_image(counting_image(2, 2, 0), 33, 1);
    screen::free_image(untouched, 1);  // never uploaded: nothing for the window thread
    screen::free_image(handle, 1);
    const std::vector<display::ReleasedGlObjects> released =
        display::hardware_images_take_released();
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].handle, 1);
    EXPECT_EQ(released[0].texture, 41u);
    EXPECT_EQ(released[0].framebuffer, 42u);
    EXPECT_EQ(released[0].depth_texture, 0u);
    EXPECT_TRUE(display::hardware_images_take_released().empty());
}

}  // namespace
