/*
 * Shows two box lines, each driven by other controls. On the left, sixteen LED checks hold the
 * status and enable state of the eight boxes of BoxLine1, and a click on a box flips its status
 * check first and then copies it to the box. On the right, two hexadecimal digits form one byte
 * whose bits BoxLine2 displays; the low digit carries into and borrows from the high one. The
 * checks and the digits are the source of the values, and the handlers copy them to the box lines.
 */
#include "BoxLineForm.h"

#include <string>

#include "TestbenchTrace.h"

namespace VandorT {

TBoxLineDemo* BoxLineDemo = nullptr;

namespace {
// Packs a colour with red in the lowest byte, then green, then blue: Rgb(0, 64, 0) is 64 << 8 =
// 16384. The parts are not masked, so each must lie within 0 to 255.
TColor Rgb(int R, int G, int B) { return TColor(R | (G << 8) | (B << 16)); }

// The pictures of the boxes with one (16 x 16, on and off): the two switches
// a toggle lever, "Main" a power sign, "Check" a tick, "Empty" an empty tray,
// "Running" a play triangle.
void DrawBoxPicture(TBitmap* B, int Box, bool On) {
    B->SetWidth(16);
    B->SetHeight(16);
    TCanvas* C = B->Canvas();
    C->Brush()->SetStyle(bsSolid);
    // Lit boxes get bright lime on dark green, unlit ones dark green on black, so the same drawing
    // serves both states.
    C->Brush()->SetColor(On ? Rgb(0, 64, 0) : clBlack);
    C->Pen()->SetColor(clGray);
    C->Rectangle(0, 0, 16, 16);
    const TColor Ink = On ? clLime : Rgb(0, 110, 0);
    C->Pen()->SetColor(Ink);
    C->Brush()->SetColor(Ink);
    switch (Box) {
        case 0:
        case 1:  // a lever up (on) or down (off)
            C->Rectangle(6, 6, 10, 10);
            C->Pen()->SetWidth(2);
            C->MoveTo(8, 8);
            // The lever starts at the centre (8, 8). As y grows downwards, (11, 2) points up for
            // on and (5, 13) points down for off.
            C->LineTo(On ? 11 : 5, On ? 2 : 13);
            C->Pen()->SetWidth(1);
            break;
        case 4:  // power: a broken ring and its bar
            C->Brush()->SetStyle(bsClear);
            // The ring lies in a 10 x 10 square around (8, 9). The arc runs anticlockwise from the
            // upper left (6, 4) round the bottom to (10, 4), which leaves the gap at the top where
            // the bar stands.
            C->Arc(3, 4, 13, 14, 6, 4, 10, 4);
            C->MoveTo(8, 2);
            C->LineTo(8, 9);
            break;
        case 5:  // a tick
            C->Pen()->SetWidth(2);
            C->MoveTo(3, 8);
            C->LineTo(7, 12);
            C->LineTo(13, 4);
            C->Pen()->SetWidth(1);
            break;
        case 6:  // an empty tray
            C->MoveTo(3, 6);
            C->LineTo(3, 12);
            C->LineTo(13, 12);
            C->LineTo(13, 5);
            break;
        // Only box 7 gets here, since the constructor draws no pictures for boxes 2 and 3.
        default: {  // running: play
            const TPoint P[3] = {{5, 3}, {12, 8}, {5, 13}};
            C->Polygon(P, 3);
            break;
        }
    }
    C->Release();
}
}  // namespace

TBoxLineDemo::TBoxLineDemo(TComponent* AOwner) : TForm(AOwner) {
    TLoadingBracket Bracket(this);
    SetName("BoxLineDemo");
    SetCaption("BoxLine Demo");
    SetClientWidth(442);
    SetClientHeight(216);
    SetPosition(poScreenCenter);

    static const char* const Long1[] = {"Switch1", "Switch2", "Input 1", "Input 2", "Main", "Check", "Empty", "Running"};
    BoxLine1 = new TBoxLine(this);
    BoxLine1->SetName("BoxLine1");
    BoxLine1->SetParent(this);
    BoxLine1->SetBounds(8, 8, 104, 200);
    BoxLine1->SetOrientation(orVertical);
    BoxLine1->SetBoxWidth(18);
    BoxLine1->SetBoxSpace(4);
    BoxLine1->SetToggle(false);
    // 255 has all eight bits set, so every box starts enabled, as the Enable checks below start
    // checked.
    BoxLine1->SetBoxEnaByte(255);
    for (int i = 0; i < 8; ++i) {
        TBoxLBox* B = BoxLine1->Box(i);
        B->SetEnabled(true);
        B->SetStatus(false);
        B->SetCaptShort(Char('0' + i));
        B->SetCaptLong(Long1[i]);
        B->SetCharOn('1');
        B->SetCharOff('0');
        if (i == 2 || i == 3) continue;  // the inputs show their characters
        TBitmap On, Off;
        DrawBoxPicture(&On, i, true);
        DrawBoxPicture(&Off, i, false);
        B->SetGlyphOn(&On);
        B->SetGlyphOff(&Off);
    }
    // The box line has a separate event for each box. Collecting their addresses lets one loop
    // attach the shared handler; the index is captured by value because the loop variable is gone
    // when a click arrives.
    TNotifyEvent* BoxEvents[] = {&BoxLine1->OnBox0Click, &BoxLine1->OnBox1Click, &BoxLine1->OnBox2Click,
                                 &BoxLine1->OnBox3Click, &BoxLine1->OnBox4Click, &BoxLine1->OnBox5Click,
                                 &BoxLine1->OnBox6Click, &BoxLine1->OnBox7Click};
    for (int i = 0; i < 8; ++i) *BoxEvents[i] = [this, i](TObject*) { BoxLine1BoxClick(i); };

    // One loop builds both columns: 1 to 8 are the Status checks, 9 to 16 the Enable checks, and N
    // is the box number 0 to 7 in either. For i = 12 this gives Enable 3 at left 198, top 8 + 3 *
    // 25 = 83.
    for (int i = 1; i <= 16; ++i) {
        bool Status = i <= 8;
        int N = Status ? i - 1 : i - 9;
        auto* L = new TLedCheck(this);
        L->SetName("LedCheck" + std::to_string(i));
        L->SetParent(this);
        L->SetBounds(Status ? 118 : 198, 8 + N * 25, 78, 22);
        L->SetCheckMode(lcCheckBox);
        L->SetLedCol(Status ? clRed : clLime);
        L->SetLedSize(7);
        L->SetBevelOut(bvNone);
        L->SetBevelIn(bvNone);
        const std::string Capt = std::string(Status ? "Status " : "Enable ") + std::to_string(N);
        // Both captions get the same text, so the label reads the same whichever of them is shown.
        L->SetCaption(Capt);
        L->SetCaption1(Capt);
        // Status starts off and Enable on, the state given to BoxLine1 above. It is set before
        // OnClick is attached, so it does not run the handlers.
        L->SetChecked(!Status);
        L->OnClick = [this, Status, N](TObject*) { Status ? StatusClick(N) : EnableClick(N); };
        // Index 0 stays unused; the handlers find their check at N + 1 for Status and N + 9 for
        // Enable.
        LedCheck[i] = L;
    }

    BoxLine2 = new TBoxLine(this);
    BoxLine2->SetName("BoxLine2");
    BoxLine2->SetParent(this);
    BoxLine2->SetBounds(282, 8, 154, 86);
    BoxLine2->SetOrientation(orHorizontal);
    BoxLine2->SetBoxWidth(15);
    BoxLine2->SetBoxSpace(4);
    for (int i = 0; i < 8; ++i) {
        TBoxLBox* B = BoxLine2->Box(i);
        B->SetCaptLong("Bit " + std::to_string(i));
        B->SetCharOn('H');
        B->SetCharOff('L');
    }

    auto MakeSpin = [this](const char* Name, int Left) {
        auto* S = new TSpin7Seg(this);
        S->SetName(Name);
        S->SetParent(this);
        S->SetBounds(Left, 102, 40, 68);
        S->SetDispTyp(hexa);
        S->SetColSegm(clLime);
        S->SetColBack(clBlack);
        S->SetValueInt(0);
        S->SetRepSpeed(400);
        S->SetLimiter(false);
        return S;
    };
    HighNibble = MakeSpin("HighNibble", 318);
    LowNibble = MakeSpin("LowNibble", 362);
    HighNibble->onChanged = [this](TObject* S) { HighNibbleChanged(S); };
    LowNibble->onChanging = [this](TObject* S) { LowNibbleChanging(S); };
    // Only the low digit has carry and borrow handlers. A wrap of the high digit goes nowhere, so
    // the byte stays within 0 to 255.
    LowNibble->onWrapCarry = [this](TObject* S) { LowNibbleWrapCarry(S); };
    LowNibble->onWrapBorrow = [this](TObject* S) { LowNibbleWrapBorrow(S); };

    VertCheck = new TCheckBox(this);
    VertCheck->SetName("VertCheck");
    VertCheck->SetParent(this);
    VertCheck->SetBounds(282, 186, 76, 17);
    VertCheck->SetCaption("vertical");
    VertCheck->SetChecked(false);
    VertCheck->OnClick = [this](TObject* S) { VertCheckClick(S); };

    OrderCheck = new TCheckBox(this);
    OrderCheck->SetName("OrderCheck");
    OrderCheck->SetParent(this);
    OrderCheck->SetBounds(362, 186, 76, 17);
    OrderCheck->SetCaption("orderUp");
    OrderCheck->SetChecked(false);
    OrderCheck->OnClick = [this](TObject* S) { OrderCheckClick(S); };

    Bracket.End();
    OnShow = [this](TObject*) { TraceForm(this); };
}

// The high digit counts sixteens: A and 5 give 10 * 16 + 5 = 165, shown as the bits 10100101.
void TBoxLineDemo::WriteByte() {
    BoxLine2->SetBoxStatByte(Byte(HighNibble->ValueInt() * 16 + LowNibble->ValueInt()));
}

// The check is flipped first and the box then takes its state, so the two agree after each click.
// N is the box number 0 to 7.
void TBoxLineDemo::BoxLine1BoxClick(int N) {
    TLedCheck* L = LedCheck[N + 1];
    L->SetChecked(!L->Checked());
    BoxLine1->Box(N)->SetStatus(L->Checked());
}

void TBoxLineDemo::StatusClick(int N) { BoxLine1->Box(N)->SetStatus(LedCheck[N + 1]->Checked()); }

// The Enable checks follow the eight Status checks, so box 3 belongs to LedCheck[12].
void TBoxLineDemo::EnableClick(int N) { BoxLine1->Box(N)->SetEnabled(LedCheck[N + 9]->Checked()); }

void TBoxLineDemo::HighNibbleChanged(TObject*) { WriteByte(); }

void TBoxLineDemo::LowNibbleChanging(TObject*) { WriteByte(); }

// The remainder keeps the high digit within 0 to 15: 3 becomes 4 and 15 becomes 0. The byte is
// written again because its upper half has changed.
void TBoxLineDemo::LowNibbleWrapCarry(TObject*) {
    HighNibble->SetValueInt((HighNibble->ValueInt() + 1) % 16);
    WriteByte();
}

// Adding 15 and taking the remainder steps down by one without a negative value: 4 gives 19 % 16 =
// 3, and 0 gives 15. With - 1 instead, 0 would end at -1.
void TBoxLineDemo::LowNibbleWrapBorrow(TObject*) {
    HighNibble->SetValueInt((HighNibble->ValueInt() + 15) % 16);
    WriteByte();
}

// Only the direction changes; the control keeps the bounds set in the constructor.
void TBoxLineDemo::VertCheckClick(TObject*) {
    BoxLine2->SetOrientation(VertCheck->Checked() ? orVertical : orHorizontal);
}

void TBoxLineDemo::OrderCheckClick(TObject*) { BoxLine2->SetOrderUp(OrderCheck->Checked()); }

}  // namespace VandorT
