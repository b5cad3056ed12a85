// TGamePort on joysticks fed through pipes of js_event records, and with no
// joystick at all.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>

#include <cstring>
#include <vector>

#include "TestSeams.h"
#include "Vndmisc2.h"
#include "Windows.h"

namespace {

// Stands in for a joystick device: a test writes records into Fd[1] and the port reads them from
// Fd[0]. Both ends are non-blocking, so reading an empty pipe returns at once instead of hanging
// the test. The struct owns both descriptors and closes them, so a copy would close them twice.
struct TFakeStick {
    int Fd[2] = {-1, -1};
    TFakeStick() {
        EXPECT_EQ(pipe2(Fd, O_NONBLOCK | O_CLOEXEC), 0);
    }
    ~TFakeStick() {
        close(Fd[0]);
        close(Fd[1]);
    }
    // One js_event record: time, value, type (1 button, 2 axis, 0x80 init), number.
    void Event(int16_t Value, uint8_t Type, uint8_t Number) {
        // The zero fill leaves the time in bytes 0 to 3 at 0; the value goes into bytes 4 and 5 in
        // host byte order.
        uint8_t R[8] = {};
        std::memcpy(R + 4, &Value, 2);
        R[6] = Type;
        R[7] = Number;
        ASSERT_EQ(write(Fd[1], R, 8), 8);
    }
};

class GamePort : public ::testing::Test {
protected:
    void SetUp() override {
        // Ids count from 0, and Id > 1 is tested first so that Present is never indexed out of
        // range. Present is read at each call, so a test can unplug a stick after SetUp. The
        // duplicate shares the pipe and its non-blocking mode, but closing it leaves the fixture's
        // own descriptor open.
        SetJoystickOpener([this](UINT Id) -> int {
            if (Id > 1 || !Present[Id]) return -1;
            return dup(Sticks[Id].Fd[0]);
        });
    }
    // The opener captures this fixture, so it has to be gone before the fixture is destroyed.
    void TearDown() override { SetJoystickOpener(nullptr); }
    // Lets the socket notifiers read and the posted messages arrive.
    static void Pump() {
        // Reading a record and delivering the message it leads to are separate steps, so several
        // rounds let work started in one be finished in a later one.
        for (int I = 0; I < 5; ++I) {
            QCoreApplication::processEvents();
            TestSeams::ProcessPosted();
        }
    }
    TFakeStick Sticks[2];
    bool Present[2] = {true, true};
};

struct TMove {
    int Stick, x, y, z;
    TJoyButton B;
};
struct TPress {
    int Stick;
    bool Down;
    int x, y, z;
    TJoyButton B;
    TJoyButtonChanged C;
};

// The handlers keep references to both vectors, which must therefore be alive whenever P delivers
// an event.
void Record(TGamePort& P, std::vector<TMove>& Moves, std::vector<TPress>& Presses) {
    P.OnJoy1Move = [&](TObject*, int x, int y, int z, TJoyButton B) { Moves.push_back({1, x, y, z, B}); };
    P.OnJoy2Move = [&](TObject*, int x, int y, int z, TJoyButton B) { Moves.push_back({2, x, y, z, B}); };
    auto Btn = [&](int S, bool D) {
        // S and D are copied because they are parameters of Btn and no longer exist when the event
        // arrives.
        return [&, S, D](TObject*, int x, int y, int z, TJoyButton B, TJoyButtonChanged C) {
            Presses.push_back({S, D, x, y, z, B, C});
        };
    };
    P.OnJoy1ButtonDown = Btn(1, true);
    P.OnJoy2ButtonDown = Btn(2, true);
    P.OnJoy1ButtonUp = Btn(1, false);
    P.OnJoy2ButtonUp = Btn(2, false);
}

TEST_F(GamePort, NoJoystickMeansNoPortAndNoStick) {
    Present[0] = Present[1] = false;
    TGamePort P(nullptr);
    EXPECT_FALSE(P.PortOk());
    P.SetUseDevice({udJoystick1, udJoystick2});
    EXPECT_TRUE(P.UseDevice().Empty());
    P.Activate();
    // Enabled reflects the call to Activate even when no stick could be captured; StickOk1 and
    // StickOk2 tell the outcome.
    EXPECT_TRUE(P.Enabled());
    EXPECT_FALSE(P.StickOk1());
    EXPECT_FALSE(P.StickOk2());
    JOYINFO I;
    EXPECT_EQ(joyGetPos(0, &I), JOYERR_UNPLUGGED);
    // Id 0 is valid but has no device, while id 2 is out of range, hence the different error
    // codes.
    EXPECT_EQ(joyGetPos(2, &I), JOYERR_PARMS);
}

TEST_F(GamePort, UseDeviceKeepsOnlyPresentSticks) {
    Present[1] = false;
    TGamePort P(nullptr);
    EXPECT_TRUE(P.PortOk());
    P.SetUseDevice({udJoystick1, udJoystick2});
    EXPECT_EQ(P.UseDevice(), TUseDevice{udJoystick1});
    EXPECT_TRUE(P.StickOk1());
    EXPECT_FALSE(P.StickOk2());
    EXPECT_FALSE(P.Enabled()) << "choosing sticks captures nothing";
    // in the designer the value is stored as given
    TGamePort D(nullptr);
    // Design mode has to be set before the assignment, otherwise the absent stick 2 would be
    // filtered out as above.
    D.SetDesigning(true);
    D.SetUseDevice({udJoystick2});
    EXPECT_EQ(D.UseDevice(), TUseDevice{udJoystick2});
}

TEST_F(GamePort, RecordsBecomeEventsOfTheirStick) {
    TGamePort P(nullptr);
    std::vector<TMove> Moves;
    std::vector<TPress> Presses;
    Record(P, Moves, Presses);
    // the initial state of the device is taken without events
    Sticks[0].Event(0, 0x82, 0);
    P.SetUseDevice({udJoystick1, udJoystick2});
    P.Activate();
    ASSERT_TRUE(P.StickOk1());
    ASSERT_TRUE(P.StickOk2());
    // records of the initial state bring no events
    Sticks[0].Event(-32767, 2, 0);   // x 0
    Sticks[0].Event(32767, 2, 1);    // y 65534
    Sticks[0].Event(0, 2, 2);        // z 32767
    Sticks[0].Event(0, 2, 5);        // an axis beyond z: ignored
    Pump();
    // Four records give three moves because axis 5 is dropped. Positions are the raw value plus
    // 32767, and each move carries the whole position so far: the second still has x 0 from the
    // first beside its own y 65534.
    ASSERT_EQ(Moves.size(), 3u);
    EXPECT_EQ(Moves[0].Stick, 1);
    EXPECT_EQ(Moves[0].x, 0);
    EXPECT_EQ(Moves[1].x, 0);
    EXPECT_EQ(Moves[1].y, 65534);
    EXPECT_EQ(Moves[2].x, 0);
    EXPECT_EQ(Moves[2].y, 65534);
    EXPECT_EQ(Moves[2].z, 32767);
    // button 2 held, then button 1 pressed on stick 2: both held, 1 changed;
    // stick 2's own position, stick 1 untouched
    Moves.clear();
    Sticks[1].Event(1000 - 32767, 2, 0);
    // Button numbers in the records count from 0, so 1 is jbButton2 and 0 is jbButton1.
    Sticks[1].Event(1, 1, 1);
    Sticks[1].Event(1, 1, 0);
    // a record split between two writes still arrives whole
    uint8_t Half[8] = {};
    // Value 0 with type 1 and number 1 is the release of button 2.
    int16_t V = 0;
    std::memcpy(Half + 4, &V, 2);
    Half[6] = 1;
    Half[7] = 1;
    // The first 3 bytes must be kept until the other 5 come; dropping them would shift the
    // boundaries of every later record.
    ASSERT_EQ(write(Sticks[1].Fd[1], Half, 3), 3);
    Pump();
    ASSERT_EQ(write(Sticks[1].Fd[1], Half + 3, 5), 5);
    Pump();
    ASSERT_EQ(Moves.size(), 1u);
    EXPECT_EQ(Moves[0].Stick, 2);
    ASSERT_EQ(Presses.size(), 3u);
    EXPECT_EQ(Presses[0].Stick, 2);
    EXPECT_EQ(Presses[1].B, (TJoyButton{jbButton1, jbButton2}));
    EXPECT_EQ(Presses[1].C, jbcButton1);
    EXPECT_TRUE(Presses[1].Down);
    EXPECT_EQ(Presses[1].x, 1000);
    // Stick 2 has sent no y record, so y is still at its starting value 0, not at the middle
    // 32767.
    EXPECT_EQ(Presses[1].y, 0);
    EXPECT_FALSE(Presses[2].Down);
    // The set holds the buttons still down after the change, so the released button 2 is missing
    // from it and appears only as the changed one.
    EXPECT_EQ(Presses[2].B, TJoyButton{jbButton1});
    EXPECT_EQ(Presses[2].C, jbcButton2);
    // releasing stops the messages
    P.DeActivate();
    Sticks[0].Event(5, 2, 0);
    Pump();
    EXPECT_EQ(Moves.size(), 1u);
}

TEST_F(GamePort, MessageTableAndButtonTranslation) {
    TGamePort P(nullptr);
    std::vector<TMove> Moves;
    std::vector<TPress> Presses;
    Record(P, Moves, Presses);
    // SendMessage returns after the message is handled, so no Pump is needed, and the handlers can
    // be tested without a captured stick.
    auto Send = [&](UINT Msg, WPARAM W, LPARAM L) { return SendMessage(P.Handle(), Msg, W, L); };
    Send(MM_JOY2ZMOVE, 0, 77);
    // The message carries only x in the low word (1) and y in the high word (2); z 77 is
    // remembered from the message before.
    Send(MM_JOY2MOVE, JOY_BUTTON3, 0x00020001);
    Send(MM_JOY1BUTTONDOWN, JOY_BUTTON4 | JOY_BUTTON4CHG | JOY_BUTTON1CHG, 0x00050004);
    Send(MM_JOY1BUTTONUP, 0, 0x00050004);  // no change flag: button 1
    // The reverse case: x 4 and y 5 come from the button messages, which also update the stored
    // position.
    Send(MM_JOY1ZMOVE, 0, 9);
    ASSERT_EQ(Moves.size(), 3u);
    EXPECT_EQ((std::vector<int>{Moves[0].Stick, Moves[0].x, Moves[0].y, Moves[0].z}), (std::vector<int>{2, 0, 0, 77}));
    EXPECT_EQ((std::vector<int>{Moves[1].Stick, Moves[1].x, Moves[1].y, Moves[1].z}), (std::vector<int>{2, 1, 2, 77}));
    EXPECT_EQ(Moves[1].B, TJoyButton{jbButton3});
    EXPECT_EQ((std::vector<int>{Moves[2].Stick, Moves[2].x, Moves[2].y, Moves[2].z}), (std::vector<int>{1, 4, 5, 9}));
    ASSERT_EQ(Presses.size(), 2u);
    EXPECT_EQ(Presses[0].C, jbcButton4) << "the highest changed button";
    EXPECT_EQ(Presses[0].B, TJoyButton{jbButton4});
    EXPECT_EQ(Presses[1].C, jbcButton1);
    EXPECT_EQ(Send(WM_USER + 5, 0, 0), 0) << "other messages get the default handling";
}

TEST_F(GamePort, CaptureOnceAndReleaseOnDestruction) {
    TGamePort Other(nullptr);
    {
        TGamePort P(nullptr);
        P.SetUseDevice({udJoystick1});
        P.Activate();
        P.Activate();  // unchanged: nothing happens
        EXPECT_TRUE(P.StickOk1());
        EXPECT_EQ(joySetCapture(Other.Handle(), 0, 0, TRUE), JOYERR_NOCANDO) << "one window holds a stick";
    }
    EXPECT_EQ(joySetCapture(Other.Handle(), 0, 0, TRUE), JOYERR_NOERROR) << "the destructor released it";
    // Frees the stick again, so that the capture at the end can fail only if D holds it.
    joyReleaseCapture(0);
    // in the designer enabling only tests the sticks
    TGamePort D(nullptr);
    D.SetUseDevice({udJoystick1});
    D.SetDesigning(true);
    D.Activate();
    EXPECT_TRUE(D.StickOk1());
    EXPECT_EQ(joySetCapture(Other.Handle(), 0, 0, TRUE), JOYERR_NOERROR);
    joyReleaseCapture(0);
}

}  // namespace
