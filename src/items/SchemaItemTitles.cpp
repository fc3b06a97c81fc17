// Texts around an item's title: committing what the in-place editor typed (with the
// task description that follows the title of action and sub-process points), the
// text by which the item presents itself in hint areas, its name, and the numbered
// badge of tab-order mode.
#include <algorithm>

#include "gdi/virtual_gdi.h"
#include "pelta/shared_drawing.h"
#include "schemamodel/schema_interfaces.h"
#include "tavo/text.h"

#include "interfaces/ISchemaOwner.h"
#include "view/ViewScale.h"
#include "foundation/Drawing.h"
#include "foundation/Module.h"
#include "items/SchemaItem.h"

namespace drafel {

namespace {

// The task-description property of action and sub-process points, as their
// listeners know it.
constexpr std::int32_t kTaskDescriptionProperty = 21;

// Kinds whose task description follows the title while it still says the same.
bool carriesTaskDescription(std::int32_t kind) { return kind == kActionPointKind || kind == kSubprocessPointKind; }

// The tab-order badge: one centred line on a box at the item's top-left corner.
constexpr UINT kBadgeTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr LONG kBadgeHeight = 16;
constexpr LONG kBadgeMinimumWidth = 25;
constexpr LONG kBadgeTextPadding = 6;
constexpr COLORREF kBadgeFill = 0x5A5A5A;
constexpr COLORREF kBadgeHighlightedFill = 0xAA0000;
constexpr COLORREF kBadgeText = 0xC8C8C8;
constexpr COLORREF kBadgeHighlightedText = 0xFFFFFF;

}  // namespace

// --- committing an edited title -------------------------------------------------------

void SchemaItem::commitTitleEdit(const orsa::BasicString& text) {
    orsa::BasicString oldTitle;
    getTitleText(oldTitle);
    setTitleText(text);
    auto model = itemModel();
    if (!model || !carriesTaskDescription(model->getKind())) return;
    // A description the user never set apart from the title goes along with it; one
    // of its own stays.
    orsa::BasicString description;
    getTaskDescription(description);
    if (!description.empty() && description != oldTitle) return;
    setTaskDescription(text);
    connectionPoint_.firePropertyChanged(kTaskDescriptionProperty);
}

// --- name and presentation --------------------------------------------------------------

const orsa::BasicString& SchemaItem::getName() {
    static const orsa::BasicString noName;
    auto model = itemModel();
    if (!model) return noName;
    model->getName(nameAnswer_);
    return nameAnswer_;
}

bool SchemaItem::hasTitle() {
    auto model = itemModel();
    return model && model->isTitleShown();
}

void SchemaItem::getPresentationText(orsa::BasicString& text) {
    ISchemaOwner* owner = schemaOwner();
    if (owner && owner->isReadOnly()) {
        // Someone reading the schema sees what the item says and its tooltip.
        tavo::InterfacePtr<ISchemaContext> context;
        getSchemaContext(context);
        orsa::BasicString tip;
        if (context) {
            tavo::LocalWString toolTip;
            getToolTip(toolTip);
            tip = toolTip.getString(context->getMainLanguage());
        }
        text = tip;
        if (!hasTitle()) return;
        orsa::BasicString title;
        if (context) getTitleText(title);
        text = title;
        if (!tip.empty()) {
            text.append(u"\n");
            text.append(tip);
        }
        return;
    }
    // Someone editing it also needs the name that scripts use.
    if (!hasTitle()) {
        text.append(getName());
        return;
    }
    getTitleText(text);
    text.append(u" (");
    text.append(getName());
    text.append(u")");
}

// --- tab-order badge ----------------------------------------------------------------------

void SchemaItem::drawTabIndexBadge(const ViewScale& scale, pixan::_VDC device, const tavo::Rect&, bool highlighted) {
    IVirtualGdi* gdi = moduleVirtualGdi;
    if (!gdi) return;
    const pixan::HGDIOBJ oldFont = gdi->selectObject(device, gdi->getStockObject(ANSI_VAR_FONT));
    const orsa::BasicString text = tavo::string_ito(getTabIndex(), 10);
    SIZE textSize{};
    pelta::TqGetDrawTextExtent(device, text.c_str(), -1, textSize, kBadgeTextFormat);

    tavo::Rect bounds{};
    getBoundsRect(bounds);
    scale.toDeviceRect(bounds);
    const LONG width = std::max<LONG>(textSize.cx + kBadgeTextPadding, kBadgeMinimumWidth);
    const tavo::Rect badge{bounds.left, bounds.top, bounds.left + width, bounds.top + kBadgeHeight};

    const COLORREF fill = highlighted ? kBadgeHighlightedFill : kBadgeFill;
    const pixan::HBRUSH brush = createSolidBrush(fill);
    const pixan::HGDIOBJ oldBrush = gdi->selectObject(device, brush);
    const pixan::HGDIOBJ oldPen = gdi->selectObject(device, gdi->getStockObject(WHITE_PEN));
    gdi->rectangle(device, badge.left, badge.top, badge.right, badge.bottom);
    gdi->selectObject(device, oldPen);
    gdi->selectObject(device, oldBrush);
    gdi->deleteObject(brush);

    const COLORREF oldTextColour = gdi->setTextColor(device, highlighted ? kBadgeHighlightedText : kBadgeText);
    const COLORREF oldBackColour = gdi->setBkColor(device, fill);
    RECT inside{badge.left + 1, badge.top + 1, badge.right - 1, badge.bottom - 1};
    gdi->drawText(device, text.c_str(), -1, &inside, kBadgeTextFormat);
    gdi->setTextColor(device, oldTextColour);
    gdi->setBkColor(device, oldBackColour);
    gdi->selectObject(device, oldFont);
}

}  // namespace drafel
