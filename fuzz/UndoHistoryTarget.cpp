// The control's stored undo history: a failed load leaves the history and the control
// as they were; every step a load took undoes and redoes, and the history stores,
// loads into a fresh control and stores alike.
#include "ControlFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::beginRun();
    fuzz::FuzzControl control;
    control->owner().pushUndoSnapshot(u"Move");
    control->findItemById(1)->setRect({7, 7, 47, 37});
    const std::string history = control.history();
    const std::string state = control.state();
    if (!fuzz::readsWithoutError(fuzz::textOf(data, size), [&](IListInStreamHolder* r) { control->loadHistory(r); })) {
        fuzz::requireSame(history, control.history(), "a failed load leaves the history as it was");
        fuzz::requireSame(state, control.state(), "a failed history load leaves the control as it was");
        return 0;
    }
    const std::string loaded = control.history();
    fuzz::FuzzControl again;
    fuzz::require(fuzz::readsWithoutError(loaded, [&](IListInStreamHolder* r) { again->loadHistory(r); }),
                  "a history the control saved loads again");
    fuzz::requireSame(loaded, again.history(), "save, load, save gives the same history");

    try {
        for (std::size_t steps = control->undoCount(); steps > 0; --steps) {
            control->executeUndo();
            fuzz::require(control->undoCount() == steps - 1, "every step undoes");
        }
        for (std::size_t steps = control->redoCount(); steps > 0; --steps) {
            control->executeRedo();
            fuzz::require(control->redoCount() == steps - 1, "every step redoes");
        }
    } catch (const tavo::Exception& error) {
        fuzz::require(false, error.what());
    }
    return 0;
}
