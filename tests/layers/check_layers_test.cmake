# The layer check on a small tree (tests/layers/tree) with one file of each
# kind of wrong include and one allowed include of each kind: it must name
# exactly the wrong ones and fail.
#   cmake -DROOT=<source tree> -P tests/layers/check_layers_test.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} -DROOT=${ROOT}/tests/layers/tree -P ${ROOT}/tools/check_layers.cmake
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(_rc EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with wrong includes:\n${_out}${_err}")
endif()
set(_expected
  "library/foundation/Vandor.cpp: includes \"Meter.h\" of instruments"
  "library/graphs/Graph.cpp: includes \"Meter.h\" of instruments"
  "library/graphs/Graph.cpp: includes \"TestSupport.h\" of the test support"
  "package/Reg.cpp: includes \"Frame.h\" of democommon"
  "programs/testbench/Main.cpp: includes \"One.h\" of demo_one"
  "tests/graphs/test_graph.cpp: includes \"Meter.h\" of instruments")
string(REGEX MATCHALL "[^\n]*: includes [^\n]*" _found "${_err}")
list(LENGTH _found _n)
list(LENGTH _expected _m)
if(NOT _n EQUAL _m)
  message(FATAL_ERROR "expected ${_m} wrong includes, the check named ${_n}:\n${_err}")
endif()
foreach(e ${_expected})
  string(FIND "${_err}" "${e}" _at)
  if(_at LESS 0)
    message(FATAL_ERROR "the check missed: ${e}\n${_err}")
  endif()
endforeach()
message(STATUS "the check names the ${_m} wrong includes of the small tree")
