# pbred_add_test(NAME SOURCES ... [LIBS ...] [RUNNER ...]): one test program,
# registered as one ctest test, since every Wine start costs seconds. RUNNER
# is a command that starts the program (and Wine) for the test.
function(pbred_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;RUNNER" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
  if(T_RUNNER)
    add_test(NAME ${name}
             COMMAND ${T_RUNNER} ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${name}>
                     --gtest_brief=1
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
endfunction()
