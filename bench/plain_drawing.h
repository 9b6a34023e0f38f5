// The drawing of the graphics benchmarks written directly in C++ over a 320 x 200 buffer of
// one byte a pixel: the baseline the run time's PSET, LINE, CIRCLE and PAINT are measured
// against. Each draws the pixels the BASIC statement draws (round circles only).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace plain_drawing {

constexpr int Width = 320, Height = 200;
struct Buffer {
    std::vector<uint8_t> pixels = std::vector<uint8_t>(size_t(Width) * Height);
    void put(int x, int y, uint8_t c) {
        if (x >= 0 && x < Width && y >= 0 && y < Height) pixels[size_t(y) * Width + x] = c;
    }
    uint8_t at(int x, int y) const { return pixels[size_t(y) * Width + x]; }
};

// Bresenham's walk, both ends drawn, the error starting at half the longer axis.
inline void line(Buffer& b, int x1, int y1, int x2, int y2, uint8_t c) {
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    const bool steep = dy > dx;
    const int major = steep ? dy : dx, minor = steep ? dx : dy;
    int error = major / 2;
    for (int i = 0; i <= major; ++i) {
        b.put(x1, y1, c);
        error -= minor;
        if (error < 0) {
            error += major;
            (steep ? x1 : y1) += steep ? sx : sy;
        }
        (steep ? y1 : x1) += steep ? sy : sx;
    }
}

// A round circle: each column of the flat octants gets its nearest row, each row of the
// steep ones its nearest column, mirrored into the four quadrants.
inline void circle(Buffer& b, int cx, int cy, int r, uint8_t c) {
    auto put4 = [&](int dx, int dy) {
        b.put(cx + dx, cy + dy, c);
        b.put(cx - dx, cy + dy, c);
        b.put(cx + dx, cy - dy, c);
        b.put(cx - dx, cy - dy, c);
    };
    const double rr = r, last = std::floor(rr * rr / std::sqrt(2 * rr * rr));
    for (int d = 0; d <= int(last); ++d) {
        const double t = d / rr;
        const int n = int(std::floor(rr * std::sqrt(1 - t * t) + 0.5));
        put4(d, n);
        put4(n, d);
    }
}

// A scanline fill of the region joined to (x, y) by pixels that are not the border colour.
inline void paint(Buffer& b, int x, int y, uint8_t c, uint8_t border) {
    std::vector<std::pair<int, int>> seeds{{x, y}};
    auto open = [&](int px, int py) {
        const uint8_t p = b.at(px, py);
        return p != border && p != c;
    };
    while (!seeds.empty()) {
        auto [sx, sy] = seeds.back();
        seeds.pop_back();
        if (!open(sx, sy)) continue;
        int left = sx, right = sx;
        while (left > 0 && open(left - 1, sy)) --left;
        while (right < Width - 1 && open(right + 1, sy)) ++right;
        for (int px = left; px <= right; ++px) b.put(px, sy, c);
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= Height) continue;
            bool in_run = false;
            for (int px = left; px <= right; ++px) {
                const bool o = open(px, ny);
                if (o && !in_run) seeds.emplace_back(px, ny);
                in_run = o;
            }
        }
    }
}

inline uint64_t checksum(const uint8_t* pixels) {
    uint64_t sum = 0;
    for (size_t i = 0; i < size_t(Width) * Height; ++i) sum = sum * 31 + pixels[i];
    return sum;
}

}  // namespace plain_drawing
