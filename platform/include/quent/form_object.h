// The stand-in's form object. A form takes its elements from a table of descriptions
// keyed by form file name (the last part of the description URL), not from files; a
// test or the host may define more. The form object is made only aggregated, answers
// IForm and the IFormWindow operations a controller forwards, and owns its view,
// which holds the elements. `runForm` is what the user-interface service does with a
// form window it is asked to open: initialise it, then play the scripted answer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "com/object.h"
#include "process/process.h"
#include "quent/form.h"
#include "services/command_handler.h"
#include "tavo/geometry.h"

namespace platform {
struct FormAnswer;
class UILog;
}  // namespace platform

namespace quent {

// One element of a form description.
struct ElementDescription {
    enum class Kind : std::uint8_t {
        numberField,   // a field of numbers
        stringField,   // a field of texts
        booleanField,  // a check box
        valueField,    // a field of any value
        list,          // a list of choices, its value the current item's
        option,        // an option: state 0 or 1
        button,
    };
    std::int32_t id = 0;
    Kind kind = Kind::button;
    // A button's caption, such as "OK" or "Cancel", which an answer may name.
    std::string caption;
};

class TIKO_API FormDescriptions {
  public:
    // Replaces the description of a form file ("FindDialog.f").
    static void define(std::u16string_view fileName, std::vector<ElementDescription> elements);
    static void remove(std::u16string_view fileName);
    // Null when the file has no description.
    static const std::vector<ElementDescription>* find(std::u16string_view fileName);
};

// What a test or the host may read of a running or ended form.
struct FormState {
    bool loaded = false;         // a description was loaded
    bool ended = false;
    std::int32_t endCode = 0;
    orsa::BasicString formName;  // as the controller set it on the view
    tavo::URL description;
    tavo::URL helpUrl;
    std::vector<GUID> attachedKinds;  // kinds of the objects attached to the view
    std::int32_t clientVariant = 0;   // the interface variant given to element 0
    // Where the view's client area sits on the screen, and its size, for the elements
    // made by class id.
    tavo::Point clientOrigin{100, 50};
    tavo::Size clientSize{600, 400};
};

// The state of the stand-in form object aggregated into `controller` (queried through
// it); null when it has none.
TIKO_API FormState* formStateOf(IUnknown* controller);

// A form window the platform shows gets an id of its own (until then its id is the
// null id); false when `controller` aggregates no stand-in form object.
TIKO_API bool giveWindowId(IUnknown* controller);

// The objects of the elements the view of `controller` made by class id, in order
// (not counted).
TIKO_API std::vector<IUnknown*> hostedElements(IUnknown* controller);

// A command of a form window: to the window's handler first, then to each element made
// by class id that handles commands; true when one of them took it.
TIKO_API bool executeWindowCommand(IUnknown* window, const CommandInvocation& command);
TIKO_API bool updateWindowCommandState(IUnknown* window, ICommandUIState* state);

// Runs a form window to its end: initializeForm (false: 0, the form did not open),
// then the answer's actions in order until a handler ends the form, then its button
// (pressed when the form names a button so, else it ends the form with its code).
// Without an answer the form ends with 2. Each step goes to the log as a "form" line.
// False when `window` aggregates no stand-in form object.
TIKO_API bool runForm(IUnknown* window, const platform::FormAnswer* answer, platform::UILog& log,
                      std::int32_t& endCode);

}  // namespace quent
