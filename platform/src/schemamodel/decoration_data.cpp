/*
 * Writes a decoration's shape, option, angle and picture as one list and reads them back in that
 * same order, so the two methods must change together.
 */
#include "decoration_data.h"

#include "stored_values.h"

namespace schemamodel {

void DecorationData::save(tavo::ListOutStream& out) const {
    out.putBeginOfList();
    out.put(shape);
    out.put(shapeOption);
    out.put(angle);
    stored::writePicture(out, picture);
    out.putEndOfList();
}

DecorationData DecorationData::load(tavo::ListInStream& in) {
    in.getBeginOfList();
    DecorationData d;
    d.shape = in.getInt32();
    d.shapeOption = in.getInt32();
    d.angle = in.getDouble();
    d.picture = stored::readPicture(in);
    in.finishList();
    return d;
}

}  // namespace schemamodel
