/*
 * Shows system facts as ten caption and value rows plus a list of drives. The constructor lays out
 * empty fields and keeps the TSysInfo component switched off; showing the form switches it on and
 * copies its results into the panels. Because that happens on show, each new showing fills the
 * fields again.
 */
#include "SysInfoForm.h"

#include "DemoParts.h"
#include "SysUtils.h"
#include "TestbenchTrace.h"

namespace VandorT {

TSysInfoDemo* SysInfoDemo = nullptr;

// Turns a row such as "C|3" into "C: Fixed". The numbers follow the Windows drive types, 2 for
// removable to 6 for RAM disk. A row without a bar is taken whole as the drive, and a missing,
// non-numeric or out-of-range type leaves the name blank.
std::string DriveLine(const std::string& Row) {
    const auto Bar = Row.find('|');
    const std::string Drive = Row.substr(0, Bar);
    const int Type = Bar == std::string::npos ? 0 : StrToIntDef(Trim(Row.substr(Bar + 1)), 0);
    static const char* const Names[] = {"", "", "Floppy", "Fixed", "Network", "CDROM", "RAM"};
    return Drive + ": " + (Type >= 2 && Type <= 6 ? Names[Type] : "");
}

TSysInfoDemo::TSysInfoDemo(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("SysInfoDemo");
    SetCaption("Brakon Vandor SysInfo Demo");
    SetClientWidth(244);
    SetClientHeight(312);
    SetPosition(poScreenCenter);

    SysInfo = new TSysInfo(this);
    SysInfo->SetName("SysInfo");
    SysInfo->SetEvaluate(false);
    SysInfo->SetCheckDrive(false);

    // Each row carries the address of the member that receives its value panel, so one loop can
    // create the panels and fill in the pointers.
    const struct {
        const char* Caption;
        const char* Value;
        TPanel** Field;
    } Rows[] = {{"  Company", "NameComp", &NameComp}, {"  User", "NameUser", &NameUser},
                {"  WIN vers", "VersWin", &VersWin},  {"  CPU", "CpuTyp", &CpuTyp},
                {"Mem total", "SysMem", &SysMem},     {"Mem used", "MemUsed", &MemUsed},
                {"Mem free", "MemFree", &MemFree},    {"Free Disk", "DiskSpace", &DiskSpace},
                {"Disk Size", "DiskSize", &DiskSize}, {"Drives", "DriveCount", &DriveCount}};
    int Top = 6;
    int i = 0;
    for (const auto& R : Rows) {
        auto* C = new TPanel(this);
        C->SetName("Caption" + std::to_string(++i));
        C->SetParent(this);
        C->SetBounds(4, Top, 66, 20);
        C->SetAlignment(taLeftJustify);
        C->SetCaption(R.Caption);
        auto* V = new TPanel(this);
        V->SetName(R.Value);
        V->SetParent(this);
        V->SetBounds(72, Top, 168, 20);
        V->SetBevelOuter(bvLowered);
        V->SetAlignment(taRightJustify);
        V->SetCaption("");
        *R.Field = V;
        Top += 21;
    }
    DriveList = new TListBox(this);
    DriveList->SetName("DriveList");
    DriveList->SetParent(this);
    // Placed from the final Top: ten rows of 21 from 6 give 216, so the list starts at 220 and is
    // 86 high, ending at 306 of 312. A further row shrinks it by 21.
    DriveList->SetBounds(4, Top + 4, 140, 312 - Top - 10);
    ExitBtn = MakeBitBtn(this, this, "ExitBtn", 151, 280, bkClose, "Exit");
    Bracket.End();
    OnShow = [this](TObject* S) {
        // Filling comes before the trace, so the trace runs on a form that already has its values.
        FormShow(S);
        TraceForm(this);
    };
}

void TSysInfoDemo::FormShow(TObject*) {
    SysInfo->SetCheckDrive(true);
    SysInfo->SetEvaluate(true);
    // Cleared because the form can be shown more than once and the rows would otherwise pile up.
    DriveList->Items()->Clear();
    TStringList* Drives = SysInfo->DriveList();
    for (int i = 0; i < Drives->Count(); ++i) DriveList->Items()->Add(DriveLine(Drives->Strings(i)));
    NameUser->SetCaption(SysInfo->NameUser());
    NameComp->SetCaption(SysInfo->NameComp());
    VersWin->SetCaption(SysInfo->VersWin());
    // The trailing spaces hold the right-aligned text off the panel's edge.
    CpuTyp->SetCaption(SysInfo->CPUtyp() + "  ");
    SysMem->SetCaption(SysInfo->SysMem());
    MemUsed->SetCaption(SysInfo->SysMemUsed());
    MemFree->SetCaption(SysInfo->SysMemFree());
    DiskSpace->SetCaption(SysInfo->DiskSpace());
    DiskSize->SetCaption(SysInfo->DiskSize());
    DriveCount->SetCaption(IntToStr(SysInfo->DriveCount()));
    VandorTrace("SysInfo", SysInfo->CPUtyp() + " | " + SysInfo->SysMem() + " | " + SysInfo->DiskSize() + " | " +
                               IntToStr(SysInfo->DriveCount()));
}

}  // namespace VandorT
