# nonogram_area(NAME [DEPENDS libs...] [EXCLUDE files...])
# One static library per source folder, from every .cpp in it. A folder without sources yet
# becomes an interface library so that its dependents already link against it.
function(nonogram_area name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()

# nonogram_tests(NAME LIBS libs... [LABELS labels...] [ENVIRONMENT k=v...])
# One GoogleTest executable per tests/ folder, from every *_test.cpp in it.
function(nonogram_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS;ENVIRONMENT" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
    NONOGRAM_SOURCE_DIR="${PROJECT_SOURCE_DIR}" NONOGRAM_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # No test may ever wait on a message box; every silent fallback says what stood in.
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "NONOGRAM_NO_MESSAGE_BOX=1;NONOGRAM_TRACE=1;LP_NUM_THREADS=1;${ARG_ENVIRONMENT}")
endfunction()
