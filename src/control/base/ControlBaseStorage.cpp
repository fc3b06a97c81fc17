// ControlBase: the stored visual properties (version 16, older versions read with
// their defaults), the objects a host attaches, the format painter's transfer and
// the copy of another control's appearance.
#include <algorithm>

#include "control/base/ControlBase.h"

#include "foundation/ServiceGetters.h"
#include "interfaces/ItemRecords.h"
#include "tavo/exception.h"

namespace drafel {

namespace {

// Mask bits of the property groups of versions up to 7; later versions hold them all.
constexpr std::uint32_t kHasBackColor = 0x1;
constexpr std::uint32_t kHasTextColor = 0x2;
constexpr std::uint32_t kHasFont = 0x4;
constexpr std::uint32_t kHasOldFlag = 0x8;
constexpr std::uint32_t kHasBorder = 0x10;  // a bool before version 4, the border from version 6
constexpr std::uint32_t kHasColor4 = 0x20;
constexpr std::uint32_t kHasColor5 = 0x40;
constexpr std::uint32_t kHasColor6 = 0x80;
constexpr std::uint32_t kHasColor7 = 0x100;
constexpr std::uint32_t kHasBorderColor = 0x200;

// More values than this cannot be meant; the count is refused before anything is kept.
constexpr std::uint32_t kMaxValueCount = 0x3FFFFFFF;
// Reserved ahead of reading, so that a damaged count allocates nothing big.
constexpr std::uint32_t kValueReserveStep = 1024;

bool isLargeVariant(int variant) { return variant == 8 || variant == 16 || variant == 32; }

void skipRect(tavo::ListInStream& in) {
    in.getBeginOfList();
    for (int i = 0; i < 4; ++i) in.getInt32();
    in.finishList();
}

}  // namespace

// The order of the writes is the format: readStoredProperties must take the same fields in the
// same order for the version written here, so a new field needs a new version number and a
// matching read. The shown flag and the legacy frame colours are not written.
void ControlBase::writeControlProperties(IListOutStreamHolder* writer) {
    tavo::ListOutStream& out = writer->getStream();
    const auto colour = [this](std::int32_t index) -> const tavo::Color& { return colors[colorSlot(index)]; };
    out.putBeginOfList();
    out.put(kControlPropertiesVersion);
    out.put(enabled);
    tavo::to_stream(out, colour(visual::kBackColor));
    tavo::to_stream(out, colour(visual::kTextColor));
    tavo::to_stream(out, font);
    out.put(transparent);
    tavo::to_stream(out, colour(visual::kBorderColor));
    for (std::int32_t index : {4, 5, 6, 7}) tavo::to_stream(out, colour(index));
    tavo::to_stream(out, border);
    title.serialize(out);
    out.put(static_cast<std::uint32_t>(valueList.size()));
    for (std::uint32_t value : valueList) out.put(value);
    // Versions 13 and 14 had only this flag for the variant. From version 15 on the reader still
    // takes it, then replaces it with interfaceVariantOverride.
    out.put(isLargeVariant(clientInterfaceVariant()));
    out.put(fontScalePercent);
    out.put(interfaceVariantOverride);
    out.put(osInfoOverride);
    out.putEndOfList();
}

// Versions up to 2 kept the frame as a list of its own: only its colour still counts.
void ControlBase::readLegacyBorderList(tavo::ListInStream& in, StoredProperties& read) {
    in.getBeginOfList();
    // Kind 0 is followed by a bare device colour, kind 1 by a full colour; for any other kind
    // neither is set, and applyStoredProperties then leaves the window's border colour alone. The
    // four numbers in between are dropped but must be read to reach the colour.
    const std::int32_t kind = in.getInt32();
    for (int i = 0; i < 4; ++i) in.getInt32();
    if (kind == 0) {
        read.frameDeviceColor = in.getUInt32();
    } else if (kind == 1) {
        tavo::Color colour;
        tavo::from_stream(in, colour);
        read.frameColor = colour;
    }
    in.finishList();
}

ControlBase::StoredProperties ControlBase::readStoredProperties(tavo::ListInStream& in) const {
    // Reading fills a copy and leaves the control alone, so an exception halfway through changes
    // nothing on it. The copy starts from the current values, which a field absent from the stream
    // keeps. Exceptions are the value list, which starts empty, and the scale and variant, which
    // get fixed values.
    StoredProperties read;
    read.enabled = enabled;
    read.shown = shown;
    read.colors = colors;
    read.font = font;
    read.transparent = transparent;
    read.border = border;
    read.title = title;
    const auto colour = [&read](std::int32_t index) -> tavo::Color& { return read.colors[colorSlot(index)]; };
    in.getBeginOfList();
    const std::int32_t version = in.getInt32();
    if (version <= 2) skipRect(in);
    read.enabled = in.getBool();
    if (version <= 5) read.shown = in.getBool();
    if (version <= 2) readLegacyBorderList(in, read);
    // Up to version 7 the mask says which groups follow. Version 7 with mask 0x5 brings back
    // colour and font, and the text colour keeps its value. Later versions store no mask; all bits
    // are set, so the version tests alone decide.
    const std::uint32_t mask = version <= 7 ? in.getUInt32() : 0xFFFFFFFFu;
    // Version 0 kept the two colours as bare device values, which no longer apply.
    if (mask & kHasBackColor) {
        if (version == 0) in.getUInt32();
        else tavo::from_stream(in, colour(visual::kBackColor));
    }
    if (mask & kHasTextColor) {
        if (version == 0) in.getUInt32();
        else tavo::from_stream(in, colour(visual::kTextColor));
    }
    if (mask & kHasFont) tavo::from_stream(in, read.font);
    if (version <= 9 && (mask & kHasOldFlag)) in.getBool();
    if (version <= 3 && (mask & kHasBorder)) in.getBool();
    if (version >= 2) read.transparent = in.getBool();
    // Version 11 alone has a number here. It is dropped, but without this read the colours after
    // it would start at the wrong place.
    if (version == 11) in.getUInt32();
    if (version >= 4) {
        if (mask & kHasBorderColor) tavo::from_stream(in, colour(visual::kBorderColor));
        if (mask & kHasColor4) tavo::from_stream(in, colour(visual::kColor4));
        if (mask & kHasColor5) tavo::from_stream(in, colour(visual::kColor5));
        if (mask & kHasColor6) tavo::from_stream(in, colour(visual::kColor6));
        if (mask & kHasColor7) tavo::from_stream(in, colour(visual::kColor7));
    }
    // Version 5 stores the border without asking the mask, version 4 stores none, and from version
    // 6 bit 0x10 decides.
    if (version == 5 || (version >= 6 && (mask & kHasBorder))) tavo::from_stream(in, read.border);
    if (version >= 9) read.title.deserialize(in);
    if (version >= 12) {
        const std::uint32_t count = in.getUInt32();
        if (count > kMaxValueCount) throw tavo::StreamException(u"a control's value list cannot hold that many values");
        // A count of 5 reserves 5 places, one of 2000000 only 1024; the vector then grows with the
        // values actually read.
        read.valueList.reserve(std::min(count, kValueReserveStep));
        for (std::uint32_t i = 0; i < count; ++i) read.valueList.push_back(in.getUInt32());
    }
    // The && binds tighter than the ?, so getBool runs only from version 13 on. Version 15 must
    // still take the flag, though its 16 or 0 is overwritten by the full value two lines below.
    read.interfaceVariantOverride = version >= 13 && in.getBool() ? 16 : 0;
    read.fontScalePercent = version >= 14 ? in.getInt32() : 100;
    if (version >= 15) read.interfaceVariantOverride = in.getInt32();
    read.osInfoOverride = version >= 16 ? in.getInt32() : osInfoOverride;
    in.finishList();
    return read;
}

void ControlBase::applyStoredProperties(const StoredProperties& read) {
    // The fields are all set before the window steps below, so those work on the new state as a
    // whole. Releasing the resources before ensureResources keeps it from finding the old ones.
    enabled = read.enabled;
    shown = read.shown;
    colors = read.colors;
    font = read.font;
    transparent = read.transparent;
    border = read.border;
    title = read.title;
    valueList = read.valueList;
    fontScalePercent = read.fontScalePercent;
    interfaceVariantOverride = read.interfaceVariantOverride;
    osInfoOverride = read.osInfoOverride;
    if (read.frameDeviceColor) pelta::Window::setBorderColor(*read.frameDeviceColor);
    if (read.frameColor) {
        // The plain rgb value is the starting point, so it stands if resolveColor leaves it
        // unchanged.
        COLORREF device = read.frameColor->rgb;
        resolveColor(*read.frameColor, device, nullptr, 0, nullptr);
        pelta::Window::setBorderColor(device);
    }

    updateNC();
    pelta::Window::setTransparent(transparent);
    updateEnabledState();
    releaseResources();
    ensureResources();
    applyBorder();
    redraw(false);
}

void ControlBase::readControlProperties(IListInStreamHolder* reader) {
    applyStoredProperties(readStoredProperties(reader->getStream()));
}

// --- IAttachedObjects ------------------------------------------------------------------------------

void ControlBase::attachObject(IUnknown* object, const GUID& kind) {
    if (kind == kSchemaContextObjectKind) {
        schemaContext = tavo::queryInterface<ISchemaContext>(object);
        // An object attached before initialisation is only kept; a later one takes effect at once,
        // with a redraw. Other kinds are ignored.
        if (!initialised) return;
        applyModelContext();
        redraw(false);
    } else if (kind == kStyleContextObjectKind) {
        contextObject.assign(tavo::queryInterface<IStyleContext>(object).get());
        if (!initialised) return;
        applyHostStyle();
        redraw(false);
    }
}

// --- IFormatTransfer ---------------------------------------------------------------------------------

void ControlBase::copyFormatTo(IUnknown* carrier, const GUID& format) {
    if (!(format == kColorFontFormat)) return;
    auto target = tavo::queryInterface<IControlFormatCarrier>(carrier);
    if (!target) return;
    // putColor gets no index, so the carrier can tell the colours apart only by the order of
    // kColorIndexes.
    for (std::int32_t index : visual::kColorIndexes) target->putColor(colors[colorSlot(index)]);
    target->putFont(font);
    target->putBorder(border);
}

// Style references are remapped to the target's styles; one the target lacks falls
// back on the property's default. Direct values stay as they are.
void ControlBase::applyFormatFrom(IUnknown* carrier, const GUID& format) {
    if (!(format == kColorFontFormat)) return;
    auto source = tavo::queryInterface<IControlFormatCarrier>(carrier);
    if (!source) return;
    for (std::int32_t index : visual::kColorIndexes) {
        // The reference lets mapStyleEntry rewrite the control's own colour in place; applyColor
        // then runs whether the mapping succeeded or not.
        tavo::Color& colour = colors[colorSlot(index)];
        if (colour.kind != tavo::Color::kStyle) continue;
        if (!source->mapStyleEntry(colour.styleId)) setDefaultVisualProperty(index);
        applyColor(index, nullptr);
    }
    constexpr std::int32_t kStyleFont = 2;
    if (font.kind == kStyleFont) {
        // The font keeps only the number of its style, so it is wrapped in an entry with the null
        // UUID for the mapping, and the mapped number is written back.
        tavo::CompositeID entry(tavo::kUUIDNull, font.value);
        if (source->mapStyleEntry(entry)) {
            font.value = entry.number;
        } else {
            setDefaultVisualProperty(visual::kFont);
        }
        applyFont(visual::kFont, font, fontScalePercent);
    }
    if (border.kind == tavo::TqBorder::kStyle) {
        if (!source->mapStyleEntry(border.styleId)) setDefaultVisualProperty(visual::kBorder);
        applyBorder();
    }
}

// --- IAppearanceCopy -------------------------------------------------------------------------------------

void ControlBase::copyAppearance(IUnknown* source, IUnknown*, const tavo::LocaleKeySet& languages, bool all) {
    auto from = tavo::queryInterface<IControlAppearance>(source);
    if (!from) return;
    if (!all) {
        title.merge(from->getTitle(), languages);
        return;
    }
    setEnabled(from->isEnabled());
    for (std::int32_t index : {2, 3, 4, 5, 6, 7, 9}) {
        tavo::Color colour;
        from->getColor(index, colour);
        setColor(index, colour);
    }
    tavo::TqBorder otherBorder;
    from->getBorder(otherBorder);
    setBorder(otherBorder);
    tavo::Font otherFont;
    from->getFont(otherFont);
    setFont(otherFont);
    // The qualified name picks ControlBase's own setter, even where a derived class has another.
    ControlBase::setTransparent(from->isTransparent());
    if (const std::vector<std::uint32_t>* values = from->getValueList()) setValueList(*values);
    // The direction is the reverse of the title-only case above: here the source's title is the
    // base and the own title is merged into it.
    tavo::LocalWString copied = from->getTitle();
    copied.merge(title, languages);
    title = copied;
}

}  // namespace drafel
