// A small PNG reader for the rendering tests: 8-bit RGB or RGBA, not interlaced,
// which is what rsvg-convert writes. It carries its own inflate, so that the tests
// need no image library.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gdi_test {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;  // rows top down

    Rgba at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The decompressed zlib stream, or nothing when it is damaged.
std::optional<std::vector<std::uint8_t>> inflateZlib(const std::vector<std::uint8_t>& data);
// The image of a PNG file, or nothing when it cannot be read; `error` says why.
std::optional<Image> readPng(const std::string& path, std::string& error);

}  // namespace gdi_test
