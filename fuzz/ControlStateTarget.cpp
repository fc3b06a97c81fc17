// The flowchart control's stored state, as a form or an undo snapshot holds it: a
// failed load leaves the control as it was (its stored state, items, selection,
// handlers and every field a load sets); a loaded state stores, loads into a fresh
// control and stores alike.
#include "ControlFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::beginRun();
    fuzz::FuzzControl control;
    const std::string before = control.state();
    if (!fuzz::readsWithoutError(fuzz::textOf(data, size), [&](IListInStreamHolder* r) { control->load(r); })) {
        fuzz::requireSame(before, control.state(), "a failed load leaves the control as it was");
        return 0;
    }
    const auto stored = [](const fuzz::FuzzControl& c) {
        return fuzz::written([&](IListOutStreamHolder* writer) { c->saveControlState(writer); });
    };
    const std::string first = stored(control);
    fuzz::FuzzControl again;
    fuzz::require(fuzz::readsWithoutError(first, [&](IListInStreamHolder* r) { again->load(r); }),
                  "a state the control saved loads again");
    fuzz::requireSame(first, stored(again), "save, load, save gives the same state");
    if (IGraphicalSchema* schema = control->getCurrentSchema()) fuzz::exerciseSchema(*schema);
    return 0;
}
