add_compile_options(-Wall -Wextra -Wno-unused-parameter)
if(WIN32)
  # The product is one static executable: no runtime DLLs beside it.
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
  add_link_options(-static -static-libgcc -static-libstdc++)
endif()
