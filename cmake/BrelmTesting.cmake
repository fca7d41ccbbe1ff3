include(GoogleTest)
find_package(GTest REQUIRED)

set(BRELM_LAB_RUN "${PROJECT_SOURCE_DIR}/scripts/lab/in-ns")
# The connect maps as the client sends them; the client's and the service's tests read both.
set(BRELM_CONNECT_MAPS_DIR "${PROJECT_SOURCE_DIR}/tests/golden/connect_maps")

# brelm_add_gtest(<name> SOURCES ... [LIBS ...] LABEL unit|lab|e2e [NAMESPACE lab-cli|lab-srv] [GROUP <group>])
# Each test case becomes its own CTest entry, `<name>.<Suite>.<Case>`, run in a process of its own.
# Lab and e2e tests need the network lab fixture, run one at a time, and may run inside a
# lab namespace (NAMESPACE) so that nothing they change touches the root namespace.
# The unit tests of a directory build into one executable, `<directory>_gtests` (`<directory>_<group>_gtests`
# with GROUP), their files compiled in unity batches, as the Qt Test classes are: <name> is then an
# interface target of the test's own settings (give it definitions, include directories, libraries and
# dependencies as INTERFACE), and its CTest entries are the cases of the suites its files declare, read
# here from their TEST, TEST_F, TYPED_TEST and INSTANTIATE_* lines. A file keeps its names in
# `namespace BRELM_TEST_FILE`. The lab tests of a directory build the same way into `<directory>_lab_gtests`,
# apart from the unit tests, which need neither the lab's libraries nor its lock; a namespaced one is still
# one CTest entry, the executable run inside the namespace on its suites alone. E2e tests, tests whose file
# has a main() of its own, and those of a directory that sets BRELM_GTEST_OWN_EXECUTABLES are an executable
# <name> each.
function(brelm_add_gtest name)
  cmake_parse_arguments(T "" "LABEL;NAMESPACE;GROUP" "SOURCES;LIBS" ${ARGN})
  if(NOT T_LABEL)
    set(T_LABEL unit)
  endif()
  _brelm_test_files(sources files ${T_SOURCES})
  set(own_main FALSE)
  foreach(src IN LISTS files)
    file(STRINGS "${src}" main_line REGEX "^int main\\(")
    if(main_line)
      set(own_main TRUE)
    endif()
  endforeach()
  if(NOT T_LABEL MATCHES "^(unit|lab)$" OR own_main OR BRELM_GTEST_OWN_EXECUTABLES)
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
    brelm_target_warnings(${name})
    _brelm_add_gtest_entries(${name} ${name} "${T_LABEL}" "${T_NAMESPACE}" "")
    return()
  endif()

  set(group ${T_GROUP})
  if(T_LABEL STREQUAL "lab")
    list(APPEND group lab)
  endif()
  list(JOIN group "_" group)
  _brelm_batch_executable_name(exe "${group}" gtests)
  set(filter "")
  foreach(src IN LISTS files)
    _brelm_gtest_suites("${src}" suites patterns)
    if(NOT suites)
      message(FATAL_ERROR "${name}: ${src} declares no test suite (TEST, TEST_F, TYPED_TEST or INSTANTIATE_*); "
        "a file of a batched test must, else its cases could not be told from its neighbours'")
    endif()
    foreach(suite IN LISTS suites)
      # The entries of a test are the cases of its suites: a suite of two tests would run in both.
      get_property(owner DIRECTORY PROPERTY BRELM_GTEST_${exe}_SUITE_${suite})
      if(owner AND NOT owner STREQUAL name)
        message(FATAL_ERROR "${exe}: the suite ${suite} is declared by both ${owner} and ${name}; rename one of them")
      endif()
      set_property(DIRECTORY PROPERTY BRELM_GTEST_${exe}_SUITE_${suite} ${name})
    endforeach()
    list(APPEND filter ${patterns})
  endforeach()
  list(REMOVE_DUPLICATES filter)
  list(JOIN filter ":" filter)
  _brelm_add_batched_test(GTEST brelm_finish_gtests ${exe} ${name} "${T_LIBS}" "${sources}")
  set_property(DIRECTORY PROPERTY BRELM_GTEST_${name}_FILTER "${filter}")
  set_property(DIRECTORY PROPERTY BRELM_GTEST_${name}_LABEL "${T_LABEL}")
  set_property(DIRECTORY PROPERTY BRELM_GTEST_${name}_NAMESPACE "${T_NAMESPACE}")
endfunction()

# The CTest entries of the test <name> in the executable <exe>: those of its cases, or with a namespace
# one entry of the whole test, since discovery would run before the lab fixture has made the namespace.
# An empty filter takes every case of <exe>.
function(_brelm_add_gtest_entries exe name label namespace filter)
  _brelm_gtest_properties(props ${label})
  if(namespace)
    set(command ${BRELM_LAB_RUN} ${namespace} $<TARGET_FILE:${exe}>)
    if(filter)
      list(APPEND command --gtest_filter=${filter})
    endif()
    add_test(NAME ${name} COMMAND ${command})
    set_tests_properties(${name} PROPERTIES ${props})
  elseif(filter)
    gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${name}." TEST_FILTER "${filter}"
      PROPERTIES ${props})
  else()
    gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${name}." PROPERTIES ${props})
  endif()
endfunction()

# The CTest properties of a GoogleTest case with the given label.
function(_brelm_gtest_properties out label)
  set(props LABELS ${label} TIMEOUT 300)
  if(label STREQUAL "lab" OR label STREQUAL "e2e")
    list(APPEND props FIXTURES_REQUIRED lab RESOURCE_LOCK lab)
  endif()
  set(${out} ${props} PARENT_SCOPE)
endfunction()

# The suites a GoogleTest file declares, and the --gtest_filter patterns of their cases: `Suite.*`,
# `Prefix/Suite.*` for an instantiated TEST_P suite, `Suite/*` and `Prefix/Suite/*` for typed suites.
function(_brelm_gtest_suites file out_suites out_patterns)
  file(READ "${file}" code)
  set(s "[ \t\r\n]*")
  set(id "[A-Za-z_][A-Za-z0-9_]*")
  set(suites "")
  set(patterns "")
  string(REGEX MATCHALL "(^|\n)[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\(${s}${id}${s}," found "${code}")
  foreach(line IN LISTS found)
    string(REGEX REPLACE "^\n?[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\(${s}(${id})${s},$" "\\1;\\2" parts "${line}")
    list(GET parts 0 macro)
    list(GET parts 1 suite)
    list(APPEND suites ${suite})
    if(macro STREQUAL "TEST" OR macro STREQUAL "TEST_F")
      list(APPEND patterns "${suite}.*")
    elseif(macro STREQUAL "TYPED_TEST")
      list(APPEND patterns "${suite}/*")
    endif()
  endforeach()
  # A TEST_P or TYPED_TEST_P suite runs under the prefixes of its instantiations.
  string(REGEX MATCHALL "(^|\n)[ \t]*INSTANTIATE_(TYPED_)?TEST_SUITE_P\\(${s}(${id})?${s},${s}${id}${s}," found "${code}")
  foreach(line IN LISTS found)
    set(instantiation ".*INSTANTIATE_(TYPED_)?TEST_SUITE_P\\(${s}(${id})?${s},${s}(${id})${s},$")
    string(REGEX REPLACE "${instantiation}" "\\3" suite "${line}")
    string(REGEX REPLACE "${instantiation}" "\\2" prefix "${line}")
    list(APPEND suites ${suite})
    if(prefix)
      set(suite "${prefix}/${suite}")
    endif()
    if(line MATCHES "TYPED_TEST_SUITE_P")
      list(APPEND patterns "${suite}/*")
    else()
      list(APPEND patterns "${suite}.*")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES suites)
  set(${out_suites} ${suites} PARENT_SCOPE)
  set(${out_patterns} ${patterns} PARENT_SCOPE)
endfunction()

# At the end of a directory: its batched GoogleTest executables, and each test's CTest entries.
function(brelm_finish_gtests)
  get_property(batches DIRECTORY PROPERTY BRELM_GTEST_BATCHES)
  foreach(exe IN LISTS batches)
    get_property(tests DIRECTORY PROPERTY BRELM_GTEST_${exe}_TESTS)
    get_property(sources DIRECTORY PROPERTY BRELM_GTEST_${exe}_SOURCES)
    _brelm_batch_executable(${exe} "${tests}" "${sources}")
    target_link_libraries(${exe} PRIVATE GTest::gmock GTest::gtest_main)
    foreach(test IN LISTS tests)
      get_property(filter DIRECTORY PROPERTY BRELM_GTEST_${test}_FILTER)
      get_property(label DIRECTORY PROPERTY BRELM_GTEST_${test}_LABEL)
      get_property(namespace DIRECTORY PROPERTY BRELM_GTEST_${test}_NAMESPACE)
      _brelm_add_gtest_entries(${exe} ${test} "${label}" "${namespace}" "${filter}")
    endforeach()
  endforeach()
endfunction()

# The name of the batched executable of the current test directory: `<directory>[_<group>]_<kind>`.
function(_brelm_batch_executable_name out group kind)
  file(RELATIVE_PATH dir "${PROJECT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
  string(REPLACE "/" "_" exe "${dir}")
  if(group)
    string(APPEND exe "_${group}")
  endif()
  set(${out} "${exe}_${kind}" PARENT_SCOPE)
endfunction()

# The sources of a test with absolute paths, and of those the .cpp files.
function(_brelm_test_files out_sources out_files)
  set(sources "")
  foreach(src IN LISTS ARGN)
    get_filename_component(src "${src}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND sources "${src}")
  endforeach()
  set(files ${sources})
  list(FILTER files INCLUDE REGEX "\\.cpp$")
  set(${out_sources} ${sources} PARENT_SCOPE)
  set(${out_files} ${files} PARENT_SCOPE)
endfunction()

# <name> as an interface target of its libraries, and its sources and itself noted for the batched
# executable <exe> that <finish> makes at the end of the directory.
function(_brelm_add_batched_test kind finish exe name libs sources)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${libs})
  get_property(batches DIRECTORY PROPERTY BRELM_${kind}_BATCHES)
  if(NOT batches)
    cmake_language(DEFER CALL ${finish})
  endif()
  if(NOT exe IN_LIST batches)
    set_property(DIRECTORY APPEND PROPERTY BRELM_${kind}_BATCHES ${exe})
  endif()
  set_property(DIRECTORY APPEND PROPERTY BRELM_${kind}_${exe}_TESTS ${name})
  set_property(DIRECTORY APPEND PROPERTY BRELM_${kind}_${exe}_SOURCES ${sources})
endfunction()

# The targets made after it in this scope (tests/ and bench/ call it) compile their files in unity
# batches of BRELM_UNITY_BATCH: the test-support libraries, the lab, e2e and bench executables as well as
# the batched test executables. A file keeps its file-scope names in `namespace BRELM_TEST_FILE`, which
# the batch defines to a name of that file's own.
macro(brelm_batch_test_sources)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${BRELM_UNITY_BATCH})
  set(CMAKE_UNITY_BUILD_UNIQUE_ID BRELM_TEST_FILE)
endmacro()

# An executable of the given tests' files in unity batches, over the settings of the tests' interface targets.
function(_brelm_batch_executable exe tests sources)
  list(REMOVE_DUPLICATES sources)
  _brelm_check_batch_definitions(${exe} ${tests})
  brelm_batch_test_sources()
  add_executable(${exe} ${sources})
  target_link_libraries(${exe} PRIVATE ${tests})
  brelm_target_warnings(${exe})
  foreach(test IN LISTS tests)
    get_target_property(dependencies ${test} MANUALLY_ADDED_DEPENDENCIES)
    if(dependencies)
      add_dependencies(${exe} ${dependencies})
    endif()
  endforeach()
endfunction()

# Two tests of one executable that define one macro apart would each compile with the other's value.
function(_brelm_check_batch_definitions exe)
  foreach(test IN LISTS ARGN)
    get_target_property(definitions ${test} INTERFACE_COMPILE_DEFINITIONS)
    if(NOT definitions)
      continue()
    endif()
    foreach(definition IN LISTS definitions)
      string(REGEX REPLACE "=.*" "" macro "${definition}")
      if(DEFINED value_${macro} AND NOT value_${macro} STREQUAL definition)
        message(SEND_ERROR "${exe}: ${test} defines ${definition} where ${by_${macro}} defines "
          "${value_${macro}}; give one of them a GROUP of its own")
      endif()
      set(value_${macro} "${definition}")
      set(by_${macro} "${test}")
    endforeach()
  endforeach()
endfunction()

# Settings of the test targets under <dir> and its subdirectories, made once they all exist:
# - moc without their include paths (cmake/moc_without_include_paths.sh.in); a QML module's types need
#   the macros of Qt's headers, so one keeps them;
# - the test executables' own files at -Og in an optimised build: they drive the code under test, which
#   is compiled as it ships, and -O2 cost their compiles a quarter to nearly half again as much. The test
#   support libraries keep -O2, as the benches link some of them.
function(brelm_test_target_settings dir)
  set(wrapper "")
  if(TARGET Qt6::moc)
    set(wrapper "${PROJECT_BINARY_DIR}/moc_without_include_paths")
    get_target_property(BRELM_MOC Qt6::moc IMPORTED_LOCATION)
    configure_file("${PROJECT_SOURCE_DIR}/cmake/moc_without_include_paths.sh.in" "${wrapper}" @ONLY
      FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
  _brelm_test_target_settings("${dir}" "${wrapper}")
endfunction()

function(_brelm_test_target_settings dir wrapper)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(automoc ${target} AUTOMOC)
    get_target_property(qml_uri ${target} QT_QML_MODULE_URI)
    if(automoc AND NOT qml_uri AND wrapper)
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE "${wrapper}")
    endif()
    if(type STREQUAL "EXECUTABLE")
      target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-Og>)
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    _brelm_test_target_settings("${subdirectory}" "${wrapper}")
  endforeach()
endfunction()

set(BRELM_TEST_DISPLAY ":87" CACHE STRING "X display of the Xvfb server that UI tests use")
# The client's geo-IP and scanner look-ups go to a closed loopback port, never to the public services.
set(BRELM_CLIENT_CLOSED_ORIGINS "BRELMX_GEOIP_ORIGIN=http://127.0.0.1:9;BRELMX_SCANNER_PROBE_ORIGIN=http://127.0.0.1:9")
set(BRELM_SCREENSHOT_DIR "${PROJECT_BINARY_DIR}/screenshots")

# brelm_qttest_time_limit(<name> <seconds>)
# The test's CTest time-out, with Qt Test's watchdog set just inside it so that Qt Test, not CTest,
# stops a stalled test and names the row it stalled in. The watchdog has to be told: in this Qt it
# counts a data-driven function's rows together, so a long table outlasts its five-minute default
# without any one row stalling.
function(brelm_qttest_time_limit name seconds)
  math(EXPR watchdog_ms "(${seconds} - 15) * 1000")
  set_tests_properties(${name} PROPERTIES TIMEOUT ${seconds}
    ENVIRONMENT_MODIFICATION "QTEST_FUNCTION_TIMEOUT=set:${watchdog_ms}")
  if(TEST ${name}_software)
    set_tests_properties(${name}_software PROPERTIES TIMEOUT ${seconds}
      ENVIRONMENT_MODIFICATION "QTEST_FUNCTION_TIMEOUT=set:${watchdog_ms}")
  endif()
endfunction()

# brelm_add_qttest(<name> SOURCES ... [LIBS ...] [LABEL unit|ui] [KEYRING|NO_KEYRING] [ACTIVE_WINDOW]
#                  [GROUP <group>] [OWN_MAIN] [SOFTWARE_RENDER])
# A Qt Test class as one CTest entry. UI tests run on the suite's Xvfb server with
# Mesa's software rasteriser and write their screenshots under BRELM_SCREENSHOT_DIR.
# KEYRING runs it in a D-Bus session of its own with a fresh gnome-keyring (the real Secret Service);
# NO_KEYRING in a D-Bus session of its own where no Secret Service runs or can be started.
# ACTIVE_WINDOW runs it alone, for a test that needs its window to keep the input focus.
# The classes of a directory build into one executable, `<directory>_qttests` (`<directory>_<group>_qttests`
# with GROUP, for a test whose definitions differ from its neighbours'), their files compiled in unity
# batches: an executable each cost a moc step, a moc object and a link, and every file parsed the same Qt
# headers. Each CTest entry runs the executable with its class's name, so each class still runs in a
# process of its own. <name> is then an interface target of the test's own settings: give it definitions,
# include directories, libraries and dependencies as INTERFACE, and the executable takes them. Its file
# registers the class with BRELM_QTEST_MAIN or BRELM_QTEST_GUILESS_MAIN (qttest_batch.h).
# OWN_MAIN: a test with a main() of its own is an executable <name> of its own.
# SOFTWARE_RENDER: a UI test that also runs as <name>_software under Qt Quick's software scene graph,
# the one machines without a GPU get.
function(brelm_add_qttest name)
  # A crash fails at once: Qt Test's gdb stack dump over split debug info outlasts the time-out.
  set(_brelm_test_env "${BRELM_CLIENT_CLOSED_ORIGINS};QTEST_DISABLE_STACK_DUMP=1")
  cmake_parse_arguments(T "KEYRING;NO_KEYRING;ACTIVE_WINDOW;OWN_MAIN;SOFTWARE_RENDER" "LABEL;GROUP" "SOURCES;LIBS" ${ARGN})
  if(NOT T_LABEL)
    set(T_LABEL unit)
  endif()
  if(T_OWN_MAIN)
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::Test)
    target_compile_definitions(${name} PRIVATE BRELM_SCREENSHOT_DIR="${BRELM_SCREENSHOT_DIR}")
    brelm_target_warnings(${name})
    set(command $<TARGET_FILE:${name}>)
  else()
    _brelm_batch_executable_name(exe "${T_GROUP}" qttests)
    set(class "")
    _brelm_test_files(sources files ${T_SOURCES})
    foreach(src IN LISTS files)
      file(STRINGS "${src}" registration REGEX "^BRELM_QTEST_(GUILESS_)?MAIN\\(")
      if(registration)
        string(REGEX REPLACE "^BRELM_QTEST_(GUILESS_)?MAIN\\(([A-Za-z0-9_]+)\\).*" "\\2" class "${registration}")
      endif()
    endforeach()
    if(NOT class)
      message(FATAL_ERROR "${name}: none of its sources registers a class with BRELM_QTEST_MAIN or BRELM_QTEST_GUILESS_MAIN")
    endif()
    _brelm_add_batched_test(QTEST brelm_finish_qttests ${exe} ${name} "${T_LIBS}" "${sources}")
    set(command $<TARGET_FILE:${exe}> ${class})
  endif()
  if(T_KEYRING)
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/client/foundation/with_keyring.sh ${command})
  elseif(T_NO_KEYRING)
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/client/foundation/without_keyring.sh ${command})
  else()
    add_test(NAME ${name} COMMAND ${command})
  endif()
  if(T_LABEL STREQUAL "ui")
    set(ui_env "DISPLAY=${BRELM_TEST_DISPLAY};QT_QPA_PLATFORM=xcb;LIBGL_ALWAYS_SOFTWARE=1;QT_QUICK_CONTROLS_STYLE=Basic;${_brelm_test_env}")
    set_tests_properties(${name} PROPERTIES LABELS ui FIXTURES_REQUIRED xvfb TIMEOUT 300 ENVIRONMENT "${ui_env}")
    if(T_SOFTWARE_RENDER)
      add_test(NAME ${name}_software COMMAND ${command})
      set_tests_properties(${name}_software PROPERTIES LABELS ui FIXTURES_REQUIRED xvfb TIMEOUT 300
        ENVIRONMENT "${ui_env};QT_QUICK_BACKEND=software")
    endif()
  elseif(T_SOFTWARE_RENDER)
    message(FATAL_ERROR "${name}: SOFTWARE_RENDER is for UI tests")
  else()
    set_tests_properties(${name} PROPERTIES LABELS ${T_LABEL} TIMEOUT 300 ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${_brelm_test_env}")
  endif()
  brelm_qttest_time_limit(${name} 300)
  # Shortcuts need the active window, and the display has no window manager: another test's
  # window would take the focus, so such a test runs alone.
  if(T_ACTIVE_WINDOW)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()

# At the end of a directory: its batched Qt Test executables, each over the settings of its tests.
function(brelm_finish_qttests)
  get_property(batches DIRECTORY PROPERTY BRELM_QTEST_BATCHES)
  foreach(exe IN LISTS batches)
    get_property(tests DIRECTORY PROPERTY BRELM_QTEST_${exe}_TESTS)
    get_property(sources DIRECTORY PROPERTY BRELM_QTEST_${exe}_SOURCES)
    _brelm_batch_executable(${exe} "${tests}" "${sources}")
    target_link_libraries(${exe} PRIVATE brelm_qttest_main Qt6::Test)
    target_compile_definitions(${exe} PRIVATE BRELM_SCREENSHOT_DIR="${BRELM_SCREENSHOT_DIR}")
  endforeach()
endfunction()

# brelm_add_fuzzer(<name> SOURCES ... [LIBS ...] [CORPUS dir] [SECONDS n])
# A libFuzzer target, built only with BRELM_FUZZ; its CTest entry (label fuzz) is a time-boxed run.
# The asan preset sets BRELM_FUZZ, so the fuzzers link the objects its tests already use; the
# fuzz presets build brelm_fuzzers and run the fuzz label in that tree.
if(BRELM_FUZZ)
  add_custom_target(brelm_fuzzers)
endif()
function(brelm_add_fuzzer name)
  if(NOT BRELM_FUZZ)
    return()
  endif()
  cmake_parse_arguments(T "" "CORPUS;SECONDS" "SOURCES;LIBS" ${ARGN})
  if(NOT T_SECONDS)
    set(T_SECONDS 30)
  endif()
  add_executable(${name} ${T_SOURCES})
  add_dependencies(brelm_fuzzers ${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set(work "${PROJECT_BINARY_DIR}/fuzz-corpus/${name}")
  file(MAKE_DIRECTORY "${work}")
  set(dirs "${work}")
  if(T_CORPUS)
    list(APPEND dirs "${T_CORPUS}")
  endif()
  add_test(NAME ${name} COMMAND ${name} -max_total_time=${T_SECONDS} -timeout=10 -rss_limit_mb=2048 ${dirs})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT ${T_SECONDS}0)
endfunction()
