# The hardening Debian builds its own packages with: checked buffer functions, a stack protector,
# format strings checked, the relocations read-only and resolved at start, a position-independent
# executable. Sanitized and fuzzing builds go without it: the sanitizers check more, and the
# checked functions would hide faults from them. Windows has its own defences, set by its linker.
if(ZZ_SANITIZE OR ZZ_FUZZ OR WIN32)
  return()
endif()

include(CheckPIESupported)
check_pie_supported(LANGUAGES C CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# The checked functions need the optimiser: without it glibc warns and checks nothing.
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security
                    "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
add_link_options(-Wl,-z,relro,-z,now)
