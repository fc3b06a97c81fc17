// The model of a decoration (kind 0): the common data and IDecorationModel.
#pragma once

#include "decoration_data.h"
#include "element_model.h"

namespace schemamodel {

// Combines the common element model with a decoration's own shape, option, angle and picture, held
// in data_. The getters read data_ directly, while the setters go through its set method and
// readPart through replace. The base class calls writePart when it builds the stored text, and
// drawBody before it draws the title. The decoration object is kept apart, among the base class's
// attached objects.
class DecorationElement : public ElementModel, public IDecorationModel {
  public:
    static const com::InterfaceEntry* interfaceMap();
    // data_ is tied to the element's kept text, the cached stored form that storedText returns
    // while it is held.
    explicit DecorationElement(std::int32_t id) : ElementModel(kDecoration, id), data_(keptText()) {}

    const GUID& getClassId() override { return kDecorationElementClass; }

    std::int32_t getShape() override { return data_->shape; }
    void setShape(std::int32_t shape) override { data_.set(&DecorationData::shape, shape); }
    std::int32_t getShapeOption() override { return data_->shapeOption; }
    void setShapeOption(std::int32_t option) override { data_.set(&DecorationData::shapeOption, option); }
    double getAngle() override { return data_->angle; }
    void setAngle(double angle) override { data_.set(&DecorationData::angle, angle); }
    // The caller receives a counted reference and releases it.
    void getDecorationObject(IUnknown** object) override { getAttachedObject(kDecorationObjectKind, object); }
    void setDecorationObject(IUnknown* object) override { attachObject(object, kDecorationObjectKind); }
    void getPicture(tavo::TqPicture& picture) override { picture = data_->picture; }
    void setPicture(const tavo::TqPicture& picture) override { data_.set(&DecorationData::picture, picture); }

  protected:
    void writePart(tavo::ListOutStream& out) const override { data_->save(out); }
    void readPart(tavo::ListInStream& in, std::int32_t storedKind, ReadCommon& common) override;
    void drawBody(BodyPainter& painter) override;

  private:
    StoredPart<DecorationData> data_;
};

}  // namespace schemamodel
