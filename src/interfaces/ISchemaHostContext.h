// The context object a form or a document hands the control it hosts: it knows the
// object the shown schema belongs to and the schema itself, and it wants to hear
// about every change of the control's undo history.
#pragma once

#include "com/unknown.h"

struct ISchemaHostContext : IUnknown {
    static constexpr GUID iid = com::guid("E66A75BC-5D85-4BF6-B9D0-D63C98EC4727");

    virtual void reservedContext3() {}
    // 4: the object the schema belongs to (counted), or null.
    virtual void getOwnerObject(IUnknown** owner) = 0;
    virtual void reservedContext5() {}
    // 6: the object of the graphical schema to show (counted).
    virtual void getSchemaObject(IUnknown** schema) = 0;
    // 7, 8: a step was recorded, undone or redone; called in this order.
    virtual void onHistoryChanged() = 0;
    virtual void onHistoryChangeDone() = 0;

  protected:
    ~ISchemaHostContext() = default;
};
