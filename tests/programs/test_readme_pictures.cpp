// The pictures of the README: a form with some of the instruments and the
// x/y recorder program with its four curves, rendered as the screen shows
// them. They go to build/test-output/; with VANDOR_DOCS_PICTURES=1 also to
// docs/ (how docs/instruments.png and docs/pairtrace.png are made).
#include <QImage>

#include <cstdlib>
#include <string>

#include "Disp7s.h"
#include "Instrect.h"
#include "Instrund.h"
#include "PairtraceForms.h"
#include "Potis.h"
#include "ProgramsTestSupport.h"
#include "Tasten.h"

namespace {

class ReadmePictures : public ProgramTest {
protected:
    // Saves the picture for the tests' output and, when asked, for docs/.
    static void Keep(const QImage& Img, const std::string& Name) {
        ASSERT_FALSE(Img.isNull());
        TestSupport::SavePng(Img, "readme_" + Name);
        if (const char* Docs = std::getenv("VANDOR_DOCS_PICTURES"); Docs && std::string(Docs) == "1")
            ASSERT_TRUE(Img.save(QString::fromStdString(std::string(VANDOR_SOURCE_DIR) + "/docs/" + Name + ".png")));
    }
};

}  // namespace

TEST_F(ReadmePictures, Instruments) {
    TForm Form(nullptr);
    TDisp7Seg* Digits = nullptr;
    TGaugeGp* Gauge = nullptr;
    {
        TLoadingBracket Bracket(&Form);
        Form.SetCaption("VandorC3");
        Form.SetClientWidth(640);
        Form.SetClientHeight(250);
        Form.SetColor(clSilver);

        auto* Knob = new TPoti270(&Form);
        Knob->SetParent(&Form);
        Knob->SetBounds(10, 10, 150, 150);
        Knob->SetValueStart(0);
        Knob->SetValueEnd(10);
        Knob->SetValue(6.5);

        auto* Round = new TMeter270(&Form);
        Round->SetParent(&Form);
        Round->SetBounds(170, 10, 150, 150);
        Round->SetValueStart(0);
        Round->SetValueEnd(10);
        Round->SetValue(6.5);

        auto* Wide = new TMeter120(&Form);
        Wide->SetParent(&Form);
        Wide->SetBounds(330, 10, 300, 150);
        Wide->SetValueStart(0);
        Wide->SetValueEnd(10);
        Wide->SetValue(8.2);

        Digits = new TDisp7Seg(&Form);
        Digits->SetParent(&Form);
        Digits->SetBounds(10, 175, 200, 64);
        Digits->SetDispSize(4);

        Gauge = new TGaugeGp(&Form);
        Gauge->SetParent(&Form);
        Gauge->SetBounds(220, 175, 300, 64);

        auto* Led = new TLedButton(&Form);
        Led->SetParent(&Form);
        Led->SetBounds(530, 185, 100, 44);
        Led->SetButtonStyle(tsPushPull);
        Led->SetCaption("OFF");
        Led->SetCaption1("ON");
        Led->SetColLed(clLime);
        Led->SetLedOn(true);
        Led->SetDown(true);
        Bracket.End();
    }
    Form.Show();
    Digits->SetValueStr("12.34");
    Gauge->SetPercent(70);
    TestSeams::FlushPaints();
    Keep(TestSeams::Grab(&Form), "instruments");
}

TEST_F(ReadmePictures, XyRecorderProgram) {
    auto* F = new Pairtrace::TxyForm(nullptr);
    F->Frame.ShowModal = [](TForm*) { return mrOk; };  // no about box over the picture
    F->DoCreate();
    F->Show();
    F->JoinBtnDown(nullptr);  // lines, as the pressed "Join" button says
    for (int c = 1; c <= 4; ++c) F->FillChannel(c);
    TestSeams::FlushPaints();
    Keep(TestSeams::Grab(F), "pairtrace");
    delete F;
}
