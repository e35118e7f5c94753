// A HID service library that is broken on purpose, built once per flaw, so
// that the program's handling of a bad libHidServ.so can be tested:
//   QUOVEX_BROKEN_MISSING_ENTRY_POINT  exports every entry point but RequestStatusSetFeature
//   QUOVEX_BROKEN_INIT_FAILS           Init returns 0
#include "hidserv/hidserv_abi.h"

extern "C" {

// Both builds keep this Init, and extern "C" with default visibility exports it under its plain
// name so a symbol lookup by "Init" finds it. The build with QUOVEX_BROKEN_INIT_FAILS returns 0;
// any other build returns 1.
__attribute__((visibility("default"))) int Init(int) {
#ifdef QUOVEX_BROKEN_INIT_FAILS
    return 0;
#else
    return 1;
#endif
}

// The request entry points do nothing and return 0. Only their exported names and signatures
// matter for a load that resolves every entry point.
__attribute__((visibility("default"))) int RequestGetDeviceCount(const uint8_t*, HidServCallback, uint32_t, uint32_t,
                                                                 uint32_t*) {
    return 0;
}
// Unlike the other stubs, this one returns 1.
__attribute__((visibility("default"))) int DeleteRequestFromUnitId(uint32_t) { return 1; }
__attribute__((visibility("default"))) int RequestWriteOne(const uint8_t*, HidServCallback, uint32_t, const uint8_t*,
                                                           uint32_t, uint32_t, uint32_t*) {
    return 0;
}
__attribute__((visibility("default"))) int RequestStatusWrite(const uint8_t*, HidServCallback, uint32_t, const uint8_t*,
                                                              uint32_t, uint32_t, uint32_t*) {
    return 0;
}
__attribute__((visibility("default"))) int RequestAsyncRead(const uint8_t*, HidServCallback, uint32_t, uint32_t,
                                                            uint32_t*) {
    return 0;
}
__attribute__((visibility("default"))) int Debug(int) { return 0; }
__attribute__((visibility("default"))) int End(void) { return 0; }
__attribute__((visibility("default"))) int DeleteRequestFromHandle(void*) { return 0; }
__attribute__((visibility("default"))) int RequestWrite(const uint8_t*, HidServCallback, uint32_t, const uint8_t*,
                                                        uint32_t, uint32_t, uint32_t*) {
    return 0;
}
__attribute__((visibility("default"))) int RequestStatusGet(const uint8_t*, HidServCallback, uint32_t, uint8_t*,
                                                            uint32_t, uint32_t, uint32_t*) {
    return 0;
}
#ifndef QUOVEX_BROKEN_MISSING_ENTRY_POINT
// Leaving this single symbol out under QUOVEX_BROKEN_MISSING_ENTRY_POINT makes a lookup for
// RequestStatusSetFeature fail while the lookups for every other entry point here succeed.
__attribute__((visibility("default"))) int RequestStatusSetFeature(const uint8_t*, HidServCallback, uint32_t,
                                                                   const uint8_t*, uint32_t, uint32_t, uint32_t*) {
    return 0;
}
#endif

}  // extern "C"
