/*
 * Stores the part of an element that only lines have, as one list with a nested list for the
 * markers, and reads it back. Values are known by their place alone, so save and load must keep
 * the same order of fields.
 */
#include "line_data.h"

#include "stored_values.h"

namespace schemamodel {

void LineData::save(tavo::ListOutStream& out) const {
    out.putBeginOfList();
    out.put(begin.itemId);
    out.put(begin.branch);
    out.put(endItemId);
    out.put(decorative);
    stored::writePoints(out, points);
    stored::writeLine(out, style);
    out.putBeginOfList();
    // Each marker is a list of its own inside the list of markers. No count precedes them, and a
    // line without markers still writes the empty outer list, which load expects.
    for (const auto& m : markers) {
        out.putBeginOfList();
        stored::writePoint(out, m.first);
        stored::writePoint(out, m.second);
        out.put(m.segmentIndex);
        out.putEndOfList();
    }
    out.putEndOfList();
    out.put(textLocation);
    out.put(beginArrow);
    out.put(endArrow);
    out.put(beginPort);
    out.put(endPort);
    out.put(movableRule);
    out.putEndOfList();
}

LineData LineData::load(tavo::ListInStream& in) {
    in.getBeginOfList();
    LineData d;
    d.begin.itemId = in.getInt32();
    d.begin.branch = in.getInt32();
    d.endItemId = in.getInt32();
    d.decorative = in.getBool();
    d.points = stored::readPoints(in);
    d.style = stored::readLine(in);
    in.getBeginOfList();
    // The end of the nested list ends the loop, so zero markers leave the vector empty.
    while (!in.atEndOfList()) {
        in.getBeginOfList();
        LineMarker m;
        m.first = stored::readPoint(in);
        m.second = stored::readPoint(in);
        m.segmentIndex = in.getInt32();
        in.finishList();
        d.markers.push_back(m);
    }
    in.getEndOfList();
    d.textLocation = in.getInt32();
    d.beginArrow = in.getInt32();
    d.endArrow = in.getInt32();
    d.beginPort = in.getInt32();
    d.endPort = in.getInt32();
    d.movableRule = in.getInt32();
    in.finishList();
    return d;
}

}  // namespace schemamodel
