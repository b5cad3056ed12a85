// The clipboard: the Windows calls a control makes to copy text (memory block,
// open, empty, set, close), the Clipboard object, code-page text, failures.
#include <gtest/gtest.h>

#include <cstring>

#include "Clipbrd.h"
#include "Controls.h"
#include "TestSeamsDialogs.h"

namespace {

// Copies its text the way the class library's controls do: the size first,
// movable zeroed memory, open for the control's window, empty, set, close.
class TCopyControl : public TCustomControl {
public:
    explicit TCopyControl(TComponent* AOwner) : TCustomControl(AOwner) {}
    std::string Bytes;  // what is copied (8-bit text)
    bool Copied = false;
    void CopyToClipboard() {
        size_t Size = Bytes.size() + 1;
        HGLOBAL Mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, Size);
        if (!Mem) throw EOutOfMemory("Out of memory");
        char* P = static_cast<char*>(GlobalLock(Mem));
        std::memcpy(P, Bytes.data(), Bytes.size());
        GlobalUnlock(Mem);
        LastMem = Mem;
        if (!OpenClipboard(Handle())) {
            GlobalFree(Mem);
            Copied = false;
            return;
        }
        EmptyClipboard();
        SetClipboardData(CF_TEXT, Mem);
        CloseClipboard();
        Copied = true;
    }
    HGLOBAL LastMem = nullptr;
};

TEST(Clipboard, ControlCopiesInTheClassLibrarysOrder) {
    TCopyControl C(nullptr);
    C.Bytes = "cd\r\nefg";
    C.CopyToClipboard();
    ASSERT_TRUE(C.Copied);
    EXPECT_EQ(Clipboard()->AsText(), "cd\r\nefg");
    EXPECT_TRUE(Clipboard()->HasFormat(CF_TEXT));
    EXPECT_EQ(GetClipboardOwner(), C.Handle());
    // the memory belongs to the clipboard now: freeing it is refused
    EXPECT_EQ(GlobalFree(C.LastMem), C.LastMem);
    EXPECT_EQ(GlobalSize(C.LastMem), 8u);
}

TEST(Clipboard, OpenedByAnotherWindowTheCopyIsDropped) {
    Clipboard()->SetAsText("before");
    TCopyControl C(nullptr);
    C.Bytes = "after";
    Clipboard()->Open();
    C.CopyToClipboard();
    EXPECT_FALSE(C.Copied);
    EXPECT_EQ(GlobalSize(C.LastMem), 0u);  // freed by the control
    EXPECT_EQ(GetOpenClipboardWindow(), Clipboard()->Handle());
    Clipboard()->Close();
    EXPECT_EQ(Clipboard()->AsText(), "before");
    // and the other way round: the object cannot open it while the control holds it
    ASSERT_TRUE(OpenClipboard(C.Handle()));
    EXPECT_THROW(Clipboard()->AsText(), Exception);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
}

TEST(Clipboard, CallsNeedTheClipboardOpen) {
    HGLOBAL M = GlobalAlloc(GHND, 4);
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_TEXT, M), nullptr);
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    EXPECT_EQ(GlobalFree(M), nullptr);  // still the caller's
    // a freed handle is refused everywhere
    EXPECT_EQ(GlobalLock(M), nullptr);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(SetClipboardData(CF_TEXT, M), nullptr);
    EXPECT_EQ(SetClipboardData(CF_BITMAP, GlobalAlloc(GHND, 4)), nullptr);
    CloseClipboard();
}

TEST(Clipboard, CodePageTextBothWays) {
    TCopyControl C(nullptr);
    C.Bytes = "20\xB0" "C";  // Windows-1252 degree sign
    C.CopyToClipboard();
    EXPECT_EQ(Clipboard()->AsText(), "20\u00B0C");
    Clipboard()->SetAsText("5 \u00B5s");
    ASSERT_TRUE(OpenClipboard(nullptr));
    HGLOBAL H = GetClipboardData(CF_TEXT);
    ASSERT_NE(H, nullptr);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(H)), "5 \xB5s");
    GlobalUnlock(H);
    CloseClipboard();
    char Buf[4];
    EXPECT_EQ(Clipboard()->GetTextBuf(Buf, sizeof Buf), 2);  // "5 " then the 2-byte mu does not fit
    EXPECT_STREQ(Buf, "5 ");
    Clipboard()->SetTextBuf("plain");
    EXPECT_EQ(Clipboard()->AsText(), "plain");
    Clipboard()->Clear();
    EXPECT_EQ(Clipboard()->AsText(), "");
}

TEST(Clipboard, FailedAllocationRaisesOutOfMemory) {
    TCopyControl C(nullptr);
    C.Bytes = "x";
    Clipboard()->SetAsText("kept");
    TestSeams::FailGlobalAlloc(1);
    EXPECT_THROW(C.CopyToClipboard(), EOutOfMemory);
    EXPECT_EQ(Clipboard()->AsText(), "kept");
    EXPECT_EQ(GlobalAlloc(GHND, size_t(1) << 40), nullptr);
}

}  // namespace
