// Baud rates without a B constant, through termios2 (BOTHER). This header
// cannot be included together with <termios.h>, hence the unit of its own.
#include <asm/termbits.h>
#include <sys/ioctl.h>

bool CommSetCustomBaud(int Fd, unsigned Baud) {
    struct termios2 T {};
    if (ioctl(Fd, TCGETS2, &T) != 0) return false;
    T.c_cflag &= ~CBAUD;
    T.c_cflag |= BOTHER;
    T.c_cflag &= ~(CBAUD << IBSHIFT);
    T.c_cflag |= BOTHER << IBSHIFT;
    T.c_ispeed = Baud;
    T.c_ospeed = Baud;
    return ioctl(Fd, TCSETS2, &T) == 0;
}
