# empina_library(name SOURCES ... LIBS ...): a static library of our own code with our warnings.
function(empina_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_LIBS} PRIVATE empina_warnings ${A_PRIVATE_LIBS})
  target_compile_definitions(${name} PRIVATE EMPINA_ASSETS_DIR="${EMPINA_ASSETS_DIR}")
endfunction()

# Environment every test runs in: no X server needed (SDL's offscreen driver), silent OpenAL,
# the source tree's assets.
set(EMPINA_TEST_ENV
  "SDL_VIDEODRIVER=offscreen;ALSOFT_DRIVERS=null;EMPINA_ASSETS=${PROJECT_SOURCE_DIR}/assets;LP_NUM_THREADS=2")

# empina_test(name SOURCES ... LIBS ...): a GoogleTest executable registered with CTest.
function(empina_test name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock GTest::gtest_main empina_warnings)
  target_compile_definitions(${name} PRIVATE EMPINA_ASSETS_DIR="${EMPINA_ASSETS_DIR}"
                                             EMPINA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # The environment travels through the emulator hook, which discovery and every test run use
  # (a list in gtest_discover_tests' ENVIRONMENT property would be split at its semicolons).
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "${CMAKE_COMMAND};-E;env;--unset=DISPLAY;${EMPINA_TEST_ENV}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# empina_bench(name SOURCES ... LIBS ...): a Google Benchmark executable (run by `make bench`).
function(empina_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark empina_warnings)
  target_compile_definitions(${name} PRIVATE EMPINA_ASSETS_DIR="${EMPINA_ASSETS_DIR}")
endfunction()

# empina_shot_test(name SOURCES ...): a test that runs the game executable and reads its
# screenshot (tests/support/GameShot.hpp).
function(empina_shot_test name)
  if(NOT TARGET empina)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES" ${ARGN})
  pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
  empina_test(${name} SOURCES ${A_SOURCES} LIBS PkgConfig::STB)
  add_dependencies(${name} empina)
  target_compile_definitions(${name} PRIVATE EMPINA_EXE="$<TARGET_FILE:empina>")
endfunction()
