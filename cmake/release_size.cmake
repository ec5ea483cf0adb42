# The product is downloaded before anything else runs, so the Windows release
# builds drop whatever the linker can prove unreachable: every function and
# object in its own section, unreferenced sections collected, symbols stripped.
# Debug builds keep everything for the debugger.
#
# Section collection alone takes little out of C++ code: the PE linker script
# keeps every .eh_frame section, and each frame entry refers to its function,
# so every function of a linked object stays. The programs that ship are
# therefore linked as one whole program (vantor_shipped_program), which drops
# unreachable functions before any code or frame entry is made. The objects
# are fat (ordinary code beside the optimiser's form), so the test programs
# still link the ordinary code, quickly.
if(WIN32)
  set(_vantor_release "$<OR:$<CONFIG:Release>,$<CONFIG:MinSizeRel>,$<CONFIG:RelWithDebInfo>>")
  add_compile_options("$<${_vantor_release}:-ffunction-sections;-fdata-sections>")
  add_link_options("$<${_vantor_release}:LINKER:--gc-sections>")
  add_link_options("$<$<OR:$<CONFIG:Release>,$<CONFIG:MinSizeRel>>:-s>")
  if(CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel)$")
    set(VANTOR_WHOLE_PROGRAM ON)
    add_compile_options(-flto -ffat-lto-objects)
    # Every other link takes the ordinary code (the linker plugin would
    # otherwise optimise any link that meets such objects).
    add_link_options(-fno-lto)
  endif()
endif()

# The in-project static libraries TARGET links, directly or through others.
function(_vantor_static_closure target out)
  set(found)
  set(seen)
  get_target_property(queue ${target} LINK_LIBRARIES)
  while(queue)
    list(POP_FRONT queue item)
    if(NOT TARGET "${item}" OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    get_target_property(aliased ${item} ALIASED_TARGET)
    if(aliased)
      list(APPEND queue ${aliased})
      continue()
    endif()
    get_target_property(imported ${item} IMPORTED)
    if(imported)
      continue()
    endif()
    get_target_property(type ${item} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      # A whole-archive layer names its code through a generator expression.
      get_target_property(code ${item} VANTOR_CODE_TARGET)
      if(code)
        list(APPEND queue ${code})
      endif()
      get_target_property(libs ${item} INTERFACE_LINK_LIBRARIES)
    elseif(type STREQUAL "STATIC_LIBRARY")
      list(APPEND found ${item})
      get_target_property(libs ${item} LINK_LIBRARIES)
    else()
      continue()
    endif()
    if(libs)
      list(APPEND queue ${libs})
    endif()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# vantor_shipped_program(TARGET): TARGET is a program people download or run
# on their machines, not a test. Call it after TARGET's libraries are linked.
#
# In the Windows release builds the program is compiled from the object files
# of every library it links, as one whole program. Not through the linker
# plugin: with the PE linker it reports a virtual destructor's thunks, which
# several objects emit, as defined twice; and not in partitions, where the
# compiler fails on duplicated sections: one partition is done by the
# compiler itself. Archive members would not take part without the plugin,
# hence the object files.
function(vantor_shipped_program target)
  if(NOT VANTOR_WHOLE_PROGRAM)
    return()
  endif()
  _vantor_static_closure(${target} libraries)
  foreach(library IN LISTS libraries)
    target_sources(${target} PRIVATE "$<TARGET_OBJECTS:${library}>")
  endforeach()
  set_target_properties(${target} PROPERTIES VANTOR_OBJECTS_LINKED ON)
  # -fwhole-program: nothing outside these objects calls into them but the C
  # runtime, which calls the entry point (marked externally visible).
  target_link_options(${target} PRIVATE -flto -fno-use-linker-plugin -fwhole-program
                      -flto-partition=none -ffunction-sections -fdata-sections)
  # The default terminate handler writes the exception's demangled type to
  # stderr, which a windowed program does not have, and links the whole C++
  # demangler for it. Aborting is the same without the message.
  if(VANTOR_MINGW_ARCH STREQUAL "i686")
    set(prefix "_")
  else()
    set(prefix "")
  endif()
  target_link_options(${target} PRIVATE
    "LINKER:--defsym,${prefix}_ZN9__gnu_cxx27__verbose_terminate_handlerEv=${prefix}abort")
endfunction()
