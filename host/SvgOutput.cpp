#include "SvgOutput.h"

#include <filesystem>
#include <fstream>

#include "gdi/recording_gdi.h"

namespace host {

bool renderToSvg(const std::string& path, const platform::SvgCanvas& canvas,
                 const std::function<void(pixan::_VDC)>& draw, std::string& error) {
    platform::RecordingGdi& gdi = platform::processGdi();
    pixan::_VDC dc = gdi.createCompatibleDC(pixan::_VDC{});
    std::string svg;
    try {
        draw(dc);
        svg = platform::SvgWriter(gdi).write(gdi.displayList(dc), canvas);
    } catch (...) {
        gdi.deleteDC(dc);
        throw;
    }
    gdi.deleteDC(dc);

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

bool renderToSvg(const std::string& path, int width, int height, const std::function<void(pixan::_VDC)>& draw,
                 std::string& error) {
    return renderToSvg(path, platform::SvgCanvas{width, height}, draw, error);
}

}  // namespace host
