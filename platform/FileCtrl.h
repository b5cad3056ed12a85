// FileCtrl: TDirectoryListBox (the folders from the root down to the current
// one, then its sub-folders) and TFileListBox (the files of a folder that
// match a mask such as "*.cad;*.bmp", compared without regard to case).
#pragma once

#include <string>

#include "StdCtrls.h"

class TFileListBox;

class TDirectoryListBox : public TCustomListBox {
public:
    explicit TDirectoryListBox(TComponent* AOwner);
    ~TDirectoryListBox() override;
    // An absolute folder (a relative one is taken from the current folder);
    // a folder that does not exist raises EInOutError "Folder not found: <name>"
    // and changes nothing. Fires OnChange and updates FileList and DirLabel.
    const std::string& Directory() const { return FDirectory; }
    void SetDirectory(const std::string& Value);
    TFileListBox* FileList() const { return FFileList; }
    void SetFileList(TFileListBox* Value);
    TLabel* DirLabel() const { return FDirLabel; }
    void SetDirLabel(TLabel* Value);
    // The folder an item stands for.
    std::string GetItemPath(int Index) const;
    // Opens the folder of an item (a double click or Enter does it).
    void OpenCurrent();
    TNotifyEvent OnChange;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void DblClick() override;
    void KeyPress(Char& Key) override;
    void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override;

private:
    void ReadDirectory();
    std::string FDirectory;
    std::vector<std::string> FPaths;  // per item
    std::vector<int> FLevels;         // indentation per item
    int FCurrentItem = 0;
    TFileListBox* FFileList = nullptr;
    TLabel* FDirLabel = nullptr;
};

class TFileListBox : public TCustomListBox {
public:
    explicit TFileListBox(TComponent* AOwner);
    ~TFileListBox() override;
    const std::string& Directory() const { return FDirectory; }
    void SetDirectory(const std::string& Value);
    // "*.*" at first; several masks are separated by ';'.
    const std::string& Mask() const { return FMask; }
    void SetMask(const std::string& Value);
    // The selected file with its folder ("" when none); setting a file of the
    // list selects it (a file of another folder changes Directory first).
    std::string FileName() const;
    void SetFileName(const std::string& Value);
    // Reads the folder again.
    void Update() override;
    TNotifyEvent OnChange;
    void Click() override;

private:
    void ReadFiles();
    std::string FDirectory;
    std::string FMask = "*.*";
    int FLastIndex = -2;
};

// Whether a file name matches a mask of '*' and '?' (case is ignored; "*.*"
// matches names without an extension too).
bool MatchesFileMask(const std::string& Name, const std::string& Mask);
