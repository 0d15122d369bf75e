# The hardening flags Debian builds its packages with, as dpkg-buildflags
# gives them (stack protector, format checks, _FORTIFY_SOURCE, read-only
# relocations, immediate binding). Only the hardening part is taken: the
# build type keeps choosing optimisation and debug information, and paths
# stay as they are. Without dpkg-dev nothing is added.
option(ZR417A_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)" ON)

if(ZR417A_HARDENING)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags)
  if(NOT DPKG_BUILDFLAGS)
    message(STATUS "dpkg-buildflags not found: building without Debian's hardening flags")
  else()
    function(zr417a_buildflags kind out)
      execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                ${DPKG_BUILDFLAGS} --get ${kind}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
      endif()
      separate_arguments(flags UNIX_COMMAND "${flags}")
      set(kept)
      foreach(flag IN LISTS flags)
        # Optimisation and debug information belong to the build type; the
        # prefix maps name the folder dpkg-buildflags ran in; -Wdate-time
        # only matters to reproducible package builds.
        if(flag MATCHES "^-O|^-g|^-f(file|debug|macro)-prefix-map=|^-Wdate-time$")
          continue()
        endif()
        # _FORTIFY_SOURCE needs optimisation, and the sanitizers do its job.
        if(flag MATCHES "^-D_FORTIFY_SOURCE" AND (ZR417A_SANITIZE OR CMAKE_BUILD_TYPE STREQUAL "Debug"))
          continue()
        endif()
        list(APPEND kept ${flag})
      endforeach()
      set(${out} ${kept} PARENT_SCOPE)
    endfunction()
    zr417a_buildflags(CXXFLAGS hardening_compile)
    zr417a_buildflags(CPPFLAGS hardening_preprocess)
    zr417a_buildflags(LDFLAGS hardening_link)
    add_compile_options(${hardening_compile} ${hardening_preprocess})
    add_link_options(${hardening_link})
    message(STATUS "Hardening: ${hardening_compile} ${hardening_preprocess} ${hardening_link}")
  endif()
endif()
