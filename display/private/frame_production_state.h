// Internals of frame production shared by its files (housekeeping thread, or the program
// thread while frames are off): the saved copies that make incremental frames possible.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "display/frame_ring.h"
#include "screen/image_record.h"

namespace display {

struct FrameProduction {
    // Cells of the display image as last drawn; its size is the cell data size it was made
    // for (1 byte at start, so the first pass draws everything).
    std::vector<uint8_t> previous_cells;
    // The display image's 256 palette entries as last drawn.
    uint32_t previous_palette[256];
    int32_t previous_blink_phase;
    int32_t previous_cursor_phase;
    int32_t previous_cursor_column;  // 0-based; -1 none
    int32_t previous_cursor_row;
    // Cell (row * columns + column) whose picture in the newest frame holds the cursor; -1
    // none. A hidden cursor is taken off at the next phase, so its cell is remembered.
    int32_t cursor_drawn_cell;
    // The cells as read at the start of this pass: the program thread may print meanwhile,
    // so the pass compares and draws from this one consistent copy.
    std::vector<uint8_t> current_cells;
    // Palette images: their pixel bytes and used palette entries as last converted.
    std::vector<uint8_t> previous_pixels;
    uint32_t previous_used_palette[256];
    std::vector<uint8_t> current_pixels;
    // Number of the newest frame this producer published; the base picture of an incremental
    // frame must be that frame, since the saved copies describe it.
    int64_t last_published_number;
};

extern FrameProduction production;

enum class PassEnd { Publish, Skip };

// Answers a screen change's request to pause frames (display_sync's word from 1 to 2).
void answer_display_pause();

// Procedures of one pass, drawing into `frame` (state 2, this thread's).
PassEnd produce_text_frame(SoftwareFrame& frame, const screen::ImageRecord& image);
PassEnd produce_graphics_frame(SoftwareFrame& frame, screen::ImageRecord& image);

// Gives the frame room for width x height pixels (reallocating only to grow) and its size.
void frame_set_size(SoftwareFrame& frame, int32_t width, int32_t height);

// The frame in state 3 or 4 with the highest number other than `self`; null when none.
SoftwareFrame* newest_finished_frame(const SoftwareFrame& self);

// Copies memory the program thread may be writing: relaxed atomic loads of 8 bytes where
// alignment allows, single bytes elsewhere, matching the writers' relaxed stores.
void shared_copy_in(uint8_t* dst, const uint8_t* src, size_t bytes);

}  // namespace display
