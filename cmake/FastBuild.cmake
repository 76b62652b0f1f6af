# CI builds everything twice on two cores. Full debug info and the default linker dominate that
# time; line tables are still enough for sanitizer and gtest stack traces.
if(CITYBUS_FAST_BUILD)
  add_compile_options(-g1)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=gold" CITYBUS_HAS_GOLD)
  if(CITYBUS_HAS_GOLD)
    add_link_options(-fuse-ld=gold)
  endif()
endif()
