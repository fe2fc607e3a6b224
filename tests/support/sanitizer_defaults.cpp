// The sanitizer options of the test program itself, when it is built with
// the sanitizers (the programs it starts get theirs from runGame): leaks in
// third-party libraries suppressed, every report fatal.
#ifndef BANKORA_SOURCE_DIR
#error "BANKORA_SOURCE_DIR must name the source directory"
#endif

extern "C" const char* __asan_default_options() { return "detect_leaks=1:halt_on_error=1"; }

extern "C" const char* __lsan_default_options() {
  return "suppressions=" BANKORA_SOURCE_DIR "/tests/lsan.supp:print_suppressions=0";
}

extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }
