#include "ControlTarget.h"

#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "DocumentActions.h"
#include "PrinterActions.h"
#include "ScriptActions.h"
#include "SvgOutput.h"
#include "com/connection_point.h"
#include "com/object.h"
#include "interfaces/IItemSelection.h"
#include "interfaces/ISchemaOwner.h"
#include "interfaces/UndoInterfaces.h"
#include "interfaces/CommandIds.h"
#include "pelta/input_state.h"
#include "win/user.h"
#include "process/process.h"
#include "quent/form_control.h"
#include "quent/form_object.h"
#include "schemamodel/class_ids.h"
#include "schemamodel/interfaces.h"
#include "services/command_handler.h"
#include "services/command_band.h"
#include "services/command_state_script.h"
#include "services/platform_objects.h"
#include "services/recent_style_list.h"
#include "services/settings_storage.h"
#include "services/ui_script.h"
#include "pelta/printing.h"
#include "win/clipboard.h"
#include "services/window_service.h"
#include "interfaces/ISchemaItem.h"
#include "schemamodel/item_interfaces.h"
#include "tavo/generic_value.h"
#include "tavo/interface_ptr.h"
#include "tavo/value_objects.h"
#include "tavo/stream_objects.h"
#include "tavo/value_objects.h"

namespace host {
namespace {

using tavo::InterfacePtr;

// The class the module registers for its flowchart control.
constexpr GUID kFlowchartControlClass = com::guid("42248403-7748-49DA-B782-E4438FD7BFF3");
// The platform's method-call object, which makes the script values of elements.
constexpr GUID kMethodCallInfoClass = com::guid("AD84EA87-4405-499E-BC79-C8FFACAD9AF9");

const char* const kKindNames[] = {"decoration", "line",      "entry",     "end",       "condition", "action",
                                  "switch",     "branching", "gathering", "processing", "subprocess"};

std::string rectText(const tavo::Rect& r) {
    return '(' + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

std::string idsText(const std::vector<std::uint32_t>& ids) {
    if (ids.empty()) return "none";
    std::string text;
    for (std::uint32_t id : ids) {
        if (!text.empty()) text += ' ';
        text += std::to_string(id);
    }
    return text;
}

template <class I>
InterfacePtr<I> make(TIKO_Process& process, const GUID& clsid) {
    InterfacePtr<I> made;
    if (!process.createObject(clsid, I::iid, made.putVoid())) return {};
    return made;
}

template <class I>
InterfacePtr<I> require(IUnknown* object, const char* what) {
    auto face = tavo::queryInterface<I>(object);
    if (!face) throw std::runtime_error(std::string("the control does not answer ") + what);
    return face;
}

// "own 6", "std 47" or "{GUID} 3" into the command's id; false when the group is none
// of these.
bool commandOf(const SessionAction& action, tavo::CompositeID& command, std::string& reason) {
    const std::string& group = action.words[0];
    if (group == "own") {
        command.group = drafel::kOwnCommandGroup;
    } else if (group == "std") {
        command.group = drafel::kStandardCommandGroup;
    } else {
        if (!com::parseGuid(group.data(), group.size(), command.group)) {
            reason = "a command group is own, std or a GUID, not \"" + group + "\"";
            return false;
        }
    }
    if (action.numbers[0] < 0 || action.numbers[0] > 0x7FFFFFFF) {
        reason = "a command number is from 0 up";
        return false;
    }
    command.number = static_cast<std::int32_t>(action.numbers[0]);
    return true;
}

// A title of several lines, on one log line: its breaks written as \r and \n.
std::string oneLine(const std::string& text) {
    std::string line;
    for (char c : text) line += c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c);
    return line;
}

// How the log names a command: as the script wrote it.
std::string commandText(const SessionAction& action) {
    return action.words[0] + " " + std::to_string(action.numbers[0]);
}

}  // namespace

ControlTarget::ControlTarget(SessionLog& log, TIKO_Process& process, std::filesystem::path inputFolder)
    : log_(log), process_(process), inputFolder_(std::move(inputFolder)), documents_(process, inputFolder_) {}

ControlTarget::~ControlTarget() {
    if (!own_) return;
    // The session is over: what the teardown does is not part of its log, and an
    // operation of the control that fails here has nothing left to stop. The sink and
    // the key filter go before the window.
    const InterfacePtr<IControlWindow> window = own_->window;
    own_.reset();
    try {
        window->detach();
    } catch (...) {
    }
}

void ControlTarget::createWindow(const WindowRequest& request) {
    log_.write("window", std::to_string(request.width) + " x " + std::to_string(request.height) + " at " +
                             std::to_string(request.screenX) + " " + std::to_string(request.screenY));
    auto object = make<IUnknown>(process_, kFlowchartControlClass);
    if (!object) throw std::runtime_error("the process cannot make the flowchart control");
    own_ = std::make_unique<SessionControl>(std::move(object));

    // A window without a parent sits on the screen; its client area takes the script's
    // size once the border the control draws is known.
    SessionControl& c = *own_;
    c.window->attach(nullptr);
    tavo::Rect rect{request.screenX, request.screenY, request.screenX + request.width,
                    request.screenY + request.height};
    c.window->moveTo(rect);
    RECT client{};
    c.window->getWindow()->GetClientRect(&client);
    rect.right += request.width - (client.right - client.left);
    rect.bottom += request.height - (client.bottom - client.top);
    c.window->moveTo(rect);
    documents_.setWindowPlace(rect);
    c.connect(process_, log_);
    c.takeInput();
    c.logClient(log_, "flowchart control");
}

SessionControl* ControlTarget::control() {
    SessionControl* shown = documents_.shownControl();
    return shown ? shown : own_.get();
}

// The control leaves giving it the focus on a click to the form it sits in. The session
// has no form: when a press comes while no window holds the focus (an in-place editor
// that closed took it along), the press gives the control the focus as the form would.
// A press while the editor still holds the focus leaves it there: that click ends the
// edit.
void ControlTarget::beforePress() {
    if (!own_ || GetFocus()) return;
    control()->window->getWindow()->SetFocus();
}

pelta::BaseWindow* ControlTarget::window() { return own_ ? control()->window->getWindow() : nullptr; }

// A line may close the document window the session drives (its close command): the
// session's control is then the one it had before, which takes the input again.
bool ControlTarget::perform(const SessionAction& action, SessionLog& log, std::string& reason) {
    const bool done = performOnControl(action, log, reason);
    if (own_ && documents_.forgetClosedWindows(log)) {
        control()->takeInput();
        control()->logClient(log, control() == own_.get() ? "the session's own flowchart control again"
                                                          : "flowchart control of the document window");
    }
    return done;
}

bool ControlTarget::performOnControl(const SessionAction& action, SessionLog& log, std::string& reason) {
    const std::string& name = action.name;
    if (!own_) {
        reason = "\"" + name + "\" needs a window first (window W H)";
        return false;
    }
    SessionControl& c = *control();
    if (name == "mode") {
        const std::string& mode = action.words[0];
        if (mode != "flowchart" && mode != "routemap") {
            reason = "a mode is flowchart or routemap, not \"" + mode + "\"";
            return false;
        }
        c.owner->setFlowchartMode(mode == "flowchart");
        // The control lets its flowchart go when it turns to the route map.
        if (mode == "routemap") c.opened[1] = nullptr;
        log.write("mode", mode);
        return true;
    }
    if (name == "readonly") {
        const std::string& value = action.words[0];
        if (value != "on" && value != "off") {
            reason = "readonly is on or off, not \"" + value + "\"";
            return false;
        }
        c.owner->setReadOnly(value == "on");
        log.write("readonly", value);
        return true;
    }
    if (name == "open") {
        open(action);
        return true;
    }
    if (name == "select") {
        select(action);
        return true;
    }
    if (name == "dump") {
        dump(log);
        return true;
    }
    if (name == "render") return render(action, reason);
    if (name == "save") return save(action, reason);
    if (name == "print") return print(action, reason);
    if (name == "clipboard") return clipboard(action, reason);
    if (name == "cancel") {
        if (action.words[0] != "next") {
            reason = "\"cancel\" takes \"next\"";
            return false;
        }
        if (!c.cancelNextEvent()) {
            reason = "the control has no event sink";
            return false;
        }
        return true;
    }
    if (name == "printer" || name == "printers") return performPrinterLine(action, log, reason);
    if (name == "command") return command(action, reason);
    if (name == "state") return state(action, reason);
    if (name == "current") return current(action, reason);
    if (name == "show-location") {
        log.write("location", action.words[0]);
        c.owner->goToItemByReference(orsa::fromUtf8(action.words[0]));
        return true;
    }
    if (name == "settings") {
        settings(log);
        return true;
    }
    if (name == "script") return performScript(c.owner.get(), action, log, reason);
    if (name == "document") return documents_.perform(action, log, reason);
    reason = "\"" + name + "\" is not carried out by this host yet";
    return false;
}

// The stored form of a schema, read into a new schema of the model and shown by the
// control through its owner interface.
void ControlTarget::open(const SessionAction& action) {
    std::filesystem::path file(action.text);
    // A relative path names a file beside the session, else one the session wrote into
    // the working folder.
    std::error_code missing;
    if (file.is_relative() && (std::filesystem::exists(inputFolder_ / file, missing) || !std::filesystem::exists(file, missing)))
        file = inputFolder_ / file;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in) throw SessionError(action.line, "cannot read the stored schema \"" + action.text + "\"");
    const std::string stored = text.str();

    auto schema = make<IGraphicalSchema>(process_, schemamodel::kGraphicalSchemaClass);
    auto block = make<IMemoryBlock>(process_, platform::kScratchMemoryBlockClass);
    auto reader = make<IStreamBinding>(process_, platform::kListStreamReaderClass);
    auto persist = tavo::queryInterface<IListStreamPersist>(schema.get());
    auto holder = tavo::queryInterface<IListInStreamHolder>(reader.get());
    if (!schema || !block || !reader || !persist || !holder)
        throw SessionError(action.line, "the process cannot make a schema and its reader");
    block->write(stored.data(), stored.size());
    block->rewind();
    reader->bind(block.get());
    persist->load(holder.get());
    reader->close();

    control()->owner->setSchema(schema.get());
    log_.write("open", action.text + " (" + std::to_string(schema->getElementCount()) + " elements)");
    control()->opened[control()->owner->isFlowchartMode() ? 1 : 0] = std::move(schema);
}

void ControlTarget::select(const SessionAction& action) {
    if (!control()->selection) throw SessionError(action.line, "the control offers no selection by item ids");
    std::vector<std::uint32_t> ids;
    for (std::int64_t id : action.numbers) {
        if (id < 1 || id > 0x7FFFFFFF) throw SessionError(action.line, "an item id is a number from 1 up");
        ids.push_back(static_cast<std::uint32_t>(id));
    }
    control()->selection->selectItems(ids);
    std::vector<std::uint32_t> selected;
    control()->selection->getSelectedItemIds(selected);
    log_.write("selection", idsText(selected));
}

bool ControlTarget::storedForm(IUnknown* object, std::string& stored) {
    auto block = make<IMemoryBlock>(process_, platform::kScratchMemoryBlockClass);
    auto writer = make<IStreamBinding>(process_, platform::kListStreamWriterClass);
    auto persist = tavo::queryInterface<IListStreamPersist>(object);
    auto holder = tavo::queryInterface<IListOutStreamHolder>(writer.get());
    if (!block || !writer || !persist || !holder) return false;
    writer->bind(block.get());
    persist->save(holder.get());
    writer->close();
    stored.assign(static_cast<std::size_t>(block->getSize()), '\0');
    block->rewind();
    block->read(stored.data(), stored.size());
    return true;
}

// The stored form of the schema the control shows, as the model writes it, into a
// file under the working directory: what `open` reads back. A document's save
// stores its form, and the form each control, so the control is stored first: it
// ends what must not be stored with it, such as the line tool's unplaced line.
bool ControlTarget::save(const SessionAction& action, std::string& reason) {
    IGraphicalSchema* schema = control()->shown();
    if (!schema) {
        reason = "the control shows no schema the session opened";
        return false;
    }
    // The platform that saves a route map has the control check it first and saves
    // only when the check lets it go on.
    if (!control()->owner->isFlowchartMode()) {
        const bool goOn = control()->owner->checkSchema();
        log_.write("check", goOn ? "saved" : "not saved");
        if (!goOn) return true;
    }
    std::string storedControl;
    if (!storedForm(control()->object.get(), storedControl)) {
        reason = "the process cannot make a writer for the control";
        return false;
    }
    std::string stored;
    if (!storedForm(schema, stored)) {
        reason = "the process cannot make a writer for the schema";
        return false;
    }

    std::filesystem::path file(action.text);
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary);
    out << stored;
    if (!out.flush()) {
        reason = "cannot write \"" + action.text + "\"";
        return false;
    }
    log_.write("save", action.text + " (" + std::to_string(schema->getElementCount()) + " elements)");
    return true;
}

// The clipboard's entries by format, its texts, and its bitmap's size; with a path
// the bitmap is written there as SVG.
bool ControlTarget::clipboard(const SessionAction& action, std::string& reason) {
    const UINT privateFormat = RegisterClipboardFormatW(u"Orvel:LUMEQ Flowchart");
    const auto bytesOf = [](UINT format) {
        HGLOBAL block = GetClipboardData(format);
        const void* bytes = GlobalLock(block);
        std::string copy;
        if (bytes) copy.assign(static_cast<const char*>(bytes), GlobalSize(block));
        if (bytes) GlobalUnlock(block);
        return copy;
    };
    std::string formats;
    for (std::size_t i = 0; i < win::clipboardEntryCount(); ++i) {
        const UINT format = win::clipboardFormatAt(i);
        if (format == CF_BITMAP) {
            const win::SystemBitmap* bitmap = win::systemBitmap(win::clipboardBitmap());
            formats += std::string(formats.empty() ? "" : ", ") + "bitmap (" +
                       std::to_string(bitmap ? bitmap->size.cx : 0) + " x " +
                       std::to_string(bitmap ? bitmap->size.cy : 0) + " pixels)";
            continue;
        }
        std::string name = format == CF_TEXT          ? "text"
                           : format == CF_UNICODETEXT ? "unicode text"
                           : format == privateFormat  ? "\"Orvel:LUMEQ Flowchart\""
                                                      : "format " + std::to_string(format);
        formats += (formats.empty() ? "" : ", ") + name + " (" + std::to_string(bytesOf(format).size()) + " bytes)";
    }
    log_.write("clipboard", std::to_string(win::clipboardEntryCount()) + " entries" +
                                (formats.empty() ? std::string() : ": " + formats));
    if (IsClipboardFormatAvailable(CF_UNICODETEXT)) {
        const std::string units = bytesOf(CF_UNICODETEXT);
        std::u16string text(units.size() / 2, u'\0');
        std::memcpy(text.data(), units.data(), text.size() * 2);
        while (!text.empty() && text.back() == u'\0') text.pop_back();
        log_.write("clipboard", "unicode text \"" + orsa::toUtf8(text) + "\"");
    }
    if (IsClipboardFormatAvailable(CF_TEXT)) {
        std::string text = bytesOf(CF_TEXT);
        while (!text.empty() && text.back() == '\0') text.pop_back();
        log_.write("clipboard", "text \"" + text + "\"");
    }
    if (action.words.empty()) return true;
    if (action.words.size() != 1) {
        reason = "\"clipboard\" takes at most the path of the bitmap's picture";
        return false;
    }
    const win::SystemBitmap* bitmap = win::systemBitmap(win::clipboardBitmap());
    if (!bitmap) {
        reason = "the clipboard holds no bitmap";
        return false;
    }
    const std::string& path = action.words[0];
    if (!host::writeDisplayListSvg(path, bitmap->drawing, platform::SvgCanvas{bitmap->size.cx, bitmap->size.cy},
                                   reason))
        return false;
    log_.write("clipboard", "bitmap written to " + path);
    log_.notePicture(path);
    return true;
}

bool ControlTarget::print(const SessionAction& action, std::string& reason) {
    const bool preview = action.words.size() == 1 && action.words[0] == "preview";
    if (!action.words.empty() && !preview) {
        reason = "\"print\" takes a folder and, for a preview, \"preview\"";
        return false;
    }
    platform::UIService* ui = platform::UIService::current();
    if (!ui) {
        reason = "the process has no user-interface service";
        return false;
    }
    if (!pelta::Printers::instance().defaultPrinter()) {
        pelta::PrinterEntry printer;
        printer.name = u"Printer";
        pelta::Printers::instance().install(printer, true);
        log_.write("print", "installed the printer \"Printer\"");
    }
    ui->setPrintFolder(action.text);
    const std::size_t earlierPages = ui->printedPages().size();
    const bool handled = execute(CommandInvocation{preview ? drafel::kCmdPrintPreview : drafel::kCmdPrint, 0});
    ui->setPrintFolder("");
    log_.write("print", action.text + (preview ? " (preview" : " (print") + (handled ? ")" : ", not handled)"));
    for (std::size_t i = earlierPages; i < ui->printedPages().size(); ++i) log_.notePicture(ui->printedPages()[i]);
    return true;
}

// The elements of the schema the session opened for the control's mode (as the model
// holds them), the selection, the current item, the undo and redo steps, the zoom and
// the scroll position (pixels).
void ControlTarget::dump(SessionLog& log) {
    SessionControl& c = *control();
    if (IGraphicalSchema* schema = c.shown()) {
        for (std::int32_t i = 0; i < schema->getElementCount(); ++i) {
            InterfacePtr<IItemModel> element;
            if (!schema->getElement(element.put(), i) || !element) continue;
            const std::int32_t kind = element->getKind();
            std::string text = "item " + std::to_string(element->getId()) + " " +
                               (kind >= 0 && kind < schemamodel::kElementKindCount ? kKindNames[kind] : "?");
            tavo::Rect rect;
            if (auto line = tavo::queryInterface<ILineModel>(element.get())) {
                // A line has no frame of its own: its ends and its drawn bounds.
                schemamodel::LineBeginAnchor begin;
                text += " " + std::to_string(line->getBeginLink(begin).itemId) + " -> " +
                        std::to_string(line->getEndItemId());
                element->getBoundingRect(rect);
            } else {
                element->getRect(rect);
            }
            tavo::LocalWString title;
            element->getTitleText(title);
            std::string titleText;
            // The language-less text as it is; a language's own text after its key, so
            // that an edit in one language shows apart from the others.
            for (const auto& entry : title.entries()) {
                const std::string language = orsa::toUtf8(entry.first);
                titleText += (titleText.empty() ? "" : " | ") + (language == "#" ? "" : language + ": ") +
                             orsa::toUtf8(entry.second);
            }
            log.write("dump", text + " " + rectText(rect) + " \"" + oneLine(titleText) + "\"");
        }
    }
    if (c.selection) {
        std::vector<std::uint32_t> selected;
        c.selection->getSelectedItemIds(selected);
        log.write("dump", "selection " + idsText(selected) + ", current item " +
                              std::to_string(c.selection->getCurrentItemId()));
    }
    if (auto undo = tavo::queryInterface<drafel::IUndoManager>(c.object.get())) {
        orsa::BasicString undoName, redoName;
        undo->getUndoName(undoName);
        undo->getRedoName(redoName);
        log.write("dump", "undo \"" + orsa::toUtf8(undoName) + "\", redo \"" + orsa::toUtf8(redoName) + "\"");
    }
    // The zoom in force is the view's (the wheel's and the zoom commands') on top of
    // the form's percent, as the view scale the items draw with carries it.
    drafel::ViewScale scale;
    c.owner->getViewScale(scale);
    pelta::Window* window = c.window->getWindow();
    log.write("dump", "zoom " + std::to_string(scale.zoomPercent) + " %, scroll " +
                          std::to_string(window->GetScrollPos(SB_HORZ)) + " " +
                          std::to_string(window->GetScrollPos(SB_VERT)));
}

// The control's view of its client area as the screen would show it, on its back
// colour.
bool ControlTarget::render(const SessionAction& action, std::string& reason) {
    SessionControl& c = *control();
    RECT client{};
    c.window->getWindow()->GetClientRect(&client);
    platform::SvgCanvas canvas{client.right - client.left, client.bottom - client.top, c.window->getBackColorValue()};
    std::string error;
    if (!renderToSvg(action.text, canvas, [&](pixan::_VDC dc) { c.window->drawView(dc, client); }, error)) {
        reason = error;
        return false;
    }
    log_.write("render", action.text);
    log_.notePicture(action.text);
    return true;
}

// A command executed through the control's command handler, as a band or a menu
// would: after the command's number an optional parameter (the chosen entry of a list
// command or a palette), or its value: a quoted text (`command std 200 "14"`) or a
// font, its face and its height in tenths of a point (`command std 201 font "Arial" 100`).
bool ControlTarget::command(const SessionAction& action, std::string& reason) {
    tavo::CompositeID id;
    if (!commandOf(action, id, reason)) return false;
    // The group is the first word; the command's number is not among the words.
    const std::vector<std::string> rest(action.words.begin() + 1, action.words.end());
    CommandInvocation invocation{id, 0};
    std::string shown;
    if (!rest.empty() && rest[0] == "font") {
        if (rest.size() != 3 || action.numbers.size() != 2 || action.text.empty() || action.text != rest[1]) {
            reason = "a font value is written font \"Face\" height";
            return false;
        }
        auto fontValue = make<IFontValue>(process_, com::guid("9CD510C6-ABFC-11D4-9434-004095E12FC7"));
        if (!fontValue) {
            reason = "the process makes no font values";
            return false;
        }
        tavo::Font font;
        font.faceName = orsa::fromUtf8(action.text);
        font.height = static_cast<std::int32_t>(action.numbers[1]);
        fontValue->setFont(font);
        invocation.value = tavo::Value(static_cast<IUnknown*>(fontValue.get()));
        shown = " font \"" + action.text + "\" " + rest[2];
    } else if (rest.size() == 1 && !action.text.empty()) {
        invocation.value = tavo::Value(orsa::fromUtf8(action.text));
        shown = " \"" + action.text + "\"";
    } else if (rest.size() == 1) {
        std::int64_t entry = 0;
        if (action.numbers.size() != 2 || (entry = action.numbers[1]) < 0 || entry > 0x7FFFFFFF) {
            reason = "a command's parameter is the number of a list entry, not \"" + rest[0] + "\"";
            return false;
        }
        invocation.listIndex = static_cast<std::int32_t>(entry);
        shown = " " + rest[0];
    } else if (rest.size() > 1) {
        reason = "\"command\" takes at most one parameter after the command's number";
        return false;
    }
    std::string text = commandText(action) + shown;
    log_.write("command", text + " (issued)");
    const bool handled = execute(invocation);
    log_.write("command", text + (handled ? " handled" : " not handled"));
    return true;
}

// A command goes to the document window the session drives, whose form handler takes
// its own commands before the control gets the rest; without a window, to the control.
bool ControlTarget::execute(const CommandInvocation& invocation) {
    if (IUnknown* window = documents_.shownWindow()) return quent::executeWindowCommand(window, invocation);
    return require<ICommandHandler>(control()->object.get(), "its command handler")->executeCommand(invocation);
}

bool ControlTarget::updateState(ICommandUIState* state) {
    if (IUnknown* window = documents_.shownWindow()) return quent::updateWindowCommandState(window, state);
    return require<ICommandHandler>(control()->object.get(), "its command handler")->updateCommandState(state);
}

// The state the control reports for a command, on a state object made as the platform
// makes one (enabled, not checked, no texts): what it left untouched shows as made.
bool ControlTarget::state(const SessionAction& action, std::string& reason) {
    tavo::CompositeID id;
    if (!commandOf(action, id, reason)) return false;
    auto* made = com::makeObject<platform::ScriptedCommandState>();
    InterfacePtr<ICommandUIState> held(static_cast<ICommandUIState*>(made));
    held->Release();  // the reference makeObject gave, now held
    made->setCommand(id);
    // The format band's font boxes, which font and size commands fill.
    auto* box = com::makeObject<platform::RecordingFontBox>();
    made->setControl(static_cast<IFontNameControl*>(box));
    static_cast<IFontNameControl*>(box)->Release();
    const bool handled = updateState(held.get());
    std::string text = commandText(action) + (handled ? " handled" : " not handled") +
                       (made->enabled() ? ", enabled" : ", disabled") +
                       (made->checked() ? ", checked" : ", not checked");
    if (!made->text().empty()) text += ", text \"" + orsa::toUtf8(made->text()) + "\"";
    if (!made->caption().empty()) text += ", caption \"" + orsa::toUtf8(made->caption()) + "\"";
    if (made->picture()) text += ", picture";
    if (made->itemCount()) text += ", " + std::to_string(*made->itemCount()) + " entries";
    if (!box->sizeText().empty()) text += ", size box \"" + orsa::toUtf8(box->sizeText()) + "\"";
    if (IFontValue* font = box->fontValue()) {
        tavo::Font shownFont;
        font->getFont(shownFont);
        text += ", font box \"" + orsa::toUtf8(shownFont.faceName) + "\" " + std::to_string(shownFont.height) +
                " differing " + std::to_string(font->getDiffMask());
    }
    log_.write("state", text);
    return true;
}

// The value a script holds for an element is the platform's form-item value over the
// element's model, made by the platform's method-call object; an id the control does
// not show stands for an element of another schema.
bool ControlTarget::current(const SessionAction& action, std::string& reason) {
    const std::string& word = action.words[0];
    tavo::GenericValue value;
    if (word != "none") {
        std::int64_t id = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), id);
        if (error != std::errc() || end != word.data() + word.size() || id < 1 || id > 0x7FFFFFFF) {
            reason = "\"current\" takes an item id from 1 up or none, not \"" + word + "\"";
            return false;
        }
        InterfacePtr<IItemModel> model = shownModel(static_cast<std::int32_t>(id));
        if (!model) model = foreignModel(static_cast<std::int32_t>(id));
        auto call = make<IMethodCallInfo>(process_, kMethodCallInfoClass);
        if (!model || !call) {
            reason = "the process cannot make the value of an element";
            return false;
        }
        call->makeElementValue(value, model.get(), orsa::BasicString(), nullptr);
    }
    log_.write("current", word);
    control()->owner->setCurrentItemValue(value);
    return true;
}

// The model of the item the control shows with `id`; null when it shows none.
InterfacePtr<IItemModel> ControlTarget::shownModel(std::int32_t id) {
    InterfacePtr<IUnknown> object;
    control()->owner->findItemObject(object.put(), id);
    const auto item = tavo::queryInterface<drafel::ISchemaItem>(object.get());
    if (!item) return {};
    InterfacePtr<IUnknown> model;
    item->getModel(model);
    return tavo::queryInterface<IItemModel>(model.get());
}

// An element with `id` of a schema of its own.
InterfacePtr<IItemModel> ControlTarget::foreignModel(std::int32_t id) {
    auto schema = make<IGraphicalSchema>(process_, schemamodel::kGraphicalSchemaClass);
    InterfacePtr<IItemModel> model;
    if (!schema || !schema->newElement(model.put(), 0) || !model) return {};
    model->setId(id);
    foreignSchemas_.push_back(schema);
    return model;
}

namespace {

std::string entryText(const tavo::CompositeID& id) {
    if (id == drafel::kSeparator) return "separator";
    if (id.group == drafel::kOwnCommandGroup) return "own " + std::to_string(id.number);
    if (id.group == drafel::kStandardCommandGroup) return "std " + std::to_string(id.number);
    return com::toString(id.group) + " " + std::to_string(id.number);
}

}  // namespace

void ControlTarget::afterRightClick() {
    if (!own_) return;
    auto form = tavo::queryInterface<IFormControl>(control()->object.get());
    if (!form) return;
    InterfacePtr<IUnknown> object;
    form->getContextCommandBand(object.put(), 0);
    const auto band = tavo::queryInterface<ICommandBand>(object.get());
    const platform::CommandBand* made = platform::CommandBand::from(band.get());
    const platform::BandGroup* group = made ? made->findGroup(drafel::kStandardBand103) : nullptr;
    if (!group) {
        log_.write("menu", "none");
        return;
    }
    for (const platform::BandEntry& entry : group->entries) {
        const tavo::CompositeID& id = entry.state.id;
        log_.write("menu", entryText(id) + (id == drafel::kSeparator ? "" : entry.state.flags[0] ? ", enabled" : ", disabled"));
    }
}

// A stored style list shows its styles: lines as (type width), borders as their kind
// and style entry or type.
static std::string describeStyleElement(IUnknown* element) {
    auto choice = tavo::queryInterface<IStyleChoiceList>(element);
    if (!choice) return "(none)";
    tavo::Value held;
    choice->getValue(held);
    if (auto line = tavo::queryInterface<IPictureProvider>(held.getObject())) {
        tavo::TqLine style;
        line->getLine(style);
        return "(" + std::to_string(style.type) + " " + std::to_string(style.width) + ")";
    }
    if (auto border = tavo::queryInterface<IBorderValue>(held.getObject())) {
        tavo::TqBorder style;
        border->getBorder(style);
        return style.kind == tavo::TqBorder::kStyle ? "(style " + std::to_string(style.styleId.number) + ")"
                                                    : "(" + std::to_string(style.descriptor.kind) + " " +
                                                          std::to_string(style.descriptor.variant) + ")";
    }
    return "(?)";
}

void ControlTarget::settings(SessionLog& log) {
    auto* storage = static_cast<ISettingsStorage*>(process_.getService(ISettingsStorage::iid));
    const auto stored = platform::storedSettings(storage);
    if (stored.empty()) log.write("settings", "none stored");
    for (const auto& [key, value] : stored) {
        std::string text = orsa::toUtf8(key) + " =";
        if (auto list = tavo::queryInterface<IRecentStyleList>(value.getObject())) {
            for (std::int32_t at = 0; at < list->count(); ++at) {
                text += ' ';
                text += describeStyleElement(list->getItem(at));
            }
        } else if (value.isString()) {
            text += " \"";
            text += orsa::toUtf8(value.getString());
            text += '"';
        } else {
            text += value.isEmpty() ? " (empty)" : " (a value)";
        }
        log.write("settings", text);
    }
}

}  // namespace host
