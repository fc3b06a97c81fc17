// The schema editor link: each opened window edits a copy of its own, and printing goes
// to the control that shows the held schema.
#include "../../control/flowchart/ControlFixture.h"
#include "documents/document/SchemaDocument.h"
#include "documents/window/SchemaDocumentWindow.h"
#include "foundation/ComUtilities.h"
#include "interfaces/ISchemaOwner.h"
#include "pelta/printing.h"
#include "quent/document.h"
#include "quent/form.h"
#include "quent/form_exceptions.h"
#include "services/document_opener.h"
#include "services/ui_script.h"
#include "tavo/context_exception.h"

namespace drafel::testing {
namespace {

// Tests the editor link with a real UI service and looks at the windows, log lines and schema
// state it leaves. The link object is used through two interfaces: value gives it a schema, and
// link opens windows or prints. Opening makes a window on a copy of the held schema, which
// shownSchema reaches by way of the window's document. Printing marks the held schema itself, and
// a control that shows this schema takes the mark off again. The switch for open requests is
// shared beyond one test, so it is reset both before and after.
class SchemaEditorLinkTest : public ControlFixture {
  protected:
    void SetUp() override {
        ControlFixture::SetUp();
        ASSERT_TRUE(process->createObject(clsid::kSchemaEditorLink, ISchemaEditorLink::iid, link.putVoid()));
        value = tavo::queryInterface<IGraphicalSchemaValue>(link.get());
        createGraphicalSchema(schema);
        // The copies are checked for this setting later.
        schema->setUseOutput(1);
        platform::DocumentOpener::takesOpenRequests() = false;
    }
    // The windows are closed first, while the fixture and its UI service are still up; the base
    // teardown comes last.
    void TearDown() override {
        for (IUnknown* open : ui().documentWindows())
            ui().closeWindow(*tavo::queryInterface<IFormWindow>(open)->getWindowId(), 0);
        link.reset();
        value.reset();
        schema.reset();
        platform::DocumentOpener::takesOpenRequests() = false;
        ControlFixture::TearDown();
    }
    platform::UIService& ui() { return *platform::UIService::current(); }
    // The schema of the document the window of `index` shows.
    IGraphicalSchema* shownSchema(std::size_t index) {
        auto window = tavo::queryInterface<IDocumentWindow>(ui().documentWindows().at(index));
        IDocument* document = nullptr;
        window->getDocument(&document);
        IGraphicalSchema* shown = static_cast<SchemaDocument*>(document)->schema();
        // getDocument hands out a reference that is given back here. The schema returned is a
        // borrowed pointer that relies on the open window keeping its document, so don't use it
        // after the window is closed.
        document->Release();
        return shown;
    }

    tavo::InterfacePtr<ISchemaEditorLink> link;
    tavo::InterfacePtr<IGraphicalSchemaValue> value;
    tavo::InterfacePtr<IGraphicalSchema> schema;
};

TEST_F(SchemaEditorLinkTest, TwoOpensGiveTwoIndependentCopies) {
    value->setSchema(schema.get());
    // The count is taken before opening, so that it can serve as the measure for the held schema
    // and both copies.
    const std::int32_t before = schema->getElementCount();
    const tavo::URL file(u"file", u"/data/order.qsh");
    link->openEditorWindow(u"Order", file);
    link->openEditorWindow(u"Order", file);
    ASSERT_EQ(ui().documentWindows().size(), 2u);
    IGraphicalSchema* first = shownSchema(0);
    IGraphicalSchema* second = shownSchema(1);
    EXPECT_NE(first, second);
    EXPECT_NE(first, schema.get());
    EXPECT_EQ(first->getOutputMode(), 1) << "the copy keeps the output setting";
    tavo::InterfacePtr<IItemModel> added;
    // An element added to the first copy must show up there and nowhere else: its count goes up by
    // one, the other two stay at before.
    ASSERT_TRUE(first->createElement(added.put(), 0, 0, 0));
    EXPECT_EQ(first->getElementCount(), before + 1);
    EXPECT_EQ(second->getElementCount(), before);
    EXPECT_EQ(schema->getElementCount(), before) << "the held schema stays as it was";
    // Opening also leaves the full path of the file in the value.
    EXPECT_EQ(value->getFileName(), file.fullPathName());
}

TEST_F(SchemaEditorLinkTest, TheOpenerMayTakeTheRequestAndNoSchemaOpensNothing) {
    link->openEditorWindow(u"Order", tavo::URL(u"file", u"/data/order.qsh"));
    EXPECT_TRUE(ui().documentWindows().empty()) << "no schema: nothing happens";
    // The log is checked as well, since an empty window list alone would not rule out a window
    // that was opened and closed again.
    EXPECT_TRUE(ui().log().lines("window").empty());
    value->setSchema(schema.get());
    platform::DocumentOpener::takesOpenRequests() = true;
    link->openEditorWindow(u"Order", tavo::URL(u"file", u"/data/order.qsh"));
    EXPECT_TRUE(ui().documentWindows().empty()) << "the platform opened it itself";
}

// The window the user-interface service cannot show: the caller gets a script error
// that carries the service's exception, and nothing stays open.
TEST_F(SchemaEditorLinkTest, AWindowTheServiceCannotShowReachesTheCallerAsAScriptError) {
    value->setSchema(schema.get());
    const tavo::URL file(u"file", u"/data/order.qsh");
    ui().failNextDocumentWindow("no room on the screen");
    try {
        link->openEditorWindow(u"Order", file);
        // Reached when openEditorWindow returns normally, which would mean that the caller never
        // learns of the failure.
        ADD_FAILURE() << "the failure was swallowed";
    } catch (const tavo::ContextException& raised) {
        ASSERT_NE(raised.inner(), nullptr);
        EXPECT_EQ(raised.inner()->id(), quent::kUIServiceExceptionId);
        // The id and the dynamic type are both checked: the inner exception must still be the
        // service's own, not a plain one with the same text.
        EXPECT_NE(dynamic_cast<const quent::UIServiceException*>(raised.inner()), nullptr);
        EXPECT_EQ(raised.text(), raised.inner()->text());
        EXPECT_NE(orsa::toUtf8(raised.text()).find("no room on the screen"), std::string::npos);
    }
    EXPECT_TRUE(ui().documentWindows().empty());
    // The prepared failure is used up by the first attempt, so the same link and schema now open a
    // window.
    link->openEditorWindow(u"Order", file);
    EXPECT_EQ(ui().documentWindows().size(), 1u) << "the next window opens";
}

TEST_F(SchemaEditorLinkTest, PrintingGoesToTheControlThatShowsTheSchema) {
    link->printSchema(false);
    EXPECT_FALSE(schema->isPrintRequested()) << "no schema: nothing is marked";
    value->setSchema(schema.get());
    pelta::PrinterEntry printer;
    printer.name = u"Printer";
    pelta::Printers::instance().install(printer, true);
    auto control = newControl();
    auto owner = tavo::queryInterface<ISchemaOwner>(control.get());
    owner->setFlowchartMode(true);
    owner->setSchema(schema.get());
    // Cleared before each print, so that the first print line belongs to the call under test.
    ui().log().clear();
    link->printSchema(false);
    EXPECT_FALSE(schema->isPrintRequested()) << "the showing control took the request";
    ASSERT_FALSE(ui().log().lines("print").empty());
    EXPECT_EQ(ui().log().lines("print").front(), "print: print without dialog");
    ui().log().clear();
    link->printSchema(true);
    ASSERT_FALSE(ui().log().lines("print").empty());
    EXPECT_EQ(ui().log().lines("print").front(), "print: print with dialog");
    // With the schema taken out of the control nobody answers the request, and the mark that was
    // gone before now stays set.
    owner->setSchema(nullptr);
    link->printSchema(false);
    EXPECT_TRUE(schema->isPrintRequested()) << "no control shows it: the mark stays";
    // The printers are one shared instance that outlives the test, so the entry is removed by
    // hand.
    pelta::Printers::instance().clear();
}

}  // namespace
}  // namespace drafel::testing
