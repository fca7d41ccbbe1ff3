# Build-time settings of the test presets (the choices and their figures in docs/build.md).
#
# BRELM_LINKER: the linker the compiler driver uses (-fuse-ld=<name>); the test presets take lld,
# which links a client test in a fraction of the time GNU ld takes. Empty keeps the toolchain's.
# BRELM_SPLIT_DWARF: the debug information of each object goes into a .dwo beside it, so the
# linker copies only line tables and the skeleton units into each test executable; gdb and
# llvm-symbolizer read the .dwo files from the build tree.
# BRELM_DEBUG_LINES: debug information of level 1 (line tables and function names, no variables or
# types): enough for every backtrace and sanitizer report, and a third less compile time of a client
# file than full -g. The dev preset keeps full debug information for the debugger.
set(BRELM_LINKER "" CACHE STRING "Linker for -fuse-ld (lld, mold, gold or empty for the default)")
option(BRELM_SPLIT_DWARF "Put debug information in .dwo files beside the objects" OFF)
option(BRELM_DEBUG_LINES "Debug information of line tables and function names only (-g1)" OFF)

if(BRELM_LINKER)
  find_program(BRELM_LINKER_PROGRAM NAMES ld.${BRELM_LINKER} ${BRELM_LINKER} NO_CACHE)
  if(NOT BRELM_LINKER_PROGRAM)
    message(FATAL_ERROR "BRELM_LINKER is '${BRELM_LINKER}' but neither ld.${BRELM_LINKER} nor ${BRELM_LINKER} is installed")
  endif()
  add_link_options(-fuse-ld=${BRELM_LINKER})
endif()

if(BRELM_SPLIT_DWARF)
  add_compile_options(-gsplit-dwarf)
endif()

if(BRELM_DEBUG_LINES)
  # After the build type's -g, so it wins; a build type without debug information gets none.
  add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-g1>)
endif()

# BRELM_UNITY: the sources of each library are compiled in batches of BRELM_UNITY_BATCH files, one
# compiler run a batch, so the headers every file includes (Qt, Asio, Beast, JSON) are parsed and
# their templates instantiated once a batch instead of once a file: that front end is most of a
# file's compile time here. Names at file scope (anonymous namespaces, statics) must therefore be
# unique within a library. Sixteen files a batch cost about a quarter less than two batches of
# eight and still give every core a batch. The batched test executables take the same size.
# ccache still shares the batches across checkouts: it hashes them preprocessed, with paths below
# CCACHE_BASEDIR made relative.
option(BRELM_UNITY "Compile each library's sources in batches (unity build)" OFF)
set(BRELM_UNITY_BATCH 16 CACHE STRING "Sources per batch of a unity build")
if(BRELM_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${BRELM_UNITY_BATCH})
  # GCC takes a type of an anonymous namespace in an included .cpp for one of a header, and warns
  # when a coroutine frame holds it; in a batch every .cpp is included, so the warning is wrong.
  add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endif()
