# Writes the every-item-kind test script and the files it installs into OUT,
# then packs them into OUT/setup.bin. The native and the Windows tests of
# vantor-install share it; only the program the script runs and the shortcut's
# file name differ between the platforms.
# cmake -DPACK=vantor-pack -DOUT=DIR -DPROGRAM=PATH -DLINK=NAME -P make_setup.cmake
foreach(var PACK OUT PROGRAM LINK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "make_setup.cmake needs -D${var}=...")
  endif()
endforeach()

file(MAKE_DIRECTORY "${OUT}/files")
file(WRITE "${OUT}/files/readme.txt" "hello world\n")
file(WRITE "${OUT}/files/notes.txt" "first line\nsecond line\n")
# 70000 bytes that compress: the content travels as a compressed record.
set(data "")
foreach(i RANGE 1 7000)
  string(LENGTH "${i}" digits)
  math(EXPR pad "9 - ${digits}")
  string(REPEAT "0" ${pad} zeros)
  string(APPEND data "${zeros}${i}\n")
endforeach()
file(WRITE "${OUT}/files/data.bin" "${data}")

file(READ "${CMAKE_CURRENT_LIST_DIR}/script.xml" script)
foreach(var PROGRAM LINK)
  set(value "${${var}}")
  string(REPLACE "&" "&amp;" value "${value}")
  string(REPLACE "<" "&lt;" value "${value}")
  string(REPLACE ">" "&gt;" value "${value}")
  string(REPLACE "@${var}@" "${value}" script "${script}")
endforeach()
file(WRITE "${OUT}/script.xml" "${script}")

execute_process(COMMAND "${PACK}" script "${OUT}/script.xml" -o "${OUT}/setup.bin" --files "${OUT}/files"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "vantor-pack script failed (${result})")
endif()
