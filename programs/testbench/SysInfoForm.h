// The system-information demonstration form: user, organisation, system
// version, processor, memory, disk and drives of this machine.
#pragma once

#include <string>

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Sysctrl.h"

namespace VandorT {

// A row of the drive list ("C|3") as the form lists it ("C: Fixed").
std::string DriveLine(const std::string& Row);

class TSysInfoDemo : public TForm {
public:
    explicit TSysInfoDemo(TComponent* AOwner);

    TSysInfo* SysInfo = nullptr;
    TListBox* DriveList = nullptr;
    TPanel* NameComp = nullptr;
    TPanel* NameUser = nullptr;
    TPanel* VersWin = nullptr;
    TPanel* CpuTyp = nullptr;
    TPanel* SysMem = nullptr;
    TPanel* MemUsed = nullptr;
    TPanel* MemFree = nullptr;
    TPanel* DiskSpace = nullptr;
    TPanel* DiskSize = nullptr;
    TPanel* DriveCount = nullptr;
    TBitBtn* ExitBtn = nullptr;

    void FormShow(TObject* Sender);
};

extern TSysInfoDemo* SysInfoDemo;

}  // namespace VandorT
