# Warnings for our own targets; third-party headers come in as SYSTEM and stay quiet.
function(brelm_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor)
  if(BRELM_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
