// A process with every stand-in service, and the UI service's stand-in of it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "pelta/input_state.h"
#include "platform/catalog.h"
#include "platform/input.h"
#include "services/ui_script.h"

namespace ui_test {

template <class Interface>
Interface* serviceOf(TIKO_Process& process) {
    return static_cast<Interface*>(process.getService(Interface::iid));
}

class ProcessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::InputQueue::instance().clear();
        platform::resetVirtualClock();
        pelta::resetInputState();
        process_ = platform::createStandardProcess();
        ui_ = serviceOf<IUIService>(*process_);
        ASSERT_NE(ui_, nullptr);
        standIn_ = platform::UIService::from(ui_);
        ASSERT_NE(standIn_, nullptr);
    }
    void TearDown() override {
        platform::InputQueue::instance().clear();
        // ui_ and standIn_ point into the process without owning anything, so they must not be
        // used after this line.
        process_.reset();
        tavo::set_current_process(nullptr);
    }

    platform::UIScript& script() { return standIn_->script(); }
    std::vector<std::string> log() const { return standIn_->log().lines(); }
    std::string lastLine() const {
        auto lines = standIn_->log().lines();
        // An empty log gives an empty string, as back() needs at least one line.
        return lines.empty() ? std::string() : lines.back();
    }

    std::unique_ptr<TIKO_Process> process_;
    IUIService* ui_ = nullptr;
    platform::UIService* standIn_ = nullptr;
};

}  // namespace ui_test
