// The border class registry of the stand-in: it knows the platform's class of
// ordinary control borders, whose sample is one rectangle (a frame) or one line
// across the middle in the border's colour, drawn through the graphics library so
// that the drawing shows in the context's display list.
#include "services/border_class_registry.h"

#include "com/object.h"
#include "gdi/recording_gdi.h"
#include "platform/catalog.h"
#include "tavo/base_values.h"

namespace platform {
namespace {

class ControlsBorderClass : public com::ComObjectRoot, public IBorderClass {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<ControlsBorderClass, IBorderClass>(), com::endOfMap()};
        return map;
    }
    HRESULT drawSample(std::int32_t, pixan::_VDC dc, const tavo::Rect* rect, std::int32_t flag, std::int32_t width,
                       COLORREF colour, COLORREF) override {
        if (!rect) return E_POINTER;
        RecordingGdi& gdi = processGdi();
        pixan::HPEN pen = gdi.createPen(PS_SOLID, width > 0 ? width : 1, colour);
        pixan::HGDIOBJ old = gdi.selectObject(dc, pen);
        if (flag == 0) {
            gdi.moveToEx(dc, rect->left, rect->top, nullptr);
            gdi.lineTo(dc, rect->right - 1, rect->top);
            gdi.lineTo(dc, rect->right - 1, rect->bottom - 1);
            gdi.lineTo(dc, rect->left, rect->bottom - 1);
            gdi.lineTo(dc, rect->left, rect->top);
        } else {
            const int middle = rect->top + rect->height() / 2;
            gdi.moveToEx(dc, rect->left, middle, nullptr);
            gdi.lineTo(dc, rect->right, middle);
        }
        gdi.selectObject(dc, old);
        gdi.deleteObject(pen);
        return S_OK;
    }
};

class BorderClassRegistry : public com::ComObjectRoot, public IBorderClassRegistry {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<BorderClassRegistry, IBorderClassRegistry>(),
                                                  com::endOfMap()};
        return map;
    }
    HRESULT getBorderClass(const GUID& classId, IBorderClass** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (classId != tavo::kControlsBordersClass) return E_FAIL;
        *out = static_cast<IBorderClass*>(com::makeObject<ControlsBorderClass>());
        return S_OK;
    }
};

ServiceRegistration registration{IBorderClassRegistry::iid, []() -> IUnknown* {
                                     return static_cast<IBorderClassRegistry*>(com::makeObject<BorderClassRegistry>());
                                 }};

}  // namespace
}  // namespace platform
