# 64-bit Windows: only for running the windows tests on a machine whose kernel
# runs no 32-bit programs (and so no 32-bit Wine). The product stays 32-bit.
set(VANTOR_MINGW_ARCH x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-toolchain.cmake)
