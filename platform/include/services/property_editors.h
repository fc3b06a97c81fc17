// The property palette's editors that providers prepare before a value is edited,
// and the stand-in editor that keeps what it is given. The meaning of the editors'
// flags, modes and pairs is the palette's; providers pass numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "com/object.h"
#include "process/process.h"
#include "services/platform_objects.h"
#include "tavo/generic_value.h"
#include "tavo/interface_ptr.h"
#include "tavo/value_objects.h"

// The palette's value editor: a text box, number box or choice list.
struct IChoiceEditor : IUnknown {
    static constexpr GUID iid = com::guid("103E3E6D-F9C7-4C5C-A82B-857387E59971");
    virtual void setFirstFlag(bool flag) = 0;  // 3
    // How many rows the open list shows.
    virtual void setListRows(std::int32_t rows) = 0;  // 4
    virtual void reserved5() {}
    // 6, 17: the text of a text box (a choice list without a text part has none).
    virtual void getEditText(orsa::BasicString& text) { text = orsa::BasicString(); }
    virtual void reserved7() {}
    virtual void reserved8() {}
    virtual void reserved9() {}
    virtual void reserved10() {}
    virtual void reserved11() {}
    virtual void reserved12() {}
    virtual void reserved13() {}
    virtual void reserved14() {}
    virtual void reserved15() {}
    virtual void reserved16() {}
    virtual void setEditText(const orsa::BasicString&) {}
    virtual void reserved18() {}
    virtual void reserved19() {}
    virtual void reserved20() {}
    virtual void reserved21() {}
    virtual void reserved22() {}
    // True: the value is shown but cannot be changed.
    virtual void setReadOnly(bool readOnly) = 0;  // 23
    virtual void reserved24() {}
    virtual void reserved25() {}
    virtual void reserved26() {}
    virtual void reserved27() {}
    virtual void reserved28() {}
    virtual void setMultiLine(bool multiLine) = 0;  // 29
    virtual void reserved30() {}
    virtual void reserved31() {}
    virtual void reserved32() {}
    virtual void reserved33() {}
    virtual void reserved34() {}
    virtual void reserved35() {}
    virtual void reserved36() {}
    virtual void reserved37() {}
    virtual void reserved38() {}
    virtual void reserved39() {}
    virtual void reserved40() {}
    virtual void reserved41() {}
    virtual void reserved42() {}
    virtual void reserved43() {}
    virtual void reserved44() {}
    virtual void reserved45() {}
    virtual void reserved46() {}
    virtual void reserved47() {}
    virtual void reserved48() {}
    virtual void reserved49() {}
    virtual void setMode(std::int32_t mode) = 0;  // 50
    virtual void reserved51() {}
    // 52: the vertical alignment of a text box (50 is its horizontal one).
    virtual void setVerticalMode(std::int32_t) {}
    virtual void reserved53() {}
    virtual void reserved54() {}
    virtual void reserved55() {}
    virtual void reserved56() {}
    virtual void reserved57() {}
    virtual void reserved58() {}
    // 59, 61, 83, 87: options of a text box: scroll sideways as one types, spin
    // buttons, plain text only, wrap long lines.
    virtual void setAutoScroll(bool) {}
    virtual void reserved60() {}
    virtual void setSpinButtons(bool) {}
    virtual void reserved62() {}
    virtual void reserved63() {}
    virtual void reserved64() {}
    virtual void reserved65() {}
    virtual void reserved66() {}
    virtual void reserved67() {}
    virtual void reserved68() {}
    virtual void setLayoutPair(std::int32_t first, std::int32_t second) = 0;  // 69
    virtual void reserved70() {}
    virtual void reserved71() {}
    virtual void reserved72() {}
    virtual void reserved73() {}
    virtual void reserved74() {}
    virtual void reserved75() {}
    virtual void reserved76() {}
    virtual void reserved77() {}
    virtual void reserved78() {}
    virtual void reserved79() {}
    virtual void reserved80() {}
    virtual void reserved81() {}
    virtual void reserved82() {}
    virtual void setPlainText(bool) {}
    virtual void reserved84() {}
    virtual void reserved85() {}
    virtual void reserved86() {}
    virtual void setWordWrap(bool) {}
    virtual void reserved88() {}
    virtual void reserved89() {}
    virtual void reserved90() {}
    virtual void setFurtherFlag(bool flag) = 0;  // 91
    virtual void reserved92() {}
    virtual void reserved93() {}
    virtual void reserved94() {}
    // An integer setting of a number box, handed over as a value (the grid steps
    // give 1).
    virtual void setIntegerValue(const tavo::GenericValue&) {}  // 95
    virtual void reserved96() {}
    virtual void reserved97() {}
    virtual void reserved98() {}
    // The editor's list of choices (counted), or null.
    virtual void getChoiceList(IValueList** list) = 0;  // 99
    virtual void reserved100() {}
    virtual void reserved101() {}
    virtual void reserved102() {}
    virtual void setChoiceFlags(std::int32_t first, std::int32_t second) = 0;  // 103
    virtual void reserved104() {}
    virtual void reserved105() {}
    virtual void reserved106() {}
    virtual void reserved107() {}
    virtual void reserved108() {}
    virtual void reserved109() {}
    virtual void reserved110() {}
    virtual void reserved111() {}
    virtual void reserved112() {}
    virtual void reserved113() {}
    virtual void reserved114() {}
    virtual void reserved115() {}
    virtual void reserved116() {}
    virtual void reserved117() {}
    virtual void reserved118() {}
    virtual void reserved119() {}
    virtual void reserved120() {}
    virtual void reserved121() {}
    virtual void reserved122() {}
    virtual void reserved123() {}
    virtual void reserved124() {}
    virtual void reserved125() {}
    virtual void reserved126() {}
    virtual void reserved127() {}
    virtual void reserved128() {}
    virtual void reserved129() {}
    virtual void reserved130() {}
    virtual void reserved131() {}
    virtual void reserved132() {}
    virtual void reserved133() {}
    virtual void reserved134() {}
    virtual void reserved135() {}
    // 136: the caret goes to the end of the text when the box takes the focus.
    virtual void setCaretAtEnd(bool) {}
    virtual void reserved137() {}
    // 138: the whole text is selected when the box is activated or takes the focus,
    // so that typing replaces it.
    virtual void setSelectAllOnFocus(bool) {}
};
// The name the control's code uses for the palette's value editor.
using IValueEditor = IChoiceEditor;

// Options of the palette's picture editor.
struct IPictureEditorOptions : IUnknown {
    static constexpr GUID iid = com::guid("6C2F4E18-93A7-4B5D-8E0C-1A7D3F5B2E94");
    virtual void setOption(std::int32_t option) = 0;  // 3
};

// The palette editor of a line style: which line classes it offers.
struct ILineStyleEditor : IUnknown {
    static constexpr GUID iid = com::guid("94B92610-FD80-46AD-B715-88F838301D7A");
    virtual void setAllowedClasses(const std::vector<GUID>& classes) = 0;  // 3
};

// The palette editor of a font.
struct IFontEditor : IUnknown {
    static constexpr GUID iid = com::guid("690612C9-446C-43D8-983C-E3E549CD12A5");
    // The style object whose fonts the editor offers (kept with a reference).
    virtual void setStyleProvider(IUnknown* provider) = 0;  // 3
};

// The palette editor of a value restricted to a type pattern (an action point's
// addressing attribute): the types it offers.
struct ITypePatternEditor : IUnknown {
    static constexpr GUID iid = com::guid("4154059F-F2F1-4A3F-96AE-A814BAD3A80A");
    virtual void setTypePattern(const tavo::TypeDomainPattern& pattern) = 0;  // 3
};

// An on/off option of the palette's value editor; its meaning is the palette's.
struct IValueEditorOption : IUnknown {
    static constexpr GUID iid = com::guid("8D3FDCEF-04FF-41EB-8F54-94E7EE88E94C");
    virtual void setOption(bool on) = 0;  // 3
};

namespace platform {

// IPropertyEditor and IFontEditor both take a style provider through an operation of
// the same name; these parts hand each on under a name of its own.
struct TIKO_API PropertyEditorPart : IPropertyEditor {
    void setStyleProvider(IUnknown* provider) final { setEditorStyleProvider(provider); }
    virtual void setEditorStyleProvider(IUnknown* provider) = 0;
};
struct TIKO_API FontEditorPart : IFontEditor {
    void setStyleProvider(IUnknown* provider) final { setFontStyleProvider(provider); }
    virtual void setFontStyleProvider(IUnknown* provider) = 0;
};

// The stand-in editor: it answers the editor interfaces it is made with, records
// every setting in order ("setMode:2", "setLayoutPair:4,0") and keeps the objects it
// is given. Its choice list is a platform value list.
class TIKO_API PropertyEditor : public com::ComObjectRoot,
                                public IChoiceEditor,
                                public PropertyEditorPart,
                                public FontEditorPart,
                                public ILocalStringEditor,
                                public IPictureEditorOptions {
  public:
    enum Facet : unsigned {
        kChoice = 1,
        kProperty = 2,
        kFont = 4,
        kLocalString = 8,
        kPictureOptions = 16,
        kAllFacets = 31,
    };
    static const com::InterfaceEntry* interfaceMap();
    // A new editor (one reference) answering the interfaces of `facets`.
    static tavo::InterfacePtr<IUnknown> make(unsigned facets);
    // The stand-in behind `editor`; null when it is not one.
    static PropertyEditor* from(IUnknown* editor);

    bool answers(Facet facet) const { return (facets_ & facet) != 0; }
    const std::vector<std::string>& calls() const { return calls_; }
    bool isReadOnly() const { return readOnly_; }
    IUnknown* styleProvider() const { return styleProvider_.get(); }
    IUnknown* fontStyleProvider() const { return fontStyleProvider_.get(); }
    IUnknown* schemaContext() const { return schemaContext_.get(); }
    const PropertyEditorRecord& editorRecord() const { return editorRecord_; }
    // The choice list, made on first use.
    IValueList* choiceList();
    // What the platform's value list set the editor up for (standard property codes).
    const std::vector<std::int32_t>& standardSetups() const { return standardSetups_; }
    void noteStandardSetup(std::int32_t code) { standardSetups_.push_back(code); }

    void setFirstFlag(bool flag) override;
    void setListRows(std::int32_t rows) override;
    void setReadOnly(bool readOnly) override;
    void setMultiLine(bool multiLine) override;
    void setMode(std::int32_t mode) override;
    void setLayoutPair(std::int32_t first, std::int32_t second) override;
    void setFurtherFlag(bool flag) override;
    // Recorded as "setIntegerValue:1"; a value that holds no number as "setIntegerValue:none".
    void setIntegerValue(const tavo::GenericValue& value) override;
    void getChoiceList(IValueList** list) override;
    void setChoiceFlags(std::int32_t first, std::int32_t second) override;
    void setEditorStyleProvider(IUnknown* provider) override;
    void setFontStyleProvider(IUnknown* provider) override;
    void setEditorFlag(bool flag) override;
    void setEditorRecord(const PropertyEditorRecord& record) override;
    void setSchemaContext(IUnknown* context) override;
    void setOption(std::int32_t option) override;

  protected:
    PropertyEditor() = default;
    ~PropertyEditor() override = default;

  private:
    void record(std::string call) { calls_.push_back(std::move(call)); }

    unsigned facets_ = kAllFacets;
    std::vector<std::string> calls_;
    bool readOnly_ = false;
    tavo::InterfacePtr<IUnknown> styleProvider_;
    tavo::InterfacePtr<IUnknown> fontStyleProvider_;
    tavo::InterfacePtr<IUnknown> schemaContext_;
    PropertyEditorRecord editorRecord_;
    tavo::InterfacePtr<IValueList> choiceList_;
    std::vector<std::int32_t> standardSetups_;
};

}  // namespace platform
