// One reviewed picture of each decoration shape, selected and being dragged: the
// body the model draws, the item's selection frame and handles, and the dotted
// drag outline a little down and to the right, written as SVG by the recorder and
// compared byte for byte with the fixtures in fixtures/. A change to any of the
// three shows up as a changed picture; after reviewing the new pictures, run with
// DRAFEL_UPDATE_FIXTURES=1 to write them.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "view/ViewScale.h"
#include "foundation/Module.h"
#include "gdi/recording_gdi.h"
#include "gdi/svg_writer.h"

#include "DecorationFixture.h"

namespace drafel::testing {
namespace {

namespace fs = std::filesystem;

const char* const kShapeNames[] = {"None",    "File",           "Folder",      "ArrowRight",   "ArrowLeft",
                                   "ArrowUp", "ArrowDown",      "ArrowLeftRight", "ArrowUpDown", "BracketsVert",
                                   "Document", "Block",         "BracketsHor", "Ellipse"};

fs::path fixturePath(std::int32_t shape) {
    char name[64];
    std::snprintf(name, sizeof name, "shape-%02d-%s.svg", shape, kShapeNames[shape]);
    return fs::path(DRAFEL_SOURCE_DIR) / "tests" / "items" / "decoration" / "fixtures" / name;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class DecorationPicturesTest : public DecorationFixture {
  protected:
    void SetUp() override {
        saved = moduleVirtualGdi;
        moduleVirtualGdi = &gdi;
    }
    void TearDown() override { moduleVirtualGdi = saved; }

    // The decoration in (20, 20, 181, 121) on a 210 by 150 canvas.
    std::string pictureOf(std::int32_t shape) {
        auto decoration = addDecoration({20, 20, 181, 121});
        decorationModel(decoration)->setShape(shape);
        const pixan::_VDC dc = gdi.createDC(u"DISPLAY", nullptr, nullptr, nullptr);
        const ViewScale scale;
        decoration.model->draw(&scale, dc, tavo::Rect{});
        decoration.item->drawOverlay(scale, dc, tavo::Rect{}, false, false);
        // The black XOR pen shows only through its gaps, which an opaque context
        // draws in its white background colour; the overlay leaves the context
        // transparent.
        gdi.setBkMode(dc, OPAQUE);
        decoration.item->drawDragOutline(scale, dc, {}, {12, 12, 12, 12});
        std::string svg = platform::SvgWriter(gdi).write(gdi.displayList(dc), platform::SvgCanvas{210, 150});
        gdi.deleteDC(dc);
        return svg;
    }

    platform::RecordingGdi& gdi = platform::processGdi();
    IVirtualGdi* saved = nullptr;
};

TEST_F(DecorationPicturesTest, EachShapeSelectedAndDraggedLooksAsReviewed) {
    const bool update = std::getenv("DRAFEL_UPDATE_FIXTURES") != nullptr;
    for (std::int32_t shape = 0; shape < kShapePictureCount; ++shape) {
        SCOPED_TRACE(kShapeNames[shape]);
        const std::string svg = pictureOf(shape);
        const fs::path path = fixturePath(shape);
        if (update) {
            fs::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary) << svg;
            continue;
        }
        ASSERT_TRUE(fs::exists(path)) << path;
        EXPECT_EQ(svg, readFile(path)) << "the picture of " << path.filename() << " changed";
    }
}

// The same drawing gives the same bytes, so the fixtures can be compared exactly.
TEST_F(DecorationPicturesTest, APictureIsTheSameEachTimeItIsDrawn) {
    EXPECT_EQ(pictureOf(kShapeEllipse), pictureOf(kShapeEllipse));
}

}  // namespace
}  // namespace drafel::testing
