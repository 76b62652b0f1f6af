# Debug builds (the dev and asan presets) are optimised at -O1. The suite plays every career level,
# a free-ride soak and the fuzzers on game time, and at -O0 the unoptimised vector maths (glm) made
# each level's play about 15 times slower (24 s against 1.4 s for level 15), so a newcomer's
# scripts/test and a debug-build autopilot run would crawl. -O1 keeps assertions and usable stack
# traces, and is what the sanitizers recommend.
# At -O1 with the sanitizers GCC 12 reports "may be used uninitialized" inside libstdc++'s own
# std::regex and std::function code; those are false alarms, and the warning is not ours to fix.
add_compile_options($<$<CONFIG:Debug>:-O1>)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<AND:$<CONFIG:Debug>,$<COMPILE_LANGUAGE:CXX>>:-Wno-maybe-uninitialized>)
endif()
