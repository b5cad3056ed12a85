// A pseudo-terminal pair for the serial-port tests: the test holds the master
// side, the slave's path stands for a serial device.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <QElapsedTimer>

#include <string>

struct Pty {
    int Master = -1;
    std::string Slave;
    Pty() {
        Master = posix_openpt(O_RDWR | O_NOCTTY);
        if (Master >= 0 && grantpt(Master) == 0 && unlockpt(Master) == 0) Slave = ptsname(Master);
        fcntl(Master, F_SETFL, fcntl(Master, F_GETFL) | O_NONBLOCK);
    }
    ~Pty() {
        if (Master >= 0) close(Master);
    }
    void Send(const std::string& Bytes) const {
        ASSERT_EQ(write(Master, Bytes.data(), Bytes.size()), ssize_t(Bytes.size()));
    }
    // Everything that arrives within a short wait.
    std::string Take(size_t Want) const {
        std::string Got;
        QElapsedTimer T;
        T.start();
        while (Got.size() < Want && T.elapsed() < 2000) {
            pollfd P {Master, POLLIN, 0};
            if (poll(&P, 1, 50) <= 0) continue;
            char B[512];
            ssize_t N = read(Master, B, sizeof B);
            if (N > 0) Got.append(B, size_t(N));
        }
        return Got;
    }
    termios Settings() const {
        termios T {};
        tcgetattr(Master, &T);  // a master reports its slave's settings
        return T;
    }
};
