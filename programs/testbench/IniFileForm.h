// The ini-file demonstration form: reads, writes and erases entries and
// sections of the program's ini file ("Vandor.ini" in the program's folder)
// through the ini-file editor; "&Neu" makes the file anew, empty.
#pragma once

#include <string>

#include "Buttons.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Vandmisc.h"

namespace VandorT {

class TIniFileDemo : public TForm {
public:
    explicit TIniFileDemo(TComponent* AOwner);

    TIniEditor* IniEditor = nullptr;
    TEdit* IniFnameFld = nullptr;
    TEdit* SectionFld = nullptr;
    TEdit* EntryFld = nullptr;
    TEdit* ValueFld = nullptr;
    TButton* NewBtn = nullptr;  // "&Neu"
    TButton* ReadBtn = nullptr;
    TButton* WriteBtn = nullptr;
    TButton* DelEntryBtn = nullptr;
    TButton* DelSectionBtn = nullptr;
    TBitBtn* CloseBtn = nullptr;

    // The file the editor works on; the form shows it and makes it when it
    // is missing.
    std::string IniPath;

    void FormCreate(TObject* Sender);
    void NewBtnClick(TObject* Sender);
    void ReadBtnClick(TObject* Sender);
    void WriteBtnClick(TObject* Sender);
    void DelEntryBtnClick(TObject* Sender);
    void DelSectionBtnClick(TObject* Sender);
};

extern TIniFileDemo* IniFileDemo;

}  // namespace VandorT
