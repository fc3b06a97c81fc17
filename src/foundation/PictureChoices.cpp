/*
 * Builds one choice object, fills in its value and text, and appends it to a palette editor's
 * list. One routine finds the list through the editor and adds a picture; the other takes a list
 * the caller already holds.
 */
#include "foundation/PictureChoices.h"

#include "services/property_editors.h"

#include "foundation/ComUtilities.h"

namespace drafel {

void addPictureChoice(IUnknown* editor, const tavo::Value& value, const orsa::BasicString& text, IUnknown* picture) {
    if (!picture) return;
    tavo::InterfacePtr<IPictureChoice> choice;
    createPictureChoice(choice);
    // `described` and `choice` are two interfaces of one object, so the value and text set here
    // travel with the choice that is added below.
    auto described = tavo::queryInterface<IStyleChoiceList>(choice.get());
    if (!described) return;
    described->setValue(value);
    described->setText(text);
    choice->setPicture(picture);
    auto choices = tavo::queryInterface<IChoiceEditor>(editor);
    if (!choices) return;
    tavo::InterfacePtr<IValueList> list;
    choices->getChoiceList(list.put());
    if (list) list->addItem(choice.get());
}

void addTextChoice(IValueList* list, std::int32_t value, const orsa::BasicString& text) {
    if (!list) return;
    tavo::InterfacePtr<IPictureChoice> choice;
    createPictureChoice(choice);
    auto described = tavo::queryInterface<IStyleChoiceList>(choice.get());
    if (!described) return;
    // The number is stored as a double: 3 becomes 3.0.
    described->setValue(tavo::Value(static_cast<double>(value)));
    described->setText(text);
    list->addItem(choice.get());
}

}  // namespace drafel
