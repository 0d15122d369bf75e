# Installs the udev rule (run by cmake --install). systemd's udev reads
# rules from /usr/lib/udev/rules.d and /usr/local/lib/udev/rules.d besides
# /etc/udev/rules.d, so <prefix>/lib/udev/rules.d works for the two usual
# prefixes; any other prefix gets a note on how to put the rule in place.
if(ZR417A_UDEV_RULES_DIR)
  set(dir "${ZR417A_UDEV_RULES_DIR}")
else()
  set(dir "${CMAKE_INSTALL_PREFIX}/lib/udev/rules.d")
endif()
file(INSTALL DESTINATION "${dir}" TYPE FILE FILES "${ZR417A_UDEV_RULE}")

get_filename_component(dir "${dir}" ABSOLUTE)
set(read_by_udev /etc/udev/rules.d /usr/lib/udev/rules.d /usr/local/lib/udev/rules.d /lib/udev/rules.d)
list(FIND read_by_udev "${dir}" known)
if(known EQUAL -1)
  message(STATUS "Note: udev does not read ${dir}. To let the user at the seat open the "
    "meter's cable, copy the rule once:\n"
    "  sudo cp \"${dir}/70-zr417a.rules\" /etc/udev/rules.d/\n"
    "  sudo udevadm control --reload && sudo udevadm trigger --subsystem-match=hidraw")
elseif("$ENV{DESTDIR}" STREQUAL "")
  # Installed on this machine: let udev see the rule without a reboot.
  find_program(UDEVADM udevadm PATHS /usr/bin /usr/sbin /bin /sbin)
  if(UDEVADM)
    execute_process(COMMAND ${UDEVADM} control --reload RESULT_VARIABLE reloaded
      OUTPUT_QUIET ERROR_QUIET)
    if(reloaded EQUAL 0)
      execute_process(COMMAND ${UDEVADM} trigger --subsystem-match=hidraw --action=change
        OUTPUT_QUIET ERROR_QUIET)
    endif()
  endif()
endif()
