// The model of a line (kind 1): the common data and ILineModel. Its body is its
// polyline; intersectsRect tests the segments widened by kLineBodyTolerance.
#pragma once

#include "element_model.h"
#include "line_data.h"

namespace schemamodel {

// Exposes the state of a line through ILineModel and plugs its body into the common element's
// storing, drawing and hit testing. The state sits in one StoredPart bound to the element's kept
// text: getters read through it, and setters go through set(), which drops that text only when the
// value differs. A load replaces the whole state at once. New setters must take the same way, or a
// save could copy a text that no longer matches the line.
class LineElement : public ElementModel, public ILineModel {
  public:
    static const com::InterfaceEntry* interfaceMap();
    // The base is built before data_, so keptText() can be called here. data_ holds on to the
    // reference and drops that text on each change.
    explicit LineElement(std::int32_t id) : ElementModel(kLine, id), data_(keptText()) {}

    const GUID& getClassId() override { return kLineElementClass; }

    // The state is copied into the caller's anchor and that same anchor is returned, so the result
    // gives no way to change data_ past the kept text.
    LineBeginAnchor& getBeginLink(LineBeginAnchor& anchor) override { return anchor = data_->begin; }
    void setBeginLink(const LineBeginAnchor& anchor) override { data_.set(&LineData::begin, anchor); }
    std::int32_t getEndItemId() override { return data_->endItemId; }
    void setEndItemId(const std::int32_t& id) override { data_.set(&LineData::endItemId, id); }
    bool isDecorative() override { return data_->decorative; }
    void setDecorative(bool decorative) override { data_.set(&LineData::decorative, decorative); }
    void getPoints(std::vector<tavo::Point>& points) override { points = data_->points; }
    // The whole vector is compared first: setting equal points costs a comparison but keeps the
    // stored text.
    void setPoints(const std::vector<tavo::Point>& points) override { data_.set(&LineData::points, points); }
    // An added point alters the line in every case, so there is nothing to compare and change()
    // drops the kept text at once. The reference it returns is used within this statement only; a
    // write through one held longer could come after the text was written again and leave it out
    // of date.
    void appendPoint(const tavo::Point& point) override { data_.change().points.push_back(point); }
    void getLineStyle(tavo::TqLine& style) override { style = data_->style; }
    void setLineStyle(const tavo::TqLine& style) override { data_.set(&LineData::style, style); }
    void getLineMarkers(std::vector<LineMarker>& markers) override { markers = data_->markers; }
    void setLineMarkers(const std::vector<LineMarker>& markers) override { data_.set(&LineData::markers, markers); }
    std::int32_t getTextLocation() override { return data_->textLocation; }
    void setTextLocation(std::int32_t location) override { data_.set(&LineData::textLocation, location); }
    std::int32_t getBeginArrow() override { return data_->beginArrow; }
    void setBeginArrow(std::int32_t arrow) override { data_.set(&LineData::beginArrow, arrow); }
    std::int32_t getEndArrow() override { return data_->endArrow; }
    void setEndArrow(std::int32_t arrow) override { data_.set(&LineData::endArrow, arrow); }
    std::int32_t getBeginPort() override { return data_->beginPort; }
    void setBeginPort(const std::int32_t& port) override { data_.set(&LineData::beginPort, port); }
    std::int32_t getEndPort() override { return data_->endPort; }
    void setEndPort(const std::int32_t& port) override { data_.set(&LineData::endPort, port); }
    void getLineBounds(tavo::Rect& bounds) override { bounds = lineBounds(); }
    // The device has no part in the result: the test works on the stored points, the rectangle and
    // the tolerance alone.
    bool hitTestSegment(pixan::_VDC device, const tavo::Rect& rect, bool& onEnd, tavo::Point& direction,
                        bool& onMovableSegment, std::int32_t& segmentIndex, std::int32_t tolerance) override;
    std::int32_t getMovableSegmentRule() override { return data_->movableRule; }
    void setMovableSegmentRule(std::int32_t rule) override { data_.set(&LineData::movableRule, rule); }

  protected:
    // Only the line's own data is written here; readPart takes the common part through takeCommon.
    void writePart(tavo::ListOutStream& out) const override { data_->save(out); }
    void readPart(tavo::ListInStream& in, std::int32_t storedKind, ReadCommon& common) override;
    void drawBody(BodyPainter& painter) override;
    // A line's label is drawn by the line's view over its body, not by the model.
    void drawTitle(BodyPainter&) override {}
    bool bodyMeets(const tavo::Rect& rect) override;
    tavo::Rect boundingRect() override;
    tavo::Rect titleArea() override;
    tavo::Rect titleTextRect() override;

  private:
    // The frame of the body alone, without the title; boundingRect adds the title to it.
    tavo::Rect lineBounds() const;

    StoredPart<LineData> data_;
};

}  // namespace schemamodel
