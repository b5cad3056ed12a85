// meter_knob: a form with a round meter driven by a rotary potentiometer,
// built on the installed VandorC3.
//
//   meter_knob            the form; turn the knob with the mouse
//   meter_knob --check V  sets the knob to V (0..10), waits until the damped
//                         pointer has arrived, and prints the colour of a
//                         pixel on the pointer; exit code 0 when it is the
//                         pointer's colour
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "Forms.h"
#include "Instrund.h"
#include "Potis.h"

class TKnobForm : public TForm {
public:
    explicit TKnobForm(TComponent* AOwner) : TForm(AOwner) {
        TLoadingBracket Bracket(this);  // design values first, then Loaded
        SetName("KnobForm");
        SetCaption("VandorC3: meter and knob");
        SetClientWidth(440);
        SetClientHeight(220);
        SetPosition(poScreenCenter);

        Knob = new TPoti270(this);
        Knob->SetName("Knob");
        Knob->SetParent(this);
        Knob->SetBounds(10, 10, 200, 200);
        Knob->SetValueStart(0);
        Knob->SetValueEnd(10);

        Meter = new TMeter270(this);
        Meter->SetName("Meter");
        Meter->SetParent(this);
        Meter->SetBounds(230, 10, 200, 200);
        Meter->SetValueStart(0);
        Meter->SetValueEnd(10);
        Meter->SetDamping(3);  // the pointer follows in a few ticks of 55 ms
        Meter->SetColPointer(clRed);

        // every turn of the knob sets the meter's value
        Knob->onChanging = [this](TObject*) { Meter->SetValue(Knob->Value()); };
        Bracket.End();
    }

    TPoti270* Knob = nullptr;
    TMeter270* Meter = nullptr;
};

// Sets the knob, lets the meter's pointer arrive and looks at one of its
// pixels, seven tenths of the way from the pivot to the tip.
static int Check(TKnobForm* Form, double Value) {
    Form->Show();
    Application->ProcessMessages();
    Form->Knob->SetValue(Value);
    Form->Meter->SetValue(Form->Knob->Value());
    for (int i = 0; i < 200 && std::fabs(Form->Meter->ShownValue() - Value) > 0.001; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Application->ProcessMessages();
    }
    Application->ProcessMessages();
    const TPoint C = Form->Meter->Pivot(), Tip = Form->Meter->PointerTip();
    const int X = C.X + (Tip.X - C.X) * 7 / 10, Y = C.Y + (Tip.Y - C.Y) * 7 / 10;
    const TColor Seen = Form->Meter->Canvas()->Pixels(X, Y);
    std::printf("value %.3f shown %.3f pointer pixel (%d, %d) colour %06X\n", Value, Form->Meter->ShownValue(), X,
                Y, unsigned(Seen) & 0xFFFFFF);
    return (Seen & 0xFFFFFF) == (Form->Meter->ColPointer() & 0xFFFFFF) ? 0 : 1;
}

int main(int argc, char** argv) {
    Application->Initialize(argc, argv);
    TKnobForm* Form = nullptr;
    Application->CreateForm(Form);
    if (argc == 3 && std::strcmp(argv[1], "--check") == 0) return Check(Form, std::atof(argv[2]));
    Application->Run();
    return 0;
}
