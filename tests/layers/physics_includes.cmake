# Runs under `cmake -P` as a test. Shows that a physics source can reach the physics headers
# and no other header of src/: not by folder ("console/console.hpp"), not by a path relative
# to the file ("../console/console.hpp"), and not a screen or table header beside it.
#   COMPILER      the C++ compiler
#   INCLUDES      the physics' include directories, separated by "|"
#   PHYSICS_ROOT  the folder the physics compiles from
#   SOURCE_ROOT   src/
#   MODEL_DIRS    the model folders, separated by "|"
cmake_minimum_required(VERSION 3.20)
string(REPLACE "|" ";" includes "${INCLUDES}")
string(REPLACE "|" ";" model_dirs "${MODEL_DIRS}")
set(flags -std=c++20 -E -o -)
foreach(dir IN LISTS includes)
  list(APPEND flags -I${dir})
endforeach()

# The rule, stated here apart from the build's own filter: a physics header is a header of a
# model folder that is not a screen (*_screens) or table kind (*_table) header.
file(GLOB_RECURSE headers RELATIVE ${SOURCE_ROOT} ${SOURCE_ROOT}/*.hpp)
set(allowed)
set(forbidden)
foreach(header IN LISTS headers)
  get_filename_component(folder ${header} DIRECTORY)
  if(folder IN_LIST model_dirs AND NOT header MATCHES "_(screens|table)\\.hpp$")
    list(APPEND allowed ${header})
  else()
    list(APPEND forbidden ${header})
  endif()
endforeach()
if(NOT allowed OR NOT forbidden)
  message(FATAL_ERROR "no headers found under ${SOURCE_ROOT}")
endif()

# Preprocesses `text` as a source file in a model folder of the physics and returns the
# compiler's exit status and messages.
string(RANDOM LENGTH 12 tag)
function(preprocess folder text status_var output_var)
  set(probe ${PHYSICS_ROOT}/${folder}/.layer_probe_${tag}.cpp)
  file(WRITE ${probe} "${text}")
  execute_process(COMMAND ${COMPILER} ${flags} ${probe} RESULT_VARIABLE status
                  OUTPUT_QUIET ERROR_VARIABLE output)
  file(REMOVE ${probe})
  set(${status_var} ${status} PARENT_SCOPE)
  set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

set(failures)
foreach(folder IN LISTS model_dirs)
  if(NOT IS_DIRECTORY ${PHYSICS_ROOT}/${folder})
    continue()
  endif()
  # __has_include looks a name up exactly as #include does, so one run tries every name.
  set(text "")
  foreach(header IN LISTS allowed)
    string(APPEND text "#if !__has_include(\"${header}\")\n"
                       "#error \"not reachable: ${header}\"\n#endif\n")
  endforeach()
  foreach(header IN LISTS forbidden)
    get_filename_component(folder_of ${header} DIRECTORY)
    get_filename_component(name ${header} NAME)
    set(spellings ${header} ../${header})
    if(folder_of STREQUAL folder)
      list(APPEND spellings ${name})
    endif()
    foreach(spelling IN LISTS spellings)
      string(APPEND text "#if __has_include(\"${spelling}\")\n"
                         "#error \"reachable: ${spelling}\"\n#endif\n")
    endforeach()
  endforeach()
  preprocess(${folder} "${text}" status output)
  if(NOT status EQUAL 0)
    list(APPEND failures "from ${folder}/:\n${output}")
  endif()
endforeach()

# And the plain include fails the way the build would, naming the header it cannot find.
preprocess(flow1d "#include \"console/console.hpp\"\n" status output)
if(status EQUAL 0 OR NOT output MATCHES "console/console\\.hpp'?:? (No such file|file not found)")
  list(APPEND failures "#include \"console/console.hpp\" did not fail for want of the file:\n"
                       "${output}")
endif()

if(failures)
  string(JOIN "\n" report ${failures})
  message(FATAL_ERROR "${report}")
endif()
list(LENGTH allowed allowed_count)
list(LENGTH forbidden forbidden_count)
message(STATUS "physics reaches its ${allowed_count} headers and none of the other "
               "${forbidden_count}")
