# The hardening that Debian builds its packages with (dpkg-buildflags, hardening=+all),
# applied to every object and program of the build, so that the tests run the code as it
# ships. Included before any target is defined.
include(CheckCXXCompilerFlag)

# Every object goes into an executable, none into a shared library: -fPIE keeps calls
# within the program direct, where CMake's position-independent option would build the
# static libraries with -fPIC.
add_compile_options(-fPIE -fstack-protector-strong -Wformat -Werror=format-security)
add_link_options(-pie LINKER:-z,relro LINKER:-z,now)

# Not every target architecture has these (control-flow protection is x86 only).
foreach(flag IN ITEMS -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "deza_has${flag}" supported)
  check_cxx_compiler_flag(${flag} ${supported})
  if(${supported})
    add_compile_options(${flag})
  endif()
endforeach()

# Checked string and memory functions need the optimiser's object sizes, so only optimised
# builds get them; a sanitizer build does not, since the checked variants would bypass the
# sanitizer's interceptors. The toolchain's own default level is replaced, not redefined.
if(NOT DEZA_SANITIZE)
  add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
endif()
