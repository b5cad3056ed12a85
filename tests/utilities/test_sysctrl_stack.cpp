// TStack: typed entries, refusal of the wrong type, order.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SysUtils.h"
#include "Sysctrl.h"

namespace {

// Each pop compares the tag of the top entry with its own type first. On a mismatch it returns
// false and changes neither the caller's variable nor the stack, so the right pop still succeeds
// afterwards.
TEST(TypedStack, APopOfAnotherTypeRefusesAndLeavesTheEntry) {
    TStack S(nullptr);
    ASSERT_TRUE(S.pushInt(5));
    std::string Str = "keep";
    Boolean B = false;
    Double D = 7;
    Cardinal C = 9;
    EXPECT_FALSE(S.popString(Str));
    EXPECT_FALSE(S.popBool(B));
    EXPECT_FALSE(S.popFloat(D));
    EXPECT_FALSE(S.popCard(C));
    EXPECT_EQ(Str, "keep");
    EXPECT_EQ(D, 7);
    EXPECT_EQ(C, 9u);
    EXPECT_EQ(S.StackItems(), 1);
    Integer I = 0;
    EXPECT_TRUE(S.popInt(I));
    EXPECT_EQ(I, 5);
    EXPECT_TRUE(S.StackEmpty());
}

TEST(TypedStack, EntriesAreTagAndTextAndComeBackExactly) {
    TStack S(nullptr);
    // Stored as signed 32-bit text: 4000000000 - 4294967296 = -294967296. popCard turns it back
    // into the unsigned value.
    S.pushCard(4000000000u);
    S.pushBool(true);
    S.pushString("");
    S.pushByte(255);
    S.pushWord(65535);
    S.pushInt(std::numeric_limits<Integer>::min());
    S.pushFloat(1.5);
    S.pushFloat(1e-8);
    // Only the first character of an entry is the tag. This text is stored behind tag 0, so its
    // own leading 6 is never taken for the float tag.
    S.pushString("6 looks like a float");
    ASSERT_EQ(S.StackItems(), 9);
    // Index 0 is the top, so the list runs from the last push to the first. The empty string is
    // the bare tag "0", and true is tag 1 followed by 1.
    const char* Stored[] = {"06 looks like a float", "61E-8", "61.5", "3-2147483648", "465535",
                            "2255", "0", "11", "5-294967296"};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(S.Items()->Strings(i), Stored[i]) << i;

    std::string Str;
    Double D = 0;
    Integer I = 0;
    Word W = 0;
    Byte By = 0;
    Boolean B = false;
    Cardinal C = 0;
    EXPECT_TRUE(S.popString(Str));
    EXPECT_EQ(Str, "6 looks like a float");
    EXPECT_TRUE(S.popFloat(D));
    EXPECT_EQ(D, 1e-8);
    EXPECT_TRUE(S.popFloat(D));
    EXPECT_EQ(D, 1.5);
    EXPECT_TRUE(S.popInt(I));
    EXPECT_EQ(I, std::numeric_limits<Integer>::min());
    EXPECT_TRUE(S.popWord(W));
    EXPECT_EQ(W, 65535);
    EXPECT_TRUE(S.popByte(By));
    EXPECT_EQ(By, 255);
    // Preset so that the check proves popString writes the empty text.
    Str = "x";
    EXPECT_TRUE(S.popString(Str));
    EXPECT_EQ(Str, "");
    EXPECT_TRUE(S.popBool(B));
    EXPECT_TRUE(B);
    EXPECT_TRUE(S.popCard(C));
    EXPECT_EQ(C, 4000000000u);
    EXPECT_TRUE(S.StackEmpty());
}

TEST(TypedStack, AnEmptyStackRefusesEveryPop) {
    TStack S(nullptr);
    std::string Str;
    // Left unset on purpose: only the return values of the refused pops are examined.
    Boolean B;
    Byte By;
    Integer I;
    Word W;
    Cardinal C;
    Double D;
    EXPECT_FALSE(S.popString(Str));
    EXPECT_FALSE(S.popBool(B));
    EXPECT_FALSE(S.popByte(By));
    EXPECT_FALSE(S.popInt(I));
    EXPECT_FALSE(S.popWord(W));
    EXPECT_FALSE(S.popCard(C));
    EXPECT_FALSE(S.popFloat(D));
    S.pushInt(1);
    S.pushInt(2);
    S.StackClear();
    EXPECT_TRUE(S.StackEmpty());
    EXPECT_FALSE(S.popInt(I));
}

TEST(TypedStack, NonFiniteFloatsDoNotGetStuck) {
    TStack S(nullptr);
    S.pushFloat(-HUGE_VAL);
    S.pushFloat(HUGE_VAL);
    S.pushFloat(std::nan(""));
    Double D = 0;
    ASSERT_TRUE(S.popFloat(D));
    // NaN never equals itself, so it needs isnan; the infinities compare normally.
    EXPECT_TRUE(std::isnan(D));
    ASSERT_TRUE(S.popFloat(D));
    EXPECT_EQ(D, HUGE_VAL);
    ASSERT_TRUE(S.popFloat(D));
    EXPECT_EQ(D, -HUGE_VAL);
}

// The stack holds '.' whatever the decimal separator, and reads what a stack
// filled under ',' holds, so no value is lost when the setting changes.
TEST(TypedStack, FloatsHoldAPointUnderEitherSeparator) {
    TStack S(nullptr);
    // The separator is a global shared with other tests, so it is saved here and put back below.
    const char Old = DecimalSeparator;
    DecimalSeparator = ',';
    S.pushFloat(2.25);
    S.pushFloat(-1e-5);
    // Tag 6 followed by -1E-5; the minus belongs to the number.
    EXPECT_EQ(S.Items()->Strings(0), "6-1E-5");
    EXPECT_EQ(S.Items()->Strings(1), "62.25");
    DecimalSeparator = '.';
    Double D = 0;
    ASSERT_TRUE(S.popFloat(D));
    EXPECT_EQ(D, -1e-5);
    ASSERT_TRUE(S.popFloat(D));
    EXPECT_EQ(D, 2.25);
    // Inserting at index 0 puts the entry on top, past the push methods, so the text can have a
    // form pushFloat does not write.
    S.Items()->Insert(0, "61,5");  // what an older stack held
    DecimalSeparator = Old;
    ASSERT_TRUE(S.popFloat(D));
    EXPECT_EQ(D, 1.5);
    // The tag matches but "1.5.5" does not convert, so the entry must stay: the count is still 1.
    S.Items()->Insert(0, "61.5.5");  // no number: refused and kept
    EXPECT_FALSE(S.popFloat(D));
    EXPECT_EQ(S.StackItems(), 1);
}

}  // namespace
