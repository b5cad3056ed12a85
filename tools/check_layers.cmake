# Checks the layering of the sources by their include lines:
#
#   platform < foundation < instruments | graphs | utilities < package
#            < programs/demos/common < programs/testbench | programs/demos/<program>
#
# A file may include a header of its own unit or of a unit of a lower rank;
# units of the same rank (the three subsystems, the programs) are siblings and
# may not include one another. The tests of a unit (tests/<unit>) rank with
# it; tests/programs, tests/e2e, bench/, fuzz/ and examples/ sit on top. The
# test support (tests/support) sits just above the platform and serves the
# tests alone. Only quoted includes are looked at; a header is found next to
# the including file first, then by its name anywhere in the tree.
#
# Run:  cmake -DROOT=<source tree> -P tools/check_layers.cmake
# Fails (exit code 1) with one line per wrong include.
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "check_layers: ROOT not given")
endif()

# The unit and rank of a file given by its path relative to ROOT; empty unit
# for files outside the layered tree.
function(vandor_unit_of rel out_unit out_rank)
  set(_u "")
  set(_r "")
  if(rel MATCHES "^platform/")
    set(_u platform)
    set(_r 0)
  elseif(rel MATCHES "^tests/support/")
    set(_u testsupport)
    set(_r 5)
  elseif(rel MATCHES "^(library|tests)/foundation/")
    set(_u foundation)
    set(_r 10)
  elseif(rel MATCHES "^(library|tests)/(instruments|graphs|utilities)/")
    set(_u ${CMAKE_MATCH_2})
    set(_r 20)
  elseif(rel MATCHES "^(package|tests/package)/")
    set(_u package)
    set(_r 30)
  elseif(rel MATCHES "^programs/demos/common/")
    set(_u democommon)
    set(_r 40)
  elseif(rel MATCHES "^programs/testbench/")
    set(_u testbench)
    set(_r 50)
  elseif(rel MATCHES "^programs/demos/([^/]+)/")
    set(_u demo_${CMAKE_MATCH_1})
    set(_r 50)
  elseif(rel MATCHES "^(tests/programs|tests/e2e|bench|fuzz|examples)/")
    set(_u top)
    set(_r 90)
  endif()
  set(${out_unit} "${_u}" PARENT_SCOPE)
  set(${out_rank} "${_r}" PARENT_SCOPE)
endfunction()

set(_dirs platform library package programs tests bench fuzz examples)
set(_files)
foreach(d ${_dirs})
  if(IS_DIRECTORY ${ROOT}/${d})
    file(GLOB_RECURSE _f RELATIVE ${ROOT} ${ROOT}/${d}/*.h ${ROOT}/${d}/*.cpp)
    list(APPEND _files ${_f})
  endif()
endforeach()

# header name -> units that hold a header of that name
set(_headers)
foreach(f ${_files})
  if(f MATCHES "\\.h$")
    get_filename_component(_n ${f} NAME)
    vandor_unit_of(${f} _u _r)
    if(_u)
      string(MAKE_C_IDENTIFIER "${_n}" _key)
      list(APPEND _owner_${_key} "${_u}:${_r}")
      list(REMOVE_DUPLICATES _owner_${_key})
    endif()
  endif()
endforeach()

set(_bad 0)
set(_checked 0)
foreach(f ${_files})
  vandor_unit_of(${f} _u _r)
  if(NOT _u)
    continue()
  endif()
  get_filename_component(_dir ${f} DIRECTORY)
  file(STRINGS ${ROOT}/${f} _lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(l ${_lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" _inc "${l}")
    math(EXPR _checked "${_checked} + 1")
    if(EXISTS ${ROOT}/${_dir}/${_inc})
      continue()  # next to the including file: its own unit
    endif()
    get_filename_component(_n ${_inc} NAME)
    string(MAKE_C_IDENTIFIER "${_n}" _key)
    if(NOT DEFINED _owner_${_key})
      continue()  # a header from outside the tree (Qt, the system)
    endif()
    foreach(o ${_owner_${_key}})
      string(REPLACE ":" ";" _o "${o}")
      list(GET _o 0 _ou)
      list(GET _o 1 _or)
      if(_ou STREQUAL "testsupport" AND NOT f MATCHES "^tests/")
        message("${f}: includes \"${_inc}\" of the test support, which only tests may use")
        math(EXPR _bad "${_bad} + 1")
      elseif(NOT _ou STREQUAL _u AND NOT _or LESS _r)
        message("${f}: includes \"${_inc}\" of ${_ou}, which ${_u} may not use")
        math(EXPR _bad "${_bad} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(_bad GREATER 0)
  message(FATAL_ERROR "check_layers: ${_bad} include(s) against the layers")
endif()
message(STATUS "check_layers: ${_checked} includes follow the layers")
