// TDirectoryListBox and TFileListBox on the list box, reading the folders with std::filesystem.
#include "FileCtrl.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "SysUtils.h"
#include "Windows.h"

namespace fs = std::filesystem;

static std::string Lower(std::string S) {
    // std::tolower does not accept negative values other than EOF, so bytes above 127 are cast
    // first. The work is done byte by byte.
    for (char& C : S) C = char(std::tolower(static_cast<unsigned char>(C)));
    return S;
}

// Only the last star has to be retried: an earlier one has already taken the shortest text that
// lets its part match, which leaves the most for the rest of the mask.
static bool Match(const char* N, const char* M) {
    // iterative wildcard match with backtracking on the last '*'
    const char* Star = nullptr;
    const char* Back = nullptr;
    while (*N) {
        if (*M == '?' || *M == *N) {
            ++M;
            ++N;
        } else if (*M == '*') {
            // The star takes no characters at first; Star and Back remember where to resume if
            // that turns out too short.
            Star = M++;
            Back = N;
        } else if (Star) {
            // The star takes one more character and the rest of the mask starts again. With
            // "a.b.cad" and "*.cad" it first takes "a", fails at 'b' against 'c', and ends up
            // holding "a.b".
            M = Star + 1;
            N = ++Back;
        } else {
            return false;
        }
    }
    while (*M == '*') ++M;
    // The name is used up, so the mask must be too: "a" does not match "ab", but it does match
    // "a**".
    return *M == 0;
}

bool MatchesFileMask(const std::string& Name, const std::string& Mask) {
    std::string N = Lower(Name), M = Lower(Mask);
    if (M == "*.*" || M == "*") return true;
    if (Match(N.c_str(), M.c_str())) return true;
    // "name.*" also matches "name"
    if (M.size() >= 2 && M.compare(M.size() - 2, 2, ".*") == 0 && N.find('.') == std::string::npos)
        return Match(N.c_str(), M.substr(0, M.size() - 2).c_str());
    return false;
}

// ---------------------------------------------------------------------------
// TDirectoryListBox
// ---------------------------------------------------------------------------
TDirectoryListBox::TDirectoryListBox(TComponent* AOwner) : TCustomListBox(AOwner) {
    FWidth = 145;
    FHeight = 97;
    SetStyle(lbOwnerDrawFixed);
    SetItemHeight(16);
    FDirectory = ExcludeTrailingPathDelimiter(GetCurrentDir());
    // An empty result is taken as the root folder.
    if (FDirectory.empty()) FDirectory = "/";
    ReadDirectory();
}

TDirectoryListBox::~TDirectoryListBox() {
    // The linked controls must drop their reference to this list, or they would notify a deleted
    // object when they go.
    if (FFileList) FFileList->RemoveFreeNotification(this);
    if (FDirLabel) FDirLabel->RemoveFreeNotification(this);
}

void TDirectoryListBox::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomListBox::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // A linked control may be destroyed before this list; clearing the pointer keeps SetDirectory
    // from calling into it later.
    if (AComponent == FFileList) FFileList = nullptr;
    if (AComponent == FDirLabel) FDirLabel = nullptr;
}

// Names, FPaths and FLevels are filled in the same order, so one item index serves all three. For
// /usr/share the items are "/", "usr" and "share" at levels 0, 1 and 2, FCurrentItem is 2, and the
// sub-folders follow at level 3.
void TDirectoryListBox::ReadDirectory() {
    std::vector<std::string> Names;
    FPaths.clear();
    FLevels.clear();
    fs::path P(FDirectory);
    // the chain from the root
    std::vector<fs::path> Chain;
    for (fs::path Q = P; ; Q = Q.parent_path()) {
        Chain.push_back(Q);
        // The root is its own parent, and a relative path runs down to an empty one; without both
        // tests the loop would not end.
        if (Q == Q.parent_path() || Q.empty()) break;
    }
    std::reverse(Chain.begin(), Chain.end());
    int Level = 0;
    for (const fs::path& Q : Chain) {
        std::string N = Q.filename().string();
        // The root has no file name part, so its whole path is shown.
        if (N.empty()) N = Q.string();
        Names.push_back(N);
        FPaths.push_back(Q.string());
        FLevels.push_back(Level++);
    }
    FCurrentItem = int(Names.size()) - 1;
    std::vector<std::string> Subs;
    std::error_code EC;
    // With an error code the iterator does not throw for a folder it cannot read: the list then
    // shows the chain and whatever sub-folders were found before the error.
    for (fs::directory_iterator It(P, fs::directory_options::skip_permission_denied, EC), End; !EC && It != End;
         It.increment(EC)) {
        // A separate code for the entry: one that cannot be examined is skipped, while an error in
        // EC would end the loop.
        std::error_code E2;
        if (It->is_directory(E2)) {
            std::string N = It->path().filename().string();
            if (!N.empty() && N[0] != '.') Subs.push_back(N);
        }
    }
    // The names are sorted before their paths are built, which keeps items and FPaths in step.
    std::sort(Subs.begin(), Subs.end(), [](const std::string& A, const std::string& B) { return Lower(A) < Lower(B); });
    for (const std::string& S : Subs) {
        Names.push_back(S);
        FPaths.push_back((P / S).string());
        FLevels.push_back(Level);
    }
    Items()->BeginUpdate();
    try {
        Items()->Clear();
        for (const std::string& N : Names) Items()->Add(N);
    } catch (...) {
        // The update block has to be closed on this path too, or the list would stay in its
        // updating state.
        Items()->EndUpdate();
        throw;
    }
    Items()->EndUpdate();
    SetItemIndex(FCurrentItem);
}

void TDirectoryListBox::SetDirectory(const std::string& Value) {
    std::string D = Value.empty() ? GetCurrentDir() : ExpandFileName(Value);
    D = ExcludeTrailingPathDelimiter(D);
    if (D.empty()) D = "/";
    std::string Found = ResolveFileName(D);
    if (!DirectoryExists(Found)) throw EInOutError("Folder not found: " + Value);
    // Choosing the current folder again neither reads it anew nor fires OnChange.
    if (Found == FDirectory) return;
    FDirectory = Found;
    ReadDirectory();
    // The linked controls follow before OnChange fires, so a handler finds them at the new folder
    // already.
    if (FFileList) FFileList->SetDirectory(FDirectory);
    if (FDirLabel) FDirLabel->SetCaption(FDirectory);
    if (!Loading()) Fire(OnChange, this);
}

void TDirectoryListBox::SetFileList(TFileListBox* Value) {
    // The old link is dropped before the new one is made, which also works when the same control
    // is set twice.
    if (FFileList) FFileList->RemoveFreeNotification(this);
    FFileList = Value;
    if (Value) {
        Value->FreeNotification(this);
        Value->SetDirectory(FDirectory);
    }
}

void TDirectoryListBox::SetDirLabel(TLabel* Value) {
    if (FDirLabel) FDirLabel->RemoveFreeNotification(this);
    FDirLabel = Value;
    if (Value) {
        Value->FreeNotification(this);
        Value->SetCaption(FDirectory);
    }
}

std::string TDirectoryListBox::GetItemPath(int Index) const {
    if (Index < 0 || Index >= int(FPaths.size())) throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FPaths[size_t(Index)];
}

void TDirectoryListBox::OpenCurrent() {
    int I = ItemIndex();
    // The argument refers to an element of FPaths, which ReadDirectory clears. SetDirectory must
    // therefore be done with Value before it reads the folder.
    if (I >= 0 && I < int(FPaths.size())) SetDirectory(FPaths[size_t(I)]);
}

void TDirectoryListBox::DblClick() {
    OpenCurrent();
    TCustomListBox::DblClick();
}

void TDirectoryListBox::KeyPress(Char& Key) {
    TCustomListBox::KeyPress(Key);
    if (Key == '\r') {
        OpenCurrent();
        // A zero key tells the caller that Enter has been used.
        Key = 0;
    }
}

void TDirectoryListBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
    // A handler takes over the whole drawing of the item, background included.
    if (OnDrawItem) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    TCanvas* C = Canvas();
    C->FillRect(Rect);
    if (Index < 0 || Index >= Items()->Count()) return;
    int Level = Index < int(FLevels.size()) ? FLevels[size_t(Index)] : 0;
    // Each level indents by 7 pixels, so an item at level 3 starts 23 pixels from the left edge.
    int X = Rect.Left + 2 + Level * 7;
    int Y = Rect.Top + (Rect.Height() - 11) / 2;
    // a folder: closed below the current one, open on the way to it
    bool Open = Index <= FCurrentItem;
    C->Pen()->SetColor(clBlack);
    C->Brush()->SetColor(Open ? clYellow : clOlive);
    C->Rectangle(X, Y + 2, X + 14, Y + 11);
    C->Rectangle(X, Y, X + 6, Y + 3);
    C->Brush()->SetColor(State.Contains(odSelected) ? clHighlight : Color());
    // The text is drawn without a background of its own; the solid style comes back afterwards
    // because FillRect needs it for the next item.
    C->Brush()->SetStyle(bsClear);
    C->TextOut(X + 18, Rect.Top + (Rect.Height() - C->TextHeight("W")) / 2, Items()->Strings(Index));
    C->Brush()->SetStyle(bsSolid);
}

// ---------------------------------------------------------------------------
// TFileListBox
// ---------------------------------------------------------------------------
TFileListBox::TFileListBox(TComponent* AOwner) : TCustomListBox(AOwner) {
    FWidth = 145;
    FHeight = 97;
    FDirectory = ExcludeTrailingPathDelimiter(GetCurrentDir());
    if (FDirectory.empty()) FDirectory = "/";
    ReadFiles();
}

TFileListBox::~TFileListBox() = default;

void TFileListBox::ReadFiles() {
    std::vector<std::string> Masks;
    {
        std::string Cur;
        // The added ';' closes the last mask, so "*.cad; *.bmp" gives two masks without an extra
        // step after the loop. Blank parts are dropped.
        for (char C : FMask + ";") {
            if (C == ';') {
                std::string T = Trim(Cur);
                if (!T.empty()) Masks.push_back(T);
                Cur.clear();
            } else {
                Cur += C;
            }
        }
        if (Masks.empty()) Masks.push_back("*.*");
    }
    std::vector<std::string> Files;
    std::error_code EC;
    for (fs::directory_iterator It(fs::path(FDirectory), fs::directory_options::skip_permission_denied, EC), End;
         !EC && It != End; It.increment(EC)) {
        std::error_code E2;
        if (!It->is_regular_file(E2)) continue;
        std::string N = It->path().filename().string();
        if (N.empty() || N[0] == '.') continue;
        for (const std::string& M : Masks)
            if (MatchesFileMask(N, M)) {
                Files.push_back(N);
                // One matching mask is enough; going on would list a file twice when two masks fit
                // it.
                break;
            }
    }
    std::sort(Files.begin(), Files.end(), [](const std::string& A, const std::string& B) { return Lower(A) < Lower(B); });
    Items()->BeginUpdate();
    try {
        Items()->Clear();
        for (const std::string& F : Files) Items()->Add(F);
    } catch (...) {
        Items()->EndUpdate();
        throw;
    }
    Items()->EndUpdate();
    SetItemIndex(-1);
    // The selection is gone after a read, and FLastIndex follows it so that the next click on a
    // file counts as a change.
    FLastIndex = -1;
}

void TFileListBox::Update() {
    ReadFiles();
    TCustomListBox::Update();
}

void TFileListBox::SetDirectory(const std::string& Value) {
    std::string D = ExcludeTrailingPathDelimiter(Value.empty() ? GetCurrentDir() : ExpandFileName(Value));
    if (D.empty()) D = "/";
    D = ResolveFileName(D);
    if (D == FDirectory) return;
    // Unlike the directory list, this one does not test that the folder exists; when the folder
    // cannot be opened, ReadFiles leaves the list empty.
    FDirectory = D;
    ReadFiles();
    if (!Loading()) Fire(OnChange, this);
}

void TFileListBox::SetMask(const std::string& Value) {
    if (FMask == Value) return;
    FMask = Value.empty() ? "*.*" : Value;
    ReadFiles();
    if (!Loading()) Fire(OnChange, this);
}

std::string TFileListBox::FileName() const {
    int I = ItemIndex();
    if (I < 0 || I >= const_cast<TFileListBox*>(this)->Items()->Count()) return "";
    return IncludeTrailingPathDelimiter(FDirectory) + const_cast<TFileListBox*>(this)->Items()->Strings(I);
}

void TFileListBox::SetFileName(const std::string& Value) {
    std::string Dir = ExtractFilePath(Value);
    // The folder comes first because reading it refills the items and clears the selection.
    // OnChange can fire here and again below, once for the folder and once for the file.
    if (!Dir.empty()) SetDirectory(Dir);
    std::string N = ExtractFileName(Value);
    // A name that is not in the list leaves -1, which clears the selection.
    int I = -1;
    for (int k = 0; k < Items()->Count(); ++k)
        if (CompareText(Items()->Strings(k), N) == 0) I = k;
    SetItemIndex(I);
    if (I != FLastIndex) {
        FLastIndex = I;
        if (!Loading()) Fire(OnChange, this);
    }
}

void TFileListBox::Click() {
    TCustomListBox::Click();
    // A second click on the same file does not fire OnChange again.
    if (ItemIndex() != FLastIndex) {
        FLastIndex = ItemIndex();
        Fire(OnChange, this);
    }
}
