# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's hardening flags for optimised builds: the programs parse foreign
# files and serial input. Sanitizer and fuzzing builds bring their own
# instrumentation and go without.
option(TRQ_HARDENING "Build optimised builds with Debian's hardening flags" ON)
if(TRQ_HARDENING AND NOT TRQ_SANITIZE AND NOT TRQ_FUZZ)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  set(_optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
  add_compile_options($<${_optimised}:-U_FORTIFY_SOURCE> $<${_optimised}:-D_FORTIFY_SOURCE=2>
                      $<${_optimised}:-fstack-protector-strong> $<${_optimised}:-fstack-clash-protection>)
  add_link_options($<${_optimised}:LINKER:-z,relro> $<${_optimised}:LINKER:-z,now>)
endif()
