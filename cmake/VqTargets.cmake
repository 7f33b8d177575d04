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
function(vq_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE VQ_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  vq_pch(${name} test)
  # One process per executable: starting a sanitized executable that links Qt costs about a
  # third of a second, which, paid once per test case, was most of the suite's run time. The
  # brief output names only the failing cases, which --output-on-failure then shows.
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8" TIMEOUT 1200)
endfunction()

# A program of the suite, built into the one program folder.
function(vq_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  vq_pch(${name} lib)
  add_dependencies(${name} vq_data)
endfunction()

# Precompiled headers (VQ_PCH, top CMakeLists.txt): every library parses the standard library and
# Qt headers from one precompiled header, every test program those and GoogleTest's from another.
# Two host targets build them once and the others reuse them (REUSE_FROM), so their flags match
# the users': -fPIC everywhere (Qt asks for it anyway), and the Qt headers' folders on every
# target, as each unit starts by including the precompiled header's list. The list holds what
# many units include; a header only a few units use stays out of it.
include(${CMAKE_CURRENT_LIST_DIR}/VqPchHeaders.cmake)

# Makes <target> reuse the precompiled header of its kind: lib (the project's libraries and
# programs) or test (the test programs).
function(vq_pch target kind)
  if(NOT VQ_PCH)
    return()
  endif()
  set(host vq_pch_${kind})
  if(NOT TARGET vq_pch_qt_includes)
    add_library(vq_pch_qt_includes INTERFACE)
    foreach(qt Core Gui Widgets PrintSupport)
      target_include_directories(vq_pch_qt_includes SYSTEM INTERFACE
        $<TARGET_PROPERTY:Qt6::${qt},INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
  endif()
  if(NOT TARGET ${host})
    add_library(${host} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_host.cpp)
    set_target_properties(${host} PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
    target_link_libraries(${host} PRIVATE Qt6::Widgets Qt6::PrintSupport)
    target_compile_options(${host} PRIVATE -fPIC)
    if(kind STREQUAL "test")
      target_link_libraries(${host} PRIVATE GTest::gtest GTest::gmock)
      target_precompile_headers(${host} PRIVATE ${VQ_PCH_STD} ${VQ_PCH_QT} ${VQ_PCH_TEST})
    else()
      target_precompile_headers(${host} PRIVATE ${VQ_PCH_STD} ${VQ_PCH_QT})
    endif()
  endif()
  target_link_libraries(${target} PRIVATE vq_pch_qt_includes)
  target_compile_options(${target} PRIVATE -fPIC)
  target_precompile_headers(${target} REUSE_FROM ${host})
endfunction()
