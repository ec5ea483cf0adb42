# vantor_delay_import(TARGET LIB DLL): TARGET imports DLL's functions lazily.
#
# A static import is resolved by the loader before any code runs, searching the
# program's own folder first; an installer started from a Downloads folder would
# then load a planted DLL of that name. A delayed import is loaded on the first
# call through LoadLibrary, which by then searches System32 only (WinMain locks
# the search with platform::LockDllSearchToSystem32). Only for DLLs that are not
# KnownDLLs (those always come from System32).
#
# The delay-load library is made by dlltool from a definition listing every
# function of mingw-w64's import library LIB, so no list is kept by hand.
function(vantor_delay_import target lib dll)
  if(NOT WIN32)
    return()
  endif()
  find_library(import_${lib} NAMES ${lib} REQUIRED)
  get_filename_component(toolbin "${CMAKE_CXX_COMPILER}" DIRECTORY)
  find_program(VANTOR_NM NAMES ${VANTOR_MINGW_TRIPLE}-nm REQUIRED)
  find_program(VANTOR_DLLTOOL NAMES ${VANTOR_MINGW_TRIPLE}-dlltool REQUIRED)
  execute_process(COMMAND "${VANTOR_NM}" "${import_${lib}}" OUTPUT_VARIABLE symbols
                  RESULTS_VARIABLE nm_result ERROR_QUIET)
  # i686: "__imp__Name@N" (stdcall decoration kept for linking); x86_64: "__imp_Name".
  if(VANTOR_MINGW_ARCH STREQUAL "i686")
    string(REGEX MATCHALL " I __imp__[A-Za-z0-9_]+@[0-9]+" imports "${symbols}")
    set(strip " I __imp__")
    set(kill_at -k)
  else()
    string(REGEX MATCHALL " I __imp_[A-Za-z0-9_]+" imports "${symbols}")
    set(strip " I __imp_")
    set(kill_at)
  endif()
  list(REMOVE_DUPLICATES imports)
  if(NOT imports)
    message(FATAL_ERROR "no functions found in ${import_${lib}}")
  endif()
  set(def "LIBRARY ${dll}\nEXPORTS\n")
  foreach(entry IN LISTS imports)
    string(REPLACE "${strip}" "" name "${entry}")
    string(APPEND def "  ${name}\n")
  endforeach()
  set(def_file "${CMAKE_BINARY_DIR}/delay/${lib}.def")
  set(delay_lib "${CMAKE_BINARY_DIR}/delay/lib${lib}_delay.a")
  file(WRITE "${def_file}" "${def}")
  if(NOT TARGET delay_${lib})
    add_custom_command(OUTPUT "${delay_lib}"
                       COMMAND "${VANTOR_DLLTOOL}" --input-def "${def_file}" --dllname ${dll}
                               --output-delaylib "${delay_lib}" ${kill_at}
                       DEPENDS "${def_file}" VERBATIM)
    add_custom_target(delay_${lib} DEPENDS "${delay_lib}")
  endif()
  add_dependencies(${target} delay_${lib})
  target_link_libraries(${target} PUBLIC "${delay_lib}" delayimp)
endfunction()
