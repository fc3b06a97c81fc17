/*
 * Builds view settings and moves them between a value, an IViewProperties object and a list
 * stream. readFrom and applyTo are counterparts that go through the interface, so they work with
 * any implementation. save and load are counterparts too, and their field order is the stored
 * format: reordering either one alone would misread existing data.
 */
#include "view_settings.h"

#include "stored_values.h"

namespace schemamodel {

ViewSettings ViewSettings::defaults() {
    // Slots not assigned below keep their default-constructed colour or value.
    ViewSettings s;
    s.colors[0] = tavo::Color(tavo::Color::kStyle, tavo::CompositeID(GUID{}, -1));
    s.printSettings[0] = tavo::Value(9.0);    // paper size: A4
    s.printSettings[1] = tavo::Value(1.0);    // orientation: portrait
    s.printSettings[2] = tavo::Value(100.0);  // scale, percent
    s.printSettings[3] = tavo::Value(false);  // collate
    s.printSettings[4] = tavo::Value(1.0);    // copies
    s.printSettings[15] = tavo::Value(7.0);   // default source: automatic
    s.printSettings[17] = tavo::Value(1.0);   // duplex: simplex
    return s;
}

ViewSettings ViewSettings::readFrom(IViewProperties& properties) {
    ViewSettings s;
    properties.getGridStep(s.gridStep);
    s.gridEnabled = properties.isGridEnabled();
    s.drawGridMode = properties.getDrawGridMode();
    s.zOrderMode = properties.getZOrderMode();
    // The colour is passed by reference, so an object that ignores an index leaves the
    // default-constructed colour in place.
    for (std::int32_t i = 0; i < kViewColorCount; ++i) properties.getColor(i, s.colors[i]);
    for (std::int32_t i = 0; i < kPrintSettingCount; ++i) s.printSettings[i] = properties.getPrintSetting(i);
    return s;
}

void ViewSettings::applyTo(IViewProperties& properties) const {
    properties.setGridStep(gridStep);
    properties.setGridEnabled(gridEnabled);
    properties.setDrawGridMode(drawGridMode);
    properties.setZOrderMode(zOrderMode);
    for (std::int32_t i = 0; i < kViewColorCount; ++i) properties.setColor(i, colors[i]);
    for (std::int32_t i = 0; i < kPrintSettingCount; ++i) properties.setPrintSetting(i, printSettings[i]);
}

void ViewSettings::save(tavo::ListOutStream& out) const {
    out.putBeginOfList();
    out.put(gridStep.cx);
    out.put(gridStep.cy);
    out.put(gridEnabled);
    out.put(drawGridMode);
    out.put(zOrderMode);
    // Colours and print settings each get a list of their own, so the number of entries can grow
    // without shifting what follows.
    out.putBeginOfList();
    for (const auto& c : colors) stored::writeColor(out, c);
    out.putEndOfList();
    out.putBeginOfList();
    for (const auto& v : printSettings) stored::writeValue(out, v);
    out.putEndOfList();
    out.putEndOfList();
}

ViewSettings ViewSettings::load(tavo::ListInStream& in) {
    in.getBeginOfList();
    // Starts from the member initialisers and not from defaults(), so an entry absent from the
    // stream stays default-constructed.
    ViewSettings s;
    s.gridStep.cx = in.getInt32();
    s.gridStep.cy = in.getInt32();
    s.gridEnabled = in.getBool();
    s.drawGridMode = in.getInt32();
    s.zOrderMode = in.getInt32();
    // Fewer entries (an older writer) leave the rest at their defaults; more are skipped.
    in.getBeginOfList();
    // Entries are matched by position. A stream with two colours fills colors[0] and colors[1],
    // and the remaining passes read nothing.
    for (auto& c : s.colors)
        if (!in.atEndOfList()) c = stored::readColor(in);
    // Skips surplus colours and closes their list, which puts the stream at the start of the print
    // settings.
    in.finishList();
    in.getBeginOfList();
    for (auto& v : s.printSettings)
        if (!in.atEndOfList()) v = stored::readValue(in);
    in.finishList();
    // Closes the outer list, passing over fields appended after the print settings.
    in.finishList();
    return s;
}

}  // namespace schemamodel
