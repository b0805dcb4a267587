# Runs under `cmake -P` as a test. Every file the program writes is opened through
# openOutputFile() in tables/table_writer.cpp, the one seam through which a harness keeps all
# files in a sandbox (the fuzz target); no other source file of src/ creates, opens for
# writing, copies or renames a file.
#   SOURCE_ROOT  src/
cmake_minimum_required(VERSION 3.20)
set(seam tables/table_writer.cpp)
# Output streams and buffers (an ifstream reads, and is allowed), the C and POSIX calls that
# open or create files, and the file system calls that make or move them.
set(writes "ofstream|(^|[^i])fstream|filebuf|fopen|freopen|fdopen")
string(APPEND writes "|(^|[^A-Za-z_.>])(open|openat|creat) *\\(")
string(APPEND writes "|filesystem::(copy|rename|create)")

file(GLOB_RECURSE sources RELATIVE ${SOURCE_ROOT} ${SOURCE_ROOT}/*.cpp ${SOURCE_ROOT}/*.hpp)
if(NOT seam IN_LIST sources)
  message(FATAL_ERROR "the file seam ${seam} is not under ${SOURCE_ROOT}")
endif()
set(failures)
foreach(source IN LISTS sources)
  if(source STREQUAL seam)
    continue()
  endif()
  # One list element per line: the semicolons of the code are hidden from the list first.
  file(READ ${SOURCE_ROOT}/${source} text)
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^#include" OR line MATCHES "^ *//")
      continue()
    endif()
    if(line MATCHES "${writes}")
      list(APPEND failures "${source}:${number}: ${line}")
    endif()
  endforeach()
endforeach()
if(failures)
  string(JOIN "\n" report ${failures})
  string(REPLACE "<semicolon>" ";" report "${report}")
  message(FATAL_ERROR "files written past openOutputFile():\n${report}")
endif()
list(LENGTH sources count)
message(STATUS "none of the other ${count} source files writes a file")
