// A command-state object of the stand-in: a test or a session asks a command target
// for one command's state with it and reads back what the target reported.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "com/object.h"
#include "process/process.h"
#include "services/command_handler.h"
#include "services/font_controls.h"
#include "tavo/interface_ptr.h"
#include "tavo/value_objects.h"

namespace platform {

// The font-name and font-size boxes of the stand-in's format band in one object: it
// keeps what it is given and lists each call ("font Arial 100 mask 2", "style provider
// set", "size text 10+", "size items 16"). The name box's text is the face of the font
// it shows.
class TIKO_API RecordingFontBox : public com::ComObjectRoot, public IFontNameControl, public IFontSizeControl {
  public:
    static const com::InterfaceEntry* interfaceMap();

    void setFontValue(IFontValue* font) override;
    void setStyleProvider(IUnknown* provider) override;
    void getText(orsa::BasicString& text) override;
    void setText(const orsa::BasicString& text) override;
    void setItems(const std::vector<orsa::BasicString>& items) override;

    IFontValue* fontValue() const { return font_.get(); }
    IUnknown* styleProvider() const { return provider_.get(); }
    const orsa::BasicString& sizeText() const { return sizeText_; }
    const std::vector<orsa::BasicString>& sizeItems() const { return sizeItems_; }
    const std::vector<std::string>& calls() const { return calls_; }

  private:
    tavo::InterfacePtr<IFontValue> font_;
    tavo::InterfacePtr<IUnknown> provider_;
    orsa::BasicString sizeText_;
    std::vector<orsa::BasicString> sizeItems_;
    std::vector<std::string> calls_;
};

// Starts as the platform makes a state object (enabled, not checked, no texts) and
// keeps each report; `calls` lists them in order ("enabled 0", "checked 1", "text ...",
// "description ...", "second ...", "count 3", "picture", "caption ..."), so that a test
// can tell a state left untouched from one set to its default. A band control given
// with setControl is what getControl answers.
class TIKO_API ScriptedCommandState : public com::ComObjectRoot, public ICommandUIState, public ICommandListState {
  public:
    static const com::InterfaceEntry* interfaceMap();

    void setCommand(const tavo::CompositeID& command, std::int32_t listIndex = 0) {
        command_ = command;
        listIndex_ = listIndex;
    }

    tavo::CompositeID getCommand() override { return command_; }
    std::int32_t getListIndex() override { return listIndex_; }
    void setEnabled(bool enabled) override;
    void setChecked(bool checked) override;
    void setText(const orsa::BasicString& text) override;
    void setDescription(const orsa::BasicString& text) override;
    void setSecondText(const orsa::BasicString& text) override;
    void setItemCount(std::int32_t count) override;
    IUnknown* getControl() override { return control_.get(); }
    void setPicture(IUnknown* picture) override;
    void setCaption(const orsa::BasicString& text) override;

    void setControl(IUnknown* control) { control_.assign(control); }
    IUnknown* picture() const { return picture_.get(); }
    const orsa::BasicString& caption() const { return caption_; }

    bool enabled() const { return enabled_; }
    bool checked() const { return checked_; }
    const orsa::BasicString& text() const { return text_; }
    const orsa::BasicString& description() const { return description_; }
    const orsa::BasicString& secondText() const { return secondText_; }
    std::optional<std::int32_t> itemCount() const { return itemCount_; }
    const std::vector<std::string>& calls() const { return calls_; }
    bool untouched() const { return calls_.empty(); }
    // Back to a fresh object's state, for the next query.
    void reset();

  private:
    tavo::CompositeID command_{};
    std::int32_t listIndex_ = 0;
    bool enabled_ = true;
    bool checked_ = false;
    orsa::BasicString text_;
    orsa::BasicString description_;
    orsa::BasicString secondText_;
    std::optional<std::int32_t> itemCount_;
    std::vector<std::string> calls_;
    tavo::InterfacePtr<IUnknown> control_;
    tavo::InterfacePtr<IUnknown> picture_;
    orsa::BasicString caption_;
};

}  // namespace platform
