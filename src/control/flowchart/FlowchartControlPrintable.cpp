// The control's print-job callbacks, answered by the service that prints for it.
#include "control/flowchart/ControlParts.h"
#include "control/flowchart/FlowchartControl.h"

namespace drafel {

// Answers the print callbacks by passing them to the PrintJobHandler found among the control's
// editing services. The lookup is repeated on each callback and nothing is kept, so a handler that
// appears or goes away between two callbacks is noticed at the next one. Without a handler the
// callbacks fall back to a neutral answer.
PrintJobHandler* PrintablePart::handler() { return control().editingServices.find<PrintJobHandler>(); }

bool PrintablePart::preparePrinting(PrintJob& job) {
    PrintJobHandler* printer = handler();
    return printer && printer->preparePrinting(job);
}

void PrintablePart::beginPrinting(PrintJob& job) {
    if (PrintJobHandler* printer = handler()) printer->beginPrinting(job);
}

bool PrintablePart::preparePrintPages(PrintJob& job) {
    PrintJobHandler* printer = handler();
    return printer && printer->preparePrintPages(job);
}

// Without a handler the answer is one copy, not zero.
std::int32_t PrintablePart::readPrintCopies(PrintJob& job) {
    PrintJobHandler* printer = handler();
    return printer ? printer->readPrintCopies(job) : 1;
}

void PrintablePart::printPage(pixan::_VDC device, PrintJob& job) {
    if (PrintJobHandler* printer = handler()) printer->printPage(device, job);
}

orsa::BasicString PrintablePart::getPrintTitle() {
    PrintJobHandler* printer = handler();
    return printer ? printer->getPrintTitle() : orsa::BasicString();
}

bool PrintablePart::pageSetupFromPrint(bool fromPrint) {
    PrintJobHandler* printer = handler();
    return printer && printer->pageSetupFromPrint(fromPrint);
}

// Comes from the control itself, so it does not depend on a handler being present.
pelta::Window* PrintablePart::getPrintWindow() { return control().getWindow(); }

// The record is passed on unchecked; false also stands for no handler.
bool PrintablePart::applyPrintSettingsToDevice(IUnknown* pageSetupRecord) {
    PrintJobHandler* printer = handler();
    return printer && printer->applyPrintSettingsToDevice(pageSetupRecord);
}

}  // namespace drafel
