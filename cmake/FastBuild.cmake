# CI builds everything twice on two cores. Full debug info and the default linker dominate that
# time; line tables are still enough for sanitizer and gtest stack traces.
#
# It also builds at -O1: the suite plays every career level, a free-ride soak and the fuzzers on
# game time, and at -O0 the unoptimised vector maths (glm) made each level's play about 15 times
# slower (24 s against 1.4 s for level 15). -O1 is also what the sanitizers recommend.
# At -O1 with the sanitizers GCC 12 reports "may be used uninitialized" inside libstdc++'s own
# std::regex and std::function code; those are false alarms, and the warning is not ours to fix.
if(CITYBUS_FAST_BUILD)
  add_compile_options(-g1 -O1)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=gold" CITYBUS_HAS_GOLD)
  if(CITYBUS_HAS_GOLD)
    add_link_options(-fuse-ld=gold)
  endif()
endif()
