// Vandcad: the command list, the current record and the drawing file.
#include "Vandcad.h"

#include <cerrno>
#include <cstdio>

#include "Dialogs.h"
#include "SafeFile.h"
#include "SysUtils.h"
#include "Windows.h"

namespace {

// Keeps the drawing as a list of fixed-size records and moves it to and from a file. Fill and the
// operand setters prepare FCurRec; StoreCmd hands that record over to FList, which then owns it,
// and allocates a fresh one. A file is one signature record followed by the raw bytes of the list,
// so its length must be a multiple of DrawRecSize. Loading replaces the list only after the whole
// input has been checked.
constexpr Double SignatureOps[6] = {0, 1, 10, 100, 1000, 10000};

TDrawRec SignatureRecord() {
    TDrawRec r;
    r.Bytes.fill(0xFF);
    for (int i = 0; i < 6; ++i) r.SetOp(i + 1, SignatureOps[i]);
    return r;
}

// Exact comparison works because these small whole numbers have exact Double values. Bytes behind
// the six operands are not examined.
bool IsSignature(const TDrawRec& R) {
    if (R.Code() != 0xFF) return false;
    for (int i = 0; i < 6; ++i)
        if (!(R.Op(i + 1) == SignatureOps[i])) return false;
    return true;
}

// A drawing longer than this (a million records) is not read.
constexpr size_t DrawFileMaxBytes = size_t(64) << 20;

[[noreturn]] void RaiseIo(const std::string& FileName, const char* Action) {
    // errno is taken first, since building the message could change it.
    const int code = errno;
    throw EInOutError(std::string(Action) + " \"" + FileName + "\": " + FileErrorText(code), code);
}

}  // namespace

// The ranges rely on the numeric order of the dcmd_ codes, here and in IsAttributeCmd.
bool IsDrawnElement(Byte Code) {
    return Code == dcmd_Dot || Code == dcmd_DrawLine || Code == dcmd_DrawLineTo ||
           (Code >= dcmd_PaintRect && Code <= dcmd_DrawCircleArc) ||
           (Code >= dcmd_DrawCharAbs && Code <= dcmd_DrawText);
}

bool IsAttributeCmd(Byte Code) {
    return (Code >= dcmd_SetLineColor && Code <= dcmd_SetLinePen) ||
           (Code >= dcmd_SetTextRot && Code <= dcmd_SetTextItal);
}

// Text ends at the first zero byte or at the end of the record, so a completely filled record
// needs no terminator.
AnsiString RecordText(const TDrawRec& Rec, int First) {
    AnsiString s;
    for (int i = First; i < DrawRecSize && Rec.Bytes[size_t(i)] != 0; ++i) s += char(Rec.Bytes[size_t(i)]);
    return s;
}

// The old pointer is overwritten, not freed: it must already have been handed to FList.
void TDrawWin::NewDrawRec() { FCurRec = new TDrawRec; }

void TDrawWin::Fill(CmdTY Code) {
    if (FCurRec) FCurRec->SetCode(Code);
}

void TDrawWin::Record() {
    if (FStoreAll) StoreCmd();
}

Boolean TDrawWin::StoreCmd() {
    if (!FCurRec) return false;
    if (FCurRec->Code() == dcmd_DrawText) {
        // Y lives in bytes 12-15; the text from byte 17, ended by zeros.
        for (size_t i = 16; i < size_t(DrawRecSize); ++i) FCurRec->Bytes[i] = 0;
        size_t k = 0;
        for (size_t i = DrawTextFirst; i < size_t(DrawRecSize) && k < FLastText.size(); ++i)
            FCurRec->Bytes[i] = Byte(FLastText[k++]);
        // k counts the characters already placed. The rest goes into one dcmd_Next record, from
        // byte 1 on; the text record is pushed first because the reader looks for the continuation
        // directly behind it.
        if (k < FLastText.size()) {
            FList.push_back(FCurRec);
            NewDrawRec();
            FCurRec->SetCode(dcmd_Next);
            for (size_t i = 1; i < size_t(DrawRecSize) && k < FLastText.size(); ++i)
                FCurRec->Bytes[i] = Byte(FLastText[k++]);
        }
    }
    FList.push_back(FCurRec);
    NewDrawRec();
    return true;
}

void TDrawWin::ClearList() {
    for (PDrawRec r : FList) delete r;
    FList.clear();
}

Boolean TDrawWin::DeleteCmd(Integer Index) {
    if (Index < 0 || Index >= CmdCount()) return false;
    delete FList[size_t(Index)];
    FList.erase(FList.begin() + Index);
    return true;
}

Boolean TDrawWin::DeleteLastCmd() {
    if (FList.empty()) return false;
    delete FList.back();
    FList.pop_back();
    return true;
}

Boolean TDrawWin::DeleteLastElement() {
    // Walks back to the last drawn element and removes it with everything behind it, such as later
    // attribute changes or a dcmd_Next record. If that element has index 3 in a list of 5, records
    // 4 and 3 go.
    for (size_t i = FList.size(); i-- > 0;) {
        if (!IsDrawnElement(FList[i]->Code())) continue;
        while (FList.size() > i) DeleteLastCmd();
        return true;
    }
    return false;
}

void TDrawWin::FlushBuffer() {
    ClearList();
    RedrawWin();
}

Boolean TDrawWin::SaveToFile(const std::string& FileName) {
    // written beside the old file and put in its place: a failed save keeps it
    TSafeSave f;
    if (!f.Begin(ResolveFileName(FileName))) RaiseIo(FileName, "Cannot create drawing file");
    const TDrawRec sig = SignatureRecord();
    bool ok = f.Write(sig.Bytes.data(), DrawRecSize);
    for (PDrawRec r : FList)
        if (ok) ok = f.Write(r->Bytes.data(), DrawRecSize);
    // The first failed write stops the following ones, and Commit is reached only when every
    // record was written.
    if (ok) ok = f.Commit();
    if (!ok) RaiseIo(FileName, "Cannot write drawing file");
    return true;
}

Boolean TDrawWin::LoadFromFile(const std::string& FileName) {
    std::string bytes;
    if (!ReadWholeFile(ResolveFileName(FileName), DrawFileMaxBytes, bytes))
        RaiseIo(FileName, errno == EFBIG || errno == EIO ? "Cannot read drawing file" : "Cannot open drawing file");
    return LoadFromBytes(bytes);
}

Boolean TDrawWin::LoadFromBytes(const std::string& Bytes) {
    if (Bytes.empty()) return false;  // no record at all: nothing to report
    TDrawRec first;
    // A file shorter than one record is copied only as far as it goes; the length test below then
    // rejects it.
    const size_t head = std::min(Bytes.size(), size_t(DrawRecSize));
    std::memcpy(first.Bytes.data(), Bytes.data(), head);
    // A file without the signature, or one ending inside a record, is damaged.
    if (head < size_t(DrawRecSize) || !IsSignature(first) || Bytes.size() % DrawRecSize != 0) {
        MessageBeep(0);
        ShowMessage(english ? "file corrupted!" : "Datei Korrupt!");
        return false;
    }
    std::vector<PDrawRec> loaded;
    // The signature is not part of the list: a file of four records loads three. The checks above
    // guarantee at least one, so the subtraction cannot wrap.
    loaded.reserve(Bytes.size() / DrawRecSize - 1);
    for (size_t p = DrawRecSize; p < Bytes.size(); p += DrawRecSize) {
        auto* r = new TDrawRec;
        std::memcpy(r->Bytes.data(), Bytes.data() + p, DrawRecSize);
        loaded.push_back(r);
    }
    FlushBuffer();
    // FlushBuffer has just deleted the old records, so the swap leaves the new pointers with FList
    // as their sole owner.
    FList.swap(loaded);
    if (FCurRec) FCurRec->SetCode(dcmd_NoOp);
    Invalidate();
    return true;
}
