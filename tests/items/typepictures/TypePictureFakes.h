// Recording stand-ins for the platform objects behind the type pictures, put in the
// place of the stand-in's classes of a test process.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/class_factory.h"
#include "com/object.h"
#include "process/process.h"
#include "quent/form_control.h"
#include "services/platform_objects.h"
#include "tavo/interface_ptr.h"
#include "tavo/value_objects.h"

namespace typepictures_test {

// Replaces the class `clsid` of `process` by `creator`.
inline void replaceClass(TIKO_Process& process, const GUID& clsid, com::CreatorFunction creator) {
    for (const ClassRegistration& r : process.registrations())
        if (r.clsid == clsid) process.revokeClass(r.cookie);
    IClassFactory* factory = nullptr;
    // A failed ASSERT returns from this helper only. The calling test goes on, with the old class
    // already revoked and nothing registered in its place.
    ASSERT_EQ(com::getClassObject(creator, IClassFactory::iid, reinterpret_cast<void**>(&factory)), S_OK);
    ClassRegistration record;
    record.clsid = clsid;
    process.registerClass(record, factory);
    // Drops the local reference; from here on the registration is what keeps the factory alive.
    factory->Release();
}

// A type picture strip that logs each call with its arguments and answers values a
// caller cannot mistake for defaults. The last one made is `last`.
class RecordingStrip : public com::ComObjectRoot, public ITypePictureStrip, public IAttachedObjects {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<RecordingStrip, ITypePictureStrip>(),
                                                  com::entry<RecordingStrip, IAttachedObjects>(), com::endOfMap()};
        return map;
    }
    // The strip is created deep inside the provider, so this static pointer is how a test gets
    // hold of it.
    RecordingStrip() { last = this; }
    ~RecordingStrip() override {
        // Only the newest strip clears the pointer: if A is made and then B, destroying A leaves
        // last at B.
        if (last == this) last = nullptr;
    }

    void attachObject(IUnknown* object, const GUID& kind) override {
        attached.assign(object);
        attachedKind = kind;
    }

    // The comma operator logs the call first and then yields the answer; the other one-line
    // methods work the same way.
    std::int32_t getTypeCount() override { return note("count"), 41; }
    bool getTypePicture(const GUID& type, std::int32_t flags, IUnknown** picture) override {
        note("picture " + text(type) + " " + std::to_string(flags));
        return give(picture);
    }
    bool getTypeAt(std::int32_t position, GUID* type) override {
        note("typeAt " + std::to_string(position));
        // A null out pointer is tolerated and the answer is still true; the position is logged but
        // never checked.
        if (type) *type = kAnswer;
        return true;
    }
    bool hasTypePicture(const GUID& type) override { return note("has " + text(type)), true; }
    std::int32_t getImageIndex(const GUID& type) override { return note("index " + text(type)), 17; }
    bool getImage(std::int32_t index, IUnknown** picture) override {
        note("image " + std::to_string(index));
        return give(picture);
    }
    bool findType(const GUID& type, std::int32_t* position) override {
        note("find " + text(type));
        if (position) *position = 23;
        return true;
    }
    bool getLargeTypePicture(const GUID& type, IUnknown** picture) override {
        note("large " + text(type));
        return give(picture);
    }
    void listTypes(std::vector<GUID>& types) override {
        note("list");
        // Three equal entries cannot be confused with the standard strip's list of two different
        // types.
        types.assign(3, kAnswer);
    }
    bool getTypeStatePicture(const GUID& type, std::int32_t state, IUnknown** picture) override {
        note("state " + text(type) + " " + std::to_string(state));
        return give(picture);
    }

    static inline RecordingStrip* last = nullptr;
    static constexpr GUID kAnswer = com::guid("A11CE000-0000-4000-8000-0000000000A1");

    std::vector<std::string> calls;
    tavo::InterfacePtr<IUnknown> attached;
    GUID attachedKind{};

  private:
    void note(std::string call) { calls.push_back(std::move(call)); }
    // Ids other than kAnswer all read "other", so the log cannot tell two foreign types apart.
    static std::string text(const GUID& id) { return id == kAnswer ? "answer" : "other"; }
    // Hands out the strip itself as the picture.
    bool give(IUnknown** picture) {
        // The caller receives a counted reference it must release; with a null pointer none is
        // added. Handing out the strip itself lets a test recognise the picture by its address.
        if (picture) {
            *picture = static_cast<ITypePictureStrip*>(this);
            (*picture)->AddRef();
        }
        return true;
    }
};

// An image strip that keeps what it was asked to cut and hands itself out as the cell.
class RecordingImageStrip : public com::ComObjectRoot, public IImageStrip {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<RecordingImageStrip, IImageStrip>(), com::endOfMap()};
        return map;
    }
    struct Cut {
        // Not counted: read it only while something else keeps the image alive.
        IUnknown* image;
        std::int32_t cellWidth, cellHeight, index, flags;
    };
    void cutCell(IUnknown** cell, IUnknown* image, std::int32_t cellWidth, std::int32_t cellHeight,
                 std::int32_t index, std::int32_t flags) override {
        cuts.push_back({image, cellWidth, cellHeight, index, flags});
        *cell = static_cast<IImageStrip*>(this);
        // The caller owns the cell it gets, so the reference is added for it. This object offers
        // no IStripCell, so cellOf would report -2 for such a cell.
        AddRef();
    }
    // Shared by all recorders, because the test never holds the one the process creates. It
    // survives them too, so tear-down has to clear it.
    static inline std::vector<Cut> cuts;
};

}  // namespace typepictures_test
