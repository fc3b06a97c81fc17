// The recording drawing interface: lines, shapes, block transfers, text and
// print jobs.
#include <numeric>

#include "recording_state.h"

namespace platform {

namespace {

// Adds the points of a call after its count, x then y of each.
void appendPoints(DeviceContext* c, const POINT* points, std::int64_t count) {
    // Accepts a null context or null points, so callers can run it before their own checks and a
    // call that then fails still keeps its points.
    if (!c || !points) return;
    // The 64-bit count holds both the int and the DWORD counts of the callers without a change of
    // sign.
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t point[] = {points[i].x, points[i].y};
        // Adds to the last call in the list, so it has to run right after recorded. A polyline
        // through 1,2 and 3,4 ends up with the arguments 2, 1, 2, 3, 4.
        c->calls.appendArguments(point);
    }
}

// Whether a raster operation leaves the source out: the result is the same for
// S = 0 and S = 1 (bits k and k + 2 of the index byte, k = 4P + 2S + D).
bool usesNoSource(DWORD rop) {
    // The mask 0x33 picks bits 0, 1, 4 and 5, the results for S = 0, and the shift brings those
    // for S = 1 onto them. PATCOPY has the index 0xF0: both sides give 0x30, so no source is
    // needed. SRCCOPY has 0xCC: 0x00 against 0x33, so it needs one.
    const DWORD index = (rop >> 16) & 0xFF;
    return (index & 0x33) == ((index >> 2) & 0x33);
}

// The look-up asks for the kind as well, so a live pen passed as a brush does not count.
bool isLiveBrush(RecordingGdi::State& s, pixan::HBRUSH brush) {
    return s.liveObject(brush.id, GdiObjectKind::brush) != nullptr;
}

// Where text drawn with TA_UPDATECP leaves the current position.
POINT advanced(POINT position, UINT align, LONG width) {
    // Compared as a masked value, not bit by bit, because TA_CENTER contains the bit of TA_RIGHT.
    // From x = 100, a text 30 wide leads to 130 when left aligned, 70 when right aligned, and
    // stays at 100 when centred.
    switch (align & TA_HORIZONTAL_MASK) {
        case TA_RIGHT: return POINT{position.x - width, position.y};
        case TA_CENTER: return position;
        default: return POINT{position.x + width, position.y};
    }
}

}  // namespace

// --- Lines and curves -----------------------------------------------------------------

bool RecordingGdi::moveToEx(pixan::_VDC dc, int x, int y, POINT* previous) {
    std::lock_guard lock(state_->mutex);
    // Recorded without the drawing flag, as it only moves the position that lineTo, polylineTo and
    // polyBezierTo start from.
    DeviceContext* c = state_->recorded(dc, "moveToEx", {x, y});
    if (!c) return false;
    if (previous) *previous = c->state.position;
    c->state.position = POINT{x, y};
    return true;
}

bool RecordingGdi::lineTo(pixan::_VDC dc, int x, int y) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "lineTo", {x, y}, true);
    if (!c) return false;
    state_->drew(*c);
    // Moved last, so that the line's start is still the current position while the call is
    // recorded and drew runs.
    c->state.position = POINT{x, y};
    return true;
}

bool RecordingGdi::polyline(pixan::_VDC dc, const POINT* points, int count) {
    std::lock_guard lock(state_->mutex);
    // A negative count is recorded as 0, which keeps the count in step with the points that follow
    // it.
    DeviceContext* c = state_->recorded(dc, "polyline", {static_cast<std::int64_t>(std::max(count, 0))}, true);
    appendPoints(c, points, std::max(count, 0));
    // One point makes no line: the call fails without reaching drew, though it stays in the
    // context's list with its point. The current position plays no part and does not move.
    if (!c || !points || count < 2) return false;
    state_->drew(*c);
    return true;
}

bool RecordingGdi::polylineTo(pixan::_VDC dc, const POINT* points, DWORD count) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "polylineTo", {static_cast<std::int64_t>(count)}, true);
    appendPoints(c, points, count);
    // The current position is the first end, so a single point is enough here, where polyline
    // needs two.
    if (!c || !points || count == 0) return false;
    state_->drew(*c);
    c->state.position = points[count - 1];
    return true;
}

bool RecordingGdi::polyBezier(pixan::_VDC dc, const POINT* points, DWORD count) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "polyBezier", {static_cast<std::int64_t>(count)}, true);
    appendPoints(c, points, count);
    // One starting point and three more for each curve: 4, 7, 10 and so on. The test for fewer
    // than 4 is needed, since a count of 1 would pass the remainder test, and so would 0, whose
    // count - 1 wraps to 4294967295, a multiple of 3.
    if (!c || !points || count < 4 || (count - 1) % 3 != 0) return false;
    state_->drew(*c);
    return true;
}

bool RecordingGdi::polyBezierTo(pixan::_VDC dc, const POINT* points, DWORD count) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "polyBezierTo", {static_cast<std::int64_t>(count)}, true);
    appendPoints(c, points, count);
    // The current position serves as the starting point, so the count is a plain multiple of
    // three.
    if (!c || !points || count == 0 || count % 3 != 0) return false;
    state_->drew(*c);
    // The next connected line or curve goes on from the end of the last curve.
    c->state.position = points[count - 1];
    return true;
}

// --- Filled shapes -------------------------------------------------------------------

bool RecordingGdi::rectangle(pixan::_VDC dc, int left, int top, int right, int bottom) {
    std::lock_guard lock(state_->mutex);
    // The corners are kept in logical units and in the order passed, without sorting them.
    DeviceContext* c = state_->recorded(dc, "rectangle", {left, top, right, bottom}, true);
    if (!c) return false;
    state_->drew(*c);
    return true;
}

// The width and height of the corner ellipse follow the four edges in the arguments.
bool RecordingGdi::roundRect(pixan::_VDC dc, int left, int top, int right, int bottom, int width, int height) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "roundRect", {left, top, right, bottom, width, height}, true);
    if (!c) return false;
    state_->drew(*c);
    return true;
}

// The four values are the edges of the box around the ellipse.
bool RecordingGdi::ellipse(pixan::_VDC dc, int left, int top, int right, int bottom) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "ellipse", {left, top, right, bottom}, true);
    if (!c) return false;
    state_->drew(*c);
    return true;
}

bool RecordingGdi::polygon(pixan::_VDC dc, const POINT* points, int count) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "polygon", {static_cast<std::int64_t>(std::max(count, 0))}, true);
    appendPoints(c, points, std::max(count, 0));
    // Two points are accepted, as for polyline, and fewer fail after being recorded.
    if (!c || !points || count < 2) return false;
    state_->drew(*c);
    return true;
}

int RecordingGdi::fillRect(pixan::_VDC dc, const RECT& rect, pixan::HBRUSH brush) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c =
        state_->recorded(dc, "fillRect", {rect.left, rect.top, rect.right, rect.bottom, brush.id}, true);
    // A brush that is not live makes the fill fail before drew, but the attempt stays recorded
    // with the brush's handle as its fifth argument.
    if (!c || !isLiveBrush(*state_, brush)) return 0;
    state_->drew(*c);
    return 1;
}

// Takes the same arguments and fails in the same cases as fillRect; the operation's name is what
// tells the two apart in the list.
int RecordingGdi::frameRect(pixan::_VDC dc, const RECT& rect, pixan::HBRUSH brush) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c =
        state_->recorded(dc, "frameRect", {rect.left, rect.top, rect.right, rect.bottom, brush.id}, true);
    if (!c || !isLiveBrush(*state_, brush)) return 0;
    state_->drew(*c);
    return 1;
}

// Takes no brush, so the context is the one thing that can make it fail.
bool RecordingGdi::invertRect(pixan::_VDC dc, const RECT& rect) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "invertRect", {rect.left, rect.top, rect.right, rect.bottom}, true);
    if (!c) return false;
    state_->drew(*c);
    return true;
}

// Recorded as a drawing call of its own and not turned into lines, so a reader of the list has to
// know this operation.
bool RecordingGdi::drawFocusRect(pixan::_VDC dc, const RECT& rect) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "drawFocusRect", {rect.left, rect.top, rect.right, rect.bottom}, true);
    if (!c) return false;
    state_->drew(*c);
    return true;
}

bool RecordingGdi::fillRgn(pixan::_VDC dc, pixan::HRGN region, pixan::HBRUSH brush) {
    std::lock_guard lock(state_->mutex);
    // The region may change later: the call keeps its rectangles as they are now.
    const RectRegion* shape = state_->region(region);
    // The arguments are the region, the brush, the number of rectangles and four edges for each: a
    // region of two rectangles gives 2 + 1 + 8 = 11. When the region is not found the first two
    // stand alone, without a number.
    DeviceContext* c = state_->recorded(dc, "fillRgn", {region.id, brush.id}, true);
    if (c && shape) {
        c->calls.appendArgument(static_cast<std::int64_t>(shape->rects().size()));
        for (const RECT& r : shape->rects()) {
            const std::int64_t corners[] = {r.left, r.top, r.right, r.bottom};
            c->calls.appendArguments(corners);
        }
    }
    // The brush is checked after the shape has been added, so a call refused for its brush still
    // shows what it would have filled.
    if (!c || !shape || !isLiveBrush(*state_, brush)) return false;
    state_->drew(*c);
    return true;
}

COLORREF RecordingGdi::setPixel(pixan::_VDC dc, int x, int y, COLORREF colour) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "setPixel", {x, y, colour}, true);
    if (!c) return CLR_INVALID;
    state_->drew(*c);
    // The top byte is cleared, so 0x02123456 answers 0x00123456 and no success can look like
    // CLR_INVALID. The list keeps the colour as passed.
    return colour & 0x00FFFFFF;
}

// --- Block transfers ---------------------------------------------------------------

bool RecordingGdi::patBlt(pixan::_VDC dc, int x, int y, int width, int height, DWORD rop) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "patBlt", {x, y, width, height, rop}, true);
    // There is no source context here, so an operation that needs one, such as SRCCOPY, fails once
    // recorded.
    if (!c || !usesNoSource(rop)) return false;
    state_->drew(*c);
    return true;
}

namespace {

// A blit needs a source context unless its operation leaves the source out; the
// drawing of a memory context's bitmap is what it copies.
template <class State>
bool blitted(State& s, DeviceContext* c, pixan::_VDC source, const RECT& sourceArea, DWORD rop) {
    if (!c) return false;
    // Looked up without recording anything, so the list of the source context does not show that
    // it was read.
    const DeviceContext* from = s.context(source);
    // An operation such as PATCOPY goes through with a null source; SRCCOPY does not.
    if (!from && !usesNoSource(rop)) return false;
    std::optional<GdiBlitSource> copied;
    // Only a memory context with a bitmap of its own gives a source to note. Copying from another
    // kind of context, or from the initial bitmap, still succeeds but leaves the call without one.
    if (from && from->state.memory && from->state.bitmap.id != s.defaultBitmap) {
        // Taken before this call joins a bitmap's drawing, which may be the same one.
        const GdiObject* bitmap = s.liveObject(from->state.bitmap.id);
        // The size marks how much of the bitmap's drawing existed at this moment: with five calls
        // in it, a reader takes the first five and ignores what is drawn later. The area is mapped
        // by the source's own mapping, not the target's.
        copied = GdiBlitSource{from->state.bitmap, bitmap ? bitmap->drawing.size() : 0,
                               from->state.mapping.toDevice(sourceArea)};
    }
    // Applies to the last call in the list, and comes before drew so that the call already has its
    // source when it joins a bitmap's drawing.
    if (copied) c->calls.setSource(*copied);
    s.drew(*c);
    return true;
}

}  // namespace

bool RecordingGdi::bitBlt(pixan::_VDC dc, int x, int y, int width, int height, pixan::_VDC source, int sourceX,
                          int sourceY, DWORD rop) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c =
        state_->recorded(dc, "bitBlt", {x, y, width, height, source.id, sourceX, sourceY, rop}, true);
    // The source area has the size of the target, in the source's logical units. A null context is
    // left for blitted to turn down.
    return blitted(*state_, c, source, RECT{sourceX, sourceY, sourceX + width, sourceY + height}, rop);
}

bool RecordingGdi::stretchBlt(pixan::_VDC dc, int x, int y, int width, int height, pixan::_VDC source, int sourceX,
                              int sourceY, int sourceWidth, int sourceHeight, DWORD rop) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(
        dc, "stretchBlt", {x, y, width, height, source.id, sourceX, sourceY, sourceWidth, sourceHeight, rop}, true);
    // Source and target sizes are independent here; both are in the arguments, while the noted
    // source carries just its own area.
    return blitted(*state_, c, source, RECT{sourceX, sourceY, sourceX + sourceWidth, sourceY + sourceHeight}, rop);
}

// --- Text -------------------------------------------------------------------------

bool RecordingGdi::textOut(pixan::_VDC dc, int x, int y, const char16_t* text, int count) {
    std::lock_guard lock(state_->mutex);
    // Negative counts become 0 for the view, since textOut does not take the -1 that drawText
    // accepts. The list keeps the count as passed.
    const std::u16string_view shown = textOf(text, std::max(count, 0));
    DeviceContext* c = state_->recorded(dc, "textOut", {x, y, count}, true, shown);
    if (!c || count < 0 || (count > 0 && !text)) return false;
    state_->drew(*c);
    // With TA_UPDATECP the text moves the current position by its width, starting from that
    // position and not from x and y.
    if (c->state.textAlign & TA_UPDATECP)
        c->state.position = advanced(c->state.position, c->state.textAlign, state_->metricsOf(*c).width(shown));
    return true;
}

bool RecordingGdi::extTextOut(pixan::_VDC dc, int x, int y, UINT options, const RECT* rect, const char16_t* text,
                              UINT count, const int* dx) {
    std::lock_guard lock(state_->mutex);
    // A missing rectangle is recorded as zeros, with a 0 before them to tell it from an empty one
    // that was really passed.
    const RECT r = rect ? *rect : RECT{};
    const std::u16string_view shown = text ? std::u16string_view(text, count) : std::u16string_view();
    DeviceContext* c = state_->recorded(
        dc, "extTextOut", {x, y, options, rect ? 1 : 0, r.left, r.top, r.right, r.bottom, count}, true, shown);
    // The spacings follow the nine fixed arguments, one for each character, so three characters
    // with spacings give twelve arguments.
    if (c && dx && text)
        for (UINT i = 0; i < count; ++i) c->calls.appendArgument(dx[i]);
    if (!c || (count > 0 && !text)) return false;
    state_->drew(*c);
    if (c->state.textAlign & TA_UPDATECP) {
        // The caller's spacings replace the font's widths: 5, 6 and 7 move the position by 18.
        const LONG width = dx ? std::accumulate(dx, dx + count, 0L) : state_->metricsOf(*c).width(shown);
        c->state.position = advanced(c->state.position, c->state.textAlign, width);
    }
    return true;
}

int RecordingGdi::drawText(pixan::_VDC dc, const char16_t* text, int count, RECT* rect, UINT format) {
    std::lock_guard lock(state_->mutex);
    // Copied before the layout, so the list shows the rectangle as passed even when DT_CALCRECT
    // changes it afterwards.
    const RECT r = rect ? *rect : RECT{};
    const std::u16string_view shown = textOf(text, count);
    DeviceContext* c =
        state_->recorded(dc, "drawText", {count, r.left, r.top, r.right, r.bottom, format}, true, shown);
    // A count of -1 stands for text up to its terminator, so it needs a text just as a positive
    // count does.
    if (!c || !rect || count < -1 || (count != 0 && !text)) return 0;
    const TextLayout layout = layOutText(state_->metricsOf(*c), shown, r, format);
    // Measuring moves the right and bottom edges, leaves the left and top ones, and does not reach
    // drew. The answer is the layout's in both cases.
    if (format & DT_CALCRECT) {
        rect->right = layout.bounds.right;
        rect->bottom = layout.bounds.bottom;
    } else {
        state_->drew(*c);
    }
    return layout.answer;
}

bool RecordingGdi::getTextExtentPoint32(pixan::_VDC dc, const char16_t* text, int count, SIZE* size) {
    std::lock_guard lock(state_->mutex);
    const std::u16string_view shown = textOf(text, std::max(count, 0));
    DeviceContext* c = state_->recorded(dc, "getTextExtentPoint32", {count}, false, shown);
    if (!c || !size || count < 0 || (count > 0 && !text)) return false;
    // The height comes from the font and not from the text, so an empty string still has it.
    const FontMetrics metrics = state_->metricsOf(*c);
    *size = SIZE{metrics.width(shown), metrics.height};
    return true;
}

bool RecordingGdi::getTextMetrics(pixan::_VDC dc, TEXTMETRIC* metrics) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "getTextMetrics", {});
    if (!c || !metrics) return false;
    // Both the metrics and the font they were made from are needed to fill the structure.
    const LOGFONT font = state_->fontOf(*c);
    *metrics = FontMetrics::of(font).textMetrics(font);
    return true;
}

int RecordingGdi::getTextFace(pixan::_VDC dc, int count, char16_t* face) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "getTextFace", {count});
    if (!c) return 0;
    // The copy has to live as long as name, which only points into it.
    const LOGFONT font = state_->fontOf(*c);
    const std::u16string_view name(font.lfFaceName);
    // Without a buffer the answer is the room needed, terminator included: 6 for "Arial". The
    // count is not looked at in this case.
    if (!face) return static_cast<int>(name.size()) + 1;
    if (count <= 0) return 0;
    // One place is kept for the terminator. With a count of 4, "Arial" is cut to "Ari" and the
    // answer is 4; with a count of 10 the whole name fits and the answer is 6.
    const int copied = std::min(count - 1, static_cast<int>(name.size()));
    std::copy(name.begin(), name.begin() + copied, face);
    face[copied] = 0;
    return copied + 1;
}

// --- Printing ---------------------------------------------------------------------

int RecordingGdi::startDoc(pixan::_VDC dc, const DOCINFO& document) {
    std::lock_guard lock(state_->mutex);
    // A missing document name is kept as an empty one, in the recorded call and in the job alike.
    const std::u16string name = document.lpszDocName ? document.lpszDocName : u"";
    DeviceContext* c = state_->recorded(dc, "startDoc", {}, false, name);
    // Only printer contexts can print, and one document at a time: a second startDoc fails until
    // endDoc or abortDoc clears the job.
    if (!c || c->state.device != GdiDeviceKind::printer || c->job) return SP_ERROR;
    GdiPrintJob job;
    // The number is the job's index plus 1, which the other printing methods undo to find it.
    // Removing or reordering jobs would break that.
    job.id = static_cast<int>(state_->jobs.size()) + 1;
    job.dc = dc;
    job.document = name;
    job.output = document.lpszOutput ? document.lpszOutput : u"";
    job.pageSize = state_->surfaceOf(*c);
    state_->jobs.push_back(std::move(job));
    // Read back from the list because the local job has been moved from.
    c->job = state_->jobs.back().id;
    return c->job;
}

int RecordingGdi::startPage(pixan::_VDC dc) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "startPage", {});
    if (!c || !c->job) return SP_ERROR;
    GdiPrintJob& job = state_->jobs[static_cast<std::size_t>(c->job - 1)];
    // Pages do not nest: the open one has to be ended first.
    if (job.pageOpen) return SP_ERROR;
    job.pageOpen = true;
    // Taken after startPage itself was recorded, so the page begins with the call that follows it.
    c->pageStart = c->calls.size();
    return 1;
}

namespace {

// Copies the calls from pageStart up to, but not including, end into the job, which keeps the page
// independent of the context's later fate.
void closePage(DeviceContext& c, GdiPrintJob& job, std::size_t end) {
    job.pages.push_back(c.calls.calls(c.pageStart, end));
    job.pageOpen = false;
}

}  // namespace

int RecordingGdi::endPage(pixan::_VDC dc) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "endPage", {});
    if (!c || !c->job) return SP_ERROR;
    GdiPrintJob& job = state_->jobs[static_cast<std::size_t>(c->job - 1)];
    if (!job.pageOpen) return SP_ERROR;
    // The last call is endPage itself, hence the 1 taken off. If startPage is call 4, pageStart is
    // 5; after three more calls endPage is call 8, the size is 9, and the page gets calls 5 to 7.
    closePage(*c, job, c->calls.size() - 1);
    return 1;
}

int RecordingGdi::endDoc(pixan::_VDC dc) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "endDoc", {});
    if (!c || !c->job) return SP_ERROR;
    GdiPrintJob& job = state_->jobs[static_cast<std::size_t>(c->job - 1)];
    if (job.pageOpen) closePage(*c, job, c->calls.size() - 1);  // the open page is printed as it is
    job.status = GdiPrintJob::Status::ended;
    // Frees the context for another document; the job stays in the list with its pages.
    c->job = 0;
    return 1;
}

// The open page is dropped instead of closed, but pages ended before stay with the aborted job.
// The context can then start a new document.
int RecordingGdi::abortDoc(pixan::_VDC dc) {
    std::lock_guard lock(state_->mutex);
    DeviceContext* c = state_->recorded(dc, "abortDoc", {});
    if (!c || !c->job) return SP_ERROR;
    GdiPrintJob& job = state_->jobs[static_cast<std::size_t>(c->job - 1)];
    job.pageOpen = false;
    job.status = GdiPrintJob::Status::aborted;
    c->job = 0;
    return 1;
}

}  // namespace platform
