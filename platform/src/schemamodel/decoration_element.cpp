/*
 * Reads a decoration from its stored list and paints its outline within the normalised frame, with
 * the line colour for the pen and the back colour, or no brush when transparent, for the fill.
 */
#include "decoration_element.h"

#include <utility>

#include "body_painter.h"
#include "schemamodel/class_ids.h"
#include "shape_outlines.h"
#include "tavo/exception.h"

namespace schemamodel {

const com::InterfaceEntry* DecorationElement::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<DecorationElement, IDecorationModel>(),
                                              com::chain<DecorationElement, ElementModel>(), com::endOfMap()};
    return map;
}

void DecorationElement::readPart(tavo::ListInStream& in, std::int32_t storedKind, ReadCommon& common) {
    if (storedKind != kDecoration) throw tavo::StreamException(u"the stored element is not a decoration");
    DecorationData read = DecorationData::load(in);
    // takeCommon finishes the list before it changes anything, so data_ is replaced after it and a
    // failed read leaves the old data.
    takeCommon(in, common);
    data_.replace(std::move(read));
}

void DecorationElement::drawBody(BodyPainter& painter) {
    tavo::Rect frame = properties().rect;
    frame.normalize();
    painter.usePen(resolveColor(kLineColor), tavo::TqLine{});
    useBackBrush(painter);
    for (const auto& line : decorationOutline(data_->shape, data_->shapeOption, data_->angle, frame)) {
        // Points A, B, C, A make a filled polygon; A, B, C is stroked as an open line.
        const bool closed = line.size() > 2 && line.front() == line.back();
        if (closed) painter.fill(line);
        else painter.stroke(line);
    }
}

}  // namespace schemamodel
