// Built into every program of the sanitizer build: LeakSanitizer reads its suppressions from
// the file beside this one, wherever the program is run from. LSAN_OPTIONS still adds to it.
#ifndef LUDO_LSAN_SUPPRESSIONS
#error "LUDO_LSAN_SUPPRESSIONS names the suppressions file"
#endif

extern "C" const char* __lsan_default_options() { return "suppressions=" LUDO_LSAN_SUPPRESSIONS; }
