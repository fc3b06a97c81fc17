#include "DocumentActions.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "SessionLog.h"
#include "com/object.h"
#include "interfaces/ClassIds.h"
#include "interfaces/ISchemaDocumentLink.h"
#include "interfaces/ISchemaOwner.h"
#include "interfaces/ItemInterfaces.h"
#include "orsa/string.h"
#include "process/process.h"
#include "quent/document.h"
#include "quent/document_exception.h"
#include "schemamodel/schema_interfaces.h"
#include "services/comparison.h"
#include "services/platform_objects.h"
#include "tavo/base_values.h"
#include "tavo/stream_objects.h"
#include "tavo/url.h"

namespace host {
namespace {

using tavo::InterfacePtr;

std::string hex(std::uint32_t rgb) {
    static const char digits[] = "0123456789abcdef";
    std::string text = "#";
    for (int shift = 20; shift >= 0; shift -= 4) text += digits[(rgb >> shift) & 0xF];
    return text;
}

// The comparer of the session: values equal as they are, texts in plain words.
class SessionComparer : public com::ComObjectRoot, public IValueComparer, public IDifferenceCollector {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<SessionComparer, IValueComparer>(),
                                                  com::entry<SessionComparer, IDifferenceCollector>(),
                                                  com::endOfMap()};
        return map;
    }
    bool colorsEqual(const tavo::Color& a, const tavo::Color& b) override { return a == b; }
    void describeColors(std::int32_t, std::int32_t, const tavo::Color& a, const tavo::Color& b, orsa::BasicString&,
                        orsa::BasicString& textA, orsa::BasicString& textB, IUnknown*) override {
        textA = orsa::fromUtf8(hex(a.rgb));
        textB = orsa::fromUtf8(hex(b.rgb));
    }
    bool fontsEqual(const tavo::Font& a, const tavo::Font& b) override { return a == b; }
    void describeFonts(std::int32_t, std::int32_t, const tavo::Font&, const tavo::Font&, orsa::BasicString&,
                       orsa::BasicString& textA, orsa::BasicString& textB, IUnknown*) override {
        textA = u"this font";
        textB = u"the other font";
    }
    bool bordersEqual(const tavo::TqBorder& a, const tavo::TqBorder& b) override { return a == b; }
    void describeBorders(std::int32_t, std::int32_t, const tavo::TqBorder&, const tavo::TqBorder&, orsa::BasicString&,
                         orsa::BasicString& textA, orsa::BasicString& textB, IUnknown*) override {
        textA = u"this border";
        textB = u"the other border";
    }
    void getPropertyLabel(std::int32_t code, orsa::BasicString& text) override {
        text = orsa::fromUtf8("property " + std::to_string(code));
    }
    void getStandardPropertyLabel(std::int32_t code, orsa::BasicString& text) override {
        text = orsa::fromUtf8("standard property " + std::to_string(code));
    }
    void getBoolText(bool value, orsa::BasicString& text) override { text = value ? u"yes" : u"no"; }
    void getNoteText(std::int32_t code, orsa::BasicString& text) override {
        text = orsa::fromUtf8("note " + std::to_string(code));
    }
};

// Writes the difference tree to the log, a line a node, indented by its depth; gives
// the items the fixed texts of their listings.
class LogReport : public com::ComObjectRoot, public IDifferenceReport, public IDifferenceTexts {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<LogReport, IDifferenceReport>(),
                                                  com::entry<LogReport, IDifferenceTexts>(), com::endOfMap()};
        return map;
    }
    const orsa::BasicString& getText(std::int32_t code) override {
        static const orsa::BasicString onlyHere(u"only in this object"), onlyThere(u"only in the other"),
            tabIndex(u"tab index"), none;
        return code == 8 ? onlyHere : code == 9 ? onlyThere : code == 52 ? tabIndex : none;
    }
    void getCaptionText(std::int32_t code, orsa::BasicString& text) override {
        const char* caption = code == 8 ? "(only in this document)"
                              : code == 9 ? "(only in the other)"
                              : code == 22 ? "size differs"
                              : code == 23 ? "position differs"
                              : code == 24 ? "this:"
                              : code == 25 ? "other:"
                              : code == 26 ? "-"
                              : code == 36 ? "differences"
                                           : "";
        text = orsa::fromUtf8(caption);
    }
    void getMarkText(std::int32_t, orsa::BasicString& text) override { text = u"(differs)"; }
    void beginNode(const orsa::BasicString& text, const tavo::TqPicture&) override { write(orsa::toUtf8(text)); }
    void addLinesNode(const orsa::BasicString& title, const tavo::TqPicture&,
                      const std::vector<orsa::BasicString>& lines) override {
        write(orsa::toUtf8(title));
        for (const auto& line : lines) log_->write("compare", std::string(2 * depth_, ' ') + "| " + orsa::toUtf8(line));
    }
    void endNode() override { --depth_; }
    void setLog(SessionLog* log) { log_ = log; }

  private:
    void write(const std::string& text) { log_->write("compare", std::string(2 * depth_++, ' ') + text); }
    SessionLog* log_ = nullptr;
    int depth_ = 0;
};

}  // namespace

// The stored file is read by the host, as its "open" line reads one, since the
// session's folder lies outside the file service's working folder; the document
// takes its bytes through a memory block and the file's name as its title.
InterfacePtr<IUnknown> DocumentActions::makeDocument(const std::string& path, std::string& reason) {
    InterfacePtr<IDocumentFactory> factory;
    if (!process_.createObject(drafel::clsid::kSchemaDocumentFactory, IDocumentFactory::iid, factory.putVoid()) ||
        !factory) {
        reason = "the process cannot make a document factory";
        return {};
    }
    IDocument* made = nullptr;
    factory->createDocument(&made, orsa::BasicString(), nullptr);
    auto document = InterfacePtr<IDocument>::adopt(made);
    if (!document) {
        reason = "the factory made no document";
        return {};
    }
    if (path.empty()) return InterfacePtr<IUnknown>(document.get());
    std::filesystem::path file(path);
    if (file.is_relative()) file = inputFolder_ / file;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    InterfacePtr<IMemoryBlock> block;
    if (!in || !process_.createObject(platform::kScratchMemoryBlockClass, IMemoryBlock::iid, block.putVoid()) ||
        !block) {
        reason = "cannot read the stored schema \"" + path + "\"";
        return {};
    }
    const std::string stored = bytes.str();
    block->write(stored.data(), stored.size());
    block->rewind();
    document->loadFrom(block.get());
    document->setUrl(tavo::URL(u"file", orsa::fromUtf8(file.string())));
    document->setTitle(orsa::fromUtf8(file.filename().string()));
    return InterfacePtr<IUnknown>(document.get());
}

// Shown as a document window shows it: in document mode, told of every change.
void DocumentActions::show(drafel::ISchemaOwner& owner, InterfacePtr<IGraphicalSchema>& shown) {
    InterfacePtr<IGraphicalSchema> schema;
    if (auto value = tavo::queryInterface<IGraphicalSchemaValue>(document_.get())) value->getSchema(schema.put());
    owner.setDocumentMode(true);
    owner.setDocumentLink(tavo::queryInterface<drafel::ISchemaDocumentLink>(document_.get()).get());
    owner.setSchema(schema.get());
    shown = std::move(schema);
}

std::string DocumentActions::title() {
    orsa::BasicString text;
    auto document = tavo::queryInterface<IDocument>(document_.get());
    return document ? orsa::toUtf8(document->getPresentation(text)) : std::string();
}

bool DocumentActions::perform(const SessionAction& action, drafel::ISchemaOwner& owner,
                              InterfacePtr<IGraphicalSchema>& shown, SessionLog& log, std::string& reason) {
    const std::string verb = action.words.empty() ? std::string() : action.words[0];
    const bool needsPath = verb == "open" || verb == "compare";
    if (action.words.size() != (needsPath ? 2u : 1u) || (!needsPath && verb != "new" && verb != "close" && verb != "title")) {
        reason = "a document line is open PATH, new, close, title or compare PATH";
        return false;
    }
    if (verb == "open" || verb == "new") {
        try {
            InterfacePtr<IUnknown> made = makeDocument(needsPath ? action.words[1] : std::string(), reason);
            if (!made) return false;
            document_ = std::move(made);
        } catch (const quent::DocumentException& e) {
            log.write("document", "cannot read " + action.words[1] + ": " + orsa::toUtf8(e.text()));
            return true;
        }
        show(owner, shown);
        log.write("document", (verb == "open" ? "opened " : "new ") + title());
        return true;
    }
    auto document = tavo::queryInterface<IDocument>(document_.get());
    if (!document) {
        reason = "no document is open";
        return false;
    }
    if (verb == "title") {
        log.write("document", title());
        return true;
    }
    if (verb == "close") {
        if (!document->queryClose()) {
            log.write("document", "kept open: " + title());
            return true;
        }
        log.write("document", "closed " + title());
        owner.setDocumentLink(nullptr);
        document_.reset();
        return true;
    }
    InterfacePtr<IUnknown> other;
    try {
        other = makeDocument(action.words[1], reason);
    } catch (const quent::DocumentException& e) {
        log.write("document", "cannot read " + action.words[1] + ": " + orsa::toUtf8(e.text()));
        return true;
    }
    if (!other) return false;
    auto comparer = InterfacePtr<IValueComparer>::adopt(static_cast<IValueComparer*>(com::makeObject<SessionComparer>()));
    auto report = InterfacePtr<IDifferenceReport>::adopt(static_cast<IDifferenceReport*>(com::makeObject<LogReport>()));
    static_cast<LogReport*>(report.get())->setLog(&log);
    auto lister = tavo::queryInterface<drafel::IDifferenceLister>(document_.get());
    auto comparable = tavo::queryInterface<drafel::IComparable>(document_.get());
    tavo::LocaleKeySet languages;
    const bool equal = comparable && comparable->isEqualTo(other.get(), comparer.get(), languages);
    log.write("compare", action.words[1] + (equal ? ": equal" : ": differs"));
    std::vector<drafel::DifferenceLine> lines;
    if (lister) lister->listDifferences(other.get(), comparer.get(), report.get(), languages, lines);
    return true;
}

}  // namespace host
