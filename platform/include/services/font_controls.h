// The font boxes of the format band: the font-name box and the font-size box, as a
// command-state object hands them to a command target (ICommandUIState::getControl).
#pragma once

#include <vector>

#include "com/unknown.h"
#include "orsa/string.h"

struct IFontValue;

struct IFontNameControl : IUnknown {
    static constexpr GUID iid = com::guid("1DB7A17A-A27F-41C7-A7F3-5FD22690B5AF");
    // The font shown (the box keeps a reference; null shows none).
    virtual void setFontValue(IFontValue* font) = 0;  // 3
    // The style provider the box resolves style fonts with (counted; null none).
    virtual void setStyleProvider(IUnknown* provider) = 0;  // 4
    // The text the box shows now.
    virtual void getText(orsa::BasicString& text) = 0;  // 5
};

struct IFontSizeControl : IUnknown {
    static constexpr GUID iid = com::guid("CBBF8AC9-16F6-4D02-91EF-96B3ED9DA476");
    virtual void setText(const orsa::BasicString& text) = 0;  // 3
    // The sizes the box offers, in order.
    virtual void setItems(const std::vector<orsa::BasicString>& items) = 0;  // 4
};
