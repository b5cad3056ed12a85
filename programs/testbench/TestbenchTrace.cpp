#include "TestbenchTrace.h"

#include <QTimer>
#include <QWidget>

#include <string>

namespace VandorT {

namespace {
void TraceControls(TWinControl* W) {
    for (int i = 0; i < W->ControlCount(); ++i) {
        TControl* C = W->Controls(i);
        if (!C->Visible()) continue;
        if (!C->Name().empty()) {
            TPoint P = C->ClientToScreen(TPoint(C->Width() / 2, C->Height() / 2));
            VandorTrace("Pos", C->Name() + " " + std::to_string(P.X) + " " + std::to_string(P.Y));
        }
        if (auto* WC = dynamic_cast<TWinControl*>(C)) TraceControls(WC);
    }
}
}  // namespace

void TraceForm(TForm* Form) {
    if (!VandorTraceEnabled()) return;
    // once the window manager has placed the window; a form freed before then
    // takes its widget and the pending step with it
    QTimer::singleShot(300, Form->Widget(), [Form] {
        if (!Form->Visible()) return;
        TraceControls(Form);
        VandorTrace("Ready", Form->Caption());
    });
}

}  // namespace VandorT
