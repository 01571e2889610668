# Helpers shared by every CMakeLists of the project.

# kavsar_toolkit_library(<name> SOURCES ... [DEPS ...])
# A toolkit library `toolkit_<name>`, headers reached as "toolkit/<name>/<file>.h".
function(kavsar_toolkit_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(toolkit_${name} STATIC ${ARG_SOURCES})
  target_include_directories(toolkit_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(toolkit_${name} PUBLIC kavsar_flags ${ARG_DEPS})
endfunction()

# kavsar_add_test(<name> SOURCES ... [LIBS ...] [DEPENDS <target>...] [TIMEOUT <s>] [SHARDS <n>]
#                 [OWN_MAIN])
# A Qt Test class, run by CTest as <name>, offscreen and with every outside address pointed at
# loopback. The tests of one area share one program (kavsar_test_programs), compiled in unity
# batches like the rest: a test's one .cpp file registers its class (KAVSAR_TEST_MAIN of
# tests/support/main/test_main.h) and CTest runs the program with the file's stem. Tests that
# link object libraries of lib/ (which would otherwise be in the program twice, once in `app`)
# share a program only with the tests of their own folder. OWN_MAIN: a program of its own, for
# a test that writes its main itself. Each program fails a test during which a widget is given
# a second layout (kavsar_layout_warnings). DEPENDS: targets the test runs, built before it.
# SHARDS: a long test split into n CTest tests <name>_<k>of<n>, which CTest runs side by side;
# each takes its share of the test's items (tests/support/main/test_shard.h).
function(kavsar_add_test name)
  cmake_parse_arguments(ARG "OWN_MAIN" "TIMEOUT;SHARDS" "SOURCES;LIBS;DEPENDS" ${ARGN})
  if(ARG_OWN_MAIN)
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE kavsar_flags Qt6::Test kavsar_layout_warnings ${ARG_LIBS})
    kavsar_moc_own_files(${name})
    if(ARG_DEPENDS)
      add_dependencies(${name} ${ARG_DEPENDS})
    endif()
    set(command ${name})
  else()
    set(files)
    set(class_file)
    foreach(source IN LISTS ARG_SOURCES)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE OUTPUT_VARIABLE path)
      list(APPEND files ${path})
      if(path MATCHES "\\.cpp$")
        if(class_file)
          message(FATAL_ERROR "${name}: a test is one .cpp file (or OWN_MAIN): ${class_file} and ${path}")
        endif()
        set(class_file ${path})
      endif()
    endforeach()
    # The area: lib/<layer>/<area> for the features, lib/<layer> below them, else the first folder.
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX MATCH "^(lib/features/[^/]+|lib/[^/]+|[^/]+)" area "${folder}")
    string(REGEX REPLACE "^lib/(features/)?" "" area "${area}")
    set(object_libraries ${ARG_LIBS})
    list(FILTER object_libraries INCLUDE REGEX "^app_")
    if(object_libraries)
      string(REGEX REPLACE "^lib/" "" area "${folder}")
    endif()
    set(program tests_${area})
    string(REPLACE "/" "_" program ${program})
    set_property(GLOBAL APPEND PROPERTY KAVSAR_TEST_PROGRAMS ${program})
    set_property(GLOBAL APPEND PROPERTY KAVSAR_TEST_SOURCES_${program} ${files})
    set_property(GLOBAL APPEND PROPERTY KAVSAR_TEST_LIBS_${program} ${ARG_LIBS})
    set_property(GLOBAL APPEND PROPERTY KAVSAR_TEST_DEPENDS_${program} ${ARG_DEPENDS})
    cmake_path(GET class_file STEM stem)
    set(command ${program} ${stem})
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  elseif(NOT ARG_SHARDS MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "${name}: SHARDS is a count, not '${ARG_SHARDS}'")
  endif()
  foreach(shard RANGE 1 ${ARG_SHARDS})
    set(test ${name})
    set(environment ${KAVSAR_TEST_ENVIRONMENT})
    if(ARG_SHARDS GREATER 1)
      set(test ${name}_${shard}of${ARG_SHARDS})
      list(APPEND environment "KAVSAR_TEST_SHARD=set:${shard}/${ARG_SHARDS}")
    endif()
    add_test(NAME ${test} COMMAND ${command})
    set_tests_properties(${test} PROPERTIES
      TIMEOUT ${ARG_TIMEOUT}
      ENVIRONMENT_MODIFICATION "${environment}")
    if(name IN_LIST KAVSAR_LONG_TESTS)
      set_tests_properties(${test} PROPERTIES COST 100)
    endif()
  endforeach()
endfunction()

# kavsar_test_programs(): once every test is added, in the folder of tests/.
function(kavsar_test_programs)
  get_property(programs GLOBAL PROPERTY KAVSAR_TEST_PROGRAMS)
  list(REMOVE_DUPLICATES programs)
  foreach(program IN LISTS programs)
    get_property(sources GLOBAL PROPERTY KAVSAR_TEST_SOURCES_${program})
    get_property(libs GLOBAL PROPERTY KAVSAR_TEST_LIBS_${program})
    get_property(depends GLOBAL PROPERTY KAVSAR_TEST_DEPENDS_${program})
    list(REMOVE_DUPLICATES sources)
    list(REMOVE_DUPLICATES libs)
    add_executable(${program} ${sources})
    # A test file instantiates far more per line than the library's files do; batches of 16
    # of them took several gigabytes of memory each.
    set_target_properties(${program} PROPERTIES KAVSAR_UNITY_BATCH_SIZE ${KAVSAR_TEST_UNITY_BATCH_SIZE})
    target_link_libraries(${program} PRIVATE kavsar_flags Qt6::Test kavsar_layout_warnings kavsar_test_main ${libs})
    kavsar_moc_own_files(${program})
    if(depends)
      add_dependencies(${program} ${depends})
    endif()
  endforeach()
endfunction()

# kavsar_unity_batches(<target>)
# Compiles a target's own .cpp files in batches of KAVSAR_UNITY_BATCH_SIZE, each batch one
# generated file that includes its members by a path relative to the generated file. CMake's
# own unity files name their members by absolute path, which ends up in the preprocessed
# text (and in __FILE__), so a second clone of the repository could never hit the compiler
# cache; relative paths are the same in every clone whose build folder sits at the same place.
function(kavsar_unity_batches target)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(members)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$" OR source MATCHES "^\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE member)
    cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${member}" NORMALIZE generated)
    get_source_file_property(skip "${member}" DIRECTORY ${source_dir} SKIP_UNITY_BUILD_INCLUSION)
    if(NOT generated AND NOT skip)
      list(APPEND members "${member}")
    endif()
  endforeach()
  list(LENGTH members count)
  if(count LESS 2)
    return()
  endif()
  list(SORT members)
  get_target_property(batch_size ${target} KAVSAR_UNITY_BATCH_SIZE)
  if(NOT batch_size)
    set(batch_size ${KAVSAR_UNITY_BATCH_SIZE})
  endif()

  set(batch_dir ${binary_dir}/${target}_unity)
  file(RELATIVE_PATH to_root ${batch_dir} ${PROJECT_SOURCE_DIR})
  string(REGEX REPLACE "/$" "" to_root "${to_root}")
  set(position 0)
  foreach(member IN LISTS members)
    math(EXPR index "${position} / ${batch_size}")
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} "${member}")
    string(APPEND content_${index} "#include \"${to_root}/${relative}\"\n")
    math(EXPR position "${position} + 1")
  endforeach()
  set(last ${index})
  set(batches)
  foreach(index RANGE ${last})
    file(CONFIGURE OUTPUT ${batch_dir}/unity_${index}.cpp CONTENT "${content_${index}}" @ONLY)
    list(APPEND batches ${batch_dir}/unity_${index}.cpp)
  endforeach()
  # Batches of an earlier, larger file list would otherwise linger in the folder.
  file(GLOB old_batches ${batch_dir}/unity_*.cpp)
  list(REMOVE_ITEM old_batches ${batches})
  if(old_batches)
    file(REMOVE ${old_batches})
  endif()

  # The members stay in the target for moc's scan and the IDE, but only the batches compile.
  set_source_files_properties(${members} DIRECTORY ${source_dir} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${batches})
endfunction()

# Every target defined in <dir> and below it.
function(kavsar_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    kavsar_targets_below(${subdir} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# How a target's meta-object code is made. AUTOMOC costs about a second of CPU per target even
# when it has nothing to do, which over hundreds of test and benchmark executables was a good
# part of a build from the compiler cache:
#  - a target none of whose files (nor the headers beside its .cpp files) declares a
#    meta-object needs no moc at all;
#  - a test or benchmark whose meta-objects all sit in .cpp files that include their own
#    "<name>.moc" gets one moc run per such file (kavsar_moc_own_files, called where the target
#    is defined, since a generated file's rule belongs to its target's folder);
#  - any other target keeps AUTOMOC, with its moc pointed at the wrapper that runs it without
#    the include path (cmake/moc-alone.in).

# Sets <declaring> when a file of <target> declares a meta-object, <own_only> when every such
# declaration sits in a .cpp file that includes its own .moc, and <own_files> to those files.
function(kavsar_meta_objects target declaring own_only own_files)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(found FALSE)
  set(only TRUE)
  set(files)
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<")
      set(only FALSE)
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
    cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${path}" NORMALIZE generated)
    if(generated OR NOT EXISTS "${path}" OR NOT path MATCHES "\\.(cpp|h)$")
      continue()
    endif()
    cmake_path(GET path STEM base)
    cmake_path(REPLACE_EXTENSION path LAST_ONLY .h OUTPUT_VARIABLE sibling)
    set(examined "${path}")
    if(NOT sibling STREQUAL path AND EXISTS "${sibling}")
      list(APPEND examined "${sibling}")
    endif()
    foreach(file IN LISTS examined)
      file(STRINGS "${file}" macros REGEX "(^|[^A-Za-z0-9_])(Q_OBJECT|Q_GADGET|Q_NAMESPACE)([^A-Za-z0-9_]|$)")
      if(NOT macros)
        continue()
      endif()
      set(found TRUE)
      file(STRINGS "${file}" includes_own REGEX "^#include \"${base}\\.moc\"")
      if(file MATCHES "\\.cpp$" AND includes_own)
        list(APPEND files "${file}")
      else()
        set(only FALSE)
      endif()
    endforeach()
  endforeach()
  set(${declaring} ${found} PARENT_SCOPE)
  set(${own_only} ${only} PARENT_SCOPE)
  set(${own_files} ${files} PARENT_SCOPE)
endfunction()

# kavsar_moc_own_files(<target>): in the folder that defines <target>.
function(kavsar_moc_own_files target)
  kavsar_meta_objects(${target} declaring own_only own_files)
  if(NOT own_only)
    return()
  endif()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  if(NOT own_files)
    return()
  endif()
  if(KAVSAR_MOC)
    set(moc ${KAVSAR_MOC})
  else()
    set(moc $<TARGET_FILE:Qt6::moc>)
  endif()
  get_target_property(binary_dir ${target} BINARY_DIR)
  # Where AUTOMOC would put it, so the compile commands stay as they were.
  set(moc_dir ${binary_dir}/${target}_autogen/include)
  foreach(file IN LISTS own_files)
    cmake_path(GET file STEM base)
    add_custom_command(OUTPUT ${moc_dir}/${base}.moc
      COMMAND ${moc} -o ${moc_dir}/${base}.moc ${file}
      DEPENDS ${file}
      COMMENT "Running moc on ${base}.cpp"
      VERBATIM)
    target_sources(${target} PRIVATE ${moc_dir}/${base}.moc)
  endforeach()
  target_include_directories(${target} PRIVATE ${moc_dir})
endfunction()

# kavsar_moc(<target>): for every target, once all are defined.
function(kavsar_moc target)
  get_target_property(automoc ${target} AUTOMOC)
  get_target_property(type ${target} TYPE)
  if(NOT automoc OR NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
    return()
  endif()
  kavsar_meta_objects(${target} declaring own_only own_files)
  if(NOT declaring AND own_only)
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
  elseif(KAVSAR_MOC)
    set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${KAVSAR_MOC})
  endif()
endfunction()
