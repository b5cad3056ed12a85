// The sound demonstration form: a fanfare and a spoken greeting when it is
// shown, eight buttons that speak a warning word each, a file list of the
// wave files of a folder, and the player's mode and repeat pause.
#pragma once

#include <string>

#include "Buttons.h"
#include "ExtCtrls.h"
#include "FileCtrl.h"
#include "Forms.h"
#include "Playsnd.h"
#include "StdCtrls.h"
#include "Tasten.h"

namespace VandorT {

class TPlaySoundDemo : public TForm {
public:
    explicit TPlaySoundDemo(TComponent* AOwner);

    TPlaySound* PlaySound1 = nullptr;
    TDirectoryListBox* DirectoryListBox1 = nullptr;
    TFileListBox* FileListBox = nullptr;
    TRadioGroup* PlayType = nullptr;  // "Modus"
    TLabel* DelayLabel = nullptr;
    TTextSpin* DelaySelect = nullptr;
    TButton* SoundBtn[8] = {};  // "STOP" .. "Füllen"
    TLabel* TextLabel[6] = {};
    TBitBtn* CloseBtn = nullptr;

    // The sound chosen last.
    std::string SoundFile;

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    // The eight word buttons: the sound of button Index, once.
    void SoundBtnClick(int Index);
    void FileListBoxClick(TObject* Sender);
    void PlayTypeClick(TObject* Sender);
    void DelaySelectChanging(TObject* Sender);
};

extern TPlaySoundDemo* PlaySoundDemo;

}  // namespace VandorT
