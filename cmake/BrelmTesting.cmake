include(GoogleTest)
find_package(GTest REQUIRED)

set(BRELM_LAB_RUN "${PROJECT_SOURCE_DIR}/scripts/lab/in-ns")
# The connect maps as the client sends them; the client's and the service's tests read both.
set(BRELM_CONNECT_MAPS_DIR "${PROJECT_SOURCE_DIR}/tests/golden/connect_maps")

# brelm_add_gtest(<name> SOURCES ... [LIBS ...] LABEL unit|lab|e2e [NAMESPACE lab-cli|lab-srv])
# One executable per module; each test case becomes its own CTest entry.
# Lab and e2e tests need the network lab fixture, run one at a time, and may run inside a
# lab namespace (NAMESPACE) so that nothing they change touches the root namespace.
function(brelm_add_gtest name)
  cmake_parse_arguments(T "" "LABEL;NAMESPACE" "SOURCES;LIBS" ${ARGN})
  if(NOT T_LABEL)
    set(T_LABEL unit)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  brelm_target_warnings(${name})
  set(props LABELS ${T_LABEL} TIMEOUT 300)
  if(T_LABEL STREQUAL "lab" OR T_LABEL STREQUAL "e2e")
    list(APPEND props FIXTURES_REQUIRED lab RESOURCE_LOCK lab)
  endif()
  if(T_NAMESPACE)
    # Discovery would run before the lab fixture has made the namespace, so a namespaced
    # binary is one CTest entry, started inside the namespace.
    add_test(NAME ${name} COMMAND ${BRELM_LAB_RUN} ${T_NAMESPACE} $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES ${props})
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${name}." PROPERTIES ${props})
  endif()
endfunction()

set(BRELM_TEST_DISPLAY ":87" CACHE STRING "X display of the Xvfb server that UI tests use")
# The client's geo-IP and scanner look-ups go to a closed loopback port, never to the public services.
set(BRELM_CLIENT_CLOSED_ORIGINS "BRELMX_GEOIP_ORIGIN=http://127.0.0.1:9;BRELMX_SCANNER_PROBE_ORIGIN=http://127.0.0.1:9")
set(BRELM_SCREENSHOT_DIR "${PROJECT_BINARY_DIR}/screenshots")

# brelm_add_qttest(<name> SOURCES ... [LIBS ...] [LABEL unit|ui] [KEYRING|NO_KEYRING] [ACTIVE_WINDOW]
#                  [GROUP <group>] [OWN_MAIN])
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
function(brelm_add_qttest name)
  # A crash fails at once: Qt Test's gdb stack dump over split debug info outlasts the time-out.
  set(_brelm_test_env "${BRELM_CLIENT_CLOSED_ORIGINS};QTEST_DISABLE_STACK_DUMP=1")
  cmake_parse_arguments(T "KEYRING;NO_KEYRING;ACTIVE_WINDOW;OWN_MAIN" "LABEL;GROUP" "SOURCES;LIBS" ${ARGN})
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
    file(RELATIVE_PATH dir "${PROJECT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REPLACE "/" "_" exe "${dir}")
    if(T_GROUP)
      string(APPEND exe "_${T_GROUP}")
    endif()
    string(APPEND exe "_qttests")
    set(class "")
    set(sources "")
    foreach(src IN LISTS T_SOURCES)
      get_filename_component(src "${src}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
      list(APPEND sources "${src}")
      if(src MATCHES "\\.cpp$")
        file(STRINGS "${src}" registration REGEX "^BRELM_QTEST_(GUILESS_)?MAIN\\(")
        if(registration)
          string(REGEX REPLACE "^BRELM_QTEST_(GUILESS_)?MAIN\\(([A-Za-z0-9_]+)\\).*" "\\2" class "${registration}")
        endif()
      endif()
    endforeach()
    if(NOT class)
      message(FATAL_ERROR "${name}: none of its sources registers a class with BRELM_QTEST_MAIN or BRELM_QTEST_GUILESS_MAIN")
    endif()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${T_LIBS})
    get_property(batches DIRECTORY PROPERTY BRELM_QTEST_BATCHES)
    if(NOT batches)
      cmake_language(DEFER CALL brelm_finish_qttests)
    endif()
    if(NOT exe IN_LIST batches)
      set_property(DIRECTORY APPEND PROPERTY BRELM_QTEST_BATCHES ${exe})
    endif()
    set_property(DIRECTORY APPEND PROPERTY BRELM_QTEST_${exe}_TESTS ${name})
    set_property(DIRECTORY APPEND PROPERTY BRELM_QTEST_${exe}_SOURCES ${sources})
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
    set_tests_properties(${name} PROPERTIES LABELS ui FIXTURES_REQUIRED xvfb TIMEOUT 300
      ENVIRONMENT "DISPLAY=${BRELM_TEST_DISPLAY};QT_QPA_PLATFORM=xcb;LIBGL_ALWAYS_SOFTWARE=1;QT_QUICK_CONTROLS_STYLE=Basic;${_brelm_test_env}")
  else()
    set_tests_properties(${name} PROPERTIES LABELS ${T_LABEL} TIMEOUT 300 ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${_brelm_test_env}")
  endif()
  # Shortcuts need the active window, and the display has no window manager: another test's
  # window would take the focus, so such a test runs alone.
  if(T_ACTIVE_WINDOW)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()

# Two tests of one executable that define one macro apart would each compile with the other's value.
function(_brelm_check_qttest_definitions exe)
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

# At the end of a directory: its batched Qt Test executables, each over the settings of its tests.
function(brelm_finish_qttests)
  get_property(batches DIRECTORY PROPERTY BRELM_QTEST_BATCHES)
  foreach(exe IN LISTS batches)
    get_property(tests DIRECTORY PROPERTY BRELM_QTEST_${exe}_TESTS)
    get_property(sources DIRECTORY PROPERTY BRELM_QTEST_${exe}_SOURCES)
    list(REMOVE_DUPLICATES sources)
    _brelm_check_qttest_definitions(${exe} ${tests})
    add_executable(${exe} ${sources})
    target_link_libraries(${exe} PRIVATE ${tests} brelm_qttest_main Qt6::Test)
    target_compile_definitions(${exe} PRIVATE BRELM_SCREENSHOT_DIR="${BRELM_SCREENSHOT_DIR}")
    set_target_properties(${exe} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${BRELM_UNITY_BATCH} UNITY_BUILD_UNIQUE_ID BRELM_TEST_FILE)
    brelm_target_warnings(${exe})
    foreach(test IN LISTS tests)
      get_target_property(dependencies ${test} MANUALLY_ADDED_DEPENDENCIES)
      if(dependencies)
        add_dependencies(${exe} ${dependencies})
      endif()
    endforeach()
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
