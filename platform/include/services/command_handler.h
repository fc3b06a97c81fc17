// How command bands reach a command target: the state object of a state query, the
// record of an executed command and the target's handler interface.
#pragma once

#include <cstdint>
#include <utility>

#include "com/unknown.h"
#include "orsa/string.h"
#include "tavo/composite_id.h"
#include "tavo/value.h"

// The state of one command entry the platform is about to show; what the target
// leaves untouched stays as made (enabled, not checked).
struct ICommandUIState : IUnknown {
    static constexpr GUID iid = com::guid("3A5C9E11-7B2D-4F0A-9C61-2D8E4B7F1A03");
    virtual tavo::CompositeID getCommand() = 0;                     // 3
    virtual std::int32_t getListIndex() = 0;                        // 4
    // The band control that shows the command (a font box, say), not counted; null
    // when the command has none.
    virtual IUnknown* getControl() { return nullptr; }              // 5
    virtual void setEnabled(bool enabled) = 0;                      // 6
    virtual void setChecked(bool checked) = 0;                      // 7
    virtual void setText(const orsa::BasicString& text) = 0;        // 8
    // The picture of the entry (an image object), not counted by the caller.
    virtual void setPicture(IUnknown*) {}                           // 9
    virtual void setDescription(const orsa::BasicString& text) = 0;  // 10
    virtual void setSecondText(const orsa::BasicString& text) = 0;  // 11
    // The caption of a list entry or a picture button.
    virtual void setCaption(const orsa::BasicString&) {}            // 12
};

// What the state object of a list command answers as well.
struct ICommandListState : IUnknown {
    static constexpr GUID iid = com::guid("8F8095EE-3DF3-4B90-BD15-C06CFF6149AC");
    virtual void setItemCount(std::int32_t count) = 0;  // 3
};

// An executed command: its id, an int32 parameter (for a command with a list of
// entries, the index of the chosen entry; for a palette command the palette index)
// and the command's value (a chosen size as text, a font value object; empty when the
// command has none).
struct CommandInvocation {
    CommandInvocation() = default;
    CommandInvocation(const tavo::CompositeID& id, std::int32_t index = 0, tavo::Value commandValue = {})
        : command(id), listIndex(index), value(std::move(commandValue)) {}

    tavo::CompositeID command;
    std::int32_t listIndex = 0;
    tavo::Value value;
};

struct ICommandHandler : IUnknown {
    static constexpr GUID iid = com::guid("9A76B5C0-D992-11D3-8A57-008048DA06DF");
    // Each answers true when the target handled the command.
    virtual bool executeCommand(const CommandInvocation& command) = 0;  // 3
    virtual bool updateCommandState(ICommandUIState* state) = 0;        // 4
    virtual bool canHandleCommand(const tavo::CompositeID& command) = 0;  // 5
};
