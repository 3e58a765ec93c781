# Asks a QtTest program for its test functions and writes one ctest entry for each, named
# Program.function, that runs the program on that function alone. A function that skips itself
# (QSKIP) counts as not run; the window system is the offscreen one.
#   cmake -DPROGRAM=<file> -DNAME=<entry prefix> -DOUTPUT=<ctest file> -DTIMEOUT=<s>
#         -P cmake/QtTestFunctions.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          ${PROGRAM} -functions
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "${PROGRAM} -functions failed (${status}):\n${listing}${errors}")
endif()

set(entries "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(NOT line MATCHES "^([A-Za-z_][A-Za-z0-9_]*)\\(\\)$")
    continue()
  endif()
  set(function "${CMAKE_MATCH_1}")
  set(entry "${NAME}.${function}")
  string(APPEND entries
         "add_test([=[${entry}]=] [=[${PROGRAM}]=] [=[${function}]=])\n"
         "set_tests_properties([=[${entry}]=] PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen "
         "TIMEOUT ${TIMEOUT} SKIP_REGULAR_EXPRESSION [=[SKIP   :]=])\n")
endforeach()
if(entries STREQUAL "")
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "${PROGRAM} lists no test functions:\n${listing}${errors}")
endif()
file(WRITE "${OUTPUT}" "${entries}")
