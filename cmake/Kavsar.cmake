# Helpers shared by every CMakeLists of the project.

# kavsar_toolkit_library(<name> SOURCES ... [DEPS ...])
# A toolkit library `toolkit_<name>`, headers reached as "toolkit/<name>/<file>.h".
function(kavsar_toolkit_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(toolkit_${name} STATIC ${ARG_SOURCES})
  target_include_directories(toolkit_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(toolkit_${name} PUBLIC kavsar_flags ${ARG_DEPS})
endfunction()

# kavsar_add_test(<name> SOURCES ... [LIBS ...])
# One Qt Test executable per area, run offscreen with every outside address pointed at loopback.
function(kavsar_add_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE kavsar_flags Qt6::Test ${ARG_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT_MODIFICATION "${KAVSAR_TEST_ENVIRONMENT}")
endfunction()
