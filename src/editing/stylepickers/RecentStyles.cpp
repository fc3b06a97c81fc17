/*
 * Serves one picker's list of recent styles, from settings through to palette, button and dialog.
 * The public calls choose, describeItem and describeControl all begin with load(), so the list is
 * filled lazily and the front entry can be read without an emptiness check afterwards. A choice
 * reorders entries_ and then hands the whole list to save(). The template code holds no knowledge
 * of lines or borders: defaults, drawing, conversion to value objects and the dialog all go
 * through the function pointers in kind_, which the second half fills in for each style type.
 */
#include "editing/stylepickers/RecentStyles.h"

#include <algorithm>

#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"
#include "foundation/StyleSettings.h"
#include "items/ConnectorLineTypeClass.h"
#include "services/platform_objects.h"
#include "services/recent_style_list.h"
#include "services/settings_storage.h"
#include "services/ui_service.h"

namespace drafel {

template <class Style>
void RecentStyles<Style>::load() {
    // Makes repeated calls cheap and keeps a later call from replacing an order the user has
    // changed since.
    if (loaded_) return;
    tavo::Value stored;
    if (ISettingsStorage* storage = getSettingsStorage()) stored = storage->getSetting(kind_.settingsKey);
    auto list = tavo::queryInterface<IRecentStyleList>(stored.getObject());
    if (list && list->count() > 0) {
        // Sized up front so that each stored position keeps its place. If element 1 of 3 cannot be
        // read, the loop skips it and entries_ still has 3 entries, with a default-constructed one
        // in the middle.
        entries_.assign(static_cast<std::size_t>(list->count()), StyleEntry<Style>{});
        for (std::int32_t at = 0; at < list->count(); ++at) {
            auto element = tavo::queryInterface<IStyleChoiceList>(list->getItem(at));
            if (!element) continue;
            tavo::Value value;
            element->getValue(value);
            StyleEntry<Style>& entry = entries_[static_cast<std::size_t>(at)];
            if (kind_.readValue(value.getObject(), entry.style)) kind_.render(entry);
        }
        loaded_ = true;
        return;
    }
    // Reached when storage, list or elements are lacking. It sets loaded_ itself and writes
    // nothing to the settings; the defaults get stored with the first choice that calls save().
    buildDefaults();
}

template <class Style>
void RecentStyles<Style>::save() {
    // Before the load entries_ is empty, and writing it would replace the user's stored list with
    // an empty one.
    if (!loaded_) return;
    tavo::InterfacePtr<IRecentStyleList> list;
    createRecentStyleList(list, tavo::current_process());
    ISettingsStorage* storage = getSettingsStorage();
    if (!list || !storage) return;
    // The list gets its full length before the loop, so setItem can address every position and an
    // element that could not be created leaves the later ones where they belong.
    list->resize(static_cast<std::int32_t>(entries_.size()));
    for (std::size_t at = 0; at < entries_.size(); ++at) {
        tavo::InterfacePtr<IStyleChoiceList> element;
        createStyleChoiceList(element);
        if (!element) continue;
        element->setValue(tavo::Value(kind_.makeValue(entries_[at].style).get()));
        list->setItem(static_cast<std::int32_t>(at), element.get());
    }
    storage->setSetting(kind_.settingsKey, tavo::Value(list.get()));
}

template <class Style>
void RecentStyles<Style>::buildDefaults() {
    // Marks the list as loaded even though nothing was read, so the settings are not asked again
    // by this object.
    loaded_ = true;
    entries_.clear();
    for (const Style& style : kind_.defaults()) {
        StyleEntry<Style> entry;
        entry.style = style;
        kind_.render(entry);
        entries_.push_back(std::move(entry));
    }
}

template <class Style>
void RecentStyles<Style>::moveToFront(std::size_t index) {
    // Rotates only the range up to and including index: with A B C D and index 2 the result is C A
    // B D. Entries behind index keep their places, and index 0 changes nothing. The caller must
    // pass an index below the entry count.
    std::rotate(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(index),
                entries_.begin() + static_cast<std::ptrdiff_t>(index) + 1);
}

template <class Style>
bool RecentStyles<Style>::choose(std::int32_t index, Style& style) {
    load();
    const auto count = static_cast<std::int32_t>(entries_.size());
    // An index equal to count is let through on purpose, since it stands for the dialog. With the
    // 8 default line styles, 0 to 7 are entries, 8 opens the dialog and 9 is rejected.
    if (index < 0 || index > count) return false;
    if (index == 0) {
        style = entries_.front().style;
        return true;
    }
    if (index < count) {
        moveToFront(static_cast<std::size_t>(index));
        // Read after the move, when the chosen entry is the front one; its old index now holds its
        // former neighbour.
        style = entries_.front().style;
        save();
        return true;
    }
    // The dialog writes into a local, so the caller's style stays untouched when the result is
    // anything but 1.
    Style chosen{};
    if (kind_.showDialog(entries_.front().style, chosen) != 1) return false;
    // A style that is already listed is moved rather than inserted again, which keeps a dialog
    // choice from adding a duplicate. Equality is that of the style alone; picture and caption
    // play no part.
    const auto known = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const StyleEntry<Style>& entry) { return entry.style == chosen; });
    if (known != entries_.end()) {
        moveToFront(static_cast<std::size_t>(known - entries_.begin()));
    } else {
        StyleEntry<Style> fresh;
        fresh.style = chosen;
        kind_.render(fresh);
        // Dropping the last entry first keeps the length constant: 8 entries become 7 and then 8
        // again, with the fresh one in front.
        entries_.pop_back();
        entries_.insert(entries_.begin(), std::move(fresh));
    }
    style = chosen;
    save();
    return true;
}

template <class Style>
void RecentStyles<Style>::describeItem(ICommandUIState& target) {
    load();
    const auto count = static_cast<std::int32_t>(entries_.size());
    // A target that answers this interface is asking for the list's size, so it gets the count and
    // no picture or caption.
    if (auto size = tavo::queryInterface<ICommandListState>(&target)) {
        size->setItemCount(count + 1);
        return;
    }
    const std::int32_t index = target.getListIndex();
    if (index == count) {
        target.setCaption(loadModuleText("IDS_STRING_ADDITIONALLY"));
    } else if (index >= 0 && index < count) {
        // An entry whose stored value could not be read passes on a null picture and an empty
        // caption here.
        const StyleEntry<Style>& entry = entries_[static_cast<std::size_t>(index)];
        target.setPicture(entry.picture.get());
        target.setCaption(entry.caption);
    }
}

template <class Style>
void RecentStyles<Style>::describeControl(ICommandUIState& target) {
    load();
    target.setPicture(entries_.front().picture.get());
    target.setCaption(entries_.front().caption);
    target.setText(loadModuleText(kind_.buttonTextKey));
}

template <class Style>
void RecentStyles<Style>::current(Style& style) const {
    // Being const, this cannot trigger load(); before the first load the caller's own value
    // stands.
    if (!entries_.empty()) style = entries_.front().style;
}

// The member definitions are visible only here, and the header declares these two instantiations
// extern. A further style type needs its own line in both places, or its users will not link.
template class RecentStyles<tavo::TqLine>;
template class RecentStyles<tavo::TqBorder>;

// --- the two kinds ----------------------------------------------------------------------------------------

namespace {

// Each pair is a line type and a width. The first pair becomes the front entry and therefore the
// current style until the user chooses another.
std::vector<tavo::TqLine> defaultLineStyles() {
    return {{kConnectorNoLine, 0}, {kConnectorSolid, 1}, {kConnectorSolid, 2}, {kConnectorSolid, 3},
            {kConnectorDash, 1},   {kConnectorDot, 1},   {kConnectorDashDot, 1}, {kConnectorDashDotDot, 1}};
}

std::vector<tavo::TqBorder> defaultBorderStyles() {
    std::vector<tavo::TqBorder> styles;
    // The platform's style border -18, then direct borders of (type, width).
    styles.emplace_back(tavo::TqBorder::kStyle, tavo::CompositeID{tavo::kUUIDNull, -18},
                        tavo::BorderDescriptor{0, 0, tavo::kControlsBordersClass}, 0);
    // The order here is the order in the palette. Together with the style border in front this
    // makes 9 entries, so the dialog sits at index 9.
    constexpr std::int32_t kDirectTypes[] = {0, 1, 200, 2, 3, 4, 5, 7};
    for (std::int32_t type : kDirectTypes)
        styles.emplace_back(tavo::TqBorder::kDescribed, tavo::CompositeID{},
                            tavo::BorderDescriptor{type, 1, tavo::kControlsBordersClass}, 0);
    return styles;
}

tavo::InterfacePtr<IUnknown> makeLineValue(const tavo::TqLine& line) {
    tavo::InterfacePtr<IPictureProvider> value;
    createPictureProvider(value);
    if (value) value->setLine(line);
    return tavo::InterfacePtr<IUnknown>(value.get());
}

bool readLineValue(IUnknown* object, tavo::TqLine& line) {
    auto value = tavo::queryInterface<IPictureProvider>(object);
    // On false the line is left as it was, and load() then skips drawing that entry.
    if (!value) return false;
    value->getLine(line);
    return true;
}

tavo::InterfacePtr<IUnknown> makeBorderValue(const tavo::TqBorder& border) {
    tavo::InterfacePtr<IBorderValue> value;
    createBorderValue(value);
    if (value) value->setBorder(border);
    return tavo::InterfacePtr<IUnknown>(value.get());
}

bool readBorderValue(IUnknown* object, tavo::TqBorder& border) {
    tavo::InterfacePtr<IBorderValue> value;
    queryBorderValue(value, object);
    if (!value) return false;
    value->getBorder(border);
    return true;
}

std::int32_t showLineDialog(const tavo::TqLine& current, tavo::TqLine& chosen) {
    IUIService* ui = getUIService();
    // Without a UI service the result 0 reads as a cancelled dialog in choose().
    return ui ? ui->showLineDialog(current, &chosen, {kConnectorLineTypeClassId}, 0, 0) : 0;
}

std::int32_t showBorderDialog(const tavo::TqBorder& current, tavo::TqBorder& chosen) {
    IUIService* ui = getUIService();
    return ui ? ui->showBorderDialog(current, &chosen, {tavo::kControlsBordersClass}, 0, 0, 0) : 0;
}

}  // namespace

const StyleKind<tavo::TqLine>& lineStyleKind() {
    // RecentStyles stores a reference to its kind, so the object has to outlive the pickers; a
    // function-local static does. The initialisers are positional and must follow the field order
    // of StyleKind.
    static const StyleKind<tavo::TqLine> kind{kLineStylesSettingKey, "IDS_LINECONTROL", &defaultLineStyles,
                                              &renderLineStyleEntry,      &makeLineValue,    &readLineValue,
                                              &showLineDialog};
    return kind;
}

const StyleKind<tavo::TqBorder>& borderStyleKind() {
    static const StyleKind<tavo::TqBorder> kind{kBorderStylesSettingKey, "IDS_BORDERCONTROL", &defaultBorderStyles,
                                                &renderBorderStyleEntry,      &makeBorderValue,    &readBorderValue,
                                                &showBorderDialog};
    return kind;
}

}  // namespace drafel
