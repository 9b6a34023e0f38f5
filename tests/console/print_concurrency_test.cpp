// PRINT and table growth while another thread reads the displayed page the way frame
// production does (run under ThreadSanitizer in CI).
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "console/print.h"
#include "runtime/low_memory.h"
#include "screen/image_store.h"
#include "tests/support/screen_startup.h"

namespace {

using runtime::shared_load;

// Reads the display record's cursor fields and every cell until told to stop.
class DisplayReader {
public:
    // Each pass fetches display_image again, reads the cursor fields and all width * height 16-bit
    // cells through shared_load, and adds them into checksum_ so the loads are kept. passes_
    // counts finished passes, which lets the test wait until reads have surely overlapped its
    // writes.
    DisplayReader()
        : thread_([this] {
              while (!stop_.load()) {
                  const screen::ImageRecord* d = screen::display_image();
                  uint32_t sum = uint32_t(shared_load(&d->cursor_row)) +
                                 uint32_t(shared_load(&d->cursor_column)) +
                                 shared_load(&d->wrap_pending);
                  const uint16_t* cells = reinterpret_cast<const uint16_t*>(d->pixels);
                  for (int32_t i = 0; i < d->width * d->height; ++i) sum += shared_load(&cells[i]);
                  checksum_ += sum;
                  ++passes_;
              }
          }) {}
    // Stops and joins here so a test that fails early never destroys a joinable std::thread, which
    // would call std::terminate.
    ~DisplayReader() { stop(); }
    void stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    void wait_for_passes(int n) {
        while (passes_.load() < n) std::this_thread::yield();
    }

private:
    std::atomic<bool> stop_{false};
    std::atomic<int> passes_{0};
    std::atomic<uint32_t> checksum_{0};
    std::thread thread_;
};

// Waiting for one pass before printing and another after makes sure reading overlaps the 200
// printed and scrolled lines. The cursor ends on row 24, the bottom of the default text window.
TEST(PrintConcurrency, PrintingAndScrollingWhileTheDisplayIsRead) {
    test_support::start_screen();
    std::string line = "concurrent line of text that scrolls the window";
    values::BasicString s{};
    s.text = reinterpret_cast<uint8_t*>(line.data());
    s.length = int32_t(line.size());
    DisplayReader reader;
    reader.wait_for_passes(1);
    for (int i = 0; i < 200; ++i) {
        console::print_string(&s, 1);
        console::print_next_zone();
    }
    reader.wait_for_passes(2);
    reader.stop();
    EXPECT_EQ(screen::dest_image()->cursor_row, 24);
}

// Adds 1 x 1 mode 13 images until the table holds more than ImageBlockRecords + 10 slots. The
// displayed record's address must not change while the table grows.
TEST(PrintConcurrency, TableGrowsWhileTheDisplayIsRead) {
    test_support::start_screen();
    DisplayReader reader;
    reader.wait_for_passes(1);
    const screen::ImageRecord* shown = screen::display_image();
    while (screen::image_store.slots_used <= screen::ImageBlockRecords + 10) {
        screen::new_image(1, 1, 13, 1);
    }
    reader.wait_for_passes(2);
    reader.stop();
    EXPECT_EQ(screen::display_image(), shown);
}

}  // namespace
