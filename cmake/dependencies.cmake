# Third-party libraries come from Debian packages. The windows build compiles
# GoogleTest (from /usr/src) and pugixml (Debian's source package, fetched by
# scripts/bootstrap into the cache) with the cross compiler.
set(VANTOR_CACHE "/var/cache/vantor" CACHE PATH "Where bootstrap keeps third-party sources")

find_package(Threads REQUIRED)

if(WIN32)
  find_library(VANTOR_ZLIB NAMES libz.a z REQUIRED)
  find_path(VANTOR_ZLIB_INCLUDE zlib.h REQUIRED)
  add_library(ZLIB::ZLIB STATIC IMPORTED GLOBAL)
  set_target_properties(ZLIB::ZLIB PROPERTIES IMPORTED_LOCATION "${VANTOR_ZLIB}"
                                              INTERFACE_INCLUDE_DIRECTORIES "${VANTOR_ZLIB_INCLUDE}")

  file(GLOB VANTOR_PUGIXML_DIRS LIST_DIRECTORIES true "${VANTOR_CACHE}/src/pugixml-*/src")
  list(SORT VANTOR_PUGIXML_DIRS)
  list(GET VANTOR_PUGIXML_DIRS -1 VANTOR_PUGIXML_SRC)
  if(NOT EXISTS "${VANTOR_PUGIXML_SRC}/pugixml.cpp")
    message(FATAL_ERROR "pugixml source not found under ${VANTOR_CACHE}/src; run scripts/bootstrap")
  endif()
  add_library(pugixml_cross STATIC "${VANTOR_PUGIXML_SRC}/pugixml.cpp")
  target_include_directories(pugixml_cross SYSTEM PUBLIC "${VANTOR_PUGIXML_SRC}")
  target_compile_options(pugixml_cross PRIVATE -w)
  # The project reads and writes XML through strings and xml_writer only: no
  # XPath, and no stream overloads that would link the iostream and locale
  # machinery into the product.
  target_compile_definitions(pugixml_cross PUBLIC PUGIXML_NO_XPATH PUGIXML_NO_STL)
  add_library(pugixml::pugixml ALIAS pugixml_cross)

  if(VANTOR_TESTS)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/_deps/googletest" EXCLUDE_FROM_ALL SYSTEM)
  endif()
else()
  find_package(ZLIB REQUIRED)
  find_package(pugixml REQUIRED)
  find_package(CURL REQUIRED)
  find_package(ICU REQUIRED COMPONENTS uc i18n)
  find_package(OpenSSL REQUIRED)
  find_package(CLI11 CONFIG QUIET)
  if(NOT TARGET CLI11::CLI11)
    add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
  endif()
  if(VANTOR_TESTS)
    find_package(GTest REQUIRED)
  endif()
  if(VANTOR_BENCH)
    find_package(benchmark QUIET)
  endif()
endif()
