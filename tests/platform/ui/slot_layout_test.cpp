// Callers reach the services' operations by slot: the named operations must sit at the
// slots the platform gives them (slot 3 is the first after IUnknown's three).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "services/appearance_service.h"
#include "quent/document.h"
#include "services/clipboard_service.h"
#include "services/document_manager.h"
#include "services/file_service.h"
#include "services/notification_service.h"
#include "services/output_mode_setting.h"
#include "services/picture_service.h"
#include "services/property_palette.h"
#include "services/ui_service.h"
#include "services/window_service.h"
#include "tavo/value_objects.h"

namespace {

// The vtable slot of a virtual member function. In the Itanium C++ ABI a pointer to a
// virtual member holds 1 + the byte offset of its slot.
template <class Member>
std::size_t slotOf(Member member) {
    // Mirrors the two words of such a member pointer: the slot value, and the adjustment applied
    // to the object pointer, which is not needed here.
    struct Representation {
        std::uintptr_t pointer;
        std::ptrdiff_t adjustment;
    } r;
    // Stops the build on a compiler whose member pointers have another size, where the copy below
    // would read the wrong bytes.
    static_assert(sizeof(Member) == sizeof(Representation));
    // Copying the bytes avoids reading the member pointer through an unrelated type, which the
    // language does not allow.
    std::memcpy(&r, &member, sizeof r);
    // Slots are pointer-sized, so a virtual member leaves a remainder of 1. With 8-byte pointers
    // slot 3 is stored as 3 * 8 + 1 = 25: 25 % 8 is 1, and (25 - 1) / 8 gives 3 again.
    EXPECT_EQ(r.pointer % sizeof(void*), 1u) << "not a virtual member";
    return (r.pointer - 1) / sizeof(void*);
}

// The name is there for the failure message, since two bare numbers would not tell which operation
// has moved.
struct Slot {
    const char* name;
    std::size_t actual;
    std::size_t expected;
};

// Uses EXPECT instead of ASSERT so that one run reports each operation that has moved, not just
// the first.
void expectSlots(std::initializer_list<Slot> slots) {
    for (const Slot& s : slots) EXPECT_EQ(s.actual, s.expected) << s.name;
}

// A virtual function added or removed ahead of an operation moves it and those after it. One added
// between createFontHandle and releaseFontHandle would leave slot 69 alone but push 70 to 71, and
// the later entries with it. Slots between the listed ones are not checked.
TEST(SlotLayout, UserInterfaceService) {
    expectSlots({
        {"messageBox", slotOf(&IUIService::messageBox), 22},
        {"createFontHandle", slotOf(&IUIService::createFontHandle), 69},
        {"releaseFontHandle", slotOf(&IUIService::releaseFontHandle), 70},
        {"resolveStyleColor", slotOf(&IUIService::resolveStyleColor), 72},
        {"showContextMenu", slotOf(&IUIService::showContextMenu), 81},
        {"showHint", slotOf(&IUIService::showHint), 94},
        {"updateToolTips", slotOf(&IUIService::updateToolTips), 95},
        {"updateCommands", slotOf(&IUIService::updateCommands), 97},
        {"print", slotOf(&IUIService::print), 99},
        {"setColorChoice", slotOf(&IUIService::setColorChoice), 104},
        {"installMouseHook", slotOf(&IUIService::installMouseHook), 112},
        {"removeMouseHook", slotOf(&IUIService::removeMouseHook), 113},
    });
}

// Both interfaces count from their own start, so setAnimationSource and notify can each sit at
// slot 3.
TEST(SlotLayout, AnimationClient) {
    expectSlots({
        {"setAnimationSource", slotOf(&IAnimationClient::setAnimationSource), 3},
        {"onAnimationEvent", slotOf(&IAnimationClient::onAnimationEvent), 4},
        {"onAnimationTick", slotOf(&IAnimationClient::onAnimationTick), 5},
        {"source notify", slotOf(&IAnimationSource::notify), 3},
    });
}

// Each name must have a single overload, because slotOf deduces its type from the member pointer
// and an overloaded name would be ambiguous. The gaps in the numbers, such as slot 6 of the
// palette, are not checked here.
TEST(SlotLayout, OtherServices) {
    expectSlots({
        {"getDefaultStyleProvider", slotOf(&IAppearanceService::getDefaultStyleProvider), 14},
        {"resolveBorder", slotOf(&IAppearanceService::resolveBorder), 26},
        {"getBorderMetrics", slotOf(&IAppearanceService::getBorderMetrics), 28},
        {"palette fill", slotOf(&IPropertyPalette::fill), 5},
        {"palette replaceProviders", slotOf(&IPropertyPalette::replaceProviders), 7},
        {"palette reset", slotOf(&IPropertyPalette::reset), 8},
        {"palette activate", slotOf(&IPropertyPalette::activate), 10},
        {"palette canActivate", slotOf(&IPropertyPalette::canActivate), 11},
        {"palette refresh", slotOf(&IPropertyPalette::refresh), 12},
        {"palette flushEdits", slotOf(&IPropertyPalette::flushEdits), 23},
        {"palette showEntry", slotOf(&IPropertyPalette::showEntry), 24},
        {"addMessageFilter", slotOf(&IWindowService::addMessageFilter), 3},
        {"removeMessageFilter", slotOf(&IWindowService::removeMessageFilter), 4},
        {"getFocusWindow", slotOf(&IWindowService::getFocusWindow), 20},
        {"getImage", slotOf(&IPictureService::getImage), 23},
        {"message filter", slotOf(&IMessageFilter::preTranslateMessage), 3},
        {"adoptDocument", slotOf(&IDocumentManager::adoptDocument), 6},
        {"disposal owner told", slotOf(&IDisposalOwner::onOwnedObjectLeft), 3},
        {"makeValue", slotOf(&IValueFactory::makeValue), 3},
    });
}

}  // namespace
