/*
 * Turns a drawing callback or a list of recorded calls into an SVG file. The callback draws into a
 * memory device of the process's recording GDI; that device's display list becomes the SVG text,
 * and the device is freed before the file is opened.
 */
#include "SvgOutput.h"

#include <filesystem>
#include <fstream>

#include "gdi/recording_gdi.h"

namespace host {

namespace {

bool writeSvgFile(const std::string& path, const std::string& svg, std::string& error) {
    // The code itself is not looked at: when a folder cannot be made, the file in it does not open
    // and the stream check below reports it.
    std::error_code ignored;
    std::filesystem::path file(path);
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::binary);
    out << svg;
    if (!out) {
        error = "cannot write \"" + path + "\"";
        return false;
    }
    return true;
}

}  // namespace

bool renderToSvg(const std::string& path, const platform::SvgCanvas& canvas,
                 const std::function<void(pixan::_VDC)>& draw, std::string& error) {
    platform::RecordingGdi& gdi = platform::processGdi();
    // A memory device with a bitmap of the canvas's size, as a window's picture is drawn
    // off the screen: what clips to the device's surface clips to the canvas.
    pixan::_VDC dc = gdi.createCompatibleDC(pixan::_VDC{});
    pixan::HBITMAP surface = gdi.createCompatibleBitmap(dc, canvas.width, canvas.height);
    pixan::HGDIOBJ previous = gdi.selectObject(dc, surface);
    const auto release = [&] {
        // Selecting the earlier bitmap back first means surface is no longer in use when it is
        // deleted.
        gdi.selectObject(dc, previous);
        gdi.deleteDC(dc);
        gdi.deleteObject(surface);
    };
    std::string svg;
    try {
        draw(dc);
        // The display list is asked for by device, so this has to come before release deletes the
        // device.
        svg = platform::SvgWriter(gdi).write(gdi.displayList(dc), canvas);
    } catch (...) {
        release();
        throw;
    }
    release();
    return writeSvgFile(path, svg, error);
}

bool writeDisplayListSvg(const std::string& path, const std::vector<platform::GdiCall>& calls,
                         const platform::SvgCanvas& canvas, std::string& error) {
    return writeSvgFile(path, platform::SvgWriter(platform::processGdi()).write(calls, canvas), error);
}

bool renderToSvg(const std::string& path, int width, int height, const std::function<void(pixan::_VDC)>& draw,
                 std::string& error) {
    return renderToSvg(path, platform::SvgCanvas{width, height}, draw, error);
}

}  // namespace host
