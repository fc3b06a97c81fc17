// What the control tests share: a process with the module loaded, the recording
// drawing interface and a fresh input state, and control objects made through the
// process by class id.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "control/flowchart/FlowchartControl.h"
#include "module/ClassList.h"
#include "foundation/Module.h"
#include "module/ModuleMain.h"
#include "gdi/recording_gdi.h"
#include "pelta/input_state.h"
#include "pelta/metrics.h"
#include "platform/catalog.h"
#include "platform/input.h"
#include "process/process.h"
#include "process/module.h"
#include "services/notification_service.h"
#include "services/property_palette.h"
#include "tavo/interface_ptr.h"

namespace drafel::testing {

inline void* queryRaw(IUnknown* object, const GUID& iid) {
    void* out = nullptr;
    if (FAILED(object->QueryInterface(iid, &out)) || !out) return nullptr;
    static_cast<IUnknown*>(out)->Release();
    return out;
}

class ControlFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::resetVirtualClock();
        platform::InputQueue::instance().clear();
        pelta::resetInputState();
        pelta::setContextDPI(96);
        savedGdi_ = moduleVirtualGdi;
        moduleVirtualGdi = &platform::processGdi();
        process = platform::createStandardProcess();
        processAttach();
        moduleMain(process.get(), &registrar_, kLoadModule);
    }
    void TearDown() override {
        // The palette holds what it shows, a control among them: it lets go while the
        // process still serves the control's last calls.
        if (auto* palette = static_cast<IPropertyPalette*>(process->getService(IPropertyPalette::iid)))
            palette->reset();
        moduleMain(process.get(), &registrar_, kUnloadModule);
        process.reset();
        tavo::set_current_process(nullptr);
        processDetach();
        moduleVirtualGdi = savedGdi_;
        pelta::resetInputState();
        platform::resetVirtualClock();
    }

    // A plain control made by the process, held by its IUnknown.
    tavo::InterfacePtr<IUnknown> newControl() {
        tavo::InterfacePtr<IUnknown> made;
        EXPECT_TRUE(process->createObject(clsid::kFlowchartControl, IUnknown::iid, made.putVoid()));
        return made;
    }
    // The control behind an interface pointer of it.
    static FlowchartControl& controlOf(IUnknown* object) {
        return *static_cast<FlowchartControl*>(static_cast<IPropertyProvider*>(queryRaw(object, IPropertyProvider::iid)));
    }
    platform::NotificationService& notifications() {
        return *platform::NotificationService::from(
            static_cast<INotificationService*>(process->getService(INotificationService::iid)));
    }

    std::unique_ptr<TIKO_Process> process;

  private:
    TIKO_ClassRegistrar registrar_;
    IVirtualGdi* savedGdi_ = nullptr;
};

}  // namespace drafel::testing
