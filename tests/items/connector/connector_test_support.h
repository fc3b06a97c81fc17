// A fixture that gives the module the standard process's drawing interface and a
// screen context, checks that a test leaves no drawing object behind, and reads a
// context's display list back as strokes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "foundation/Drawing.h"
#include "foundation/Module.h"
#include "gdi/graphics_provider.h"
#include "gdi/recording_gdi.h"
#include "items/ConnectorLineTypeClass.h"
#include "platform/catalog.h"
#include "tavo/interface_ptr.h"
#include "tavo/system.h"

// Sets up a recorded drawing surface for the connector tests and translates its call list into
// strokes and pens. SetUp saves the module's globals, creates a process, takes the drawing
// interface from its graphics provider and opens a screen context. A test then draws into dc() and
// reads the result back through calls, strokes or penMade. TearDown compares the drawing objects
// and the context's state with those at the start and restores the globals.
inline std::ostream& operator<<(std::ostream& out, const POINT& p) { return out << '(' << p.x << ", " << p.y << ')'; }

namespace connector_test {

using platform::GdiCall;

// One line as drawn: a moveToEx followed by a lineTo.
struct Stroke {
    POINT from;
    POINT to;
    friend bool operator==(const Stroke&, const Stroke&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Stroke& s) { return out << s.from << "-" << s.to; }
};

// Keeps the current position as a drawing context does, so a lineTo without a moveToEx starts
// where the last line ended: move to (0,0), line to (5,0), line to (5,5) gives two strokes, the
// second from (5,0).
inline std::vector<Stroke> strokesOf(const std::vector<GdiCall>& calls) {
    std::vector<Stroke> out;
    POINT position;
    for (const GdiCall& call : calls) {
        if (call.operation == "moveToEx") position = POINT{LONG(call.arguments[0]), LONG(call.arguments[1])};
        if (call.operation != "lineTo") continue;
        const POINT to{LONG(call.arguments[0]), LONG(call.arguments[1])};
        out.push_back(Stroke{position, to});
        position = to;
    }
    return out;
}

// The pens lineTo calls drew with, one per call.
inline std::vector<pixan::HPEN> strokePens(const std::vector<GdiCall>& calls) {
    std::vector<pixan::HPEN> out;
    for (const GdiCall& call : calls)
        if (call.operation == "lineTo") out.push_back(call.pen);
    return out;
}

class ConnectorDrawingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedGdi_ = drafel::moduleVirtualGdi;
        savedVersion_ = tavo::detect_win_ver();
        process_ = platform::createStandardProcess(false);
        ASSERT_TRUE(process_->createObject(platform::kGraphicsClassId, IGraphicsProvider::iid, graphics_.putVoid()));
        drafel::moduleVirtualGdi = graphics_->getVirtualGdi();
        // Proves that the module draws into the recorder the tests read; with another interface
        // the lists would tell nothing.
        ASSERT_EQ(drafel::moduleVirtualGdi, static_cast<IVirtualGdi*>(&recorder()));
        // Has to follow the assignment of the interface: without one, a DisplayContext holds no
        // context.
        display_.emplace();
        ASSERT_TRUE(dc());
        // Taken last, so that objects made during the setup do not count as leaks.
        objectsAtStart_ = recorder().liveObjects();
    }
    void TearDown() override {
        // TearDown also runs after a failed assertion in SetUp, when there may be no context to
        // examine.
        if (display_) {
            EXPECT_EQ(recorder().liveObjects(), objectsAtStart_) << "drawing objects leaked";
            const auto state = recorder().deviceState(dc());
            EXPECT_EQ(state->pen, recorder().getStockObject(BLACK_PEN)) << "the context's pen was not put back";
            EXPECT_EQ(state->bkMode, OPAQUE) << "the background mode was not put back";
            display_.reset();
        }
        // The provider is released before the process that created it.
        graphics_.reset();
        process_.reset();
        drafel::moduleVirtualGdi = savedGdi_;
        tavo::set_win_ver(savedVersion_);
    }

    TIKO_Process& process() { return *process_; }
    platform::RecordingGdi& recorder() { return platform::processGdi(); }
    pixan::_VDC dc() const { return display_->get(); }
    // Holds the calls since the context was made, not just those of the last drawing.
    std::vector<GdiCall> calls() { return recorder().displayList(dc()); }
    std::vector<Stroke> strokes() { return strokesOf(calls()); }
    // The pen of the first selectObject call: the one the drawing made.
    platform::GdiObjectDescription penMade() {
        for (const GdiCall& call : calls())
            if (call.operation == "selectObject") {
                // The first selectObject is the one that matters, because a later one puts the old
                // pen back.
                auto d = recorder().describeObject(pixan::HGDIOBJ{static_cast<pixan::HandleId>(call.arguments[0])});
                if (d) return *d;
            }
        ADD_FAILURE() << "no pen was selected";
        return {};
    }

  private:
    IVirtualGdi* savedGdi_ = nullptr;
    int savedVersion_ = 0;
    std::unique_ptr<TIKO_Process> process_;
    tavo::InterfacePtr<IGraphicsProvider> graphics_;
    // Optional because it can be made only once SetUp has installed the interface, not along with
    // the fixture.
    std::optional<drafel::DisplayContext> display_;
    std::vector<pixan::HGDIOBJ> objectsAtStart_;
};

}  // namespace connector_test
