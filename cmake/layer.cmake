# vantor_layer(NAME [WHOLE] [DEPS lib...]): one static library per layer, made of
# the .cpp files of src/NAME (and, for platform, of the chosen backend folder).
# New files are picked up by re-running the configure step (CONFIGURE_DEPENDS).
#
# WHOLE: the layer holds persistent class tables that register themselves at
# start-up, and stored data may name a class no code refers to; the linker
# would drop such a table's object file, so every program takes the whole
# archive. vantor_NAME is then an interface in front of vantor_NAME_code.
function(vantor_layer name)
  cmake_parse_arguments(ARG "WHOLE" "" "DEPS;EXTRA_DIRS" ${ARGN})
  set(dirs "${CMAKE_CURRENT_SOURCE_DIR}" ${ARG_EXTRA_DIRS})
  set(sources)
  foreach(dir IN LISTS dirs)
    file(GLOB found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    # A layer that has no code yet is still a library, so the layers above can link it.
    set(placeholder "${CMAKE_CURRENT_BINARY_DIR}/empty_layer.cpp")
    file(WRITE "${placeholder}" "namespace vantor {}\n")
    set(sources "${placeholder}")
  endif()
  if(ARG_WHOLE)
    add_library(vantor_${name}_code STATIC ${sources})
    target_link_libraries(vantor_${name}_code PUBLIC ${ARG_DEPS})
    target_include_directories(vantor_${name}_code PUBLIC "${PROJECT_SOURCE_DIR}/src")
    add_library(vantor_${name} INTERFACE)
    # A program that links the layers' object files itself (VANTOR_OBJECTS_LINKED,
    # see vantor_shipped_program) takes the archive only for its dependencies:
    # its members are all defined already, and a whole archive would define
    # them twice.
    set(objects_linked "$<BOOL:$<TARGET_PROPERTY:VANTOR_OBJECTS_LINKED>>")
    target_link_libraries(vantor_${name} INTERFACE
      "$<$<NOT:${objects_linked}>:$<LINK_LIBRARY:WHOLE_ARCHIVE,vantor_${name}_code>>"
      "$<${objects_linked}:vantor_${name}_code>")
    set_target_properties(vantor_${name} PROPERTIES VANTOR_CODE_TARGET vantor_${name}_code)
  else()
    add_library(vantor_${name} STATIC ${sources})
    target_link_libraries(vantor_${name} PUBLIC ${ARG_DEPS})
    target_include_directories(vantor_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  endif()
endfunction()

# vantor_test_dir(LAYER LIBS...): every tests/LAYER/*.cpp goes into one
# executable test_LAYER (one wine process per layer in the windows build).
function(vantor_test_dir layer)
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(test_${layer} ${sources})
  target_link_libraries(test_${layer} PRIVATE ${ARGN} GTest::gtest_main GTest::gmock)
  target_include_directories(test_${layer} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  # Wine sees the Linux file system as drive Z:.
  if(WIN32)
    set(data_dir "Z:${CMAKE_CURRENT_SOURCE_DIR}/data")
    set(source_dir "Z:${PROJECT_SOURCE_DIR}")
  else()
    set(data_dir "${CMAKE_CURRENT_SOURCE_DIR}/data")
    set(source_dir "${PROJECT_SOURCE_DIR}")
  endif()
  target_compile_definitions(test_${layer} PRIVATE VANTOR_TEST_DATA="${data_dir}"
                                                   VANTOR_SOURCE_DIR="${source_dir}")
  # The windows build's executables are run under Wine by scripts/test, one
  # process each; only native ones are known to CTest.
  if(NOT WIN32)
    include(GoogleTest)
    gtest_discover_tests(test_${layer} DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "VANTOR_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data")
  endif()
endfunction()
