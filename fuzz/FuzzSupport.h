// What the fuzz targets share: one process with the module loaded for the whole run,
// the stored form of an object as text through the platform's memory blocks and
// list-stream objects, and the checks of a reader's promise. A broken promise prints
// what broke and aborts, which libFuzzer reports with the input that did it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "process/process.h"
#include "schemamodel/schema_interfaces.h"
#include "tavo/interface_ptr.h"
#include "tavo/stream_objects.h"

namespace fuzz {

// The process, made with the module loaded at the first call and kept to the end.
TIKO_Process& process();
// Called first in every run: the stand-in's services forget what they recorded for
// tests (the pictures asked for, the user-interface log, the drawing interface's
// deleted objects), which a process that lives for millions of runs would otherwise
// keep.
void beginRun();

// An object the process makes by class id, asked for `I`.
template <class I>
tavo::InterfacePtr<I> make(const GUID& clsid) {
    tavo::InterfacePtr<I> result;
    process().createObject(clsid, I::iid, result.putVoid());
    return result;
}

// The input as text.
inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Runs `write` on a writer over a fresh memory block and returns what it wrote.
std::string written(const std::function<void(IListOutStreamHolder*)>& write);
// Runs `read` on a reader over `text`. True when it returns; false when it throws
// tavo::Exception, the error every reader promises. Any other exception goes on.
bool readsWithoutError(std::string_view text, const std::function<void(IListInStreamHolder*)>& read);

// What `object` saves.
std::string savedText(IListStreamPersist& object);

// Aborts naming the promise when `kept` is false.
void require(bool kept, const char* promise);
// Aborts when the two texts differ, printing both.
void requireSame(const std::string& expected, const std::string& found, const char* promise);

// The promise of a stored form, over any object that stores itself: a load that fails
// leaves the saved text (and what `state` tells of the object) as it was; after one
// that succeeds, the saved text loads into a fresh object that saves it again alike.
// Answers the object loaded, null after a failed load.
tavo::InterfacePtr<IListStreamPersist> checkStoredForm(std::string_view input, const std::function<tavo::InterfacePtr<IListStreamPersist>()>& fresh,
                     const std::function<std::string(IListStreamPersist&)>& state = {});

// A schema of the platform's model with view properties and one element of every kind.
tavo::InterfacePtr<IGraphicalSchema> schemaWithElements();
// Asks of every element of a loaded schema what painting and hit tests ask (its
// rectangle, a line's bounds, a hit test) and creates one element more, whose id must
// lie between 1 and the int32 top.
void exerciseSchema(IGraphicalSchema& schema);

// The stored form of the element of `kind` in a schema with elements (checkStoredForm),
// with the schema's own stored form kept by a failed load too; a loaded element is
// asked what painting and hit tests ask. Then the module's item class `itemClass`
// reads the same input, failing only with tavo::Exception.
void checkElementForm(std::string_view input, std::int32_t kind, const GUID& itemClass);

}  // namespace fuzz
