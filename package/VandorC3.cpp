// The shared library VandorC3 gathers the library units of the four subsystems.
extern "C" const char* VandorC3Version() { return "3.0"; }
