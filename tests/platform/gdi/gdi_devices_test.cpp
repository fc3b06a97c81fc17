// Devices: the display's and printers' capabilities, memory contexts with their
// bitmaps, and print jobs.
#include <vector>

#include "gdi_test_support.h"

namespace gdi_test {
namespace {

using platform::GdiDeviceKind;
using platform::GdiPrintJob;

using GdiDevices = RecordingGdiTest;

// Makes display, printer and memory contexts through the recording interface, issues calls on
// them, and checks the answers against what the interface kept: capabilities, surface sizes, a
// bitmap's drawing, a blit's source and the pages of a print job. A memory context takes its
// capabilities from the context it was made for, and its surface from the bitmap selected into it.
// Order matters throughout: a bitmap has to be deselected before it can be deleted, and pages have
// to be opened inside a started job.
TEST_F(GdiDevices, DisplayCapabilitiesAreSettable) {
    // Made before the change, so the loop shows that an existing context answers with the new
    // values too, not with a copy from its creation.
    const pixan::_VDC before = newDisplay();
    gdi.setDisplayCaps(LOGPIXELSX, 144);
    gdi.setDisplayCaps(LOGPIXELSY, 144);
    // A null context stands for the display here, which is why this memory context reports 144 as
    // well.
    const pixan::_VDC memory = gdi.createCompatibleDC(pixan::_VDC{});
    for (pixan::_VDC dc : {before, newDisplay(), memory}) {
        EXPECT_EQ(gdi.getDeviceCaps(dc, LOGPIXELSX), 144);
        EXPECT_EQ(gdi.getDeviceCaps(dc, LOGPIXELSY), 144);
    }
    EXPECT_EQ(gdi.displayCaps().get(HORZRES), RecordingGdi::kScreenWidth) << "the others keep their values";
}

TEST_F(GdiDevices, PrintersAreFoundByNameWithTheirCapabilities) {
    EXPECT_FALSE(gdi.createDC(u"spooler", u"Office", nullptr, nullptr)) << "not known yet";
    gdi.addPrinter(u"Office");
    // The arguments are the resolution, the physical page size and the margin. The margin comes
    // off both sides, so the printable width is 2480 - 2 * 50 = 2380 and the height 3508 - 100 =
    // 3408.
    platform::GdiDeviceCaps plotter = platform::GdiDeviceCaps::printer(300, 2480, 3508, 50);
    gdi.addPrinter(u"Plotter", plotter);
    const pixan::_VDC office = gdi.createDC(u"spooler", u"Office", nullptr, nullptr);
    // The device name alone finds the printer; the driver name may be null.
    const pixan::_VDC plot = gdi.createDC(nullptr, u"Plotter", nullptr, nullptr);
    ASSERT_TRUE(office && plot);
    EXPECT_EQ(gdi.deviceState(office)->device, GdiDeviceKind::printer);

    struct Case {
        int index;
        int office;
        int plotter;
    };
    // The office column holds the defaults of a printer added without capabilities. HORZSIZE is
    // the printable width in millimetres: 4760 / 600 * 25.4 and 2380 / 300 * 25.4 both give about
    // 201.5, rounded to 202.
    const Case cases[] = {
        {TECHNOLOGY, DT_RASPRINTER, DT_RASPRINTER}, {LOGPIXELSX, 600, 300},      {LOGPIXELSY, 600, 300},
        {PHYSICALWIDTH, 4960, 2480},                {PHYSICALHEIGHT, 7016, 3508}, {PHYSICALOFFSETX, 100, 50},
        {PHYSICALOFFSETY, 100, 50},                 {HORZRES, 4760, 2380},        {VERTRES, 6816, 3408},
        {HORZSIZE, 202, 202},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(gdi.getDeviceCaps(office, c.index), c.office);
        EXPECT_EQ(gdi.getDeviceCaps(plot, c.index), c.plotter);
    }
    // The office context already exists, so this also shows that a printer's capabilities are
    // looked up at the time of the question.
    EXPECT_TRUE(gdi.setPrinterCaps(u"Office", LOGPIXELSY, 1200));
    EXPECT_EQ(gdi.getDeviceCaps(office, LOGPIXELSY), 1200);
    EXPECT_FALSE(gdi.setPrinterCaps(u"Nowhere", LOGPIXELSY, 1200));
    EXPECT_EQ(gdi.surfaceSize(office), (SIZE{4760, 6816})) << "a printer draws on its printable area";

    const pixan::_VDC memory = gdi.createCompatibleDC(office);
    EXPECT_EQ(gdi.getDeviceCaps(memory, LOGPIXELSX), 600) << "a memory context is on its context's device";
}

TEST_F(GdiDevices, MemoryContextDrawsIntoItsBitmap) {
    const pixan::_VDC screen = newDisplay();
    const pixan::_VDC memory = gdi.createCompatibleDC(screen);
    const pixan::HGDIOBJ initial = gdi.getCurrentObject(memory, OBJ_BITMAP);
    BITMAP info;
    // getObject answers the number of bytes it filled in, so a full BITMAP means the handle really
    // named a bitmap.
    ASSERT_EQ(gdi.getObject(initial, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 1);
    EXPECT_EQ(info.bmBitsPixel, 1) << "a memory context starts with a 1 x 1 monochrome bitmap";
    EXPECT_EQ(gdi.surfaceSize(memory), (SIZE{1, 1}));

    const pixan::HBITMAP bitmap = gdi.createCompatibleBitmap(screen, 40, 30);
    ASSERT_TRUE(bitmap);
    // Selecting answers the bitmap that was held before. It has to be kept, because putting it
    // back is how the new bitmap is released further down.
    EXPECT_EQ(gdi.selectObject(memory, bitmap), initial);
    EXPECT_EQ(gdi.surfaceSize(memory), (SIZE{40, 30}));
    gdi.rectangle(memory, 1, 2, 3, 4);
    // Changes the state without drawing, so it goes into the context's list but not into the
    // bitmap's drawing.
    gdi.setBkMode(memory, TRANSPARENT);
    gdi.lineTo(memory, 5, 5);
    const std::vector<GdiCall> drawing = gdi.bitmapDrawing(bitmap);
    ASSERT_EQ(drawing.size(), 2u) << "only what drew";
    EXPECT_EQ(drawing[0].operation, "rectangle");
    EXPECT_EQ(drawing[1].operation, "lineTo");

    EXPECT_FALSE(gdi.deleteObject(bitmap)) << "a selected bitmap stays";
    // Another memory context is used so that the refusal comes from the bitmap being held
    // elsewhere, not from the kind of context.
    EXPECT_FALSE(gdi.selectObject(gdi.createCompatibleDC(screen), bitmap)) << "one context at a time";
    EXPECT_FALSE(gdi.selectObject(screen, bitmap)) << "only memory contexts take bitmaps";
    gdi.selectObject(memory, initial);
    EXPECT_TRUE(gdi.deleteObject(bitmap));
    EXPECT_EQ(gdi.bitmapDrawing(bitmap).size(), 2u) << "kept after deletion, like descriptions";
}

TEST_F(GdiDevices, CompatibleBitmapTakesTheFormatOfTheContextsSurface) {
    const pixan::_VDC screen = newDisplay();
    const pixan::_VDC memory = gdi.createCompatibleDC(screen);
    struct Case {
        const char* what;
        pixan::_VDC dc;
        int width;
        int height;
        LONG expectedWidth;
        WORD bitsPerPixel;
    };
    // The format follows the selected bitmap, not the device: the memory context still holds its
    // initial monochrome one although it was made for a 32-bit screen. A zero width is no failure
    // but gives a bitmap 1 wide with 1 bit per pixel, even for the screen; a negative width is
    // refused below.
    const Case cases[] = {
        {"the screen's", screen, 10, 10, 10, 32},
        {"a fresh memory context holds a monochrome bitmap", memory, 10, 10, 10, 1},
        {"nothing wide", screen, 0, 10, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const pixan::HBITMAP b = gdi.createCompatibleBitmap(c.dc, c.width, c.height);
        ASSERT_TRUE(b);
        const auto d = gdi.describeObject(b);
        EXPECT_EQ(d->pixels.width, c.expectedWidth);
        EXPECT_EQ(d->pixels.bitsPerPixel, c.bitsPerPixel);
    }
    EXPECT_FALSE(gdi.createCompatibleBitmap(screen, -1, 10));
    EXPECT_FALSE(gdi.createCompatibleBitmap(pixan::_VDC{}, 10, 10));
}

TEST_F(GdiDevices, BlitsFromAMemoryContextKeepTheDrawingTheyCopied) {
    const pixan::_VDC screen = newDisplay();
    const pixan::_VDC memory = gdi.createCompatibleDC(screen);
    const pixan::HBITMAP bitmap = gdi.createCompatibleBitmap(screen, 20, 20);
    gdi.selectObject(memory, bitmap);
    gdi.rectangle(memory, 0, 0, 10, 10);
    // Shifts the source coordinates of the blit, so that logical and bitmap pixels differ in the
    // check of the source area.
    gdi.setViewportOrgEx(memory, 5, 0, nullptr);
    ASSERT_TRUE(gdi.bitBlt(screen, 100, 100, 8, 8, memory, 1, 2, SRCCOPY));
    // Drawn after the blit on purpose: the bitmap now has two calls, and the blit must still say
    // that it copied one.
    gdi.rectangle(memory, 0, 0, 10, 10);

    const GdiCall blit = lastCall(screen);
    EXPECT_EQ(blit, (GdiCall{"bitBlt", {100, 100, 8, 8, memory.id, 1, 2, SRCCOPY}, pixan::HPEN{stock(BLACK_PEN)}}));
    ASSERT_TRUE(blit.source);
    EXPECT_EQ(blit.source->bitmap, bitmap);
    EXPECT_EQ(blit.source->drawnCalls, 1u) << "the later rectangle is not in the copy";
    // The source point (1, 2) moves by the viewport origin (5, 0) to (6, 2), and the 8 by 8 size
    // puts the far corner at (14, 10).
    EXPECT_EQ(blit.source->area, (RECT{6, 2, 14, 10})) << "the source area in the bitmap's pixels";

    EXPECT_FALSE(gdi.bitBlt(screen, 0, 0, 8, 8, pixan::_VDC{}, 0, 0, SRCCOPY)) << "a copy needs a source";
    EXPECT_TRUE(gdi.bitBlt(screen, 0, 0, 8, 8, pixan::_VDC{}, 0, 0, PATCOPY)) << "a pattern fill does not";
    EXPECT_FALSE(lastCall(screen).source);
    EXPECT_TRUE(gdi.stretchBlt(screen, 0, 0, 16, 16, memory, 0, 0, 8, 8, SRCINVERT));
    // The area has the source's size of 8 by 8, not the 16 by 16 it is stretched to, and starts at
    // 0 + 5.
    EXPECT_EQ(lastCall(screen).source->area, (RECT{5, 0, 13, 8}));
}

TEST_F(GdiDevices, PrintJobRecordsItsPages) {
    gdi.addPrinter(u"Office");
    const pixan::_VDC dc = gdi.createDC(nullptr, u"Office", nullptr, nullptr);
    DOCINFO doc;
    doc.lpszDocName = u"Order";
    const int id = gdi.startDoc(dc, doc);
    EXPECT_GT(id, 0);
    // The refused start leaves the running job alone and adds none, as the single job at the end
    // shows.
    EXPECT_EQ(gdi.startDoc(dc, doc), SP_ERROR) << "one job at a time";
    EXPECT_GT(gdi.startPage(dc), 0);
    gdi.rectangle(dc, 0, 0, 100, 100);
    EXPECT_GT(gdi.endPage(dc), 0);
    gdi.lineTo(dc, 9, 9);  // between pages: on no page
    EXPECT_GT(gdi.startPage(dc), 0);
    gdi.ellipse(dc, 0, 0, 10, 10);
    gdi.lineTo(dc, 1, 1);
    EXPECT_GT(gdi.endPage(dc), 0);
    // The second page is closed already, so there is nothing left to end; the job itself is still
    // open until endDoc.
    EXPECT_EQ(gdi.endPage(dc), SP_ERROR);
    EXPECT_GT(gdi.endDoc(dc), 0);
    EXPECT_EQ(gdi.endDoc(dc), SP_ERROR);

    const std::vector<GdiPrintJob> jobs = gdi.printJobs();
    ASSERT_EQ(jobs.size(), 1u);
    const GdiPrintJob& job = jobs[0];
    EXPECT_EQ(job.id, id);
    EXPECT_EQ(job.document, u"Order");
    EXPECT_EQ(job.status, GdiPrintJob::Status::ended);
    EXPECT_EQ(job.pageSize, (SIZE{4760, 6816}));
    // Two pages of one and two calls: the line drawn between them is on neither.
    ASSERT_EQ(job.pages.size(), 2u);
    ASSERT_EQ(job.pages[0].size(), 1u);
    EXPECT_EQ(job.pages[0][0].operation, "rectangle");
    ASSERT_EQ(job.pages[1].size(), 2u);
    EXPECT_EQ(job.pages[1][0].operation, "ellipse");
    EXPECT_TRUE(job.pages[1][1].drawnWith) << "page calls keep what they drew with";
}

TEST_F(GdiDevices, PrintJobsNeedAPrinterAndEndWithTheirContext) {
    const pixan::_VDC screen = newDisplay();
    DOCINFO doc;
    EXPECT_EQ(gdi.startDoc(screen, doc), SP_ERROR) << "the screen does not print";
    gdi.addPrinter(u"Office");
    const pixan::_VDC dc = gdi.createDC(nullptr, u"Office", nullptr, nullptr);
    EXPECT_EQ(gdi.startPage(dc), SP_ERROR) << "no job";
    EXPECT_EQ(gdi.abortDoc(dc), SP_ERROR);

    gdi.startDoc(dc, doc);
    gdi.startPage(dc);
    EXPECT_EQ(gdi.startPage(dc), SP_ERROR) << "the page is open";
    gdi.rectangle(dc, 0, 0, 1, 1);
    // The page opened above was never ended by endPage, yet it is kept with its rectangle in
    // jobs[0].
    EXPECT_GT(gdi.endDoc(dc), 0) << "the open page is ended with the job";
    gdi.startDoc(dc, doc);
    EXPECT_GT(gdi.abortDoc(dc), 0);
    // Left running when its context is deleted, to see what becomes of it.
    gdi.startDoc(dc, doc);
    gdi.deleteDC(dc);

    const std::vector<GdiPrintJob> jobs = gdi.printJobs();
    // Jobs are listed in the order they were started, and the refused startDoc on the screen left
    // no entry.
    ASSERT_EQ(jobs.size(), 3u);
    EXPECT_EQ(jobs[0].pages.size(), 1u);
    EXPECT_EQ(jobs[1].status, GdiPrintJob::Status::aborted);
    EXPECT_EQ(jobs[2].status, GdiPrintJob::Status::aborted) << "deleting the context aborts its job";
}

}  // namespace
}  // namespace gdi_test
