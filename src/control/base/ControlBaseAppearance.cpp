// ControlBase appearance: the visual properties with their defaults, the resolution
// of colours, font and border against the style context, the title and shown text,
// the shortcut, the collapse modes and the IControlAppearance / IControlState slots.
#include "control/base/ControlBase.h"

#include "foundation/ComUtilities.h"
#include "foundation/ServiceGetters.h"
#include "pelta/shared_drawing.h"

namespace drafel {

namespace {

// Each style entry in this file is addressed by number alone, with the null UUID as the other half
// of the id.
constexpr tavo::CompositeID styleEntry(std::int32_t number) { return tavo::CompositeID(tavo::kUUIDNull, number); }

constexpr std::int32_t kFontStyleEntry = 5;
constexpr std::int32_t kScrollerBorderStyleEntry = -22;
// The defaults of kColor6 and kColor7 in setDefaultVisualProperty use the same numbers, -7 and
// -21, as literals, so a change here has to be carried over there.
constexpr std::int32_t kPrimaryBackStyleEntry = -7;
constexpr std::int32_t kPrimaryTextStyleEntry = -21;

}  // namespace

// Turns a property id into the position shared by the parallel arrays colors, colorValues and
// brushHeld. An id that is not a colour gives -1, which callers taking ids from outside must test
// before indexing.
int ControlBase::colorSlot(std::int32_t index) {
    for (int slot = 0; slot < static_cast<int>(visual::kColorIndexes.size()); ++slot)
        if (visual::kColorIndexes[slot] == index) return slot;
    return -1;
}

// Gives the entry that resolveColor passes along as the fallback for a colour property. kColor6
// and kColor7 share the entries of the background and the text, 0 and 1; an id not listed also
// gets 0.
std::int32_t ControlBase::defaultStyleEntryOf(std::int32_t index) {
    switch (index) {
        case visual::kBackColor: return 0;
        case visual::kTextColor: return 1;
        case visual::kColor4: return 3;
        case visual::kColor5: return 4;
        case visual::kColor6: return 0;
        case visual::kColor7: return 1;
        case visual::kBorderColor: return 12;
        default: return 0;
    }
}

// Only stores the default: nothing is resolved, redrawn or announced, so the device colours,
// brushes and font handle keep their old state until an apply method runs. The slot is used
// unchecked, so each colour id handled here must be in visual::kColorIndexes. False means the id
// has no default here.
bool ControlBase::setDefaultVisualProperty(std::int32_t id) {
    const tavo::Color automatic(tavo::Color::kAutomatic, styleEntry(0));
    switch (id) {
        case visual::kBackColor:
        case visual::kTextColor:
        case visual::kColor4:
        case visual::kColor5:
        case visual::kBorderColor: colors[colorSlot(id)] = automatic; return true;
        case visual::kColor6: colors[colorSlot(id)] = tavo::Color(tavo::Color::kStyle, styleEntry(-7)); return true;
        case visual::kColor7: colors[colorSlot(id)] = tavo::Color(tavo::Color::kStyle, styleEntry(-21)); return true;
        case visual::kBorder: {
            tavo::BorderDescriptor descriptor;
            descriptor.borderClass = tavo::kControlsBordersClass;
            border = tavo::TqBorder(0, styleEntry(0), descriptor, 0);
            return true;
        }
        case visual::kFont: font = tavo::Font(3, 0); return true;
        default: return false;
    }
}

// --- Resolution --------------------------------------------------------------------------------

// A held brush follows its colour: the same device colour keeps it, another one gives
// it back and takes the brush of the new colour.
void ControlBase::resolveColor(const tavo::Color& colour, COLORREF& deviceColour, bool* held,
                               std::int32_t defaultStyleEntry, IUIService* ui) {
    if (!ui) ui = getUIService();
    // Without the service the old device colour and its brush stay paired, and a later call can
    // try again.
    if (!ui) return;
    const COLORREF device = ui->resolveStyleColor(colour, contextObject.get(), styleEntry(defaultStyleEntry));
    // A null held pointer asks for the device colour alone, and no brush is taken.
    if (!held) {
        deviceColour = device;
        return;
    }
    if (*held) {
        // Returning here keeps the count at one brush per slot; taking the brush again would need
        // a second release.
        if (deviceColour == device) return;
        pelta::releaseSolidBrush(deviceColour);
        *held = false;
    }
    pelta::getSolidBrush(device);
    *held = true;
    // The stored colour is also the key with which the brush is given back, here or in
    // releaseResources, so it may change only together with the brush.
    deviceColour = device;
}

// Resolves one colour and takes its brush; the background and border colours are also handed to
// the window, which keeps its own setting. Ids that are not colours are ignored.
void ControlBase::applyColor(std::int32_t index, IUIService* ui) {
    const int slot = colorSlot(index);
    if (slot < 0) return;
    resolveColor(colors[slot], colorValues[slot], &brushHeld[slot], defaultStyleEntryOf(index), ui);
    if (index == visual::kBackColor) setBorderBkColor(colorValues[slot]);
    if (index == visual::kBorderColor) pelta::Window::setBorderColor(colorValues[slot]);
}

// Only the control's own font (id 10) keeps its handle; a handle made for another id
// is given back at once.
void ControlBase::applyFont(std::int32_t id, const tavo::Font& value, std::int32_t percent) {
    IUIService* ui = getUIService();
    if (!ui) return;
    // Only the control's own font falls back to a style entry; other ids are resolved with the
    // invalid id, that is, with no fallback.
    const tavo::CompositeID fallback = id == visual::kFont ? styleEntry(kFontStyleEntry) : tavo::kInvalidTqStyleEntryId;
    const pixan::HFONT handle = ui->createFontHandle(value, contextObject.get(), percent, fallback);
    if (id != visual::kFont) {
        if (handle) ui->releaseFontHandle(handle);
        return;
    }
    // The old handle is given back only after the new one has been requested. If creation yields
    // no handle, fontHandle ends up empty and ensureResources tries again on next use.
    if (fontHandle) ui->releaseFontHandle(fontHandle);
    fontHandle = handle;
}

void ControlBase::applyBorder() {
    pelta::BorderDescr descriptor;
    // With no appearance service the window receives the descriptor in its default-constructed
    // state.
    if (IAppearanceService* appearance = getAppearanceService())
        appearance->resolveBorder(border, contextObject.get(), &descriptor);
    // A control never passes on the group box border class; it is replaced by the class for
    // controls.
    if (descriptor.borderClass == tavo::kGroupBoxBordersClass) descriptor.borderClass = tavo::kControlsBordersClass;
    setBorderDescr(descriptor);
}

// Resolves everything again from the stored properties, so it suits a change of style context. The
// non-client update comes last because it has to see the new border and colours.
void ControlBase::applyHostStyle() {
    applyFont(visual::kFont, font, fontScalePercent);
    IUIService* ui = getUIService();
    for (std::int32_t index : visual::kColorIndexes) applyColor(index, ui);
    applyBorder();
    if (ui) {
        IUnknown* context = contextObject.get();
        // These three colours belong to no property of the control: they are read straight from
        // the style with no fallback entry, and no brush is held for them.
        const auto styleColour = [&](std::int32_t entry) {
            return ui->resolveStyleColor(tavo::Color(tavo::Color::kStyle, styleEntry(entry)), context,
                                         tavo::kInvalidTqStyleEntryId);
        };
        setScrollerBorderColor(styleColour(kScrollerBorderStyleEntry));
        setPrimaryBkColor(styleColour(kPrimaryBackStyleEntry));
        setPrimaryTextColor(styleColour(kPrimaryTextStyleEntry));
    }
    updateNC();
}

// Fills in on demand whatever is missing, which lets getFontHandle and getColorValue work before
// any style was applied and after releaseResources.
void ControlBase::ensureResources() {
    if (!fontHandle) applyFont(visual::kFont, font, fontScalePercent);
    bool allHeld = true;
    for (bool held : brushHeld) allHeld = allHeld && held;
    if (allHeld) return;
    // Resolved only: the window's border colours stay as the last applyColor (or an
    // old stored frame) left them.
    IUIService* ui = getUIService();
    // One missing brush sends all listed colours through resolveColor; those already held with an
    // unchanged device colour return early there. Each number must have a slot, since the result
    // of colorSlot is not tested.
    for (std::int32_t index : {2, 3, 4, 5, 6, 7, 9}) {
        const int slot = colorSlot(index);
        resolveColor(colors[slot], colorValues[slot], &brushHeld[slot], defaultStyleEntryOf(index), ui);
    }
}

void ControlBase::releaseResources() {
    for (std::size_t slot = 0; slot < brushHeld.size(); ++slot) {
        if (!brushHeld[slot]) continue;
        // colorValues must still hold the colour the brush was taken for. Clearing the flag
        // afterwards makes a second call harmless and lets ensureResources take the brush again.
        pelta::releaseSolidBrush(colorValues[slot]);
        brushHeld[slot] = false;
    }
    releaseFontHandle();
}

void ControlBase::releaseFontHandle() {
    if (!fontHandle) return;
    if (IUIService* ui = getUIService()) ui->releaseFontHandle(fontHandle);
    fontHandle = pixan::HFONT();
}

// --- IControlAppearance -------------------------------------------------------------------------

void ControlBase::setFont(const tavo::Font& value) {
    font = value;
    // The old handle is released in this call, so a handle fetched earlier through getFontHandle
    // must not be used after it.
    applyFont(visual::kFont, font, fontScalePercent);
    redraw(false);
    propertyEvents.firePropertyChanged(visual::kFont);
}

void ControlBase::setTransparent(bool value) {
    if (transparent == value) return;
    transparent = value;
    pelta::Window::setTransparent(value);
    propertyEvents.firePropertyChanged(visual::kTransparent);
}

void ControlBase::setValueList(const std::vector<std::uint32_t>& values) {
    // The caller may pass valueList itself after changing it in place; then only the redraw is
    // needed.
    if (&values != &valueList) valueList = values;
    redraw(false);
}

void ControlBase::setColor(std::int32_t index, const tavo::Color& colour) {
    const int slot = colorSlot(index);
    if (slot < 0) return;
    colors[slot] = colour;
    // The null service makes resolveColor look it up itself. Resolving comes before the event, so
    // a sink that asks for the colour value gets the new one.
    applyColor(index, nullptr);
    propertyEvents.firePropertyChanged(index);
    redraw(false);
}

void ControlBase::getColor(std::int32_t index, tavo::Color& colour) {
    const int slot = colorSlot(index);
    // For an unknown id the caller's colour is left as it was.
    if (slot >= 0) colour = colors[slot];
}

// A border whose descriptor has kind 6 is not one a control can draw; it is ignored.
void ControlBase::setBorder(const tavo::TqBorder& value) {
    if (value.descriptor.kind == 6) return;
    border = value;
    applyBorder();
}

// The result is the previous state, not a success flag, so a caller can restore it later.
bool ControlBase::setEnabled(bool value) {
    const bool old = enabled;
    if (old == value) return old;
    enabled = value;
    updateEnabledState();
    if (container) container->onControlLayoutChanged();
    return old;
}

orsa::BasicString ControlBase::currentLanguage() {
    return schemaContext ? schemaContext->getMainLanguage() : orsa::BasicString();
}

void ControlBase::getBoundText(orsa::BasicString& text) {
    // The title is shown only while the control is live; otherwise the text is emptied, whatever
    // the title holds.
    text = live ? title.getString(currentLanguage()) : orsa::BasicString();
}

// Changes the title in the current language only and fires no event, whereas setTitle replaces the
// texts of all languages and announces it.
void ControlBase::setBoundText(const orsa::BasicString& text) { title.setString(currentLanguage(), text); }

void ControlBase::setTitle(const tavo::LocalWString& value) {
    if (title.compareExt(value, tavo::LocaleKeySet::all())) return;
    title = value;
    propertyEvents.firePropertyChanged(visual::kTitle);
}

bool ControlBase::getClientSize(tavo::Size& size) {
    getSize(size);
    // The size is filled in even though the result is always false.
    return false;
}

bool ControlBase::getShortCut(tavo::ShortCut& value) {
    const tavo::ShortCut* current = getShortCutPtr();
    if (!current) return false;
    value = *current;
    return true;
}

bool ControlBase::setShortCut(const tavo::ShortCut& value) {
    tavo::ShortCut* current = getShortCutPtr();
    // A control without a shortcut of its own and a value refused by the host both end here, with
    // nothing changed and no event.
    if (!current || !validateShortCut(value)) return false;
    *current = value;
    propertyEvents.firePropertyChanged(visual::kShortCut);
    return true;
}

bool ControlBase::setCollapseMode(std::int32_t value, std::int32_t flag) {
    const std::int32_t before = collapseMode;
    const bool done = applyCollapseMode(value, flag);
    // A refused request leaves the mode as it was. The pending mode is not restored:
    // applyCollapseMode has already cleared it when canCollapse refuses.
    if (!done) collapseMode = before;
    return done;
}

void ControlBase::setPlacementRect(const tavo::Rect& rect) {
    // An empty rectangle is ignored because applyCollapseMode reads an empty placementRect as
    // "nothing remembered yet".
    if (!(rect == tavo::Rect{})) placementRect = rect;
}

void ControlBase::forwardToHost(std::int32_t a, std::int32_t b) {
    if (auto host = tavo::queryInterface<IFormItemHost>(site.get())) host->forwardRequest(a, b);
}

bool ControlBase::setNewestVariantAllowed(bool allowed) {
    const bool old = newestVariantAllowed;
    newestVariantAllowed = allowed;
    updateNC();
    return old;
}

void ControlBase::setClientInterfaceVariant(std::int32_t variant) {
    if (interfaceVariantOverride == variant) return;
    interfaceVariantOverride = variant;
    updateNC();
}

bool ControlBase::setLive(bool value) {
    const bool old = live;
    live = value;
    return old;
}

// --- IControlState --------------------------------------------------------------------------------

void ControlBase::setEditState(std::int32_t state) {
    if (state == editState) return;
    if (state == 1 && isEditBlocked()) return;
    // The state is stored first, so code run by beginEdit or endEdit already sees the new value.
    // Only 1 starts editing; a change to any other value, even from 0 to 2, calls endEdit.
    editState = state;
    if (state == 1) {
        beginEdit();
    } else {
        endEdit();
    }
}

pixan::HFONT ControlBase::getFontHandle() {
    ensureResources();
    return fontHandle;
}

COLORREF ControlBase::getColorValue(std::int32_t index) {
    ensureResources();
    const int slot = colorSlot(index);
    // An unknown id yields 0, which as a COLORREF is also black, so the result cannot tell the two
    // apart.
    return slot >= 0 ? colorValues[slot] : 0;
}

// Every sink hears of the refresh before any hears of the change.
void ControlBase::notifyListeners() {
    IEnumConnections* connections = nullptr;
    if (SUCCEEDED(propertyEvents.EnumConnections(&connections)) && connections) {
        CONNECTDATA data{};
        // COM allows the null count pointer only because one element is requested at a time. Each
        // returned sink carries a reference, released at the end of the pass.
        while (connections->Next(1, &data, nullptr) == S_OK) {
            if (auto sink = tavo::queryInterface<IItemPropertyEvents>(data.sink)) sink->onPropertyRefresh(visual::kBackColor);
            data.sink->Release();
        }
        connections->Release();
    }
    propertyEvents.firePropertyChanged(visual::kBackColor);
}

// --- Texts and the shortcut ---------------------------------------------------------------------------

bool ControlBase::hasHostText(orsa::BasicString& text) {
    text = orsa::BasicString();
    if (site) {
        SiteStatusText status;
        site->getStatusText(status);
        text = status.text;
    }
    return !text.empty();
}

// Only a form item that offers IControlHostNotify can refuse a shortcut; where none is found, the
// value is accepted.
bool ControlBase::validateShortCut(const tavo::ShortCut& value) {
    auto siteOwner = tavo::queryInterface<IControlOwner>(site.get());
    IUnknown* formItem = siteOwner ? siteOwner->getFormItem() : nullptr;
    auto notify = tavo::queryInterface<IControlHostNotify>(formItem);
    return !notify || notify->acceptsShortCut(value);
}

void ControlBase::getShortCutText(orsa::BasicString& text) {
    text = orsa::BasicString();
    const tavo::ShortCut* current = getShortCutPtr();
    if (mode == 0 || !current || current->isEmpty()) return;
    const orsa::BasicString presentation = current->getPresentation();
    // Without this test a blank presentation would come out as empty brackets. A presentation of
    // "Ctrl+S" becomes " (Ctrl+S)", with the leading space included so that it can follow a title
    // directly.
    if (presentation.isBlank()) return;
    text = orsa::BasicString(u" (") + presentation;
    text.append(u")");
}

// --- Values for the property editors ------------------------------------------------------------------

bool ControlBase::makeColorValue(const tavo::Color& colour, tavo::GenericValue& value) {
    tavo::InterfacePtr<IColorValue> object;
    createColorValue(object);
    if (!object) {
        // On failure the output is cleared, so no earlier value is mistaken for the new one.
        value.clear();
        return false;
    }
    object->setColor(colour);
    value.assign(object.get());
    return true;
}

bool ControlBase::makeFontValue(const tavo::Font& fontValue, tavo::GenericValue& value) {
    tavo::InterfacePtr<IFontValue> object;
    createFontValue(object);
    if (!object) {
        value.clear();
        return false;
    }
    object->setFont(fontValue);
    value.assign(object.get());
    return true;
}

bool ControlBase::readColorValue(const tavo::GenericValue& value, tavo::Color& colour) {
    auto object = tavo::queryInterface<IColorValue>(value.getObject());
    // A value of another kind leaves the caller's colour untouched.
    if (!object) return false;
    object->getColor(colour);
    return true;
}

bool ControlBase::readFontValue(const tavo::GenericValue& value, tavo::Font& fontValue) {
    auto object = tavo::queryInterface<IFontValue>(value.getObject());
    if (!object) return false;
    object->getFont(fontValue);
    return true;
}

// --- Collapsing ------------------------------------------------------------------------------------------

void ControlBase::notifyContainerLayout() {
    if (auto notify = tavo::queryInterface<ILayoutNotify>(container.get())) notify->onLayoutChanged();
}

// A request made before the window exists waits as the pending mode; a collapsed
// control has to be expanded before it collapses to another edge.
bool ControlBase::applyCollapseMode(std::int32_t value, std::int32_t flag) {
    // Asking for the current mode is a no-op reported as false, unless a request is pending; then
    // it goes on, to replace or clear that request.
    if (value == collapseMode && pendingCollapseMode == -1) return false;
    // Going from 1 to 3 is refused, while 1 to 0 and then 0 to 3 is allowed.
    if (value != 0 && collapseMode != 0 && value != collapseMode) return false;
    if (!getTopLevelHWND()) {
        // Only the latest request is kept, and collapseMode does not change yet, although the
        // result is true.
        pendingCollapseMode = value;
        notifyContainerLayout();
        return true;
    }
    pendingCollapseMode = -1;
    if (!canCollapse(value, flag)) return false;
    if (auto host = tavo::queryInterface<IFormItemHost>(site.get())) {
        collapseMode = value;
        tavo::Rect rect;
        getRect(rect);
        if (value == 0) {
            // collapseMode is already 0 here, so collapsedRect takes its case 0: the current
            // rectangle is kept if it has both extents, otherwise the whole placementRect is used.
            // With 10..10 across and a remembered 10..110, the item returns to 10..110.
            host->setItemRect(collapsedRect(rect, 0));
            host->restorePlacement();
            host->setCollapseState(1, 1);
        } else {
            const tavo::Rect target = collapsedRect(rect, value);
            // A rectangle that is already flat equals its target, and remembering it would
            // overwrite the full placement needed for expanding.
            if (!(target == rect) && (rect.width() > 0 || rect.height() > 0)) {
                placementRect = rect;
                host->keepPlacement();
            }
            // With nothing remembered so far, even a flat rectangle is kept as the position to
            // return to.
            if (placementRect == tavo::Rect{}) placementRect = rect;
            host->setItemRect(target);
            host->setCollapsedSize(tavo::kEmptySize);
            host->setCollapseState(0, 1);
        }
    }
    notifyContainerLayout();
    return true;
}

// Modes 1 to 4 flatten the rectangle onto its left, right, top or bottom edge. From left 10, top
// 20, right 110, bottom 80, mode 1 gives right 10, mode 2 left 110, mode 3 bottom 20 and mode 4
// top 80. Mode 0 computes the expanded rectangle, and its result depends on collapseMode at the
// time of the call.
tavo::Rect ControlBase::collapsedRect(const tavo::Rect& rect, std::int32_t value) const {
    tavo::Rect result = rect;
    switch (value) {
        case 1: result.right = result.left; return result;
        case 2: result.left = result.right; return result;
        case 3: result.bottom = result.top; return result;
        case 4: result.top = result.bottom; return result;
        case 0: break;
        default: return result;
    }
    switch (collapseMode) {
        case 0: return rect.width() != 0 && rect.height() != 0 ? rect : placementRect;
        case 1:
        case 2:
            // Only the flattened direction comes from placementRect; top and bottom stay as they
            // are now. A current height of 0..200 therefore survives even if 20..80 was
            // remembered.
            result.left = placementRect.left;
            result.right = placementRect.right;
            return result;
        case 3:
        case 4:
            result.top = placementRect.top;
            result.bottom = placementRect.bottom;
            return result;
        default: return result;
    }
}

}  // namespace drafel
