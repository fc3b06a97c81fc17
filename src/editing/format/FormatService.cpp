/*
 * Runs the format band's commands on the selection and reports their state back to the band.
 * commandFamilies ties command ids to handlers; a handler turns away unusable input, records one
 * undo step, then changes the items. After font, size, style and transparency changes,
 * refreshAfterChange rebuilds formatState_ from the selection, with FormatSummary combining the
 * facts read from each item. Colour commands skip that rebuild, since the cache holds no colours.
 * The toggles and updateFormatCommandState read the cache as it stands, so it must be taken again
 * whenever the selection or a selected item's format changes.
 */
#include "editing/format/FormatService.h"

#include <cstdlib>

#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"
#include "gdi/virtual_gdi.h"
#include "interfaces/CommandIds.h"
#include "interfaces/ILineItem.h"
#include "interfaces/InterfaceQueries.h"
#include "pelta/metrics.h"
#include "services/font_controls.h"
#include "services/property_palette.h"
#include "services/ui_service.h"
#include "services/window_service.h"
#include "win/muldiv.h"

namespace drafel {

namespace {

// Every window hears that the format band's colours were used.
constexpr GUID kColorChangeNotification = com::guid("5763E831-2808-11D5-BF59-0050BAE2BC79");
// The palette entry that opens the colour dialog; the entries before it are colours.
constexpr std::int32_t kColorDialogEntry = 10;

// One colour command: the band's colour kind (0 back, 1 text, 2 line), the items'
// colour kind (0 back, 1 line, 2 text), whether it takes a palette entry, and its step.
struct ColorCommand {
    tavo::CompositeID command;
    std::int32_t bandKind;
    std::int32_t itemKind;
    bool fromPalette;
    // Key of the module text that recordStep loads as the name of the undo step.
    const char* undoKey;
};

// The band and the items number text and line colours the other way round. kCmdTextColour, for
// example, reads the band's kind 1 and sets the items' kind 2; passing one number for both would
// swap the two colours.
constexpr ColorCommand kColorCommands[] = {
    {kCmdBackColour, 0, 0, false, "IDS_UNDO_BACK_COLOR"},
    {kCmdTextColour, 1, 2, false, "IDS_UNDO_CHANGE_TEXT_COLOR"},
    {kCmdLineColour, 2, 1, false, "IDS_UNDO_CHANGE_LINE_COLOR"},
    {kCmdBackColourPalette, 0, 0, true, "IDS_UNDO_BACK_COLOR"},
    {kCmdTextColourPalette, 1, 2, true, "IDS_UNDO_CHANGE_TEXT_COLOR"},
    {kCmdLineColourPalette, 2, 1, true, "IDS_UNDO_CHANGE_LINE_COLOR"},
};

// Null means that the command is no colour command; updateFormatCommandState relies on this to
// tell the colour commands from the others.
const ColorCommand* colorCommandOf(const tavo::CompositeID& command) {
    for (const ColorCommand& entry : kColorCommands)
        if (entry.command == command) return &entry;
    return nullptr;
}

// The alignment code each alignment command sets.
std::int32_t alignCodeOf(const tavo::CompositeID& command) {
    // Any other command gives code 0, kCmdTextAlignCode0 included, so callers must pass alignment
    // commands only. The result stays within 0 to 2 and can index the alignment arrays of
    // FormatState.
    if (command == kCmdTextAlignCode1) return 1;
    if (command == kCmdTextAlignCode2) return 2;
    return 0;
}

// Fonts and colours are reached through this interface, while transparency and alignment are set
// on the item itself. The result is null for an item without the interface, and callers then pass
// over that item.
tavo::InterfacePtr<ISchemaItemBase> itemBaseOf(ISchemaItem* item) {
    tavo::InterfacePtr<ISchemaItemBase> base;
    querySchemaItemBase(base, item);
    return base;
}

// An item without the base interface yields a default-constructed font, which then takes part in
// the realised facts and in the difference mask like any other.
tavo::Font fontOf(ISchemaItem* item) {
    tavo::Font font;
    if (auto base = itemBaseOf(item)) base->getFont(font);
    return font;
}

void broadcastColorChange() {
    if (IWindowService* windows = getWindowService()) windows->broadcastNotification(kColorChangeNotification, 0, nullptr);
}

}  // namespace

// The table is built once and shared by all instances. Its lambdas capture nothing and get the
// service as an argument, so no entry is tied to the instance that happened to build it.
const std::vector<CommandFamily<FormatService>>& FormatService::commandFamilies() const {
    using Family = CommandFamily<FormatService>;
    // One state handler serves every family, because updateFormatCommandState tells the commands
    // apart by their id.
    static const auto state = [](FormatService& s, ICommandUIState& target) { s.updateFormatCommandState(target); };
    static const std::vector<Family> families = {
        {{kCmdBackColour, kCmdTextColour, kCmdLineColour, kCmdBackColourPalette, kCmdTextColourPalette,
          kCmdLineColourPalette},
         CommandGate::editable, [](FormatService& s, const CommandInvocation& c) { s.executeColorCommand(c); }, state},
        {{kCmdTransparency}, CommandGate::editable,
         [](FormatService& s, const CommandInvocation& c) { s.executeTransparencyCommand(c); }, state},
        {{kCmdBold, kCmdItalic, kCmdUnderline}, CommandGate::editable,
         [](FormatService& s, const CommandInvocation& c) { s.executeFontStyleCommand(c); }, state},
        {{kCmdFontName}, CommandGate::editable,
         [](FormatService& s, const CommandInvocation& c) { s.setSelectionFont(c); }, state},
        {{kCmdFontSize}, CommandGate::editable,
         [](FormatService& s, const CommandInvocation& c) { s.setSelectionFontSize(c); }, state},
        {{kCmdTextAlignCode0, kCmdTextAlignCode2, kCmdTextAlignCode1}, CommandGate::editable,
         [](FormatService& s, const CommandInvocation& c) { s.executeTextAlignCommand(c); }, state},
    };
    return families;
}

// --- commands ---------------------------------------------------------------------------------------------

void FormatService::recordStep(const char* key) { context_.recordUndoStep(loadModuleText(key)); }

void FormatService::applyColor(std::int32_t itemKind, bool backColour, const tavo::Color& colour) {
    const auto& selection = context_.selection();
    if (selection.empty()) {
        // Only a back colour has a target without a selection; a text or line colour is dropped
        // here.
        if (backColour) context_.setBackColor(colour);
        return;
    }
    for (const auto& item : selection)
        if (auto base = itemBaseOf(item.get())) base->setColor(itemKind, colour);
}

void FormatService::executeColorCommand(const CommandInvocation& command) {
    const ColorCommand* entry = colorCommandOf(command.command);
    IUIService* ui = getUIService();
    if (!entry || !ui) return;
    const bool backColour = entry->bandKind == 0;
    tavo::Color colour;

    if (!entry->fromPalette) {
        // The direct commands take the colour the band shows at this moment and leave the band's
        // own colour as it is.
        ui->getCurrentColor(entry->bandKind, &colour);
        recordStep(entry->undoKey);
        applyColor(entry->itemKind, backColour, colour);
        context_.redraw();
        context_.owner().onSelectionChanged(false);
        broadcastColorChange();
        context_.updateCommandState();
        return;
    }

    const std::int32_t index = command.listIndex;
    // An index outside the palette and its dialog entry changes nothing.
    if (index < 0 || index > kColorDialogEntry) return;
    const tavo::InterfacePtr<IUnknown> provider(context_.styleProvider());
    // The band's present colour is what the dialog opens with; for a plain palette entry it is
    // read again below.
    ui->getCurrentColor(entry->bandKind, &colour);
    if (index == kColorDialogEntry) {
        tavo::Color chosen = colour;
        // Any result but 1 leaves before the band's colour, the undo history or an item has been
        // touched.
        if (ui->showColorDialog(colour, &chosen, provider.get(), tavo::kInvalidTqStyleEntryId, 0, 0, 0) != 1) return;
        colour = chosen;
        ui->setCurrentColor(entry->bandKind, colour);
    } else {
        // The index is only a position in the palette. Selecting it makes it the band's current
        // colour, and reading that back gives the colour value to apply, so the two calls must
        // keep this order.
        ui->selectPaletteColor(entry->bandKind, index);
        ui->getCurrentColor(entry->bandKind, &colour);
    }
    // The step is recorded once the colour is settled and before the first item changes, so that a
    // cancelled dialog adds no step.
    recordStep(entry->undoKey);
    applyColor(entry->itemKind, backColour, colour);
    context_.redraw();
    context_.owner().onSelectionChanged(false);
    ui->setColorChoice(provider.get(), entry->bandKind);
    broadcastColorChange();
    context_.updateCommandState();
}

// The font is replaced as a whole, so attributes in which the selected items differed become
// equal. The size and style commands instead read each item's font and alter one attribute. A
// value that is no font object, or an empty selection, ends the command before an undo step is
// recorded.
void FormatService::setSelectionFont(const CommandInvocation& command) {
    tavo::InterfacePtr<IFontValue> value;
    queryFontValue(value, command.value.getObject());
    if (!value) return;
    tavo::Font font;
    value->getFont(font);
    const auto& selection = context_.selection();
    if (selection.empty()) return;
    recordStep("IDS_UNDO_FONT_CHANGE");
    for (const auto& item : selection)
        if (auto base = itemBaseOf(item.get())) base->setFont(font);
    refreshAfterChange();
}

void FormatService::setSelectionFontSize(const CommandInvocation& command) {
    if (!command.value.isString()) return;
    // The whole text is a number of points above 0, else nothing changes.
    const std::string text = orsa::toUtf8(command.value.getString());
    char* end = nullptr;
    const long points = text.empty() ? 0 : std::strtol(text.c_str(), &end, 10);
    // The end pointer must stand on the terminator, so "12pt" and "10+" are refused. The upper
    // limit of 214748364 keeps the later multiplication by 10 within 32 bits; a number too large
    // for strtol comes back as the largest long and fails the same test.
    if (text.empty() || *end != '\0' || points <= 0 || points > 0x7FFFFFFF / 10) return;
    const auto& selection = context_.selection();
    if (selection.empty()) return;
    recordStep("IDS_UNDO_FONT_CHANGE");
    for (const auto& item : selection) {
        auto base = itemBaseOf(item.get());
        if (!base) continue;
        tavo::Font font;
        base->getFont(font);
        // Bit 2 goes with the height, just as the style command handles bits 4, 8 and 16 along
        // with weight, italic and underline.
        font.flags |= 2u;
        // Heights are stored in tenths of a point: the text "12" becomes 120.
        font.height = static_cast<std::int32_t>(points * 10);
        base->setFont(font);
    }
    refreshAfterChange();
}

void FormatService::executeFontStyleCommand(const CommandInvocation& command) {
    const auto& selection = context_.selection();
    if (selection.empty()) return;
    // The palette writes out its pending edits before the step is recorded, so that changes made
    // by the flush come before this command's undo step and not within it.
    if (IPropertyPalette* palette = getPropertyPalette()) palette->flushEdits();
    recordStep("IDS_UNDO_FONT_CHANGE");
    const tavo::CompositeID& id = command.command;
    for (const auto& item : selection) {
        auto base = itemBaseOf(item.get());
        if (!base) continue;
        tavo::Font font;
        base->getFont(font);
        // The cached flags stay unchanged throughout the loop, so all items get the same target.
        // With weights 700 and 400, allBold is false and both become 700; after the refresh the
        // next press finds it true and sets both to 400. Taking the state again inside the loop
        // could turn the target round halfway.
        if (id == kCmdBold) {
            // All bold: normal weight, the mask bit flipped; otherwise bold, the bit set.
            font.weight = formatState_.allBold ? 400 : 700;
            font.flags = formatState_.allBold ? font.flags ^ 4u : font.flags | 4u;
        } else if (id == kCmdItalic) {
            font.italic = !formatState_.allItalic;
            font.flags = formatState_.allItalic ? font.flags ^ 8u : font.flags | 8u;
        } else {
            font.underline = !formatState_.allUnderline;
            font.flags = formatState_.allUnderline ? font.flags ^ 16u : font.flags | 16u;
        }
        base->setFont(font);
    }
    refreshAfterChange();
}

void FormatService::executeTransparencyCommand(const CommandInvocation& command) {
    const auto& selection = context_.selection();
    if (command.command != kCmdTransparency || selection.empty()) return;
    recordStep("IDS_UNDO_CHANGE_TRANSPARENT");
    // One opaque item is enough to make the whole selection transparent; only when allTransparent
    // holds does the command make the items opaque.
    const bool transparent = !formatState_.allTransparent;
    for (const auto& item : selection) item->setTransparent(transparent);
    refreshAfterChange();
}

void FormatService::executeTextAlignCommand(const CommandInvocation& command) {
    const auto& selection = context_.selection();
    if (selection.empty()) return;
    recordStep("IDS_UNDO_CHANGE_HALIGN");
    const std::int32_t code = alignCodeOf(command.command);
    for (const auto& item : selection) {
        // The call serves as a test for text alignment; the code it writes here is not used.
        std::int32_t present = 0;
        // An item without text alignment ends the command; its state disables it then.
        if (!item->getHAlign(present)) return;
        item->setHAlign(code);
    }
    refreshAfterChange();
}

// The cache is rebuilt before the owner and the command states are told, so that whatever reads it
// during those calls finds the new values.
void FormatService::refreshAfterChange() {
    context_.redraw();
    refreshFormatState();
    context_.owner().onSelectionChanged(false);
    context_.updateCommandState();
}

// --- the band's state ---------------------------------------------------------------------------------------

ItemFormatFacts FormatService::readItemFacts(ISchemaItem* item, tavo::InterfacePtr<IUnknown>& provider,
                                             std::int32_t dpi) {
    tavo::InterfacePtr<IUnknown> own;
    item->getStyleProvider(own);
    // The provider is passed from item to item and ends as the last one's. An item that has none
    // sets it to null; it does not inherit the previous item's provider.
    if (own.get() != provider.get()) provider = own;

    ItemFormatFacts facts;
    LOGFONTW realised;
    if (IUIService* ui = getUIService()) {
        // Size, weight, italic and underline are read from the font realised with the item's style
        // provider, not from the stored font. The handle has to live until getObject has copied
        // its description, and is released right after.
        const pixan::HFONT handle = ui->createFontHandle(fontOf(item), provider.get(), 100, tavo::kInvalidTqStyleEntryId);
        if (moduleVirtualGdi) moduleVirtualGdi->getObject(handle, sizeof(LOGFONTW), &realised);
        ui->releaseFontHandle(handle);
    }
    // Windows gives a negative height when it means the character height, hence the absolute
    // value. At 96 dpi a height of -16 gives 12 points, and -13 gives 9.75, which MulDiv rounds to
    // 10.
    facts.pointSize = std::abs(MulDiv(realised.lfHeight, 72, dpi));
    facts.weight = realised.lfWeight;
    facts.italic = realised.lfItalic == 1;
    facts.underline = realised.lfUnderline == 1;
    // The call does two things: its result says whether the item has text alignment, and it fills
    // in the code.
    facts.hasTextAlignment = item->getHAlign(facts.alignCode);
    facts.transparencyApplies = !tavo::queryInterface<ILineItem>(item);
    // The short circuit keeps a line from being asked for its transparency; a line reports false.
    facts.transparent = facts.transparencyApplies && item->getTransparent();
    return facts;
}

void FormatService::refreshFormatState() {
    FormatState& state = formatState_;
    const auto& selection = context_.selection();
    // With nothing selected the flags are cleared and the font box gets the control's own font.
    // The size text and the style provider keep their last values.
    if (selection.empty()) {
        state.allBold = state.allItalic = state.allUnderline = false;
        state.alignChecked.fill(false);
        state.alignEnabled.fill(false);
        state.allTransparent = state.transparencyApplicable = false;
        tavo::InterfacePtr<IFontValue> own;
        createFontValue(own);
        if (own) own->setFont(context_.controlFont());
        state.commonFontValue = own;
        return;
    }

    // This starts as the control's provider; readItemFacts replaces it in selection order, and the
    // final value goes into the cache.
    tavo::InterfacePtr<IUnknown> provider(context_.styleProvider());
    const std::int32_t dpi = pelta::getContextDPI();
    FormatSummary summary;
    for (const auto& item : selection) summary.add(readItemFacts(item.get(), provider, dpi));

    const tavo::Font first = fontOf(selection.front().get());
    std::uint32_t mask = 0;
    // Each further item is compared with the first one only, and the differences are joined. An
    // attribute is therefore marked as soon as one item departs from the first, and a single
    // selected item leaves the mask at 0. Stored fonts are compared here, not realised ones.
    for (std::size_t at = 1; at < selection.size(); ++at) mask |= tavo::fonts_diff(fontOf(selection[at].get()), first);

    state.allBold = summary.allBold();
    state.allItalic = summary.allItalic();
    state.allUnderline = summary.allUnderline();
    state.alignChecked = summary.alignChecked();
    state.alignEnabled = summary.alignEnabled();
    state.allTransparent = summary.allTransparent();
    state.transparencyApplicable = summary.transparencyApplicable();
    state.formatStyleProvider = provider;
    tavo::InterfacePtr<IFontValue> common;
    createFontValue(common);
    // If no font value could be created, the previous common font stays in the cache.
    if (common) {
        common->setFont(first);
        common->setDiffMask(mask);
        state.commonFontValue = common;
    }
    // Selected sizes 12 and 10 give the text "10+"; equal sizes give the bare number.
    state.fontSizeText = formatFontSizeText(summary.smallestSize(), summary.mixedSizes());
}

void FormatService::refreshFormatStateIfStale() {
    if (!formatStateStale_) return;
    // The flag is cleared before the refresh, so a call that comes back here during it returns at
    // once. It starts out set, which makes the first call compute the state.
    formatStateStale_ = false;
    refreshFormatState();
}

void FormatService::updateFormatCommandState(ICommandUIState& state) {
    // Commands begin enabled and the branches below narrow that down; the read-only and locked
    // test comes last so that no branch can override it.
    state.setEnabled(true);
    const tavo::CompositeID id = state.getCommand();
    const bool anySelected = !context_.selection().empty();
    IUIService* ui = getUIService();

    if (const ColorCommand* entry = colorCommandOf(id)) {
        if (ui) {
            if (entry->fromPalette)
                ui->updatePaletteCommandState(entry->bandKind, &state);
            else
                ui->updateColorCommandState(entry->bandKind, &state);
        }
        // This follows the UI service's update so that it has the last word. Back colours stay
        // enabled without a selection because they can go to the control's background.
        if (entry->bandKind != 0 && !anySelected) state.setEnabled(false);
    } else if (id == kCmdBold || id == kCmdItalic || id == kCmdUnderline) {
        state.setEnabled(anySelected);
        state.setChecked(id == kCmdBold     ? formatState_.allBold
                         : id == kCmdItalic ? formatState_.allItalic
                                            : formatState_.allUnderline);
    } else if (id == kCmdFontName) {
        state.setEnabled(anySelected);
        if (auto box = tavo::queryInterface<IFontNameControl>(state.getControl())) {
            // The provider and the font are handed over before the text is read back, so the
            // command's text matches what the box shows for the current selection.
            box->setStyleProvider(formatState_.formatStyleProvider.get());
            if (formatState_.commonFontValue) box->setFontValue(formatState_.commonFontValue.get());
            orsa::BasicString text;
            box->getText(text);
            state.setText(text);
        }
    } else if (id == kCmdFontSize) {
        state.setEnabled(anySelected);
        if (auto box = tavo::queryInterface<IFontSizeControl>(state.getControl())) {
            box->setText(formatState_.fontSizeText);
            box->setItems(fontSizeChoices());
        }
    } else if (id == kCmdTextAlignCode0 || id == kCmdTextAlignCode1 || id == kCmdTextAlignCode2) {
        const auto code = static_cast<std::size_t>(alignCodeOf(id));
        state.setChecked(formatState_.alignChecked[code]);
        state.setEnabled(formatState_.alignEnabled[code]);
    } else if (id == kCmdTransparency) {
        state.setChecked(formatState_.allTransparent);
        state.setEnabled(formatState_.transparencyApplicable);
    }
    // A read-only or locked control disables the format commands whatever the selection allows,
    // while check marks and texts set above remain.
    if (context_.isReadOnly() || context_.isLocked()) state.setEnabled(false);
}

}  // namespace drafel
