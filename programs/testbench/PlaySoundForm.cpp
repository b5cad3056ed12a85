/*
 * Builds the sound form in its constructor and connects the controls to one player, PlaySound1,
 * which the handlers share. A sound starts in two steps, first the wave name and then the play
 * state, and the show, close, word-button and mode handlers keep that order. SoundFile carries the
 * last choice from a word button or the file list to the mode group. A click in the file list only
 * records the name, so the mode group has to be clicked to play it.
 */
#include "PlaySoundForm.h"

#include "DemoParts.h"
#include "SysUtils.h"
#include "TestbenchTrace.h"

namespace VandorT {

TPlaySoundDemo* PlaySoundDemo = nullptr;

namespace {
// Captions and Files run in parallel: entry i labels a button and names the wave it plays, so a
// change to one needs the same change in the other. Entry 7 shows "Füllen", its umlaut written as
// UTF-8 bytes, and plays Fuell.Wav.
const char* const Captions[8] = {"STOP", "START", "Achtung", "Heiss", "Kalt", "Offen", "Alarm", "F\xC3\xBCllen"};
const char* const Files[8] = {"Stop.Wav", "Start.Wav", "Achtng.Wav", "Heiss.Wav",
                              "Kalt.Wav", "Offen.Wav", "Alarm.Wav",  "Fuell.Wav"};
}  // namespace

TPlaySoundDemo::TPlaySoundDemo(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("PlaySoundDemo");
    SetCaption("Vandor PlaySound-Demo");
    SetClientWidth(441);
    SetClientHeight(321);
    SetPosition(poScreenCenter);
    SetShowHint(true);

    PlaySound1 = new TPlaySound(this);
    PlaySound1->SetName("PlaySound1");
    PlaySound1->SetWaveFile("rooster");
    PlaySound1->SetRepDel(2.0);

    FileListBox = new TFileListBox(this);
    FileListBox->SetName("FileListBox");
    FileListBox->SetParent(this);
    FileListBox->SetBounds(8, 150, 160, 163);
    FileListBox->SetMask("*.wav");
    FileListBox->OnClick = [this](TObject* S) { FileListBoxClick(S); };
    DirectoryListBox1 = new TDirectoryListBox(this);
    DirectoryListBox1->SetName("DirectoryListBox1");
    DirectoryListBox1->SetParent(this);
    DirectoryListBox1->SetBounds(8, 8, 160, 134);
    DirectoryListBox1->SetFileList(FileListBox);

    PlayType = new TRadioGroup(this);
    PlayType->SetName("PlayType");
    PlayType->SetParent(this);
    PlayType->SetBounds(176, 8, 112, 90);
    PlayType->SetCaption("Modus");
    // The item order is what PlayTypeClick switches on: 0, 1, 2. The start index is set before
    // OnClick is attached, so it does not run the handler.
    for (const char* I : {"stop", "one time", "continuous"}) PlayType->Items()->Add(I);
    PlayType->SetItemIndex(0);
    PlayType->OnClick = [this](TObject* S) { PlayTypeClick(S); };

    DelayLabel = MakeLabel(this, this, "DelayLabel", 176, 106, "Repeat");
    // The last field of a row is the pause that DelaySelectChanging reads as a float. Start row 4
    // is "2 sec", which agrees with the SetRepDel(2.0) above.
    DelaySelect = MakeRowSpin(this, this, "DelaySelect", 176, 124, 112, 30,
                              {"0 sec     | 0 | 0.0", "0.3 sec  | 0 | 0.3", "0.6 sec   | 0 | 0.6",
                               "1 sec      | 0 | 1", "2 sec      | 0 | 2", "5 sec      | 0 | 5",
                               "10 sec    | 0 | 10", "20 sec    | 0 | 20", "50 sec     | 0 | 50",
                               "100 sec   | 0 | 100"},
                              4);
    SetHints(DelaySelect, "Repeat", "Delay");
    DelaySelect->onChanging = [this](TObject* S) { DelaySelectChanging(S); };

    for (int i = 0; i < 8; ++i) {
        const std::string Name = "SoundBtn" + std::to_string(i + 1);
        // Two columns, four rows: i = 5 gives left 298 + 70 = 368 and top 8 + 2 * 32 = 72.
        SoundBtn[i] = MakeButton(this, this, Name.c_str(), 298 + (i % 2) * 70, 8 + (i / 2) * 32, 66, Captions[i]);
        // i is captured by value, so each button keeps its own index after the loop ends.
        SoundBtn[i]->OnClick = [this, i](TObject*) { SoundBtnClick(i); };
    }
    const char* Lines[6] = {"Dieses Demo ",           "dient zur Sprach-",     "Ausgabe und ",
                            "ben\xC3\xB6tigt zur korrekten", "Funktion eine Sound-", "Karte o.\xC3\xA4."};
    for (int i = 0; i < 6; ++i) {
        const std::string Name = "TextLabel" + std::to_string(i + 1);
        TextLabel[i] = MakeLabel(this, this, Name.c_str(), 298, 150 + i * 17, Lines[i]);
    }

    CloseBtn = MakeBitBtn(this, this, "CloseBtn", 344, 286, bkClose);
    Bracket.End();
    // Both lists exist and are linked by now, so the start folder can be set.
    DirectoryListBox1->SetDirectory(GetCurrentDir());
    OnShow = [this](TObject* S) {
        TraceForm(this);
        FormShow(S);
    };
    OnClose = [this](TObject* S, TCloseAction& A) { FormClose(S, A); };
}

void TPlaySoundDemo::FormShow(TObject*) {
    PlaySound1->SetWaveFile("tataa.Wav");
    PlaySound1->SetPlayState(psStartWait);
    // The name changes only after the fanfare has been given its start state, so each of the two
    // starts has its own file.
    PlaySound1->SetWaveFile("Demo.Wav");
    PlaySound1->SetPlayState(psStartExit);
}

void TPlaySoundDemo::FormClose(TObject*, TCloseAction&) {
    // Ends whatever mode is still set, perhaps psContinous, before the closing sound is chosen.
    PlaySound1->SetPlayState(psStopped);
    PlaySound1->SetWaveFile("Ende.Wav");
    PlaySound1->SetPlayState(psStartWait);
}

void TPlaySoundDemo::SoundBtnClick(int Index) {
    // Index must be 0..7, as the constructor's loop supplies it; it is not checked here.
    SoundFile = Files[Index];
    PlaySound1->SetWaveFile(SoundFile);
    PlaySound1->SetPlayState(psStartExit);
    PlayType->SetItemIndex(0);
}

void TPlaySoundDemo::FileListBoxClick(TObject*) {
    const std::string Name = FileListBox->FileName();
    // Without a file name the earlier choice stays in SoundFile.
    if (Name.empty()) return;
    // a file of the current folder by its bare name: a long folder path
    // would not fit the player's name buffer
    const std::string Here = IncludeTrailingPathDelimiter(GetCurrentDir());
    SoundFile = Name.rfind(Here, 0) == 0 ? Name.substr(Here.size()) : Name;
}

void TPlaySoundDemo::PlayTypeClick(TObject*) {
    PlaySound1->SetWaveFile(SoundFile);
    switch (PlayType->ItemIndex()) {
        case 0: PlaySound1->SetPlayState(psStopped); break;
        case 1: PlaySound1->SetPlayState(psStartExit); break;
        case 2: PlaySound1->SetPlayState(psContinous); break;
        default: break;
    }
    // Reads the state back, so that the group returns to "stop" if the player is stopped after the
    // request.
    if (PlaySound1->PlayState() == psStopped) PlayType->SetItemIndex(0);
}

void TPlaySoundDemo::DelaySelectChanging(TObject*) { PlaySound1->SetRepDel(DelaySelect->GetPosFloat()); }

}  // namespace VandorT
