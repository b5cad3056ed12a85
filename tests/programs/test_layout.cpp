// The layout check: every form of vandor_t and of the ten demonstration
// programs, built offscreen, shown and painted, is looked at for text that
// does not fit where its control draws it and for sibling controls that cover
// each other. vandor_t's forms come from its catalogue, the programs' from
// their own CreateForms, so a form added later is checked without a change
// here. Each offender is reported by form, control and missing pixels.
//
// With VANDOR_LAYOUT_SHOTS=<dir> every form (and state) checked is also
// written there as a PNG.
#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "Brakoninfo.h"
#include "MainForm.h"
#include "ProgramsTestSupport.h"
#include "TestSeams.h"
#include "TextProbe.h"
#include "Txtscroll.h"

#include "BitprobeForms.h"
#include "DraftbenchForms.h"
#include "LevelstripForms.h"
#include "PairtraceForms.h"
#include "Pairtrace2Forms.h"
#include "PenviewForms.h"
#include "SliderForm.h"
#include "SplinebenchForms.h"
#include "TimetraceForms.h"
#include "WavescopeForms.h"
#include "ZeziroForms.h"

namespace {

// A text may lose this many pixels of its cell at the bottom or top (the
// leading above the capitals, the descent below the baseline) and still read
// whole.
constexpr int VerticalSlack = 5;
// A text drawn in a cell lower than this was squeezed to fit and does not read.
// (Exponents of logarithmic scales are drawn 7 pixels high on purpose.)
constexpr int MinReadable = 7;

// The maker's mark that several components print faintly in a corner.
const std::string MakersMark = "brak";

// --- what the layer reports while a form paints ---------------------------
std::vector<TextProbe::TTextDraw>* gDraws = nullptr;
void Collect(const TextProbe::TTextDraw& D) {
    if (gDraws) gDraws->push_back(D);
}

bool IsWithin(const TControl* C, const TWinControl* Ancestor) {
    for (const TControl* P = C; P; P = P->Parent())
        if (P == Ancestor) return true;
    return false;
}

std::string PathOf(const TControl* C, const TCustomForm* Form) {
    std::string S;
    for (const TControl* P = C; P && P != Form; P = P->Parent()) {
        std::string N = P->Name().empty() ? "(" + std::string(typeid(*P).name()) + ")" : P->Name();
        S = S.empty() ? N : N + "." + S;
    }
    return S;
}

// Controls whose texts are content that scrolls or is cut on purpose
// (edits, memos, lists, the text scroller).
bool HoldsContent(const TControl* C) {
    return dynamic_cast<const TCustomEdit*>(C) || dynamic_cast<const TCustomListBox*>(C) ||
           dynamic_cast<const TCustomComboBox*>(C) || dynamic_cast<const TTextScroller*>(C);
}

// Two siblings the forms stack on purpose: the control that lies under the
// others, by form and name, with the reason.
struct TStackedOnPurpose {
    const char* Form;
    const char* Control;
    const char* Reason;
};
const TStackedOnPurpose StackedOnPurpose[] = {
    {"MainForm", "BackGround", "vandor_t's background is stretched over the client area, under everything"},
    {"MainForm", "SpeedPanel/*", "vandor_t's tool buttons are 30 pixels wide on 29-pixel columns (the ini-file "
                                 "button 35): neighbours share their edge"},
    {"KeyBoardDemo", "AlphaBar1/*", "the keys of a keyboard bar share their edges"},
    {"KeyBoardDemo", "AlphaBar2/*", "the keys of a keyboard bar share their edges"},
    {"MainForm", "PenColor", "Draftbench's line-colour spinner stands on the form, over the top panel that holds the "
                             "other attribute controls"},
};

bool Stacked(const TCustomForm* Form, const TControl* A, const TControl* B) {
    for (const auto& S : StackedOnPurpose) {
        if (Form->Name() != S.Form) continue;
        std::string C = S.Control;
        if (C.size() > 2 && C.substr(C.size() - 2) == "/*") {
            // every pair of children of that parent
            const std::string P = C.substr(0, C.size() - 2);
            if (A->Parent() && A->Parent()->Name() == P) return true;
        } else if (A->Name() == C || B->Name() == C) {
            return true;
        }
    }
    return false;
}

std::string Plain(const QString& S) {
    QString T;
    for (int i = 0; i < S.size(); ++i) {
        if (S[i] == QLatin1Char('&') && i + 1 < S.size()) ++i;
        T += S[i];
    }
    return T.toStdString();
}

// The text room of a button drawn by the widget toolkit, and its text.
bool WidgetButtonFit(TControl* C, std::string& Text, int& Needed, int& Room) {
    auto* WC = dynamic_cast<TWinControl*>(C);
    if (!WC || !WC->Widget()) return false;
    auto* B = qobject_cast<QAbstractButton*>(WC->Widget());
    if (!B || B->text().isEmpty()) return false;
    QStyleOptionButton Opt;
    Opt.initFrom(B);
    Opt.text = B->text();
    Opt.rect = B->rect();
    QStyle::SubElement E;
    if (qobject_cast<QCheckBox*>(B)) E = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(B)) E = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<QPushButton*>(B)) E = QStyle::SE_PushButtonContents;
    else return false;
    Room = B->style()->subElementRect(E, &Opt, B).width();
    Text = Plain(B->text());
    Needed = B->fontMetrics().horizontalAdvance(QString::fromStdString(Text));
    if (!B->icon().isNull()) Needed += B->iconSize().width() + 4;
    return true;
}

void AllControls(TWinControl* W, std::vector<TControl*>& Out) {
    for (int i = 0; i < W->ControlCount(); ++i) {
        TControl* C = W->Controls(i);
        Out.push_back(C);
        if (auto* CW = dynamic_cast<TWinControl*>(C)) AllControls(CW, Out);
    }
}

// A spacer draws nothing: it cannot cover anything.
bool DrawsNothing(const TControl* C) {
    auto* B = dynamic_cast<const TBevel*>(C);
    return B && B->Shape() == bsSpacer;
}

bool ShownOnForm(const TControl* C) {
    for (const TControl* P = C; P; P = P->Parent())
        if (!P->Visible()) return false;
    return true;
}

// Looks at one shown form; returns one line per offender.
std::vector<std::string> CheckForm(TCustomForm* Form, const std::vector<TextProbe::TTextDraw>& Draws) {
    std::vector<std::string> Out;
    const std::string FormName = Form->Name();
    std::vector<TControl*> Controls;
    AllControls(Form, Controls);
    std::set<TControl*> Live(Controls.begin(), Controls.end());

    // text cut by the room its control draws it in
    std::set<std::string> Seen;
    std::map<TControl*, std::vector<const TextProbe::TTextDraw*>> ByControl;
    for (const auto& D : Draws) {
        TControl* C = D.Painting;
        if (!C || !Live.count(C) || !ShownOnForm(C) || HoldsContent(C)) continue;
        if (D.Text.find_first_not_of(' ') == std::string::npos) continue;
        ByControl[C].push_back(&D);
        TRect Vis = D.Visible;
        if (!D.Room.IsEmpty() && !IntersectRect(Vis, D.Visible, D.Room)) Vis = TRect();
        int MissingW = D.Box.Width() - (Vis.IsEmpty() ? 0 : Vis.Width());
        int MissingH = D.Box.Height() - (Vis.IsEmpty() ? 0 : Vis.Height());
        std::ostringstream S;
        S << FormName << ": " << PathOf(C, Form) << " \"" << D.Text << "\" ";
        if (MissingW > 0 || MissingH > VerticalSlack) {
            S << "cut by " << MissingW << " x " << MissingH << " px";
        } else if (D.Box.Height() < MinReadable) {
            S << "squeezed to " << D.Box.Height() << " px high (" << MinReadable - D.Box.Height() << " px missing)";
        } else {
            // a child of the control lying on the text
            auto* W = dynamic_cast<TWinControl*>(C);
            TControl* Over = nullptr;
            TRect X;
            for (int i = 0; W && !Over && i < W->ControlCount(); ++i)
                if (W->Controls(i)->Visible() && !DrawsNothing(W->Controls(i)) &&
                    IntersectRect(X, Vis, W->Controls(i)->BoundsRect()))
                    Over = W->Controls(i);
            if (!Over) continue;
            S << "covered by " << Over->Name() << " by " << X.Width() << " x " << X.Height() << " px";
        }
        if (Seen.insert(S.str()).second) Out.push_back(S.str());
    }
    // texts of one control running into each other
    for (auto& [C, L] : ByControl) {
        for (size_t i = 0; i < L.size(); ++i)
            for (size_t j = i + 1; j < L.size(); ++j) {
                // the same text drawn twice is an engraved or shadowed look
                if (L[i]->Canvas != L[j]->Canvas || L[i]->Text == L[j]->Text) continue;
                // the maker's mark is drawn first, faint, under whatever the control draws later
                if (L[i]->Text == MakersMark || L[j]->Text == MakersMark) continue;
                TRect X;
                // cells that only touch (a pixel's overlap) leave the ink apart
                if (!IntersectRect(X, L[i]->Visible, L[j]->Visible) || X.Width() < 2 || X.Height() < 2) continue;
                std::ostringstream S;
                S << FormName << ": " << PathOf(C, Form) << " \"" << L[i]->Text << "\" and \"" << L[j]->Text
                  << "\" overlap by " << X.Width() << " x " << X.Height() << " px";
                if (Seen.insert(S.str()).second) Out.push_back(S.str());
            }
    }
    // buttons, check boxes and radio buttons drawn by the widget toolkit
    for (TControl* C : Controls) {
        if (!ShownOnForm(C)) continue;
        std::string Text;
        int Needed = 0, Room = 0;
        if (WidgetButtonFit(C, Text, Needed, Room) && Needed > Room) {
            std::ostringstream S;
            S << FormName << ": " << PathOf(C, Form) << " \"" << Text << "\" cut by " << Needed - Room << " x 0 px";
            Out.push_back(S.str());
        }
    }
    // siblings covering each other
    std::vector<TWinControl*> Parents{Form};
    for (TControl* C : Controls)
        if (auto* W = dynamic_cast<TWinControl*>(C)) Parents.push_back(W);
    for (TWinControl* P : Parents) {
        if (!ShownOnForm(P)) continue;
        std::vector<TControl*> Kids;
        for (int i = 0; i < P->ControlCount(); ++i)
            if (P->Controls(i)->Visible() && !DrawsNothing(P->Controls(i)) && P->Controls(i)->Width() > 0 &&
                P->Controls(i)->Height() > 0)
                Kids.push_back(P->Controls(i));
        for (size_t i = 0; i < Kids.size(); ++i)
            for (size_t j = i + 1; j < Kids.size(); ++j) {
                TRect X;
                if (!IntersectRect(X, Kids[i]->BoundsRect(), Kids[j]->BoundsRect())) continue;
                if (Stacked(Form, Kids[i], Kids[j])) continue;
                std::ostringstream S;
                S << FormName << ": " << PathOf(Kids[i], Form) << " and " << PathOf(Kids[j], Form) << " overlap by "
                  << X.Width() << " x " << X.Height() << " px";
                Out.push_back(S.str());
            }
    }
    return Out;
}

// --- the programs and their forms -----------------------------------------
struct TFormState {
    const char* Form;   // the form's name
    const char* State;  // what the step shows
    std::function<void(TCustomForm*)> Step;
};

// States beyond the design state that change the layout.
const std::vector<TFormState>& LayoutStates() {
    static const std::vector<TFormState> L = {
        {"SliderDemo", "vertikal unchecked",
         [](TCustomForm* F) { static_cast<VandorT::TSliderDemo*>(F)->VertCheck->SetChecked(false); }},
        {"Form1", "horizontal",
         [](TCustomForm* F) { static_cast<Levelstrip::TForm1*>(F)->Button1Click(nullptr); }},
    };
    return L;
}

struct TProgram {
    const char* Name;
    // Creates the program's forms (owned by the application); returns them in creation order.
    std::function<std::vector<TCustomForm*>()> Create;
    std::function<void()> Forget;  // clears the program's form pointers
};

std::vector<TCustomForm*> ByApplication(const std::function<void()>& CreateForms) {
    size_t Before = Application->Forms().size();
    CreateForms();
    return std::vector<TCustomForm*>(Application->Forms().begin() + long(Before), Application->Forms().end());
}

std::vector<TCustomForm*> VandorTForms() {
    std::vector<TCustomForm*> L;
    auto* Main = new VandorT::TMainForm(Application);
    Main->ShowModalOf = [](TForm*) { return mrOk; };
    L.push_back(Main);
    L.push_back(VandorT::AboutBox = new VandorT::TAboutBox(Application));
    for (const auto& E : VandorT::Catalogue())
        if (const VandorT::TDemoForm* D = VandorT::FindDemoForm(E.FormClass)) L.push_back(D->Create(Application));
    return L;
}

// Each program's form pointers, cleared once the check has freed its forms.
template <class... P> std::function<void()> Clear(P*&... Ptrs) {
    return [&Ptrs...] { ((Ptrs = nullptr), ...); };
}

const TProgram Programs[] = {
    {"vandor_t", VandorTForms,
     [] {
         VandorT::AboutBox = nullptr;
         for (const auto& E : VandorT::Catalogue())
             if (const VandorT::TDemoForm* D = VandorT::FindDemoForm(E.FormClass)) D->Forget();
     }},
    {"Wavescope", [] { return ByApplication(Wavescope::CreateForms); },
     Clear(Wavescope::MainForm, Wavescope::AboutBox)},
    {"Zeziro", [] { return ByApplication(Zeziro::CreateForms); }, Clear(Zeziro::WeckMain, Zeziro::Setup)},
    {"Pairtrace2", [] { return ByApplication(Pairtrace2::CreateForms); },
     Clear(Pairtrace2::xyForm, Pairtrace2::AboutBox)},
    {"Bitprobe", [] { return ByApplication(Bitprobe::CreateForms); },
     Clear(Bitprobe::BitPro, Bitprobe::Setup, Bitprobe::BufferFill, Bitprobe::AboutBox)},
    {"Penview", [] { return ByApplication(Penview::CreateForms); },
     Clear(Penview::MainForm, Penview::Setup, Penview::AboutBox)},
    {"Draftbench", [] { return ByApplication(Draftbench::CreateForms); },
     Clear(Draftbench::MainForm, Draftbench::StrokeTextDlg, Draftbench::AboutBox)},
    {"Timetrace", [] { return ByApplication(Timetrace::CreateForms); },
     Clear(Timetrace::ytForm, Timetrace::FilePrint, Timetrace::AboutBox)},
    {"Splinebench", [] { return ByApplication(Splinebench::CreateForms); },
     Clear(Splinebench::curvForm, Splinebench::AboutBox)},
    {"Levelstrip", [] { return ByApplication(Levelstrip::CreateForms); }, Clear(Levelstrip::Form1)},
    {"Pairtrace", [] { return ByApplication(Pairtrace::CreateForms); },
     Clear(Pairtrace::xyForm, Pairtrace::AboutBox)},
};

// Frees the forms in reverse order and clears the program's pointers.
void Free(const TProgram& P, std::vector<TCustomForm*>& Forms) {
    for (auto It = Forms.rbegin(); It != Forms.rend(); ++It) delete *It;
    Forms.clear();
    P.Forget();
}

class LayoutCheck : public ProgramTest, public ::testing::WithParamInterface<const TProgram*> {};

void Shoot(TCustomForm* Form, const std::string& Program, const std::string& State) {
    const char* Dir = std::getenv("VANDOR_LAYOUT_SHOTS");
    if (!Dir || !*Dir) return;
    QDir().mkpath(Dir);
    std::string N = std::string(Dir) + "/" + Program + "-" + Form->Name() + (State.empty() ? "" : "-" + State) + ".png";
    for (char& c : N)
        if (c == ' ') c = '_';
    TestSeams::Grab(Form).save(QString::fromStdString(N));
}

// Paints the form again from scratch and checks it.
std::vector<std::string> PaintAndCheck(TCustomForm* Form) {
    std::vector<TextProbe::TTextDraw> Draws;
    gDraws = &Draws;
    TextProbe::SetWatcher(Collect);
    std::vector<TControl*> Controls;
    AllControls(Form, Controls);
    Form->Invalidate();
    for (TControl* C : Controls) C->Invalidate();
    TestSeams::FlushPaints();
    TextProbe::SetWatcher(nullptr);
    gDraws = nullptr;
    return CheckForm(Form, Draws);
}

}  // namespace

TEST_P(LayoutCheck, TextsFitAndSiblingsDoNotOverlap) {
    const TProgram& P = *GetParam();
    std::vector<TCustomForm*> Forms = P.Create();
    ASSERT_FALSE(Forms.empty());
    std::vector<std::string> Offenders;
    for (TCustomForm* F : Forms) {
        // the first paint of a main form shows the about box unless it is up already
        for (TCustomForm* G : Forms)
            if (G != F && G->Name() == "AboutBox") G->Show();
        F->Show();
        TestSeams::FlushPaints();
        for (auto& L : PaintAndCheck(F)) Offenders.push_back(L);
        Shoot(F, P.Name, "");
        for (const auto& S : LayoutStates()) {
            if (F->Name() != S.Form) continue;
            S.Step(F);
            TestSeams::FlushPaints();
            for (auto& L : PaintAndCheck(F)) Offenders.push_back(L + " (" + S.State + ")");
            Shoot(F, P.Name, S.State);
        }
        F->Hide();
        for (TCustomForm* G : Forms)
            if (G != F && G->Name() == "AboutBox") G->Hide();
    }
    std::ostringstream All;
    for (const auto& L : Offenders) All << "  " << L << "\n";
    EXPECT_TRUE(Offenders.empty()) << P.Name << ": " << Offenders.size() << " layout faults\n" << All.str();
    Free(P, Forms);
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, LayoutCheck, ::testing::ValuesIn([] {
                             std::vector<const TProgram*> L;
                             for (const auto& P : Programs) L.push_back(&P);
                             return L;
                         }()),
                         [](const ::testing::TestParamInfo<const TProgram*>& I) { return std::string(I.param->Name); });

// The about boxes' version lines, program by program.
TEST_F(ProgramTest, AboutBoxesCarryTheirProgramsVersionLine) {
    const std::map<std::string, std::string> Lines = {
        {"Wavescope", "Oscilloscope Demo (Oscillo-VCL)"}, {"Pairtrace2", "xy-Graph Demo (TxyGraphN-VCL)"},
        {"Bitprobe", "Bitprobe Demo (Logic-VCL)"},        {"Penview", "HPGL Plotter Demo (Plotter-VCL)"},
        {"Draftbench", "Draftbench (DrawWin-VCL)"},       {"Timetrace", "yt-Graph Demo (TytGraph-VCL)"},
        {"Splinebench", "curveSynth Demo (TCurveSynth)"}, {"Pairtrace", "xy-Graph Demo (TxyGraph-VCL)"},
    };
    for (const auto& P : Programs) {
        auto It = Lines.find(P.Name);
        if (It == Lines.end()) continue;
        std::vector<TCustomForm*> Forms = P.Create();
        Demo::TAboutBox* Box = nullptr;
        for (TCustomForm* F : Forms)
            if (auto* B = dynamic_cast<Demo::TAboutBox*>(F)) Box = B;
        ASSERT_NE(Box, nullptr) << P.Name;
        EXPECT_EQ(Box->Version->Caption(), It->second) << P.Name;
        Free(P, Forms);
    }
}
