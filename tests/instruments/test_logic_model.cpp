// TLogic's model: buffer, sample widths, channels, positions, cursors, times and
// the pattern search.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Dispdig.h"
#include "Dialogs.h"
#include "Forms.h"
#include "TestSeams.h"

extern int LogicFailAllocations;

namespace {

class LogicModel : public ::testing::Test {
protected:
    void SetUp() override {
        TestSeams::Install();
        TestSeams::ClearDialogs();
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 600, 400);
        L = new TLogic(Form.get());
        L->SetParent(Form.get());
    }
    void Paint() { TestSeams::FlushPaints(); }
    void TearDown() override { Form.reset(); }

    std::unique_ptr<TForm> Form;
    TLogic* L = nullptr;
};

TEST_F(LogicModel, Defaults) {
    EXPECT_EQ(L->Width(), 500);
    EXPECT_EQ(L->Height(), 300);
    EXPECT_EQ(L->NameHead(), "Display");
    EXPECT_EQ(L->ColTxtHead(), clLime);
    EXPECT_EQ(L->BufferSize(), 4000);
    EXPECT_EQ(L->BufferCount(), 1000);
    EXPECT_EQ(L->LogSize(), Size32);
    EXPECT_EQ(L->ChanNamen()->Count(), 32);
    EXPECT_EQ(L->DispStartPos(), 0);
    EXPECT_EQ(L->DispEndPos(), 50);
    EXPECT_EQ(L->PointerPos(), 20);
    EXPECT_EQ(L->MarkerPos(), 7);
    EXPECT_EQ(L->TriggerPos(), 4);
    EXPECT_EQ(L->TimeBase(), 1E-5);
    EXPECT_EQ(L->PointerTime(), 0);  // brought up to date by the first refresh
    Paint();
    EXPECT_DOUBLE_EQ(L->PointerTime(), 20 * 1E-5);
    EXPECT_DOUBLE_EQ(L->DispEndTime(), 50 * 1E-5);
}

TEST_F(LogicModel, BufferSizeIsClampedAndZeroed) {
    Paint();
    for (int i = 0; i < L->BufferCount(); ++i) L->SetBuffer(i, -1);
    struct Case { int Set, Size, Count; } cases[] = {{50, 100, 25}, {100000, 64000, 16000}, {4000, 4000, 1000}};
    for (const Case& c : cases) {
        L->SetBufferSize(c.Set);
        EXPECT_EQ(L->BufferSize(), c.Size);
        EXPECT_EQ(L->BufferCount(), c.Count);
        EXPECT_EQ(L->GetBuffer(c.Count - 1), 0);
    }
    // The same size keeps the samples.
    L->SetBuffer(5, 77);
    L->SetBufferSize(4000);
    EXPECT_EQ(L->GetBuffer(5), 77);
}

TEST_F(LogicModel, FailedAllocationKeepsTheBuffer) {
    Paint();
    for (int i = 0; i < L->BufferCount(); ++i) L->SetBuffer(i, i + 1);
    LogicFailAllocations = 1;
    L->SetBufferSize(8000);
    EXPECT_EQ(LogicFailAllocations, 0);
    EXPECT_EQ(L->BufferSize(), 4000);
    EXPECT_EQ(L->BufferCount(), 1000);
    for (int i = 0; i < L->BufferCount(); ++i) ASSERT_EQ(L->GetBuffer(i), i + 1);
    ASSERT_EQ(TestSeams::Dialogs().size(), 1u);
    EXPECT_EQ(TestSeams::Dialogs()[0].Kind, "MessageDlg");
    EXPECT_EQ(TestSeams::Dialogs()[0].Text, "Out of memory");
    EXPECT_EQ(TestSeams::Dialogs()[0].DlgType, int(mtInformation));
    // The next try succeeds.
    L->SetBufferSize(8000);
    EXPECT_EQ(L->BufferCount(), 2000);
}

TEST_F(LogicModel, SamplesOfEachWidth) {
    L->SetLogSize(Size8);
    L->SetBuffer(3, 0x1FF);
    EXPECT_EQ(L->GetBuffer(3), 0xFF);
    L->SetLogSize(Size16);
    L->SetBuffer(7, 0x8001);
    EXPECT_EQ(L->GetBuffer(7), 32769);
    L->SetLogSize(Size32);
    L->SetBuffer(9, int(0xDEADBEEF));
    EXPECT_EQ(uint32_t(L->GetBuffer(9)), 0xDEADBEEFu);
    // Indexes outside are ignored and read as 0.
    L->SetBuffer(-1, 5);
    L->SetBuffer(1000, 5);
    EXPECT_EQ(L->GetBuffer(-1), 0);
    EXPECT_EQ(L->GetBuffer(1000), 0);
    // Changing the width reinterprets the same bytes, least significant first.
    L->SetBuffer(0, 0x44434241);
    L->SetLogSize(Size8);
    EXPECT_EQ(L->BufferCount(), 4000);
    EXPECT_EQ(L->GetBuffer(0), 0x41);
    EXPECT_EQ(L->GetBuffer(3), 0x44);
}

TEST_F(LogicModel, WidthChangeAfterPaintHoldsTheChannels) {
    Paint();
    L->SetChanFirst(7);
    L->SetChanLast(15);
    L->SetLogSize(Size8);
    EXPECT_EQ(L->BufferCount(), 4000);
    EXPECT_EQ(L->ChanLast(), 7);
    EXPECT_EQ(L->ChanFirst(), 6);
}

TEST_F(LogicModel, ChannelRange) {
    Paint();
    L->SetChanFirst(20);  // ChanLast is 15
    EXPECT_EQ(L->ChanFirst(), 14);
    L->SetChanFirst(-3);
    EXPECT_EQ(L->ChanFirst(), 0);
    L->SetLogSize(Size16);
    L->SetChanLast(40);
    EXPECT_EQ(L->ChanLast(), 15);
    L->SetChanLast(0);
    EXPECT_EQ(L->ChanLast(), 1);
}

TEST_F(LogicModel, TimeBaseAndTimes) {
    Paint();
    L->SetTimeBase(0);
    EXPECT_EQ(L->TimeBase(), 1E-6);
    L->SetTimeBase(-1);
    EXPECT_EQ(L->TimeBase(), 1E-6);
    L->SetTimeBase(0.5);
    L->SetPointerTime(5000.0);  // past the end
    EXPECT_EQ(L->PointerPos(), 999);
    L->SetMarkerTime(1.25);  // 2.5 samples: halves go to even
    EXPECT_EQ(L->MarkerPos(), 2);
    L->SetMarkerTime(1.75);
    EXPECT_EQ(L->MarkerPos(), 4);
    EXPECT_EQ(L->MarkerTime(), 2.0);
    L->SetMarkerTime(-4);
    EXPECT_EQ(L->MarkerPos(), 0);
}

TEST_F(LogicModel, ShownRangeSetters) {
    Paint();
    L->SetDispStartPos(60);  // at or after the end: the end follows
    EXPECT_EQ(L->DispStartPos(), 60);
    EXPECT_EQ(L->DispEndPos(), 61);
    L->SetDispEndPos(10);  // before the start: the start follows
    EXPECT_EQ(L->DispEndPos(), 10);
    EXPECT_EQ(L->DispStartPos(), 9);
    L->SetDispEndPos(5000);
    EXPECT_EQ(L->DispEndPos(), 999);
    L->SetDispStartPos(5000);
    EXPECT_EQ(L->DispStartPos(), 998);
}

TEST_F(LogicModel, PointerOutsideTheRangeCentresTheView) {
    Paint();
    struct Case { int Set, Start, End; } cases[] = {
        {500, 475, 525},   // centred
        {990, 949, 999},   // held at the end
        {3, 0, 50},        // held at the start
        {30, 0, 50},       // inside: no move
    };
    for (const Case& c : cases) {
        L->SetPointerPos(c.Set);
        EXPECT_EQ(L->PointerPos(), c.Set);
        EXPECT_EQ(L->DispStartPos(), c.Start) << c.Set;
        EXPECT_EQ(L->DispEndPos(), c.End) << c.Set;
    }
    L->SetPointerPos(5000);
    EXPECT_EQ(L->PointerPos(), 999);
}

TEST_F(LogicModel, PatternSearchEndsAtTheLastSample) {
    EXPECT_EQ(L->NextMatch(), -1);  // not painted yet
    Paint();
    L->SetBuffer(1, 2);
    L->SetBuffer(2, 3);
    L->SetBuffer(3, 1);
    L->SetMatchValue("1");
    struct Case { int From, Match; } cases[] = {{0, 2}, {2, 2}, {3, 3}, {4, -1}, {900, -1}};
    for (const Case& c : cases) {
        L->SetMatchAdr(c.From);
        EXPECT_EQ(L->NextMatch(), c.Match) << c.From;
        EXPECT_EQ(L->NextMatch(), c.Match) << "read again from " << c.From;
        EXPECT_EQ(L->MatchAdr(), c.Match < 0 ? c.From : c.Match);
        if (c.Match >= 0) EXPECT_EQ(L->PointerPos(), c.Match);
    }
    // Stepping on with MatchAdr := result + 1 visits every match once and
    // ends, also when the last sample matches.
    for (int last : {0, 1}) {
        L->SetBuffer(L->BufferCount() - 1, last);
        std::vector<int> seen;
        L->SetMatchAdr(0);
        for (int k = 0; k < 10; ++k) {
            int m = L->NextMatch();
            if (m < 0) break;
            seen.push_back(m);
            L->SetMatchAdr(m + 1);
        }
        std::vector<int> want{2, 3};
        if (last) want.push_back(L->BufferCount() - 1);
        EXPECT_EQ(seen, want) << "last sample " << last;
    }
    L->SetBuffer(L->BufferCount() - 1, 0);
    // "10x": bit 2 set, bit 1 clear.
    L->SetBuffer(500, 4);
    L->SetBuffer(501, 6);
    L->SetMatchValue("10x");
    L->SetMatchAdr(10);
    EXPECT_EQ(L->NextMatch(), 500);
    // No sample matches: -1 and MatchAdr unchanged.
    L->SetMatchValue("1" + std::string(31, 'x'));
    L->SetMatchAdr(10);
    EXPECT_EQ(L->NextMatch(), -1);
    EXPECT_EQ(L->MatchAdr(), 10);
    // Before any pattern every sample matches; an empty pattern too.
    L->SetMatchValue("");
    L->SetMatchAdr(10);
    EXPECT_EQ(L->NextMatch(), 10);
}

TEST_F(LogicModel, MatchAdrIsHeldToTheBuffer) {
    // Every sample up to the last can be a start; BufferCount is one past it.
    struct Case { int Set, Stored; } cases[] = {{-5, 0}, {997, 997}, {998, 998}, {999, 999}, {1000, 1000}, {5000, 1000}};
    for (const Case& c : cases) {
        L->SetMatchAdr(c.Set);
        EXPECT_EQ(L->MatchAdr(), c.Stored) << c.Set;
    }
}

TEST_F(LogicModel, ShrunkBufferHoldsEverythingInside) {
    Paint();
    L->SetBufferSize(64000);
    L->SetPointerPos(15000);
    L->SetMarkerPos(15990);
    L->SetDispStartPos(15000);
    L->SetDispEndPos(15999);
    L->SetBufferSize(100);  // 25 samples
    EXPECT_EQ(L->PointerPos(), 24);
    EXPECT_EQ(L->MarkerPos(), 24);
    EXPECT_LE(L->DispEndPos(), 24);
    EXPECT_LT(L->DispStartPos(), L->DispEndPos());
    EXPECT_GE(L->DispStartPos(), 0);
    // A zoom taken from the larger buffer stays inside this one.
    L->ZoomRefresh();
    Paint();
    EXPECT_LE(L->DispEndPos(), 24);
    EXPECT_LT(L->DispStartPos(), L->DispEndPos());
    EXPECT_LE(L->ChanLast(), 31);
    // The listing of a buffer shorter than the display has rows beyond the
    // last sample: they stay empty.
    L->SetModus(TextDisp);
    Paint();
    EXPECT_EQ(L->DispEndPos(), 24);
    EXPECT_EQ(L->DispStartPos(), 24 - L->Lines());
    L->SetModus(Diagram);
    Paint();
    EXPECT_LE(L->DispEndPos(), 24);
}

TEST_F(LogicModel, WidthChangeBeforePaintIsHeldAtTheFirstRefresh) {
    // Raw values stored before the first paint are brought inside at the refresh.
    L->SetChanFirst(40);
    L->SetChanLast(50);
    L->SetPointerPos(900);
    L->SetBufferSize(100);
    L->SetLogSize(Size32);
    Paint();
    EXPECT_EQ(L->ChanLast(), 31);
    EXPECT_EQ(L->ChanFirst(), 30);
    EXPECT_EQ(L->PointerPos(), 24);
}

}  // namespace
