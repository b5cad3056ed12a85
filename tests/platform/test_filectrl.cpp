// TDirectoryListBox and TFileListBox on a scratch folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>

#include <fstream>

#include "FileCtrl.h"
#include "Forms.h"
#include "SysUtils.h"
#include "TestSeams.h"
#include "TestSupport.h"

namespace {

// Checks file masks and a linked pair of folder and file lists against real files in a scratch
// folder. Empty-looking marker files are written first, then the folder list is given the file
// list to lead: changing its folder refills the file list before its own change event is raised.
// Both events go into one log, so the order of the two is checked along with the contents.
void Touch(const std::string& P) { std::ofstream(P) << "x"; }

TEST(FileCtrl, MasksMatchWithoutRegardToCase) {
    // A star takes a run of characters and a question mark exactly one, so data?.bmp matches
    // data1.bmp but not data12.bmp; *.* also takes a name without a dot.
    struct Case {
        const char* Name;
        const char* Mask;
        bool Match;
    } Cases[] = {{"a.CAD", "*.cad", true},  {"a.cad", "*.CAD", true},    {"readme", "*.*", true},
                 {"readme", "*.txt", false}, {"data1.bmp", "data?.bmp", true}, {"data12.bmp", "data?.bmp", false},
                 {"x.tar.gz", "*.gz", true},  {"abc", "a*c", true},       {"abd", "a*c", false}};
    for (const auto& C : Cases) EXPECT_EQ(MatchesFileMask(C.Name, C.Mask), C.Match) << C.Name << " " << C.Mask;
}

TEST(FileCtrl, DirectoryAndFileListsFollowEachOther) {
    std::string Dir = TestSupport::ScratchDir("filectrl");
    ForceDirectories(Dir + "/Sub");
    ForceDirectories(Dir + "/.hidden");
    Touch(Dir + "/b.cad");
    Touch(Dir + "/A.CAD");
    Touch(Dir + "/pic.bmp");
    Touch(Dir + "/note.txt");
    Touch(Dir + "/Sub/inner.cad");
    TForm Form(nullptr);
    auto* D = new TDirectoryListBox(&Form);
    D->SetParent(&Form);
    auto* F = new TFileListBox(&Form);
    F->SetParent(&Form);
    F->SetBounds(150, 0, 145, 97);
    std::vector<std::string> Log;
    D->OnChange = [&](TObject*) { Log.push_back("dir " + ExtractFileName(D->Directory())); };
    F->OnChange = [&](TObject*) { Log.push_back("files"); };
    D->SetFileList(F);
    F->SetMask("*.cad;*.BMP");
    D->SetDirectory(Dir);
    EXPECT_EQ(F->Directory(), Dir);
    // note.txt fits neither mask and inner.cad lies a folder deeper, which leaves three of the
    // five files.
    ASSERT_EQ(F->Items()->Count(), 3);
    EXPECT_EQ(F->Items()->Strings(0), "A.CAD");
    EXPECT_EQ(F->Items()->Strings(1), "b.cad");
    EXPECT_EQ(F->Items()->Strings(2), "pic.bmp");
    // the folder list: the chain from the root, then the sub-folders (no hidden ones)
    int N = D->Items()->Count();
    EXPECT_EQ(D->Items()->Strings(N - 1), "Sub");
    EXPECT_EQ(D->Items()->Strings(0), "/");
    // Sub is the one visible sub-folder and comes last, so the current folder stands just before
    // it.
    EXPECT_EQ(D->ItemIndex(), N - 2);
    EXPECT_EQ(D->GetItemPath(N - 1), Dir + "/Sub");
    // the file name selects and reports
    F->SetFileName(Dir + "/b.cad");
    EXPECT_EQ(F->ItemIndex(), 1);
    EXPECT_EQ(F->FileName(), Dir + "/b.cad");
    // opening the sub-folder
    D->SetItemIndex(N - 1);
    D->OpenCurrent();
    EXPECT_EQ(D->Directory(), Dir + "/Sub");
    ASSERT_EQ(F->Items()->Count(), 1);
    EXPECT_EQ(F->FileName(), "");
    EXPECT_THROW(D->SetDirectory(Dir + "/missing"), EInOutError);
    EXPECT_EQ(D->Directory(), Dir + "/Sub");
    // The third "files" comes from SetFileName and the fourth from opening Sub. The failed
    // SetDirectory adds no entry and leaves the folder as it was.
    EXPECT_EQ(Log, (std::vector<std::string>{"files", "files", "dir " + ExtractFileName(Dir), "files", "files", "dir Sub"}));
    // owner-drawn folders, to be looked at
    D->SetDirectory(Dir);
    D->SetBounds(0, 0, 145, 97);
    Form.SetClientWidth(300);
    Form.SetClientHeight(100);
    Form.Show();
    QCoreApplication::processEvents();
    TestSupport::SavePng(TestSeams::Grab(&Form), "filectrl_lists");
}

}  // namespace
