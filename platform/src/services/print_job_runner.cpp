// The stand-in's print service: a printable object's job run as the platform runs it.
// The print dialog is answered from the script ("print from 2 to 3 copies 1", or
// cancel); with no answer queued it is confirmed as it stands. Each printed page is
// written as an SVG of the printer's printable area into the service's print folder.
#include <filesystem>
#include <fstream>
#include <string>

#include "gdi/recording_gdi.h"
#include "gdi/svg_writer.h"
#include "services/printable.h"
#include "services/ui_script.h"
#include "tavo/interface_ptr.h"

namespace platform {
namespace {

// The job's print dialog: its record, confirmed from the script.
class PrintDialogHolder : public com::ComObjectRoot, public IPrintDialogHolder {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<PrintDialogHolder, IPrintDialogHolder>(), com::endOfMap()};
        return map;
    }
    // Must be set before showPrintDialog is called, which uses it unchecked; runPrintJob sets it
    // right after creating the holder.
    UIService* service = nullptr;
    VPRINTDLG record;

    VPRINTDLG* getPrintDlg() override { return &record; }
    bool showPrintDialog() override {
        UIScript& script = service->script();
        // Only peeked at, so an answer of another kind stays queued for the prompt it belongs to.
        // Just a cancel or a print answer is taken from the script.
        const UIAnswer* next = script.peek();
        if (next && next->kind == UIAnswer::Kind::cancel) {
            script.take();
            service->log().write("print", "dialog cancelled");
            return false;
        }
        if (!next || next->kind != UIAnswer::Kind::print) {
            service->log().write("print", "dialog confirmed as it stands");
            return true;
        }
        const UIAnswer answer = *script.take();
        // With both pages at 0 the record keeps the range and flags it already had. An answer from
        // 2 to 3 sets PD_PAGENUMS and stores 2 and 3.
        if (answer.fromPage > 0 || answer.toPage > 0) {
            record.Flags |= PD_PAGENUMS;
            record.nFromPage = static_cast<WORD>(answer.fromPage);
            record.nToPage = static_cast<WORD>(answer.toPage);
        }
        record.nCopies = static_cast<WORD>(answer.copies);
        service->log().write("print", "dialog answered " + answer.describe());
        return true;
    }
};

// Clears the handles after freeing them, so a second call does nothing and a holder that someone
// still keeps does not expose freed blocks.
void freeRecord(VPRINTDLG& record) {
    if (record.hDevMode) GlobalFree(record.hDevMode);
    if (record.hDevNames) GlobalFree(record.hDevNames);
    record.hDevMode = {};
    record.hDevNames = {};
}

}  // namespace

// The printable and this function work through one shared record: preparePrinting supplies the
// device blocks, the DC is created from them, and the page loop reads the range that the printable
// or the dialog left there. An object without IPrintable is ignored silently.
void runPrintJob(UIService& service, IUnknown* printableObject, bool preview, bool withoutDialog) {
    auto printable = tavo::queryInterface<IPrintable>(printableObject);
    if (!printable) return;
    UILog& log = service.log();
    PrintDialogHolder* holder = com::makeObject<PrintDialogHolder>();
    // Takes over the creation reference without adding one. It keeps the holder alive to the end
    // of the function, and with it the record that is used by reference below.
    tavo::InterfacePtr<IPrintDialogHolder> keep = tavo::InterfacePtr<IPrintDialogHolder>::adopt(holder);
    holder->service = &service;
    VPRINTDLG& record = holder->record;
    record.lStructSize = pelta::kPrintDlgRecordSize;
    record.nMinPage = 1;
    // The largest value a 16-bit page number can hold, which leaves the upper end open.
    record.nMaxPage = 0xFFFF;
    record.nCopies = 1;
    PrintJob job;
    job.dialog = holder;
    job.preview = preview;
    job.withoutDialog = withoutDialog;

    RecordingGdi& gdi = processGdi();
    pixan::_VDC dc;
    // The DC and the two global blocks are plain handles with no owner, so each exit from here on
    // must pass through finish. It captures dc by reference and therefore sees the DC created
    // later; an empty reason logs nothing.
    const auto finish = [&](const std::string& why) {
        if (!why.empty()) log.write("print", why);
        if (dc) gdi.deleteDC(dc);
        freeRecord(record);
    };
    try {
        if (!printable->preparePrinting(job)) return finish("nothing prepared");
        // The offset is read under a lock of its own, which is given back before devNamesString
        // receives the handle.
        const std::u16string device = pelta::devNamesString(record.hDevNames, [&] {
            DEVNAMES names;
            if (const void* bytes = GlobalLock(record.hDevNames)) {
                names = *static_cast<const DEVNAMES*>(bytes);
                GlobalUnlock(record.hDevNames);
            }
            return names.wDeviceOffset;
        }());
        const void* devMode = GlobalLock(record.hDevMode);
        // The lock is held across the call because createDC reads the DEVMODE through this
        // pointer. If the lock gave null, the DC is created without one and there is nothing to
        // unlock.
        dc = gdi.createDC(u"winspool", device.c_str(), nullptr, static_cast<const DEVMODEW*>(devMode));
        if (devMode) GlobalUnlock(record.hDevMode);
        if (!dc) return finish("no printer device for \"" + orsa::toUtf8(device) + "\"");
        // The record only lends the DC to the printable; finish deletes it through dc, and
        // freeRecord leaves hDC alone.
        record.hDC = dc;
        // Set before beginPrinting, so the printable already knows the printable area, in device
        // pixels, when it starts.
        job.pageArea = {0, 0, gdi.getDeviceCaps(dc, HORZRES), gdi.getDeviceCaps(dc, VERTRES)};
        printable->beginPrinting(job);
        if (!printable->preparePrintPages(job)) return finish("nothing to print");
        const std::int32_t copies = printable->readPrintCopies(job);
        // Kept in a variable because the DOCINFO stores only a pointer to its characters, which
        // must stay valid through startDoc.
        const orsa::BasicString title = printable->getPrintTitle();
        DOCINFO document;
        document.lpszDocName = title.c_str();
        if (gdi.startDoc(dc, document) <= 0) return finish("the printer refused the job");
        // The counter is wider than the 16-bit page fields, so a range ending at 65535 still
        // terminates. Both ends are included: 2 to 3 prints two pages, and a first page beyond the
        // last prints none.
        for (std::int32_t page = record.nFromPage; page <= record.nToPage; ++page) {
            job.currentPage = page;
            gdi.startPage(dc);
            printable->printPage(dc, job);
            gdi.endPage(dc);
        }
        gdi.endDoc(dc);
        // The copy count is only reported; the loop above runs through the pages once whatever it
        // says.
        log.write("print", std::string(preview ? "previewed" : "printed") + " pages " +
                               std::to_string(record.nFromPage) + " to " + std::to_string(record.nToPage) + " of " +
                               std::to_string(record.nMaxPage) + ", " + std::to_string(copies) + " cop" +
                               (copies == 1 ? "y" : "ies"));
        if (!service.printFolder().empty()) {
            const SvgWriter writer(gdi);
            for (const GdiPrintJob& printed : gdi.printJobs()) {
                // The recorder is shared by the whole process, so jobs from other device contexts
                // are skipped.
                if (!(printed.dc == dc)) continue;
                std::filesystem::create_directories(service.printFolder());
                for (std::size_t i = 0; i < printed.pages.size(); ++i) {
                    // Files carry the document's page numbers, not the index: for pages 2 to 3,
                    // index 0 becomes page-2.svg and index 1 page-3.svg, or preview-2.svg and
                    // preview-3.svg in a preview.
                    const std::string name = std::string(preview ? "preview-" : "page-") +
                                             std::to_string(record.nFromPage + i) + ".svg";
                    // The temporary stream closes at the end of this statement, so the file is
                    // complete before it is logged and noted.
                    std::ofstream(std::filesystem::path(service.printFolder()) / name, std::ios::binary)
                        << writer.writePage(printed, i);
                    log.write("print", "page " + std::to_string(record.nFromPage + i) + " written to " + name);
                    service.notePrintedPage((std::filesystem::path(service.printFolder()) / name).generic_string());
                }
            }
        }
        finish("");
    } catch (const tavo::Exception& error) {
        // Reached by an exception from any step of the job; the finish that follows still frees
        // the blocks and whatever DC had been created.
        service.reportException(error, 0, true, 0, ExceptionReportOptions{});
        finish("the job failed");
    }
}

}  // namespace platform
