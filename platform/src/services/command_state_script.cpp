#include "services/command_state_script.h"

namespace platform {

const com::InterfaceEntry* ScriptedCommandState::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<ScriptedCommandState, ICommandUIState>(),
                                              com::entry<ScriptedCommandState, ICommandListState>(),
                                              com::endOfMap()};
    return map;
}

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

void ScriptedCommandState::reset() {
    enabled_ = true;
    checked_ = false;
    text_ = description_ = secondText_ = orsa::BasicString();
    itemCount_.reset();
    calls_.clear();
}

}  // namespace platform
