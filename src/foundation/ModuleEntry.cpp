// Placeholder until the module entry lands.
extern "C" __attribute__((visibility("default"))) void TIKO_Main(void*, void*, int) {}
