#include "body_painter.h"

#include <algorithm>

#include "gdi/graphics_provider.h"
#include "process/process.h"
#include "tavo/interface_ptr.h"

namespace schemamodel {

IVirtualGdi* processDrawing() {
    TIKO_Process* process = tavo::current_process();
    if (!process) return nullptr;
    void* object = nullptr;
    if (!process->createObject(platform::kGraphicsClassId, IGraphicsProvider::iid, &object) || !object) return nullptr;
    auto provider = tavo::InterfacePtr<IGraphicsProvider>::adopt(static_cast<IGraphicsProvider*>(object));
    return provider->getVirtualGdi();  // it outlives every graphics object
}

BodyPainter::BodyPainter(IVirtualGdi& gdi, pixan::_VDC dc, const IViewTransform& transform)
    : gdi_(gdi), dc_(dc), transform_(transform) {}

BodyPainter::~BodyPainter() {
    if (penSelected_) gdi_.selectObject(dc_, previousPen_);
    if (pen_) gdi_.deleteObject(pen_);
}

void BodyPainter::usePen(COLORREF colour, const tavo::TqLine& style) {
    LOGPEN description;
    description.style = style.type >= 0 && style.type <= 5 ? static_cast<UINT>(style.type) : PS_SOLID;
    description.width.x = std::max(0, transform_.lengthToDevice(style.width));
    description.color = colour;
    pixan::HPEN pen = gdi_.createPenIndirect(description);
    if (!pen) return;
    pixan::HGDIOBJ replaced = gdi_.selectObject(dc_, pen);
    if (!penSelected_) {
        previousPen_ = replaced;
        penSelected_ = true;
    }
    if (pen_) gdi_.deleteObject(pen_);
    pen_ = pen;
}

void BodyPainter::stroke(const std::vector<tavo::Point>& points, bool closed) {
    if (points.empty()) return;
    const tavo::Point first = transform_.toDevice(points.front());
    gdi_.moveToEx(dc_, first.x, first.y, nullptr);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const tavo::Point p = transform_.toDevice(points[i]);
        gdi_.lineTo(dc_, p.x, p.y);
    }
    if (closed && points.size() > 2) gdi_.lineTo(dc_, first.x, first.y);
}

void BodyPainter::strokeAll(const std::vector<std::vector<tavo::Point>>& polylines, bool closed) {
    for (const auto& p : polylines) stroke(p, closed);
}

}  // namespace schemamodel
