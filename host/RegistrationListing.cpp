/*
 * Prints a text listing of what is registered in a process, one line per entry. Classes come from
 * the process itself, while commands, shortcuts, line classes, settings and file types are read
 * from the services it hands out. The sections follow a fixed order, and within each one the
 * entries keep the order in which their source returns them. The text overloads turn strings and
 * ids into the UTF-8 form that the sections share.
 */
#include "RegistrationListing.h"

#include <iomanip>

#include "KnownClasses.h"
#include "services/band_manager.h"
#include "services/document_manager.h"
#include "services/line_class_registry.h"
#include "services/settings_storage.h"
#include "tavo/interface_ptr.h"

namespace host {
namespace {

template <class I>
I* service(TIKO_Process& process) {
    return static_cast<I*>(process.getService(I::iid));
}

std::string text(const orsa::BasicString& s) { return orsa::toUtf8(s); }
std::string text(const GUID& g) { return com::toString(g); }
std::string text(const tavo::CompositeID& id) { return com::toString(id.group) + ":" + std::to_string(id.number); }

void writeClasses(std::ostream& out, TIKO_Process& process) {
    for (const ClassRegistration& r : process.registrations()) {
        // The platform's own classes are left out, so the listing shows what was added to them.
        if (r.moduleName == "platform") continue;
        out << "class " << text(r.clsid) << " " << knownClassName(r.clsid) << " kind=" << r.kind;
        out << " categories=";
        for (std::size_t i = 0; i < r.categories.size(); ++i) out << (i ? "," : "") << text(r.categories[i]);
        if (r.categories.empty()) out << "none";
        if (r.kind == kScriptType) out << " names=\"" << text(r.englishName) << "\"/\"" << text(r.russianName) << "\"";
        if (r.kind == kServiceClass) out << " service=" << text(r.serviceId);
        out << "\n";
    }
}

// Only the bits under 0x1C choose the prefix: 0x0D & 0x1C is 0x0C, which gives "Ctrl+Shift+". A
// combination without a case, such as 0x18, gets no prefix, but the shortcut line also prints the
// raw modifiers.
const char* modifierText(std::uint8_t modifiers) {
    switch (modifiers & 0x1C) {
        case 0x08: return "Ctrl+";
        case 0x0C: return "Ctrl+Shift+";
        case 0x04: return "Shift+";
        case 0x10: return "Alt+";
        default: return "";
    }
}

void writeCommands(std::ostream& out, TIKO_Process& process) {
    const platform::BandManager* bands = platform::BandManager::from(service<IBandManager>(process));
    // Without a band manager the commands, shortcuts and band layouts are all skipped.
    if (!bands) return;
    for (const auto& c : bands->descriptors()) {
        const CommandDescriptor& d = c.descriptor;
        // Null keys and bundle names become empty text, because streaming a null character pointer
        // is undefined.
        out << "command " << text(d.id) << " " << (d.textKey ? d.textKey : "") << " module=" << c.moduleName
            << " bundle=" << (d.bundleName ? d.bundleName : "") << " tag=" << text(d.tag);
        if (!d.pictureUrl.empty()) out << " picture=" << text(d.pictureUrl) << "#" << d.pictureIndex;
        out << " number=" << d.number << "\n";
    }
    for (const ShortcutEntry& s : bands->shortcuts()) {
        // The key is shown as a character and again in hex, which still identifies keys that have
        // no printable character. Hex and uppercase stay set on the stream, so they are reset at
        // the end to keep later numbers decimal.
        out << "shortcut " << text(s.command) << " " << modifierText(s.modifiers) << static_cast<char>(s.key)
            << " (key 0x" << std::hex << std::uppercase << s.key << " modifiers 0x" << int(s.modifiers) << std::dec
            << std::nouppercase << ")\n";
    }
    platform::writeBandLayouts(out, service<IBandManager>(process));
}

void writeLineClasses(std::ostream& out, TIKO_Process& process) {
    ILineClassRegistry* registry = service<ILineClassRegistry>(process);
    if (!registry) return;
    for (std::uint32_t i = 0; i < registry->count(); ++i) {
        tavo::InterfacePtr<ILineClass> lineClass;
        // A class that cannot be fetched is skipped without ending the listing. The pointer lives
        // inside the loop, so each object is let go before the next is fetched.
        if (FAILED(registry->at(i, lineClass.put())) || !lineClass) continue;
        // Value-initialised, so plain fields that describe leaves alone print as zero and not as
        // garbage.
        LineClassDescription d{};
        lineClass->describe(d);
        out << "lineclass " << text(d.classId) << " \"" << text(d.englishScriptName) << "\"/\""
            << text(d.russianScriptName) << "\" second=" << text(d.secondId) << " name=\"" << text(d.name) << "\"\n";
    }
}

void writeSettingsAndFileTypes(std::ostream& out, TIKO_Process& process) {
    for (const auto& s : platform::registeredSettings(service<ISettingsStorage>(process)))
        out << "setting \"" << text(s.key) << "\" kind=" << text(s.kind) << "\n";
    for (const auto& t : platform::registeredDocumentTypes(service<IDocumentManager>(process))) {
        const FileTypeDescription& d = t.description;
        out << "filetype " << text(d.typeId) << " filter=\"" << text(d.filter) << "\" extensions=";
        for (std::size_t i = 0; i < d.extensions.size(); ++i) out << (i ? "," : "") << text(d.extensions[i]);
        // The casts print the flags as digits even if their type is a byte, which a stream would
        // write as a character.
        out << " description=\"" << text(d.description) << "\" flags=" << int(d.flags[0]) << int(d.flags[1])
            << int(d.flags[2]) << int(d.flags[3]) << " number=" << d.number
            << " picture=" << text(d.picture.url().text()) << " factory=" << (t.hasFactory ? "yes" : "none") << "\n";
    }
}

}  // namespace

void writeRegistrations(std::ostream& out, TIKO_Process& process) {
    writeClasses(out, process);
    writeCommands(out, process);
    writeLineClasses(out, process);
    writeSettingsAndFileTypes(out, process);
}

}  // namespace host
