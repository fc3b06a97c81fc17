/*
 * Draws outlines, fills and titles on a device context through a virtual GDI interface. A caller
 * chooses a pen and brush first, then calls stroke or fill, which map the points and draw with
 * whatever is selected. Pens and brushes made on the way stay in made_ until the destructor, while
 * text makes and deletes its font within one call. The painter holds references to the drawing
 * interface and the transform, so both must outlive it.
 */
#include "body_painter.h"

#include <algorithm>

#include "gdi/graphics_provider.h"
#include "process/process.h"
#include "tavo/interface_ptr.h"
#include "title_layout.h"

namespace schemamodel {

IVirtualGdi* processDrawing() {
    TIKO_Process* process = tavo::current_process();
    if (!process) return nullptr;
    void* object = nullptr;
    if (!process->createObject(platform::kGraphicsClassId, IGraphicsProvider::iid, &object) || !object) return nullptr;
    // adopt takes over the reference that createObject handed out, so the provider is released on
    // return.
    auto provider = tavo::InterfacePtr<IGraphicsProvider>::adopt(static_cast<IGraphicsProvider*>(object));
    return provider->getVirtualGdi();  // it outlives every graphics object
}

BodyPainter::BodyPainter(IVirtualGdi& gdi, pixan::_VDC dc, const IViewTransform& transform)
    : gdi_(gdi), dc_(dc), transform_(transform) {}

BodyPainter::~BodyPainter() {
    // The original pen and brush go back first, because GDI does not delete an object that is
    // still selected into a device context.
    if (penSelected_) gdi_.selectObject(dc_, originalPen_);
    if (brushSelected_) gdi_.selectObject(dc_, originalBrush_);
    for (auto object : made_) gdi_.deleteObject(object);
}

void BodyPainter::select(pixan::HGDIOBJ object, pixan::HGDIOBJ& original, bool& selected) {
    // A null object, as from a failed creation, leaves the current selection in place.
    if (!object) return;
    pixan::HGDIOBJ replaced = gdi_.selectObject(dc_, object);
    // With two pens in turn, P1 replaces the original and P2 replaces P1; remembering P1 would
    // restore an object that is about to be deleted.
    if (!selected) {
        original = replaced;
        selected = true;
    }
}

void BodyPainter::usePen(COLORREF colour, const tavo::TqLine& style) {
    LOGPEN description;
    // A type outside 0 to 5, such as 7, falls back to a solid line.
    description.style = style.type >= 0 && style.type <= 5 ? static_cast<UINT>(style.type) : PS_SOLID;
    description.width.x = std::max(0, transform_.lengthToDevice(style.width));
    description.color = colour;
    pixan::HPEN pen = gdi_.createPenIndirect(description);
    if (pen) made_.push_back(pen);
    select(pen, originalPen_, penSelected_);
}

void BodyPainter::useBrush(COLORREF colour) {
    pixan::HBRUSH brush = gdi_.createSolidBrush(colour);
    if (brush) made_.push_back(brush);
    select(brush, originalBrush_, brushSelected_);
}

// The stock brush is not added to made_, since it belongs to the system and is not the painter's
// to delete.
void BodyPainter::useNoBrush() { select(gdi_.getStockObject(NULL_BRUSH), originalBrush_, brushSelected_); }

std::vector<POINT> BodyPainter::toDevice(const std::vector<tavo::Point>& points) const {
    std::vector<POINT> device;
    device.reserve(points.size());
    for (const auto& p : points) {
        const tavo::Point d = transform_.toDevice(p);
        device.push_back({d.x, d.y});
    }
    return device;
}

void BodyPainter::stroke(const std::vector<tavo::Point>& points) {
    if (points.size() < 2) return;
    const auto device = toDevice(points);
    gdi_.polyline(dc_, device.data(), static_cast<int>(device.size()));
}

void BodyPainter::fill(const std::vector<tavo::Point>& points) {
    if (points.size() < 2) return;
    const auto device = toDevice(points);
    gdi_.polygon(dc_, device.data(), static_cast<int>(device.size()));
}

void BodyPainter::text(const orsa::BasicString& text, const tavo::Rect& deviceRect, const tavo::Font& font,
                       COLORREF colour, std::int32_t hAlign, bool clip) {
    if (text.empty()) return;
    const std::int32_t height = transform_.lengthToDevice(titleHeightOf(font));
    pixan::HFONT deviceFont = gdi_.createFontIndirect(logFontOf(font, height));
    if (!deviceFont) return;
    pixan::HGDIOBJ previousFont = gdi_.selectObject(dc_, deviceFont);
    const COLORREF previousColour = gdi_.setTextColor(dc_, colour);
    const int previousMode = gdi_.setBkMode(dc_, TRANSPARENT);
    RECT r{deviceRect.left, deviceRect.top, deviceRect.right, deviceRect.bottom};
    // DT_NOPREFIX keeps an ampersand in the title as a plain character.
    gdi_.drawText(dc_, text.c_str(), static_cast<int>(text.length()), &r,
                  DT_NOPREFIX | (hAlign == 0 ? DT_LEFT : hAlign == 2 ? DT_RIGHT : DT_CENTER) | DT_TOP |
                      (clip ? 0u : DT_NOCLIP));
    gdi_.setBkMode(dc_, previousMode);
    gdi_.setTextColor(dc_, previousColour);
    gdi_.selectObject(dc_, previousFont);
    gdi_.deleteObject(deviceFont);
}

}  // namespace schemamodel
