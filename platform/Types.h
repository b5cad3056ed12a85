// Types: points, rectangles and sizes as the class library and the Windows
// interfaces know them. A rectangle's right and bottom edges lie outside it.
#pragma once

#include <algorithm>

struct TPoint {
    int X = 0;
    int Y = 0;
    constexpr TPoint() = default;
    constexpr TPoint(int AX, int AY) : X(AX), Y(AY) {}
    constexpr bool operator==(const TPoint&) const = default;
};
using POINT = TPoint;

struct TSize {
    int cx = 0;
    int cy = 0;
    constexpr bool operator==(const TSize&) const = default;
};

// The four edges are stored as given and nothing puts them in order, so Width() and Height() turn
// negative when Right < Left or Bottom < Top. TRect(10, 20, 30, 50) is 20 wide and 30 high.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    constexpr TRect() = default;
    constexpr TRect(int L, int T, int R, int B) : Left(L), Top(T), Right(R), Bottom(B) {}
    constexpr TRect(TPoint TL, TPoint BR) : Left(TL.X), Top(TL.Y), Right(BR.X), Bottom(BR.Y) {}
    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr TPoint TopLeft() const { return {Left, Top}; }
    constexpr TPoint BottomRight() const { return {Right, Bottom}; }
    // Reversed edges count as empty just like a zero width or height.
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr bool operator==(const TRect&) const = default;
};
using RECT = TRect;

constexpr TPoint Point(int X, int Y) { return {X, Y}; }
constexpr TRect Rect(int L, int T, int R, int B) { return {L, T, R, B}; }
// Turns a size into edges: Bounds(10, 20, 30, 40) is the rectangle (10, 20, 40, 60).
constexpr TRect Bounds(int L, int T, int W, int H) { return {L, T, L + W, T + H}; }

// The right and bottom edges are outside the rectangle.
constexpr bool PtInRect(const TRect& R, const TPoint& P) {
    return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}
// Returns false and an empty rectangle when the two do not overlap.
inline bool IntersectRect(TRect& Dst, const TRect& A, const TRect& B) {
    // The result is complete before Dst is assigned, so Dst may be A or B itself. (0, 0, 10, 10)
    // and (5, 5, 20, 20) give (5, 5, 10, 10); rectangles that only share an edge give an empty
    // one.
    Dst = TRect(std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
                std::min(A.Bottom, B.Bottom));
    if (Dst.IsEmpty()) {
        Dst = TRect();
        return false;
    }
    return true;
}
// An empty rectangle is left out, otherwise a default TRect would stretch the union to the origin.
// (10, 10, 20, 20) with (30, 5, 40, 15) gives (10, 5, 40, 20).
inline bool UnionRect(TRect& Dst, const TRect& A, const TRect& B) {
    if (A.IsEmpty()) { Dst = B; return !B.IsEmpty(); }
    if (B.IsEmpty()) { Dst = A; return true; }
    Dst = TRect(std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
                std::max(A.Bottom, B.Bottom));
    return true;
}
inline void OffsetRect(TRect& R, int DX, int DY) {
    R.Left += DX; R.Right += DX; R.Top += DY; R.Bottom += DY;
}
// Moves each edge, so the width grows by twice DX; negative values shrink, possibly until
// IsEmpty() holds.
inline void InflateRect(TRect& R, int DX, int DY) {
    R.Left -= DX; R.Right += DX; R.Top -= DY; R.Bottom += DY;
}
inline bool IsRectEmpty(const TRect& R) { return R.IsEmpty(); }
