// A test fixture with a form of a given client size on clBtnFace: controls
// are placed on it with Make and shown with ShowForm; Log collects events.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <string>
#include <vector>

#include "Forms.h"
#include "TestSeams.h"

class FormTest : public ::testing::Test {
protected:
    FormTest(int ClientWidth, int ClientHeight) : FClientWidth(ClientWidth), FClientHeight(ClientHeight) {}
    void SetUp() override {
        Form = new TForm(nullptr);
        Form->SetClientWidth(FClientWidth);
        Form->SetClientHeight(FClientHeight);
        Form->SetColor(clBtnFace);
    }
    void TearDown() override { delete Form; }
    template <class C> C* Make(int L, int T, int W, int H) {
        auto* X = new C(Form);
        X->SetParent(Form);
        X->SetBounds(L, T, W, H);
        return X;
    }
    void ShowForm() {
        Form->Show();
        QCoreApplication::processEvents();
        TestSeams::FlushPaints();
    }

    TForm* Form = nullptr;
    std::vector<std::string> Log;

private:
    int FClientWidth, FClientHeight;
};
