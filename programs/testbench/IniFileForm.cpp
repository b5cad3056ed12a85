/*
 * Lets the user read, write and erase entries of one ini file by typing section, entry and value.
 * The constructor gives the TIniEditor its file name and location, then calls FormCreate, which
 * fetches the resulting path, displays it and creates the file if it is missing. The buttons for
 * entries and sections go through the editor, while "&Neu" empties the file directly by way of
 * IniPath.
 */
#include "IniFileForm.h"

#include <fstream>

#include "DemoParts.h"
#include "SysUtils.h"
#include "TestbenchTrace.h"

namespace VandorT {

TIniFileDemo* IniFileDemo = nullptr;

namespace {
// The form becomes both owner and parent of the field.
TEdit* MakeEdit(TForm* Form, const char* Name, int Left, int Top, int Width) {
    auto* E = new TEdit(Form);
    E->SetName(Name);
    E->SetParent(Form);
    E->SetBounds(Left, Top, Width, 24);
    E->SetText("");
    return E;
}

// An empty file at Path (an existing one is replaced).
void MakeEmpty(const std::string& Path) { std::ofstream(Path, std::ios::binary | std::ios::trunc); }
}  // namespace

TIniFileDemo::TIniFileDemo(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("IniFileDemo");
    SetCaption("Ini-File Editor Demo");
    SetClientWidth(432);
    SetClientHeight(252);
    SetPosition(poScreenCenter);

    IniEditor = new TIniEditor(this);
    IniEditor->SetName("IniEditor");
    // Name and location have to be set before FormCreate asks the editor for the full path.
    IniEditor->SetFileName("Vandor.ini");
    IniEditor->SetFileLocation(ApplicationPath);

    MakeLabel(this, this, "Label1", 8, 8, "Ini File");
    IniFnameFld = MakeEdit(this, "IniFnameFld", 8, 26, 416);
    // For display only: the code works with IniPath and never reads the path back from this field.
    IniFnameFld->SetReadOnly(true);
    IniFnameFld->SetColor(clSilver);
    MakeLabel(this, this, "Label2", 8, 62, "Section Field");
    SectionFld = MakeEdit(this, "SectionFld", 8, 80, 200);
    MakeLabel(this, this, "Label3", 8, 112, "Entry Field");
    EntryFld = MakeEdit(this, "EntryFld", 8, 130, 200);
    MakeLabel(this, this, "Label4", 8, 162, "Value Field");
    ValueFld = MakeEdit(this, "ValueFld", 8, 180, 200);
    ValueFld->SetMaxLength(20);

    NewBtn = MakeButton(this, this, "NewBtn", 232, 80, 88, "&Neu");
    NewBtn->OnClick = [this](TObject* S) { NewBtnClick(S); };
    ReadBtn = MakeButton(this, this, "ReadBtn", 232, 130, 88, "Read");
    ReadBtn->OnClick = [this](TObject* S) { ReadBtnClick(S); };
    WriteBtn = MakeButton(this, this, "WriteBtn", 232, 180, 88, "Write");
    WriteBtn->OnClick = [this](TObject* S) { WriteBtnClick(S); };
    DelEntryBtn = MakeButton(this, this, "DelEntryBtn", 336, 80, 88, "DelEntry");
    DelEntryBtn->OnClick = [this](TObject* S) { DelEntryBtnClick(S); };
    DelSectionBtn = MakeButton(this, this, "DelSectionBtn", 336, 130, 88, "DelSection");
    DelSectionBtn->OnClick = [this](TObject* S) { DelSectionBtnClick(S); };

    CloseBtn = MakeBitBtn(this, this, "CloseBtn", 335, 217, bkClose);
    SetActiveControl(SectionFld);
    Bracket.End();
    // Called directly, not through an event, and only here, since it needs the editor and the path
    // field to exist.
    FormCreate(this);
    OnShow = [this](TObject*) { TraceForm(this); };
}

void TIniFileDemo::FormCreate(TObject*) {
    IniPath = IniEditor->FilePath();
    IniFnameFld->SetText(IniPath);
    // An existing file keeps its contents; MakeEmpty would wipe them.
    if (!FileExists(IniPath)) MakeEmpty(IniPath);
}

// Empties the file at once, without asking. The texts in the three fields stay.
void TIniFileDemo::NewBtnClick(TObject*) { MakeEmpty(IniPath); }

// For an entry that is not there, the value field shows "not found". That text is then ordinary
// field content, which WriteBtnClick would store like a typed value.
void TIniFileDemo::ReadBtnClick(TObject*) {
    ValueFld->SetText(IniEditor->ReadStr(SectionFld->Text(), EntryFld->Text(), "not found"));
    VandorTrace("IniFile", "Read [" + SectionFld->Text() + "] " + EntryFld->Text() + " = " + ValueFld->Text());
}

void TIniFileDemo::WriteBtnClick(TObject*) {
    IniEditor->WriteStr(SectionFld->Text(), EntryFld->Text(), ValueFld->Text());
}

// An entry is identified by section and name together, so both fields count here;
// DelSectionBtnClick uses the section alone.
void TIniFileDemo::DelEntryBtnClick(TObject*) { IniEditor->EraseEntry(SectionFld->Text(), EntryFld->Text()); }

void TIniFileDemo::DelSectionBtnClick(TObject*) { IniEditor->EraseSection(SectionFld->Text()); }

}  // namespace VandorT
