# One library per source folder: every .cpp of the folder is compiled, so a new unit needs no
# CMake edit. Subfolders are libraries of their own and are not globbed here. A folder without
# sources yet gives an interface library, so that dependants link the same name from day one.
# Static, or shared in the sanitized build (VQ_LIBRARY_TYPE, top CMakeLists.txt).
function(vq_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(srcs)
    add_library(${name} ${VQ_LIBRARY_TYPE} ${srcs} ${hdrs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    vq_pch(${name} lib)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One GoogleTest executable per tested library; every .cpp of the test folder belongs to it.
# SHARDS names test suites that run long: each becomes a CTest test of its own (a process with
# that suite only), so that CTest runs them side by side; the rest run as one more.
function(vq_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;SHARDS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE VQ_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  vq_pch(${name} test)
  # One process per executable: starting a sanitized executable that links Qt costs about a
  # third of a second, which, paid once per test case, was most of the suite's run time. The
  # brief output names only the failing cases, which --output-on-failure then shows.
  set(tests ${name})
  if(ARG_SHARDS)
    set(rest "")
    foreach(shard ${ARG_SHARDS})
      add_test(NAME ${name}_${shard} COMMAND ${name} --gtest_brief=1 --gtest_filter=${shard}.*)
      list(APPEND tests ${name}_${shard})
      string(APPEND rest ":${shard}.*")
    endforeach()
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1 --gtest_filter=-${rest})
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  endif()
  set_tests_properties(${tests} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8" TIMEOUT 1200)
  # The long ones start first (VQ_TEST_COSTS, tests/CMakeLists.txt).
  foreach(test ${tests})
    list(FIND VQ_TEST_COSTS ${test} at)
    if(at GREATER -1)
      math(EXPR at "${at} + 1")
      list(GET VQ_TEST_COSTS ${at} cost)
      set_tests_properties(${test} PROPERTIES COST ${cost})
    endif()
  endforeach()
endfunction()

# A program of the suite, built into the one program folder.
function(vq_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  vq_pch(${name} lib)
  add_dependencies(${name} vq_data)
endfunction()

# Precompiled headers (VQ_PCH, top CMakeLists.txt): the standard library, Qt and GoogleTest headers
# are parsed once into a precompiled header of each kind, built by a host target of its own, which
# the others reuse (REUSE_FROM): a library or program without Qt (most of them: Qt stays behind
# vq_platform), one with Qt, a test program without Qt and one with Qt. Which kind a target is
# follows from what it links, known only once all folders are read: vq_pch records the target and
# vq_pch_resolve, run at the end of the configuration, assigns the headers. Qt's headers are never
# forced on a unit that does not reach Qt: it would see Qt's keyword macros (slots, emit) and
# could come to use Qt without linking it.
include(${CMAKE_CURRENT_LIST_DIR}/VqPchHeaders.cmake)

function(vq_pch target kind)
  if(VQ_PCH)
    set_property(GLOBAL APPEND PROPERTY VQ_PCH_TARGETS "${target}:${kind}")
  endif()
endfunction()

# True when <target> links Qt, directly or through the libraries it links.
function(vq_links_qt target out)
  set(seen)
  set(todo ${target})
  set(qt FALSE)
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    if(t MATCHES "^Qt6::")
      set(qt TRUE)
      break()
    endif()
    get_target_property(type ${t} TYPE)
    set(links)
    if(t STREQUAL target AND NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${t} LINK_LIBRARIES)
    else()
      get_target_property(links ${t} INTERFACE_LINK_LIBRARIES)
    endif()
    if(links)
      foreach(l ${links})
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" l "${l}")
        list(APPEND todo ${l})
      endforeach()
    endif()
  endwhile()
  set(${out} ${qt} PARENT_SCOPE)
endfunction()

# A host's own unit is empty; it is compiled with the flags of the targets that reuse its header:
# position-independent like the shared libraries (the test programs without Qt are not: their
# host neither), Qt's flags with Qt (-fPIC among them), GoogleTest's for tests.
function(vq_pch_host host kind qt)
  add_library(${host} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_host.cpp)
  set_target_properties(${host} PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
  set(headers ${VQ_PCH_STD})
  if(kind STREQUAL "lib" AND VQ_LIBRARY_TYPE STREQUAL "SHARED")
    set_target_properties(${host} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
  if(qt)
    target_link_libraries(${host} PRIVATE Qt6::Widgets Qt6::PrintSupport)
    list(APPEND headers ${VQ_PCH_QT})
  endif()
  if(kind STREQUAL "test")
    target_link_libraries(${host} PRIVATE GTest::gtest GTest::gmock)
    list(APPEND headers ${VQ_PCH_TEST})
  endif()
  target_precompile_headers(${host} PRIVATE ${headers})
endfunction()

function(vq_pch_resolve)
  get_property(entries GLOBAL PROPERTY VQ_PCH_TARGETS)
  foreach(entry ${entries})
    string(REPLACE ":" ";" entry "${entry}")
    list(GET entry 0 target)
    list(GET entry 1 kind)
    vq_links_qt(${target} qt)
    if(qt)
      set(host vq_pch_${kind}_qt)
    else()
      set(host vq_pch_${kind})
    endif()
    if(NOT TARGET ${host})
      vq_pch_host(${host} ${kind} ${qt})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${host})
  endforeach()
endfunction()
