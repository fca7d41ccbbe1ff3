# Warnings for our own targets; third-party headers come in as SYSTEM and stay quiet.
function(brelm_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
    $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
  if(BRELM_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
