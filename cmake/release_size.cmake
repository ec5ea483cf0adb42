# The product is downloaded before anything else runs, so the Windows release
# builds drop whatever the linker can prove unreachable: every function and
# object in its own section, unreferenced sections collected, symbols stripped.
# Debug builds keep everything for the debugger.
if(WIN32)
  set(_vantor_release "$<OR:$<CONFIG:Release>,$<CONFIG:MinSizeRel>,$<CONFIG:RelWithDebInfo>>")
  add_compile_options("$<${_vantor_release}:-ffunction-sections;-fdata-sections>")
  add_link_options("$<${_vantor_release}:LINKER:--gc-sections>")
  add_link_options("$<$<OR:$<CONFIG:Release>,$<CONFIG:MinSizeRel>>:-s>")
endif()
