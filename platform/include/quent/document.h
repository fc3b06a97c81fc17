// The platform's documents: what its document manager asks of a document (IDocument),
// the events a document tells its listeners (IDocumentEvents), the owner that
// disposes of it, and a document's own output setting.
#pragma once

#include <cstdint>
#include <vector>

#include "com/unknown.h"
#include "quent/form.h"
#include "orsa/string.h"
#include "tavo/url.h"

struct IDocument : IUnknown {
    static constexpr GUID iid = com::guid("425EE300-9DD3-11D4-84AE-008048DA06DF");
    // A second id the same interface answers.
    static constexpr GUID secondIid = com::guid("39D1961C-1881-4E3F-8453-16AD0A648B05");
    // 3, 4: write to and read from a stream (an IFileStream over the file's bytes);
    // reading damaged content throws quent::DocumentException.
    virtual void saveTo(IUnknown* stream) = 0;
    virtual void loadFrom(IUnknown* stream) = 0;
    // 5: a new window of the document (counted).
    virtual void createWindow(IUnknown** window) = 0;
    // 6: appends the windows (counted) in their order.
    virtual void getWindows(std::vector<IUnknown*>& windows) = 0;
    virtual bool reservedTest() = 0;  // 7: false
    virtual bool isModified() = 0;    // 8
    // 9: true when the caller may close the document (after any question).
    virtual bool queryClose() = 0;
    virtual void closeWindows() = 0;  // 10
    virtual void setName(const orsa::BasicString& name) = 0;  // 11
    virtual const orsa::BasicString& getNameRef() = 0;        // 12
    // 13: the text shown for the document; returns `text`.
    virtual orsa::BasicString& getPresentation(orsa::BasicString& text) = 0;
    virtual void setTitle(const orsa::BasicString& title) = 0;  // 14
    virtual void setHosted(bool hosted) = 0;                    // 15
    virtual bool isHosted() = 0;                                // 16
    virtual void getKey(orsa::BasicString& key) = 0;            // 17
    virtual const tavo::URL& getUrl() = 0;                      // 18
    virtual void setUrl(const tavo::URL& url) = 0;              // 19
    virtual const GUID& getTypeId() = 0;                        // 20
    virtual void setReadOnly(bool readOnly) = 0;                // 21
    virtual bool isReadOnly() = 0;                              // 22
};

// What a document tells the objects connected to its events.
struct IDocumentEvents : IUnknown {
    static constexpr GUID iid = com::guid("E7D5C730-A01E-11D4-84AF-008048DA06DF");
    virtual void onPresentationChanged() = 0;  // 3
    virtual void reservedEvent() = 0;          // 4
    virtual void onLastWindowClosed() = 0;     // 5
    virtual void onSaveRequested() = 0;        // 6: a hosted document is to be saved by its host
    virtual void onDetached() = 0;             // 7: a hosted document was saved as a file and left its host
    virtual void onHostCommand() = 0;          // 8
};

// The owner that disposes of an object.
struct IOwnedDisposable : IUnknown {
    static constexpr GUID iid = com::guid("BC619E47-0E6D-44D6-AC6C-B7B1495FE623");
    virtual void setOwner(IUnknown* owner) = 0;  // 3: counted
    virtual void dispose() = 0;                  // 4
};

// The owner an object is disposed by (the object's IOwnedDisposable owner): told once
// when the object leaves it, being destroyed or leaving its host.
struct IDisposalOwner : IUnknown {
    static constexpr GUID iid = com::guid("494C003E-5048-4C19-BC6C-7ABC8FFCB4DF");
    virtual void onOwnedObjectLeft() = 0;  // 3
};

// Told of each document a factory makes, before the document is named or read.
struct IDocumentCreationObserver : IUnknown {
    static constexpr GUID iid = com::guid("5C2E9A41-7D3B-4F62-8E15-B9A0C4D7E213");
    virtual void onDocumentCreated(IDocument* document) = 0;  // 3
};

// A document's own output setting: 0 automatic, 1 on, 2 off.
struct IDocumentOutput : IUnknown {
    static constexpr GUID iid = com::guid("E7F7D710-9ABE-49E9-837B-ACC3CE45C28B");
    virtual std::int32_t getUseOutput() = 0;        // 3
    virtual void setUseOutput(std::int32_t mode) = 0;  // 4
};

// The window of a document: a form window that also gives its document.
struct IDocumentWindow : IFormWindow {
    static constexpr GUID iid = com::guid("425EE301-9DD3-11D4-84AE-008048DA06DF");
    virtual void getDocument(IDocument** document) = 0;  // 22: counted
};

// A window whose content zooms, in percent.
struct IZoomable : IUnknown {
    static constexpr GUID iid = com::guid("A66D6DE5-2FEB-4BCD-9CEC-C469AFD5CDE5");
    virtual std::int32_t getZoom() = 0;             // 3
    virtual void setZoom(std::int32_t percent) = 0;  // 4
};

// A window that takes part in the platform's window arrangement.
struct IWindowAcceptor : IUnknown {
    static constexpr GUID iid = com::guid("88918A25-DC36-41A1-A271-E65F41B638F9");
    virtual bool accepts(IUnknown* argument) = 0;  // 3
};

// How the platform gives a graphical-schema value a user interface: its schema opened
// in an editor window, or printed by a control that shows it.
struct ISchemaEditorLink : IUnknown {
    static constexpr GUID iid = com::guid("EEDFCD6A-8645-407F-B7A4-DD8D92873273");
    virtual void openEditorWindow(const orsa::BasicString& title, const tavo::URL& file) = 0;  // 3
    virtual void printSchema(bool withDialog) = 0;                                            // 4
};
