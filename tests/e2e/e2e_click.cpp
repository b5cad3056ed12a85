// End-to-end program: a form with one custom-painted control. Each click on the
// control moves a white mark to the click position and flips the face between
// blue and red; the caption counts the clicks ("Clicks: N", traced), each click
// beeps (traced). With E2E_SHOT_DIR set it saves a screenshot of the X display
// after every click (shot<N>.png). The second click closes the main form.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdlib>
#include <string>

#include "Controls.h"
#include "Forms.h"
#include "Windows.h"

namespace {

class TClickPad : public TCustomControl {
public:
    explicit TClickPad(TComponent* AOwner) : TCustomControl(AOwner) {}
    int Clicks = 0;
    TPoint Mark{-100, -100};
    std::function<void()> OnClicked;

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(Clicks % 2 ? clRed : clBlue);
        Canvas()->FillRect(ClientRect());
        Canvas()->Brush()->SetColor(clWhite);
        Canvas()->FillRect(TRect(Mark.X - 10, Mark.Y - 10, Mark.X + 10, Mark.Y + 10));
    }
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override {
        if (Button != mbLeft || Shift != TShiftState{ssLeft}) return;
        ++Clicks;
        Mark = TPoint(X, Y);
        Invalidate();
        MessageBeep(0);
        if (OnClicked) OnClicked();
    }
};

class TClickForm : public TForm {
public:
    explicit TClickForm(TComponent* AOwner) : TForm(AOwner) {
        TLoadingBracket Bracket(this);
        SetCaption("E2E Click");
        SetBorderStyle(bsSingle);
        SetBounds(40, 40, 260, 200);
        Pad = new TClickPad(this);
        Pad->SetParent(this);
        Pad->SetBounds(10, 10, 200, 140);
    }
    TClickPad* Pad;
};

TClickForm* MainForm = nullptr;

void SaveShot(int N) {
    const char* Dir = std::getenv("E2E_SHOT_DIR");
    if (!Dir || !*Dir) return;
    QCoreApplication::processEvents();
    QScreen* S = QGuiApplication::primaryScreen();
    std::string Path = std::string(Dir) + "/shot" + std::to_string(N) + ".png";
    if (S && S->grabWindow(0).save(QString::fromStdString(Path), "PNG")) VandorTrace("File", Path);
}

}  // namespace

int main(int argc, char** argv) {
    Application->Initialize(argc, argv);
    Application->SetTitle("E2E Click");
    Application->CreateForm(MainForm);
    MainForm->Pad->OnClicked = [] {
        TClickPad* P = MainForm->Pad;
        P->Update();
        MainForm->SetCaption("Clicks: " + std::to_string(P->Clicks) + " at " + std::to_string(P->Mark.X) + "," +
                             std::to_string(P->Mark.Y));
        int N = P->Clicks;
        QTimer::singleShot(200, [N] {
            SaveShot(N);
            if (N >= 2) MainForm->Close();
        });
    };
    MainForm->OnShow = [](TObject*) {
        QTimer::singleShot(300, [] {
            SaveShot(0);
            VandorTrace("Ready", "E2E Click");
        });
    };
    QTimer::singleShot(60000, [] { Application->Terminate(); });  // never hang a test run
    Application->Run();
    return 0;
}
