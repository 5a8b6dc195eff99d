# Reads the build's compile_commands.json and fails unless every compiled file
# ends up with -ffp-contract=off (the last -ffp-contract= option on its command
# line wins, so that one must say off).
#   cmake -DCOMPILE_COMMANDS=build/compile_commands.json -P check_fp_contract.cmake
if(NOT EXISTS "${COMPILE_COMMANDS}")
  message(FATAL_ERROR "no compile commands at '${COMPILE_COMMANDS}'")
endif()
file(READ "${COMPILE_COMMANDS}" json)
string(JSON count LENGTH "${json}")
if(count EQUAL 0)
  message(FATAL_ERROR "${COMPILE_COMMANDS} lists no compiled file")
endif()

set(bad "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON file GET "${json}" ${i} file)
  string(JSON command ERROR_VARIABLE no_command GET "${json}" ${i} command)
  if(no_command)
    # Some generators write the arguments as a list instead of one string.
    string(JSON command GET "${json}" ${i} arguments)
  endif()
  string(REGEX MATCHALL "-ffp-contract=[a-z]+" contract "${command}")
  list(POP_BACK contract final)
  if(NOT final STREQUAL "-ffp-contract=off")
    list(APPEND bad "${file}")
  endif()
endforeach()

list(LENGTH bad bad_count)
if(bad_count GREATER 0)
  list(JOIN bad "\n  " bad_list)
  message(FATAL_ERROR
    "${bad_count} of ${count} files are compiled without -ffp-contract=off:\n  ${bad_list}")
endif()
message(STATUS "all ${count} compiled files use -ffp-contract=off")
