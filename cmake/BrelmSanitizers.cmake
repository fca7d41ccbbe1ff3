if(BRELM_SANITIZE)
  # clang-14 cannot emit -fsanitize=function checks for coroutine frames
  # ("Cannot represent a difference across sections"); every other UBSan check stays on.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=function -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
