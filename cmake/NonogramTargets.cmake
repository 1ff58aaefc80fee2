# The SDL, OpenGL and OpenAL headers lie on the compiler's default paths, where an include root
# cannot hide them: at configure time, a file of the current folder that includes one fails unless
# its library links that package privately (engine/platform, and engine/sound's device code).
function(nonogram_check_platform_includes private_depends)
  set(packages "SDL2::SDL2;PkgConfig::EPOXY;PkgConfig::EPOXY;nonogram_openal")
  set(patterns "SDL[^>]*\\.h;epoxy/;GL/;AL/")
  file(GLOB files ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(file ${files})
    foreach(index RANGE 3)
      list(GET patterns ${index} pattern)
      list(GET packages ${index} package)
      file(STRINGS ${file} found REGEX "^[ \t]*#[ \t]*include[ \t]*<${pattern}")
      if(found AND NOT package IN_LIST private_depends)
        message(FATAL_ERROR "${file}: \"${found}\": only a library that links ${package} itself "
                            "(PRIVATE_DEPENDS) may; see README.md, Layout.")
      endif()
    endforeach()
  endforeach()
endfunction()

# nonogram_area(NAME [DEPENDS libs...] [PRIVATE_DEPENDS libs...] [EXCLUDE files...])
# One static library per source folder, from every .cpp in it. A folder without sources yet
# becomes an interface library so that its dependents already link against it.
#
# Each library has an include root of its own that holds only its folder, under the path it is
# included by (engine/render/...); it sees its own headers and those of what it DEPENDS on, so an
# include of a library above it fails to build. PRIVATE_DEPENDS are used by its sources alone and
# reach no dependent: the platform's SDL and OpenGL, the sound device's OpenAL.
function(nonogram_area name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;PRIVATE_DEPENDS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  nonogram_check_platform_includes("${ARG_PRIVATE_DEPENDS}")
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/include_roots/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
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
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  # No test may ever wait on a message box; every silent fallback says what stood in. The binary
  # sets these itself (test_main.cpp): the test discovery passes a property's list on flattened,
  # which would keep only the first variable.
  set(environment NONOGRAM_NO_MESSAGE_BOX=1 NONOGRAM_TRACE=1 LP_NUM_THREADS=1 ${ARG_ENVIRONMENT})
  list(JOIN environment "|" environment)
  target_compile_definitions(${name} PRIVATE
    NONOGRAM_SOURCE_DIR="${PROJECT_SOURCE_DIR}" NONOGRAM_BINARY_DIR="${PROJECT_BINARY_DIR}"
    NONOGRAM_TEST_ENVIRONMENT="${environment}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
