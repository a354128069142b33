# Helpers shared by the subsystem folders.

# pm_add_test(NAME SOURCES <files...> LIBS <targets...> [GUI])
# One Qt Test executable under ctest. Each test gets its own home and
# configuration folder inside the build tree, so no test ever reads or writes
# the user's real settings, and the offscreen platform so it needs no display.
function(pm_add_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/tests")
  set(home "${CMAKE_BINARY_DIR}/test-home/${name}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;HOME=${home};XDG_CONFIG_HOME=${home}/config;XDG_DATA_HOME=${home}/data;XDG_RUNTIME_DIR=${home}/run;PARLOMUNDO_PROGRAM_DIR=${PROGRAM_DIR};PARLOMUNDO_SOURCE_DIR=${CMAKE_SOURCE_DIR};ASAN_OPTIONS=detect_leaks=0"
    TIMEOUT 300)
  file(MAKE_DIRECTORY "${home}/config" "${home}/data" "${home}/run")
endfunction()
