# 32-bit Windows: the product's own target.
set(VANTOR_MINGW_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-toolchain.cmake)
