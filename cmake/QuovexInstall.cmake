# Where `cmake --install` puts the program, and how the installed program finds
# its files again: the executables in bin/, libHidServ.so in a private folder of
# the library directory, the skin and help page under share/quovex, and the
# desktop files where the desktop looks for them. The program locates the data
# and the library relative to its own folder, so a moved prefix keeps working.
include(GNUInstallDirs)

set(QUOVEX_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/quovex)
set(QUOVEX_INSTALL_LIBRARYDIR ${CMAKE_INSTALL_LIBDIR}/quovex)
# udev reads rules from <prefix>/lib/udev/rules.d, never from a multiarch libdir.
set(QUOVEX_INSTALL_UDEVRULESDIR lib/udev/rules.d)

# The same paths as seen from bin/, compiled into the program's lookup.
file(RELATIVE_PATH QUOVEX_DATA_FROM_BINARIES
     /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${QUOVEX_INSTALL_DATADIR})
file(RELATIVE_PATH QUOVEX_LIBRARY_FROM_BINARIES
     /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${QUOVEX_INSTALL_LIBRARYDIR})

set(QUOVEX_DIST_DIR ${PROJECT_SOURCE_DIR}/dist/linux)
set(QUOVEX_APP_ID org.quovex.Quovex)

# Called once every target exists.
function(quovex_install_rules)
  install(TARGETS quovexctl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(TARGETS HidServ LIBRARY DESTINATION ${QUOVEX_INSTALL_LIBRARYDIR} NAMELINK_SKIP)
  install(FILES ${QUOVEX_DIST_DIR}/70-quovex.rules DESTINATION ${QUOVEX_INSTALL_UDEVRULESDIR})

  # Man pages and the changelog go in compressed, as Debian and `man` expect;
  # the copyright file beside them.
  set(doc_dir ${CMAKE_BINARY_DIR}/install-docs)
  set(man_sources ${PROJECT_SOURCE_DIR}/src/cli/quovexctl.1)
  if(TARGET quovex)
    list(APPEND man_sources ${PROJECT_SOURCE_DIR}/src/gui/app/quovex.1)
  endif()
  set(man_pages)
  foreach(page ${man_sources} ${QUOVEX_DIST_DIR}/changelog)
    get_filename_component(name ${page} NAME)
    add_custom_command(OUTPUT ${doc_dir}/${name}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${doc_dir}
      COMMAND gzip -9n -c ${page} > ${doc_dir}/${name}.gz
      DEPENDS ${page})
    if(NOT name STREQUAL "changelog")
      list(APPEND man_pages ${doc_dir}/${name}.gz)
    endif()
  endforeach()
  add_custom_target(quovex_install_docs ALL DEPENDS ${man_pages} ${doc_dir}/changelog.gz)
  install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${doc_dir}/changelog.gz ${QUOVEX_DIST_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quovex)
  if(TARGET quovex)
    install(TARGETS quovex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    # Skins/ (with language.ini and the factory presets) and Help/ are
    # generated into the build's program folder.
    install(DIRECTORY ${QUOVEX_PROGRAM_DIR}/Skins ${QUOVEX_PROGRAM_DIR}/Help
            DESTINATION ${QUOVEX_INSTALL_DATADIR})
    install(FILES ${QUOVEX_DIST_DIR}/${QUOVEX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${QUOVEX_DIST_DIR}/${QUOVEX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    # The application's own icon (the one its windows carry) in every size drawn.
    foreach(size 16 22 24 32 48 64 256)
      install(FILES ${CMAKE_BINARY_DIR}/src/gui/app_icons/no_keyboard_${size}.png
              DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
              RENAME quovex.png)
    endforeach()
  endif()
endfunction()
