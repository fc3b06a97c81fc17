// The platform class of graphics objects: each one hands out the process's
// drawing interface, which outlives them all.
#include "com/object.h"
#include "gdi/graphics_provider.h"
#include "gdi/recording_gdi.h"
#include "platform/catalog.h"

namespace platform {
namespace {

class GraphicsObject : public com::ComObjectRoot, public IGraphicsProvider {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<GraphicsObject, IGraphicsProvider>(), com::endOfMap()};
        return map;
    }

    IVirtualGdi* getVirtualGdi() override { return &processGdi(); }
};

PlatformClassRegistration graphicsClass{kGraphicsClassId, &com::createInstance<GraphicsObject, com::Aggregation::refused>,
                                        {}, "Graphics"};

}  // namespace
}  // namespace platform
