// The package registration: the palette pages with their components in the
// palette's order, creating every registered component on a form, and the
// hint editor installed for the Hint of controls only.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DesignIntf.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TestSeams.h"
#include "Vandor.h"
#include "VandorHintEditor.h"
#include "Vandpreg.h"

namespace {

// Pairs a class name with its page. The position in the table matters, because the order on a page
// is taken from it.
struct TPaletteRow {
    const char* Class;
    const char* Page;
};

// The palette as the package has it, in registration order.
const TPaletteRow Palette[] = {
    {"TSmartTimer", "VdSystem"},      {"TBevel3D", "Vandor"},         {"TLedCheck", "Vandor"},
    {"TPictButton", "Instrumente"},   {"TLedButton", "Instrumente"},  {"TMultiBmp", "Vandor"},
    {"TTextSpin", "Instrumente"},     {"TSerieSpin", "Instrumente"},  {"TCombiSpin", "Instrumente"},
    {"TSlideButton", "Instrumente"},  {"TBoxLine", "Vandor"},         {"TArrowBtn", "Vandor"},
    {"TSysInfo", "VdSystem"},         {"TIconize", "VdSystem"},       {"TSpy", "VdSystem"},
    {"TStack", "VdSystem"},           {"TStroke", "Vandor"},          {"TSlider", "Instrumente"},
    {"TPoti270", "Instrumente"},      {"TSelector270", "Instrumente"}, {"TPotiSlide", "Instrumente"},
    {"TSelectorSlide", "Instrumente"}, {"TPoti10T", "Instrumente"},   {"TGaugeGp", "Instrumente"},
    {"TMagicEye", "Instrumente"},     {"TMeterPanelH", "Instrumente"}, {"TMeterPanelV", "Instrumente"},
    {"TMeter120", "Instrumente"},     {"TMeter180", "Instrumente"},   {"TMeter270", "Instrumente"},
    {"TMeter360", "Instrumente"},     {"TKompass", "Vandor"},         {"TZeziro", "Vandor"},
    {"TDisp7Seg", "Instrumente"},     {"TSpin7Seg", "Instrumente"},   {"TCtrlTimer", "VdSystem"},
    {"TRecControl", "Displays"},      {"TPlaySound", "VdSystem"},     {"TBitWin", "VdSystem"},
    {"TScrnSaveCtrl", "VdSystem"},    {"TVdProcPriority", "VdSystem"}, {"TNumEdit", "Vandor"},
    {"TFiFo", "Vandor"},              {"TIniEditor", "VdSystem"},     {"TPrecTimer", "VdSystem"},
    {"TAlphaBar", "Vandor"},          {"TJoyStick", "Vandor"},        {"TUpDownT", "Vandor"},
    {"TLeftRightT", "Vandor"},        {"TPickBox", "Vandor"},         {"TDoubleInst", "VdSystem"},
    {"TFormSize", "Vandor"},          {"TRollBar", "Vandor"},         {"TRotLabel", "Vandor"},
    {"TBackGround", "Vandor"},        {"TGamePort", "VdSystem"},      {"TVersInfo", "VdSystem"},
    {"TDataStrings", "VdSystem"},     {"TExecExe", "VdSystem"},       {"TComPort", "VdSystem"},
    {"TTextScroller", "Displays"},    {"TLevelstrip", "Displays"},    {"TChartBase", "Displays"},
    {"TOscillo", "Displays"},         {"TytGraph", "Displays"},       {"TxyGraph", "Displays"},
    {"TxyGraphN", "Displays"},        {"TDrawWin", "Displays"},       {"TPlotter", "Displays"},
    {"TLogic", "Displays"},           {"TCurveSynth", "Displays"},
};

// The components whose units are still being built: they may be missing.
const std::set<std::string> NotYetBuilt = {"TBitWin", "TScrnSaveCtrl", "TVdProcPriority"};

// Registers the package afresh for each test. Inside the fixture its own name hides the Vandpreg
// of the package, which is why Register is called with a leading ::.
class Vandpreg : public ::testing::Test {
protected:
    void SetUp() override {
        VandorFinalization();
        VandorInitialization();
        // Registrations live in program-wide lists, so those of an earlier test have to go before
        // the package registers again.
        UnregisterDesignClasses();
        ::Vandpreg::Register();
    }
    void TearDown() override {
        // Leaves the lists empty for later tests in the same program, which may register classes
        // of their own.
        UnregisterDesignClasses();
        VandorFinalization();
        VandorInitialization();
    }
};

}  // namespace

TEST_F(Vandpreg, PagesHoldTheirComponentsInPaletteOrder) {
    // Checks the table itself first: 22, 18, 19 and 12 make up the 71 rows, so a row added, lost
    // or put on a wrong page is noticed before the comparison with the real palette.
    std::map<std::string, int> Designed;
    for (const TPaletteRow& R : Palette) ++Designed[R.Page];
    ASSERT_EQ(std::size(Palette), 71u);
    EXPECT_EQ(Designed["Instrumente"], 22);
    EXPECT_EQ(Designed["VdSystem"], 18);
    EXPECT_EQ(Designed["Vandor"], 19);
    EXPECT_EQ(Designed["Displays"], 12);

    // pages in the order they were first named
    EXPECT_EQ(PalettePages(), (std::vector<std::string>{"VdSystem", "Vandor", "Instrumente", "Displays"}));
    // Shared by the four pages, because the total below needs the missing names of all of them.
    std::vector<std::string> Missing;
    for (const char* Page : {"Instrumente", "VdSystem", "Vandor", "Displays"}) {
        SCOPED_TRACE(Page);
        std::vector<std::string> Expected;
        // Walking the whole table and keeping one page preserves the order of registration.
        // VdSystem, for example, starts with TSmartTimer, TSysInfo, TIconize.
        for (const TPaletteRow& R : Palette) {
            if (std::string(R.Page) != Page) continue;
            // A class that cannot be found is left out of Expected, so a gap does not also fail
            // the order check of its page.
            if (FindComponentClass(R.Class)) Expected.push_back(R.Class);
            else Missing.push_back(R.Class);
        }
        EXPECT_EQ(PaletteComponents(Page), Expected);
    }
    // Catches a class registered but not listed: with none missing, one extra class would make 72.
    EXPECT_EQ(RegisteredComponents().size() + Missing.size(), 71u) << "nothing outside the palette";
    // Only names in NotYetBuilt may be absent. When all of them are registered, Missing is empty
    // and this loop does nothing.
    for (const std::string& M : Missing) EXPECT_TRUE(NotYetBuilt.count(M)) << M << " is built but not registered";
    // The names are printed as a reminder only; they do not fail the test.
    if (!Missing.empty()) {
        std::string L;
        for (const std::string& M : Missing) L += " " + M;
        std::printf("[ note ] not registered yet:%s\n", L.c_str());
    }
}

TEST_F(Vandpreg, RegisteringAgainAddsNothing) {
    // Taken from the registration done in SetUp, so the test does not depend on how many
    // components are built.
    const size_t Count = RegisteredComponents().size();
    ::Vandpreg::Register();
    EXPECT_EQ(RegisteredComponents().size(), Count);
    // The one property editor is that of the hints; a second registration must not add another.
    EXPECT_EQ(PropertyEditorCount(), 1);
    // a package loaded anew after an unload registers everything again
    UnregisterDesignClasses();
    // Shows that the unload really emptied the lists; otherwise the equal counts below would prove
    // nothing.
    EXPECT_TRUE(PalettePages().empty());
    ::Vandpreg::Register();
    EXPECT_EQ(RegisteredComponents().size(), Count);
    EXPECT_EQ(PropertyEditorCount(), 1);
}

TEST_F(Vandpreg, EveryRegisteredComponentIsCreatedOnAFormAndShown) {
    // Kept on the heap because deleting it is part of the test: it frees all the components made
    // here.
    auto* Form = new TForm(nullptr);
    Form->SetClientWidth(640);
    Form->SetClientHeight(480);
    // Set before anything is created, because the new components take over the designing state
    // from their owner.
    Form->SetDesigning(true);
    std::vector<TComponent*> Made;
    for (const TPaletteEntry& E : RegisteredComponents()) {
        SCOPED_TRACE(E.Class.Name);
        TComponent* C = CreateComponent(E.Class.Name, Form);
        // Stops at the first class that cannot be created, since the checks below use the pointer;
        // the trace names the class.
        ASSERT_NE(C, nullptr);
        EXPECT_EQ(C->ClassName(), E.Class.Name);
        EXPECT_EQ(C->Owner(), Form);
        EXPECT_TRUE(C->ComponentState().Contains(csDesigning)) << "made on a form being designed";
        // Only controls can have a parent. The other components belong to the form through their
        // owner alone.
        if (auto* Ctl = dynamic_cast<TControl*>(C)) Ctl->SetParent(Form);
        Made.push_back(C);
    }
    // Equal counts mean that each component is owned by the form once and that none has added
    // helpers of its own to it.
    EXPECT_EQ(Form->ComponentCount(), int(Made.size()));
    // Nothing is compared from here on. Showing, painting, one tick and freeing just have to run
    // through with all components present at once.
    Form->Show();
    QCoreApplication::processEvents();
    TestSeams::FlushPaints();
    VandorTick();
    delete Form;
}

TEST_F(Vandpreg, ClassLookupErrors) {
    TForm Form(nullptr);
    // Written as a try block because the text of the exception is checked as well, which
    // EXPECT_THROW cannot do.
    try {
        CreateComponent("TNoSuchMeter", &Form);
        FAIL() << "no exception";
    } catch (const EClassNotFound& E) {
        EXPECT_STREQ(E.what(), "Class TNoSuchMeter not found");
    }
    // A failed creation must leave nothing behind on the form.
    EXPECT_EQ(Form.ComponentCount(), 0);
    EXPECT_EQ(FindComponentClass("tsmarttimer"), nullptr) << "names are exact";
}

namespace Elsewhere {
// another class of a registered name
class TSmartTimer : public TComponent {
public:
    // Has the constructor that CreateComponent needs, so a refusal can only come from the name,
    // which belongs to a different type already registered.
    explicit TSmartTimer(TComponent* AOwner) : TComponent(AOwner) {}
};
}  // namespace Elsewhere

TEST_F(Vandpreg, AClashingNameOrAnUncreatableClassIsRefused) {
    // Compared after the refused calls, so a call that throws but has already added its class
    // would be noticed.
    const size_t Count = RegisteredComponents().size();
    EXPECT_THROW(RegisterComponents("Vandor", {ClassOf<Elsewhere::TSmartTimer>()}), EDesignError);
    EXPECT_THROW(RegisterComponents("Vandor", {ClassOf<TStringList>()}), EDesignError) << "not a component";
    // TLabel could be created, so the empty page name is the only reason for the refusal; the
    // lookup below confirms that it was not added.
    EXPECT_THROW(RegisterComponents("", {ClassOf<TLabel>()}), EDesignError);
    EXPECT_EQ(RegisteredComponents().size(), Count);
    EXPECT_EQ(FindComponentClass("TLabel"), nullptr);
    // the same class again stays on its page
    RegisterComponents("Displays", {ClassOf<TSmartTimer>()});
    // Naming another page for a registered class neither moves nor doubles it: TSmartTimer still
    // comes first on VdSystem.
    EXPECT_EQ(PaletteComponents("VdSystem").front(), "TSmartTimer");
    EXPECT_EQ(RegisteredComponents().size(), Count);
}

TEST_F(Vandpreg, HintEditorServesTheHintOfControlsOnly) {
    // Owns the three components below and frees them when the test ends.
    TForm Form(nullptr);
    auto* L = new TLabel(&Form);
    auto* E = new TEdit(&Form);
    auto* T = new TSmartTimer(&Form);
    L->SetHint("one");
    E->SetHint("two");
    // The editor is chosen for the whole selection, so the label and the edit field share one.
    auto Ed = GetPropertyEditor({L, E}, "Hint");
    ASSERT_NE(Ed, nullptr);
    EXPECT_NE(dynamic_cast<THintProperty*>(Ed.get()), nullptr);
    EXPECT_EQ(Ed->GetAttributes(), (TPropertyAttributes{paDialog, paMultiSelect, paAutoUpdate}));
    EXPECT_EQ(Ed->GetValue(), "one") << "the first selected control's value";
    // Writes to both selected controls, while reading above took the value from the first only.
    Ed->SetValue("both|status");
    EXPECT_EQ(L->Hint(), "both|status");
    EXPECT_EQ(E->Hint(), "both|status");
    // a component without a Hint, alone or in the selection, gets no editor
    EXPECT_EQ(GetPropertyEditor({T}, "Hint"), nullptr);
    // One component without the property is enough to leave the whole selection without an editor,
    // even though the label alone would have one.
    EXPECT_EQ(GetPropertyEditor({L, T}, "Hint"), nullptr);
    EXPECT_EQ(GetPropertyEditor({}, "Hint"), nullptr);
    EXPECT_EQ(GetPropertyEditor({L}, "Caption"), nullptr) << "not a published property here";
    // without the package the plain string editor serves
    UnregisterDesignClasses();
    Ed = GetPropertyEditor({L}, "Hint");
    ASSERT_NE(Ed, nullptr);
    // The Hint can still be edited, but as plain text and without the dialog.
    EXPECT_EQ(dynamic_cast<THintProperty*>(Ed.get()), nullptr);
    EXPECT_FALSE(Ed->GetAttributes().Contains(paDialog));
}
