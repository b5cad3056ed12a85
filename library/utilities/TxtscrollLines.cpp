// Txtscroll: the line store and the column helpers.
#include <climits>
#include <cstdlib>
#include <cstring>

#include "Txtscroll.h"

// --- TStringNode -------------------------------------------------------------

char* TStringNode::EmptyText() {
    static char Empty[1] = {0};
    return Empty;
}

TStringNode::TStringNode(const char* AText) : Text(EmptyText()) {
    if (AText) Store(AText, std::strlen(AText));
}

TStringNode::TStringNode(const char* AText, size_t Len) : Text(EmptyText()) {
    if (AText) Store(AText, Len);
}

TStringNode::~TStringNode() { FreeText(); }

void TStringNode::FreeText() {
    if (Length != 0) delete[] Text;
    Text = EmptyText();
    Length = 0;
}

void TStringNode::Store(const char* AText, size_t Len) {
    // The length field is 16 bits wide: a longer text is cut rather than
    // wrapped round (the scroller keeps lines far shorter anyway).
    if (Len > 0xFFFF) Len = 0xFFFF;
    if (Len == 0) return;
    Text = new char[Len + 1];
    std::memcpy(Text, AText, Len);
    Text[Len] = 0;
    Length = static_cast<uint16_t>(Len);
}

void TStringNode::SetS(const char* AText) {
    FreeText();
    if (AText) Store(AText, std::strlen(AText));
}

void TStringNode::SetS(const char* AText, size_t Len) {
    FreeText();
    if (AText) Store(AText, Len);
}

const char* TStringNode::GetS(int& Len, bool& AMiniMarker) const {
    Len = Length;
    AMiniMarker = MiniMarker;
    return Text;
}

// --- TtsStringList -----------------------------------------------------------

TtsStringList::TtsStringList() : Head(new TStringNode()), Tail(new TStringNode()) {
    Head->Next = Tail;
    Tail->Prev = Head;
}

TtsStringList::~TtsStringList() {
    TStringNode* N = Tail;
    while (N) {
        TStringNode* P = N->Prev;
        delete N;
        N = P;
    }
}

void TtsStringList::Append(TStringNode* Node) {
    if (!Node) return;
    Node->Prev = Tail->Prev;
    Node->Next = Tail;
    Tail->Prev->Next = Node;
    Tail->Prev = Node;
    ++FCount;
}

TStringNode* TtsStringList::Nth(int Index) {
    LastLookup = 0;
    if (Index < 0 || Index >= FCount) return nullptr;
    TStringNode* N = nullptr;
    if (Index == 0) {
        N = Head->Next;
        LastLookup = 1;
    } else if (Index == FCount - 1) {
        N = Tail->Prev;
        LastLookup = 1;
    } else if (CachedIndex >= 0 && Index == CachedIndex) {
        N = CachedNode;
        LastLookup = 2;
    } else if (CachedIndex >= 0 && Index == CachedIndex + 1) {
        N = CachedNode->Next;
        LastLookup = 2;
    } else if (CachedIndex >= 0 && Index == CachedIndex - 1) {
        N = CachedNode->Prev;
        LastLookup = 2;
    } else {
        const int FromTail = FCount - 1 - Index;
        const int FromCache = CachedIndex < 0 ? INT_MAX : std::abs(Index - CachedIndex);
        if (FromCache > Index && FromTail > Index) {
            N = Head;
            for (int i = 0; i <= Index; ++i) N = N->Next;
            LastLookup = 3;
        } else if (FromCache <= FromTail) {
            N = CachedNode;
            if (Index > CachedIndex)
                for (int i = 0; i < Index - CachedIndex; ++i) N = N->Next;
            else
                for (int i = 0; i < CachedIndex - Index; ++i) N = N->Prev;
            LastLookup = 4;
        } else {
            N = Tail;
            for (int i = 0; i < FCount - Index; ++i) N = N->Prev;
            LastLookup = 5;
        }
    }
    CachedIndex = Index;
    CachedNode = N;
    return N;
}

// --- column helpers ----------------------------------------------------------

void ExpandTabText(char* Dest, const char* Src, int TabSize) {
    if (TabSize <= 0) {
        *Dest = 0;
        return;
    }
    int c = 0;
    for (; *Src; ++Src) {
        if (*Src == 9) {
            int n = TabSize - (c % TabSize);
            for (int k = 0; k < n; ++k) *Dest++ = ' ';
            c += n;
        } else {
            *Dest++ = *Src;
            ++c;
        }
    }
    *Dest = 0;
}

int ExpandedLength(const char* Text, int TabSize) {
    if (TabSize <= 0) return 0;
    int c = 0;
    for (; *Text; ++Text) c = (*Text == 9) ? (c / TabSize + 1) * TabSize : c + 1;
    return c;
}

int IndexToDisplay(const char* Text, int Index, int TabSize) {
    Index = static_cast<uint16_t>(Index);
    if (TabSize <= 0) TabSize = 1;  // a TAB size of 0 would divide by zero
    int c = 0;
    for (int i = 0; i < Index && Text[i]; ++i) c = (Text[i] == 9) ? (c / TabSize + 1) * TabSize : c + 1;
    return c;
}

int DisplayToIndex(const char* Text, int Col, int TabSize) {
    Col = static_cast<uint16_t>(Col);
    if (TabSize <= 0) TabSize = 1;
    int c = 0, i = 0;
    while (c < Col) {
        if (!Text[i]) return i;
        int n = (Text[i] == 9) ? (c / TabSize + 1) * TabSize : c + 1;
        if (n > Col) return i;  // inside a TAB: the TAB itself
        c = n;
        ++i;
    }
    return i;
}

bool LineHasTab(const char* Text, int Len) {
    if (Len == 0) return true;
    for (int i = 0; i < Len; ++i)
        if (Text[i] == 9) return true;
    return false;
}

bool IsWordChar(char C) {
    const unsigned char u = static_cast<unsigned char>(C);
    return u == '$' || u == '_' || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

void ReplaceUnprintable(char* Buf, int MaxLen, unsigned char First, char Replacement, unsigned char Last) {
    for (int i = 0; i < MaxLen && Buf[i]; ++i) {
        const unsigned char u = static_cast<unsigned char>(Buf[i]);
        if (u < First || u > Last) Buf[i] = Replacement;
    }
}
