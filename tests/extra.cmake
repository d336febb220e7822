# The demo program and its end-to-end runs: headless under a script, and in a
# real window under Xvfb driven by xdotool.
add_executable(trazas_demo ${CMAKE_CURRENT_SOURCE_DIR}/machine/demo/demo.cpp)
target_link_libraries(trazas_demo PRIVATE uikit)
add_executable(trazas_pngprobe ${CMAKE_CURRENT_SOURCE_DIR}/machine/demo/pngprobe.cpp)
target_link_libraries(trazas_pngprobe PRIVATE PNG::PNG)

pkg_check_modules(X11 IMPORTED_TARGET x11)
if(X11_FOUND)
  add_executable(trazas_wmclose ${CMAKE_CURRENT_SOURCE_DIR}/machine/demo/wmclose.c)
  target_link_libraries(trazas_wmclose PRIVATE PkgConfig::X11)
  add_test(NAME demo_window_close
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/machine/demo/run_demo_test.sh window_close $<TARGET_FILE:trazas_demo>
            $<TARGET_FILE:trazas_wmclose> - ${CMAKE_CURRENT_BINARY_DIR}/out/demo)
  set_tests_properties(demo_window_close PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)
  # The pointer as the window's own cursor, read back from the X server.
  pkg_check_modules(XFIXES IMPORTED_TARGET xfixes)
  if(XFIXES_FOUND)
    add_executable(trazas_cursorprobe ${CMAKE_CURRENT_SOURCE_DIR}/machine/demo/cursorprobe.c)
    target_link_libraries(trazas_cursorprobe PRIVATE PkgConfig::X11 PkgConfig::XFIXES)
    add_test(NAME demo_window_cursor
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/machine/demo/run_demo_test.sh window_cursor $<TARGET_FILE:trazas_demo>
              $<TARGET_FILE:trazas_cursorprobe> - ${CMAKE_CURRENT_BINARY_DIR}/out/demo)
    set_tests_properties(demo_window_cursor PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)
  endif()
endif()

set(DEMO_RUN ${CMAKE_CURRENT_SOURCE_DIR}/machine/demo/run_demo_test.sh)
foreach(mode headless window window_fullscreen script_window)
  add_test(NAME demo_${mode}
    COMMAND ${DEMO_RUN} ${mode} $<TARGET_FILE:trazas_demo> $<TARGET_FILE:trazas_pngprobe>
            ${CMAKE_CURRENT_SOURCE_DIR}/machine/demo/demo.script ${CMAKE_CURRENT_BINARY_DIR}/out/demo)
  set_tests_properties(demo_${mode} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)
endforeach()

# The install tree and a program of it finding its data from elsewhere.
add_executable(trazas_datafind ${CMAKE_CURRENT_SOURCE_DIR}/machine/demo/datafind.cpp)
target_link_libraries(trazas_datafind PRIVATE uikit)
add_test(NAME install_tree
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/machine/demo/run_install_test.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR}
          $<TARGET_FILE:trazas_datafind> ${CMAKE_CURRENT_BINARY_DIR}/out/install)
set_tests_properties(install_tree PROPERTIES TIMEOUT 60)

# Reading back the animated GIFs a recording writes.
add_executable(trazas_gifprobe ${CMAKE_CURRENT_SOURCE_DIR}/machine/demo/gifprobe.cpp)
target_link_libraries(trazas_gifprobe PRIVATE GIF::GIF PNG::PNG)
add_test(NAME demo_record
  COMMAND ${DEMO_RUN} record $<TARGET_FILE:trazas_demo> $<TARGET_FILE:trazas_gifprobe> -
          ${CMAKE_CURRENT_BINARY_DIR}/out/demo)
set_tests_properties(demo_record PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)
add_test(NAME demo_signal
  COMMAND ${DEMO_RUN} signal $<TARGET_FILE:trazas_demo> $<TARGET_FILE:trazas_gifprobe> -
          ${CMAKE_CURRENT_BINARY_DIR}/out/demo)
set_tests_properties(demo_signal PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 90)

# Every program's command line and its failures at start.
set(CLI_PROGRAMS)
foreach(prog ${TRAZAS_PROGRAMS})
  list(APPEND CLI_PROGRAMS $<TARGET_FILE:${prog}>)
endforeach()
add_test(NAME program_command_line
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/machine/demo/run_cli_test.sh ${PROJECT_VERSION}
          ${CMAKE_CURRENT_BINARY_DIR}/out/cli ${CLI_PROGRAMS})
set_tests_properties(program_command_line PROPERTIES TIMEOUT 120)

# The installed suite: names, desktop entries, icons, metainfo, manual page,
# documents, no build path in a binary.
add_test(NAME install_layout
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/packaging/run_install_layout_test.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR}
          ${CMAKE_SOURCE_DIR} ${TRAZAS_SANITIZE} ${PROJECT_VERSION} ${CMAKE_CURRENT_BINARY_DIR}/out/install_layout
          ${TRAZAS_PROGRAMS})
set_tests_properties(install_layout PROPERTIES TIMEOUT 120)

# The Debian package as `./trazas package` makes it from these sources (a
# Release build of its own), checked by lintian, unpacked and run.
add_test(NAME debian_package
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/packaging/run_package_test.sh ${CMAKE_SOURCE_DIR}
          ${PROJECT_VERSION} ${CMAKE_CURRENT_BINARY_DIR}/out/package)
set_tests_properties(debian_package PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 1200)

# The launcher in a real window: a program started, the launcher back after it.
if(X11_FOUND AND TARGET planecut)
  add_test(NAME launcher_window
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/launcher/run_launcher_window_test.sh $<TARGET_FILE:trazas>
            $<TARGET_FILE:trazas_wmclose> ${CMAKE_CURRENT_BINARY_DIR}/out/launcher_window)
  set_tests_properties(launcher_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()

# ./trazas in a checkout it cannot write says so itself.
add_test(NAME readonly_checkout
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/packaging/run_readonly_test.sh ${CMAKE_SOURCE_DIR}
          ${CMAKE_CURRENT_BINARY_DIR}/out/readonly)
set_tests_properties(readonly_checkout PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)

# The guides opened from the installed launcher's "Guía" button and from the
# menu entries' "Guía" actions in a real window session (xdg-open a fake).
if(X11_FOUND)
  add_test(NAME guide_window
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/packaging/run_guide_window_test.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR}
            ${CMAKE_CURRENT_BINARY_DIR}/out/guide_window ${TRAZAS_PROGRAMS})
  set_tests_properties(guide_window PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()

# lineplane in a real window: a key struck while it is busy acts on no later screen.
if(X11_FOUND AND TARGET lineplane)
  add_test(NAME lineplane_window_typeahead
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/lineplane/run_lineplane_window_test.sh $<TARGET_FILE:lineplane>
            ${CMAKE_CURRENT_BINARY_DIR}/out/lineplane_window)
  set_tests_properties(lineplane_window_typeahead PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()

# tangency in a real window: keys struck while a construction draws act on no
# later screen. The window's pixels are read back from the X server.
if(X11_FOUND AND TARGET tangency)
  add_executable(trazas_xcount ${CMAKE_CURRENT_SOURCE_DIR}/support/xcount.c)
  target_link_libraries(trazas_xcount PRIVATE PkgConfig::X11)
  add_test(NAME tangency_window_typeahead
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tangency/run_tangency_window_test.sh $<TARGET_FILE:tangency>
            $<TARGET_FILE:trazas_xcount> ${CMAKE_CURRENT_BINARY_DIR}/out/tangency_window)
  set_tests_properties(tangency_window_typeahead PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()

# One format for the whole tree (.clang-format): a file that is not laid out
# by it fails.
add_test(NAME format COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/format/run_format_test.sh ${CMAKE_SOURCE_DIR})
set_tests_properties(format PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
