// The sanitizer settings of the programs whose tests open windows.
//
// The software renderer they load uses dynamic thread-local storage. The address sanitizer's
// handler of __tls_get_addr, as shipped up to GCC 13 and LLVM 16, takes a dynamic TLS block that
// starts 16 bytes past a page boundary for the block of a glibc older than 2.25, whose header sat
// just before it, and reads the two words there as the block's address and size. Newer glibc has
// no such header, so a block that lands there by chance hands the leak checker a range at some
// small address to scan, and it faults in its own scan ("Tracer caught signal 11") at every later
// check of that process. Without the handler the checker still scans the heap, the stacks, the
// globals and static TLS, and the leak check at exit stays as it is.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
