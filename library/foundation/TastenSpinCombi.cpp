// TCombiSpin: the picture spin box, stepping through records of a picture, a
// text, an integer and a floating-point value.
#include <cmath>
#include <cstdint>

#include "Tasten.h"

// Holds a list of records, each owning a bitmap, and shows the one at FPosition. The value getters
// and setters all work on that selected record, and the value setters then call DrawCombi to
// refresh the field. Paint works out the picture and text areas and sets FPainted; until then
// DrawCombi draws nothing, so values can be set before the control has been shown.
TCombiSpin::TCombiSpin(TComponent* AOwner) : TSpinBase(AOwner) {
    FRecords = new TList();
    // The records must exist before the setters below run, because a setter finds its record
    // through FPosition and stores nothing when there is none.
    SetMaxPos(3);
    // The default records, each written through the value setters.
    FPosition = 2;
    SetPosStr("1.0 mm");
    SetPosFloat(1.0);
    FPosition = 1;
    SetPosStr("0.5 mm");
    SetPosFloat(0.5);
    FPosition = 0;
    SetPosStr("0.25 mm");
    SetPosFloat(0.25);
    FColorBack = clBlack;
    Font()->SetName("Arial");
    Font()->SetColor(clYellow);
    SetWidth(150);
    SetHeight(30);
    FBMPRatio = 1.0;
}

TCombiSpin::~TCombiSpin() {
    // The timer entry goes first, so that no tick can reach the control while its records are
    // being freed.
    RemoveTimer(FTimerId);
    FTimerId = -1;
    for (int i = 0; i < FRecords->Count(); ++i) {
        auto* r = static_cast<PSpinRec>(FRecords->Items(i));
        delete r->PosBitMap;
        delete r;
    }
    delete FRecords;
    FRecords = nullptr;
}

PSpinRec TCombiSpin::NewRecord() { return new TSpinRec(); }

PSpinRec TCombiSpin::Record(Integer Index) const {
    // Every access to the selected record passes this check, so an index outside the list gives
    // nullptr, which the getters turn into 0, an empty text or nullptr.
    if (!FRecords || Index < 0 || Index >= FRecords->Count()) return nullptr;
    return static_cast<PSpinRec>(FRecords->Items(Index));
}

PSpinRec TCombiSpin::Selected() const { return Record(FPosition); }

void TCombiSpin::SetMaxPos(Integer Value) {
    if (Value < 2) Value = 2;
    if (FRecords->Count() > Value) {
        // Records are dropped from the end, so the lower ones keep their index and contents: going
        // from 5 to 3 frees 4, then 3.
        while (FRecords->Count() > Value) {
            const int last = FRecords->Count() - 1;
            auto* r = static_cast<PSpinRec>(FRecords->Items(last));
            FRecords->Delete(last);
            delete r->PosBitMap;
            delete r;
        }
        SetPosition(FPosition);
    } else {
        while (FRecords->Count() < Value) {
            PSpinRec r = NewRecord();
            r->PosBitMap = new TBitmap();
            FRecords->Add(r);
        }
    }
    FMaxPos = Value;
}

Integer TCombiSpin::GetPosLong() const {
    PSpinRec r = Selected();
    return r ? r->PosLong : 0;
}

void TCombiSpin::SetPosLong(Integer Value) {
    if (PSpinRec r = Selected()) r->PosLong = Value;
    DrawCombi();
}

std::string TCombiSpin::GetPosStr() const {
    PSpinRec r = Selected();
    return r ? r->PosString.str() : std::string();
}

void TCombiSpin::SetPosStr(const std::string& Value) {
    if (PSpinRec r = Selected()) r->PosString = Value;
    DrawCombi();
}

TBitmap* TCombiSpin::GetPosBMP() const {
    PSpinRec r = Selected();
    // The record keeps ownership; the pointer is no longer valid once SetMaxPos drops that record.
    return r ? r->PosBitMap : nullptr;
}

void TCombiSpin::SetPosBMP(TBitmap* Value) {
    PSpinRec r = Selected();
    // The picture is assigned into the record's own bitmap, so the caller's pointer is not kept.
    if (r && Value && Value != r->PosBitMap) r->PosBitMap->Assign(Value);
    DrawCombi();
}

Double TCombiSpin::GetPosFloat() const {
    PSpinRec r = Selected();
    return r ? r->PosFloat : 0.0;
}

void TCombiSpin::SetPosFloat(Double Value) {
    if (PSpinRec r = Selected()) r->PosFloat = Value;
    DrawCombi();
}

void TCombiSpin::SetColorBack(TColor Value) {
    FColorBack = Value;
    DrawCombi();
}

void TCombiSpin::SetSpinType(TSpinType Value) {
    FSpinType = Value;
    DrawCombi();
}

void TCombiSpin::SetBMPRatio(Double Value) {
    FBMPRatio = Value;
    // The ratio only takes effect when Paint divides the field again, so DrawCombi alone would not
    // show it.
    Invalidate();
}

Integer TCombiSpin::FindPosStr(const std::string& S) const {
    const string20 key = S;
    for (int i = 0; i < FRecords->Count(); ++i)
        if (Record(i)->PosString == key) return i;
    return -1;
}

Integer TCombiSpin::FindPosLong(Integer Value) const {
    for (int i = 0; i < FRecords->Count(); ++i)
        if (Record(i)->PosLong == Value) return i;
    return -1;
}

Integer TCombiSpin::FindPosFloat(Double Value) const {
    for (int i = 0; i < FRecords->Count(); ++i)
        if (Record(i)->PosFloat == Value) return i;
    return -1;
}

void TCombiSpin::DrawCombi() {
    if (!FPainted) return;
    TCanvas* C = Canvas();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(FColorBack);
    C->FillRect(FPictArea);
    PSpinRec r = Selected();
    if (!r) return;
    // Both branches cover the text area, so no earlier text remains.
    if (FSpinType == tsBMPText)
        C->TextRect(FTextArea, FTextArea.Left + 2, FTextY, r->PosString.str());
    else
        C->FillRect(FTextArea);
    if (r->PosBitMap && !r->PosBitMap->Empty()) C->StretchDraw(FPictArea, r->PosBitMap);
}

void TCombiSpin::Paint() {
    TSpinBase::Paint();
    FPainted = true;
    TCanvas* C = Canvas();
    C->SetFont(Font());
    LayoutStacked(FPictArea);
    DrawStackedArrows(clBlack);
    Frame3D(C, FPictArea, clGray, clWhite, 1);
    const int th = FPictArea.Height();
    FTextArea = FPictArea;
    // The picture field is th * BMP_Ratio wide, at most the whole field; a
    // negative or undefined ratio gives it no width.
    double w = std::nearbyint(double(th) * FBMPRatio);
    // Written as a negation so that NaN, which fails every comparison, also ends up as 0.
    if (!(w > 0)) w = 0;
    // Compared as double, so w is converted to int only when it fits the field. With th 28, ratio
    // 1.0 and Left 1, the picture ends at 29 and the text area starts there.
    if (double(FPictArea.Left) + w < double(FPictArea.Right)) FPictArea.Right = FPictArea.Left + int(w);
    FTextArea.Left = FPictArea.Right;
    const int h = FitFont(th);
    FTextY = FTextArea.Top - (2 * h) / 3 + th / 2;
    DrawCombi();
    Fire(OnRepaint, this);
}
