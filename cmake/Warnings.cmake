# Every target of ours calls citybus_warnings() so the flags stay in one place.
function(citybus_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(CITYBUS_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
