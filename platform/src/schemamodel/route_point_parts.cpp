/*
 * Writes and reads the small parts of a route point, each as a list of its own. The fields carry
 * no names in the stream, so each load must take them in exactly the order and with the types its
 * save used.
 */
#include "route_point_parts.h"

#include "stored_values.h"

namespace schemamodel {

void RoutePointData::save(tavo::ListOutStream& out) const {
    out.putBeginOfList();
    out.put(runState);
    out.put(routeValue);
    stored::writeLine(out, border);
    out.put(bandVisible);
    out.put(bandHeight);
    stored::writePoints(out, outline);
    stored::writePicture(out, picture);
    out.putEndOfList();
}

RoutePointData RoutePointData::load(tavo::ListInStream& in) {
    in.getBeginOfList();
    // Filled field by field in separate statements, which fixes the order of the reads.
    RoutePointData d;
    d.runState = in.getInt32();
    d.routeValue = in.getInt32();
    d.border = stored::readLine(in);
    d.bandVisible = in.getBool();
    d.bandHeight = in.getInt32();
    d.outline = stored::readPoints(in);
    d.picture = stored::readPicture(in);
    // Skips whatever follows the known fields, so a new field can be added only at the end.
    in.finishList();
    return d;
}

void ConditionBranches::save(tavo::ListOutStream& out) const {
    out.putBeginOfList();
    out.put(first);
    out.put(second);
    out.putEndOfList();
}

ConditionBranches ConditionBranches::load(tavo::ListInStream& in) {
    in.getBeginOfList();
    ConditionBranches b;
    b.first = in.getInt32();
    b.second = in.getInt32();
    in.finishList();
    return b;
}

void SubprocessData::save(tavo::ListOutStream& out) const {
    out.putBeginOfList();
    out.put(businessProcess);
    out.put(taskDescription);
    out.putEndOfList();
}

SubprocessData SubprocessData::load(tavo::ListInStream& in) {
    in.getBeginOfList();
    SubprocessData d;
    d.businessProcess = in.getGuid();
    // If this read throws, the half-filled value is discarded and the caller gets none.
    d.taskDescription = in.getString();
    in.finishList();
    return d;
}

}  // namespace schemamodel
