/*
 * Stands in for the controls that commands and font boxes talk to, recording instead of
 * displaying. The setters store the new value and append a line to calls_, so both the final state
 * and the order of calls can be read afterwards. Strings are logged as UTF-8.
 */
#include "services/command_state_script.h"

namespace platform {

const com::InterfaceEntry* ScriptedCommandState::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<ScriptedCommandState, ICommandUIState>(),
                                              com::entry<ScriptedCommandState, ICommandListState>(),
                                              com::endOfMap()};
    return map;
}

// Logged even if the value stays the same: two calls with true leave two "enabled 1" lines.
void ScriptedCommandState::setEnabled(bool enabled) {
    enabled_ = enabled;
    calls_.push_back(std::string("enabled ") + (enabled ? "1" : "0"));
}

void ScriptedCommandState::setChecked(bool checked) {
    checked_ = checked;
    calls_.push_back(std::string("checked ") + (checked ? "1" : "0"));
}

void ScriptedCommandState::setText(const orsa::BasicString& text) {
    text_ = text;
    calls_.push_back("text " + orsa::toUtf8(text));
}

void ScriptedCommandState::setDescription(const orsa::BasicString& text) {
    description_ = text;
    calls_.push_back("description " + orsa::toUtf8(text));
}

void ScriptedCommandState::setSecondText(const orsa::BasicString& text) {
    secondText_ = text;
    calls_.push_back("second " + orsa::toUtf8(text));
}

void ScriptedCommandState::setItemCount(std::int32_t count) {
    itemCount_ = count;
    calls_.push_back("count " + std::to_string(count));
}

void ScriptedCommandState::setPicture(IUnknown* picture) {
    picture_.assign(picture);
    calls_.push_back(picture ? "picture" : "picture none");
}

void ScriptedCommandState::setCaption(const orsa::BasicString& text) {
    caption_ = text;
    calls_.push_back("caption " + orsa::toUtf8(text));
}

// Clears values and log together. A command counts as enabled until told otherwise, and the item
// count goes back to unset, which differs from a count of 0.
void ScriptedCommandState::reset() {
    enabled_ = true;
    checked_ = false;
    text_ = description_ = secondText_ = caption_ = orsa::BasicString();
    picture_.reset();
    itemCount_.reset();
    calls_.clear();
}

// --- the font boxes ------------------------------------------------------------------------

const com::InterfaceEntry* RecordingFontBox::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<RecordingFontBox, IFontNameControl>(),
                                              com::entry<RecordingFontBox, IFontSizeControl>(), com::endOfMap()};
    return map;
}

// A null font is logged as "font none" and returns early, because the code below has to call into
// the font.
void RecordingFontBox::setFontValue(IFontValue* font) {
    font_.assign(font);
    if (!font) {
        calls_.push_back("font none");
        return;
    }
    tavo::Font shown;
    font->getFont(shown);
    calls_.push_back("font " + orsa::toUtf8(shown.faceName) + " " + std::to_string(shown.height) + " mask " +
                     std::to_string(font->getDiffMask()));
}

void RecordingFontBox::setStyleProvider(IUnknown* provider) {
    provider_.assign(provider);
    calls_.push_back(provider ? "style provider set" : "style provider none");
}

// Empties the text first, so that a box without a font answers with an empty string. The face name
// is read from the held font at each call, not remembered from setFontValue.
void RecordingFontBox::getText(orsa::BasicString& text) {
    text = orsa::BasicString();
    if (!font_) return;
    tavo::Font shown;
    font_->getFont(shown);
    text = shown.faceName;
}

// Not the counterpart of getText: this stores the size text, while getText answers with the face
// name of the font.
void RecordingFontBox::setText(const orsa::BasicString& text) {
    sizeText_ = text;
    calls_.push_back("size text " + orsa::toUtf8(text));
}

// Replaces the whole list but logs just its length, so three items give "size items 3".
void RecordingFontBox::setItems(const std::vector<orsa::BasicString>& items) {
    sizeItems_ = items;
    calls_.push_back("size items " + std::to_string(items.size()));
}

}  // namespace platform
