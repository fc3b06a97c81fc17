// DecorationItem: the item of a decoration, a drawing element that shows one of the
// thirteen shape outlines (or its frame), a picture and a title, and to which only
// decorative lines attach. Its own data (shape, mirror flags, angle, picture and
// the attached service object) lives in the decoration model (IDecorationModel),
// asked for afresh on every call; without it the getters answer 0, 0.0 and empty,
// and the setters do nothing. The model draws the body; the item adds the
// properties Picture, picture stretch and Shape, the dotted drag outline, the port
// hit test, the handling of attached lines, the shape handles, the rotation report
// and the decoration's part of the comparison.
//
// Operations are spread over files by subject:
//   DecorationItem.cpp            identity, model data, pictures, tooltip area
//   DecorationItemLines.cpp       ports and attached lines
//   DecorationItemOutline.cpp     drag outline, shape handles, rotation
//   DecorationItemProperties.cpp  the property rows
//   DecorationItemComparison.cpp  comparison and difference report
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "schemamodel/item_interfaces.h"
#include "tavo/interface_ptr.h"

#include "interfaces/DecorationInterfaces.h"
#include "items/DecorationShapeChoices.h"
#include "items/SchemaItem.h"
#include "items/ShapePictureSet.h"

namespace drafel {

class DecorationItem : public SchemaItem, public IDecorationItem, public IDecorationShape {
  public:
    static const com::InterfaceEntry* interfaceMap();

    // The own properties follow the common ones.
    static constexpr std::int32_t kPicturePropertyIndex = kCommonPropertyCount;
    static constexpr std::int32_t kStretchPropertyIndex = kCommonPropertyCount + 1;
    static constexpr std::int32_t kShapePropertyIndex = kCommonPropertyCount + 2;
    static constexpr std::int32_t kPropertyCount = kCommonPropertyCount + 3;

    ~DecorationItem() override;

    // --- the class's own operations, after the item base's -------------------------
    // The mirror flags (kMirrorHorizontal, kMirrorVertical).
    virtual void setShapeOption(std::int32_t option);
    virtual std::int32_t getShapeOption();
    // The service object the model keeps for the decoration (counted).
    virtual void setDecorationObject(IUnknown* object);
    virtual tavo::InterfacePtr<IUnknown> getDecorationObject();
    // --- IDecorationItem ------------------------------------------------------------
    void drawOutline(const ViewScale& scale, pixan::_VDC device, const tavo::Point& position,
                     const tavo::Rect& offset, std::int32_t unused1, std::int32_t unused2) override;

    // --- IDecorationShape -----------------------------------------------------------
    void getBorder(tavo::TqBorder& border) override;
    void setBorder(const tavo::TqBorder& border) override;
    std::int32_t getShape() override;
    void setShape(std::int32_t shape) override;
    double getAngle() override;
    void setAngle(double angle) override;

    // --- the item base's operations in the decoration's version ---------------------
    void setPictureStretch(std::int32_t stretch) override;
    std::int32_t hitTestPort(const tavo::Point& point, std::uint32_t lineId, std::int32_t endFlag) override;
    void drawDragOutline(const ViewScale& scale, pixan::_VDC device, const tavo::Point& position,
                         const tavo::Rect& offset) override;
    void setRect(const tavo::Rect& rect) override;
    void detachLines() override;
    void attachObject(IUnknown* object, const GUID& kind) override;
    void collectToolTipAreas(std::vector<ToolTipArea>& areas) override;
    bool getRotationAngle(double& angle) override;
    bool hitTestShapeHandle(const tavo::Point& point, std::int32_t& handle, bool& flag) override;

    // --- IItemContentLayout: the decoration model's picture -------------------------
    void getPictureValue(tavo::TqPicture& picture) override;
    void setPictureValue(const tavo::TqPicture& picture) override;

    // --- IListStreamPersist ---------------------------------------------------------
    const GUID& getClassId() override;

    // --- IFormatTransfer: colours, font and picture ---------------------------------
    void copyFormatTo(IUnknown* carrier, const GUID& format) override;
    void applyFormatFrom(IUnknown* carrier, const GUID& format) override;

    // --- IPropertyProvider: the common rows, then Picture, stretch, Shape ----------
    void getTypeName(orsa::BasicString& name) override;
    std::span<const ItemPropertyRow> propertyRows() override;

    // --- IComparable, IDifferenceLister ---------------------------------------------
    bool isEqualTo(IUnknown* other, IUnknown* comparer, const tavo::LocaleKeySet& languages) override;
    void listDifferences(IUnknown* other, IUnknown* comparer, IUnknown* context, const tavo::LocaleKeySet& languages,
                         std::vector<DifferenceLine>& lines) override;

    // The image of a shape picture slot (0 to 13), empty when it could not be had.
    IUnknown* shapePicture(std::int32_t slot) const;

  protected:
    // Takes the shape pictures of the picture service (shared with the decorations
    // built before it while they live): creation always succeeds, with empty slots
    // for the pictures the service cannot give.
    DecorationItem();

  private:
    tavo::InterfacePtr<IDecorationModel> decorationModel() const { return modelAs<IDecorationModel>(); }
    void loadShapePictures();

    // Shared with the other decorations of the same picture service.
    std::shared_ptr<const ShapePictureSet> shapePictures_;
};

}  // namespace drafel
