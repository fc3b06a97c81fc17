// What an editing service may use of the control that holds it: the schema shown,
// the owner interface, the items and the selection, the undo steps, the refreshes,
// the grid, the gates of editing and the view scale. The control hands its services
// an object of this kind, never itself; tests give a service a fake.
#pragma once

#include <cstdint>
#include <vector>

#include "orsa/string.h"
#include "pixan/handles.h"
#include "tavo/base_values.h"
#include "tavo/geometry.h"
#include "tavo/interface_ptr.h"
#include "tavo/value.h"
#include "win/window_types.h"

#include "interfaces/ISchemaItem.h"
#include "interfaces/ISchemaOwner.h"
#include "interfaces/ISearchableTexts.h"
#include "view/ViewScale.h"
#include "view/WindowMapping.h"

struct IGraphicalSchema;

namespace drafel {
class ItemHost;
}

namespace drafel {

class EditContext {
  public:
    virtual ~EditContext() = default;

    // --- the schema, the owner interface and the items ----------------------------------------
    // The schema shown now (not counted): the flowchart schema in flowchart mode, else
    // the route map; null when there is none.
    virtual IGraphicalSchema* currentSchema() = 0;
    // The control's owner interface, the one its items reach.
    virtual ISchemaOwner& owner() = 0;
    // All items of the shown schema in z-order, back-most first, and the selected
    // items in selection order.
    virtual const std::vector<tavo::InterfacePtr<ISchemaItem>>& items() = 0;
    virtual const std::vector<tavo::InterfacePtr<ISchemaItem>>& selection() = 0;
    // The bounds of the selection that the position and size texts show: its shapes,
    // or its lines when it holds only lines. They are taken again by
    // updateSelectionBounds, which an edit that moves or resizes items calls.
    virtual tavo::Rect selectionBounds() = 0;
    virtual void updateSelectionBounds() = 0;

    // --- undo steps ---------------------------------------------------------------------------
    // One named step (a display text) holding a snapshot of the control's state before
    // the caller's edit; the host context and the linked document hear of it.
    virtual void recordUndoStep(const orsa::BasicString& stepName) = 0;
    // A named step that takes every record made until its close, steps recorded
    // meanwhile among them. Opened steps nest: only the outermost close ends the
    // step, and the host context and the document hear of it when it holds records.
    virtual void openUndoStep(const orsa::BasicString& stepName) = 0;
    virtual void closeUndoStep() = 0;

    // --- refreshes ----------------------------------------------------------------------------
    // Repaints the control's whole window.
    virtual void redraw() = 0;
    // The host's command state, when it asks for a refresh.
    virtual void updateCommandState() = 0;
    // The format bar's state, taken again from the selection.
    virtual void refreshFormatState() = 0;

    // --- the grid, the gates and the view -------------------------------------------------------
    // A model point rounded to the nearest grid multiple while the grid is on.
    virtual tavo::Point snapToGrid(const tavo::Point& model) = 0;
    // The control may edit: its host mode is not 0, or its form is editing it.
    virtual bool isEditable() = 0;
    // Editing commands are refused: no schema shown, read-only, or locked by the form.
    virtual bool isBlocked() = 0;
    // The control's read-only flag, as its owner interface answers it.
    virtual bool isReadOnly() = 0;
    // The screen's view scale: the zoom in force, the screen DPI and the scroll origin.
    virtual ViewScale viewScale() = 0;
    // The form has locked the control.
    virtual bool isLocked() = 0;

    // --- the current item and the drawing order -------------------------------------------------
    // The id of the current item; -1 when there is none.
    virtual std::int32_t currentItemId() = 0;
    // Puts the items in a new z-order, back-most first: `ordered` holds every item of
    // items() once. The items' own z-indexes are the caller's to set.
    virtual void reorderItems(std::vector<tavo::InterfacePtr<ISchemaItem>> ordered) = 0;
    // 1 when the selection holds a line or a route point, else 0.
    virtual std::int32_t selectionHasLineOrRoutePoint() = 0;

    // --- moves of the selection and what follows them -------------------------------------------
    // Moves the selected items by `offset` (model units) as a finished drag of `handle`
    // (0 a move) does, recording the drag's own undo step first.
    virtual void applyDragTransform(const tavo::Point& offset, std::int32_t handle) = 0;
    // The lines marked for re-laying and the lines with a free end are brought up to
    // date and fitted around the shapes near them.
    virtual void updatePendingLines() = 0;
    virtual void updateScrollBars() = 0;
    // The platform refreshes the command state of the control's window.
    virtual void refreshWindowCommands() = 0;

    // --- the control's own appearance ------------------------------------------------------------
    // The style provider the form gave the control (not counted); null when none.
    virtual IUnknown* styleProvider() = 0;
    virtual tavo::Font controlFont() = 0;
    // The control's background colour; the control redraws with it.
    virtual void setBackColor(const tavo::Color& colour) = 0;
    // Tab-order mode is on.
    virtual bool isTabOrderMode() = 0;
    // Printing, saving and copying are allowed.
    virtual bool isOutputEnabled() = 0;

    // --- the selection's members and groups -------------------------------------------------------
    // The current item (held), null when there is none.
    virtual tavo::InterfacePtr<ISchemaItem> currentItem() = 0;
    // The selected items that are not connection lines: shapes and free lines.
    virtual std::int32_t countSelectedNonConnectionItems() = 0;
    // The item belongs to a group (id not 0) and every member of it is selected.
    virtual bool isWholeGroupSelected(ISchemaItem* item) = 0;
    // One more than the largest group id ever given (1 when none was); and the record
    // of an id given, which ungrouping never takes back.
    virtual std::int32_t nextGroupId() = 0;
    virtual void addGroupId(std::int32_t groupId) = 0;

    // --- output: printing and saving ----------------------------------------------------------
    // Raises a script event of the control to its advised handlers, which may change
    // the values (such as a cancel flag) that the caller reads back.
    virtual void raiseControlEvent(std::int32_t eventId, std::vector<tavo::Value>& values) = 0;
    // The flowchart-mode schema (not counted); null while a route map is shown.
    virtual IGraphicalSchema* flowchartSchema() = 0;
    // The file the host named for the schema (empty when it named none), and the path
    // of the last save, which the save dialog proposes without it.
    virtual orsa::BasicString schemaFileName() = 0;
    virtual orsa::BasicString defaultFileName() = 0;
    // A save wrote `fullPath`: it becomes the default file name and the file name of the
    // control's held schema value; the schema file name stays.
    virtual void noteSavedFile(const orsa::BasicString& fullPath) = 0;
    // Draws the schema into a printer's device at the print scale, inside the target
    // rectangle (device pixels): no background, no selection marks. The page-draw
    // option is the print setting handed on to the drawing.
    // --- the clipboard -------------------------------------------------------------------------
    // The scroll position: the model point at the view's top-left corner.
    virtual tavo::Point scrollPosition() = 0;
    // The control's delete of the selection, one undo step, then a redraw.
    virtual void deleteSelection() = 0;
    // The control's window, which the clipboard is opened for.
    virtual HWND window() = 0;

    // The control's print-job callbacks (IPrintable, not counted), for the platform's
    // print service.
    virtual IUnknown* printable() = 0;
    // The object the shown route map belongs to, as the host set it (not counted); null
    // when the host set none. The print title is the platform's presentation of it.
    virtual IUnknown* metadataObject() = 0;
    virtual void drawForPrint(pixan::_VDC device, const ViewScale& scale, const tavo::Rect& target,
                              bool pageDrawOption) = 0;

    // --- inserting pasted items -------------------------------------------------------------------
    // The design alias of the control's schema context, which new elements are added
    // with; 0 without a context.
    virtual std::int32_t designAlias() = 0;
    // The control as its items know it: a new item gets it as its owner before it loads.
    virtual ItemHost& itemHost() = 0;
    // Gives a new item the control's style source, schema context and service object.
    virtual void setupNewItem(ISchemaItem* item) = 0;
    // Puts an item into items() above every other: one more than the largest z-index.
    virtual void placeOnTop(ISchemaItem* item) = 0;
    // The group id has been given in the control (the record addGroupId keeps).
    virtual bool isGroupIdUsed(std::int32_t groupId) = 0;
    // The grid is on; its steps, each at least 1.
    virtual bool isGridEnabled() = 0;
    virtual tavo::Size gridStep() = 0;
    // The window's mapping (DPI, zoom and scroll position) and its client area's size
    // in pixels.
    virtual WindowMapping windowMapping() = 0;
    virtual tavo::Size clientSize() = 0;
    // The lines waiting to be re-laid: the queue emptied, the lines near a rectangle
    // queued, lines queued by id, and the queue re-laid without offering them shapes.
    virtual void clearPendingLines() = 0;
    virtual void markLinesInRect(const tavo::Rect& rect) = 0;
    virtual void markLinesForUpdate(const std::vector<std::uint32_t>& lineIds) = 0;
    virtual void relayPendingLines() = 0;
    // Offers a placed item to the lines until one attaches a free end to it.
    virtual void fitLinesAroundItem(ISchemaItem* item) = 0;
    // The selection emptied with no current item, and an item added to it (the first
    // added becomes current). While held, the selection's script events are only
    // noted; releasing fires each noted event once.
    virtual void clearSelection() = 0;
    virtual void addToSelection(ISchemaItem* item) = 0;
    virtual void holdSelectionEvents() = 0;
    virtual void releaseSelectionEvents() = 0;

    // --- find and replace -----------------------------------------------------------------------
    // The searchable texts of the schema shown: the control's search provider, made on
    // first use and bound to the schema on the screen; null when it cannot be made.
    virtual tavo::InterfacePtr<ISearchableTexts> searchableTexts() = 0;
    // An item's title is being edited in place.
    virtual bool isEditingTitle() = 0;
};

}  // namespace drafel
