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

# brelm_add_qttest(<name> SOURCES ... [LIBS ...] [LABEL unit|ui] [KEYRING|NO_KEYRING] [ACTIVE_WINDOW])
# A Qt Test executable as one CTest entry. UI tests run on the suite's Xvfb server with
# Mesa's software rasteriser and write their screenshots under BRELM_SCREENSHOT_DIR.
# KEYRING runs it in a D-Bus session of its own with a fresh gnome-keyring (the real Secret Service);
# NO_KEYRING in a D-Bus session of its own where no Secret Service runs or can be started.
# ACTIVE_WINDOW runs it alone, for a test that needs its window to keep the input focus.
function(brelm_add_qttest name)
  # A crash fails at once: Qt Test's gdb stack dump over split debug info outlasts the time-out.
  set(_brelm_test_env "${BRELM_CLIENT_CLOSED_ORIGINS};QTEST_DISABLE_STACK_DUMP=1")
  cmake_parse_arguments(T "KEYRING;NO_KEYRING;ACTIVE_WINDOW" "LABEL" "SOURCES;LIBS" ${ARGN})
  if(NOT T_LABEL)
    set(T_LABEL unit)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::Test)
  target_compile_definitions(${name} PRIVATE BRELM_SCREENSHOT_DIR="${BRELM_SCREENSHOT_DIR}")
  brelm_target_warnings(${name})
  if(T_KEYRING)
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/client/foundation/with_keyring.sh $<TARGET_FILE:${name}>)
  elseif(T_NO_KEYRING)
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/client/foundation/without_keyring.sh $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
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
