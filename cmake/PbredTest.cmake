# pbred_add_test(NAME SOURCES ... [LIBS ...] [RUNNER ...]): one test program,
# registered as one ctest test, since every Wine start costs seconds. RUNNER
# is a command that starts the program (and Wine) for the test. Its main is
# pbred_test_main (tests/support): under Windows a desktop of its own; and it
# has the test folders of pbred_temp_folder.
function(pbred_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;RUNNER" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} pbred_test_main pbred_temp_folder)
  if(T_RUNNER)
    add_test(NAME ${name}
             COMMAND ${T_RUNNER} ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${name}>
                     --gtest_brief=1
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  # Every wait in a test has its own limit; this one stops a program that
  # hangs anyway, long before ctest's default of 25 minutes.
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
endfunction()

# pbred_copy_modules(TARGET MODULE...): copies each built module (a DLL
# target) beside the test program, where Windows looks for the DLLs that a
# program or the DLLs it loads import.
function(pbred_copy_modules target)
  foreach(module ${ARGN})
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${module}>
              $<TARGET_FILE_DIR:${target}>)
    add_dependencies(${target} ${module})
  endforeach()
endfunction()
