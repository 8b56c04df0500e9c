# The two kinds of target that the project is made of. A target takes every source below its
# folders, so adding a file needs no edit here.

set(THARN_COMMON_HEADERS
  <algorithm> <array> <cmath> <coroutine> <cstdint> <deque> <filesystem> <functional> <map> <memory>
  <optional> <set> <span> <string> <string_view> <unordered_map> <variant> <vector> <fmt/format.h>)

function(tharn_configure target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;EXCEPT;USES;PRIVATELY;PRECOMPILE")
  list(TRANSFORM arg_FOLDERS APPEND "/*.cpp")
  if(arg_FOLDERS)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${arg_FOLDERS})
  endif()
  foreach(folder IN LISTS arg_EXCEPT)
    list(FILTER sources EXCLUDE REGEX "^${folder}/")
  endforeach()
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
  target_sources(${target} PRIVATE ${sources} ${PROJECT_BINARY_DIR}/empty.cpp)
  target_link_libraries(${target} PUBLIC ${arg_USES} PRIVATE ${arg_PRIVATELY})
  target_precompile_headers(${target} PRIVATE ${THARN_COMMON_HEADERS} ${arg_PRECOMPILE})
  if(THARN_SANITIZE)
    target_compile_options(${target} PRIVATE
      -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# tharn_library(name FOLDERS ... [EXCEPT ...] [USES public deps] [PRIVATELY private deps])
function(tharn_library target)
  add_library(${target} STATIC)
  tharn_configure(${target} ${ARGN})
endfunction()

# tharn_program(name [SOURCE file] [FOLDERS ...] USES ...)
function(tharn_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SOURCE" "")
  add_executable(${target} ${arg_SOURCE})
  tharn_configure(${target} ${arg_UNPARSED_ARGUMENTS})
endfunction()
