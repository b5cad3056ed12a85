// Helpers of the program tests: a fresh timer service per test, and running a
// step inside the modal loop that a handler is about to open.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <functional>
#include <memory>

#include "Forms.h"
#include "TestSeams.h"
#include "TestSeamsDialogs.h"
#include "Vandor.h"

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        VandorFinalization();
        VandorInitialization();
        TestSeams::ClearDialogs();
        TestSeams::ClearCommonDialogs();
        TestSeams::ClearBeeps();
    }
    void TearDown() override {
        TestSeams::SetDialogHandler(nullptr);
        TestSeams::SetCommonDialogHandler(nullptr);
        VandorFinalization();
        VandorInitialization();
    }
};

// Runs Step once the event loop turns (inside a modal loop opened meanwhile).
inline void Soon(std::function<void()> Step) { QTimer::singleShot(0, std::move(Step)); }

// A demonstration form F of vandor_t made and shown for each test.
template <class F> class DemoFormTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        Form.reset(new F(nullptr));
        Form->Show();
        TestSeams::FlushPaints();
    }
    void TearDown() override {
        Form.reset();
        ProgramTest::TearDown();
    }
    std::unique_ptr<F> Form;
};
