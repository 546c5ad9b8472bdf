# What an install holds beyond the programs: their manual pages (compressed, as Debian keeps
# them), the sample data files and systemd units under share/doc/bbs-file-catalog/examples, and
# the Debian package of it all:
#   cd build/default && cpack -G DEB
set(CPACK_PACKAGE_NAME bbs-file-catalog)
set(BBS_PACKAGE_MAINTAINER "bbs-file-catalog authors <bbs-file-catalog@example.org>" CACHE STRING
    "The maintainer of the Debian package, as \"Name <address>\"")
set(BBS_DEBIAN_REVISION 2 CACHE STRING "The Debian revision behind the programs' version")
set(BBS_PACKAGE_VERSION ${PROJECT_VERSION}-${BBS_DEBIAN_REVISION})
set(BBS_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_PACKAGE_NAME})

find_program(BBS_GZIP gzip REQUIRED)
# Without a time stamp (-n), so the same sources give the same package.
function(bbs_compressed source target)
  add_custom_command(OUTPUT ${target}
    COMMAND sh -c "\"$0\" -9nc \"$1\" > \"$2\"" ${BBS_GZIP} ${source} ${target}
    DEPENDS ${source} VERBATIM)
endfunction()

set(manual_pages lister/belkun.1 catalog/kolvar.1 publisher/vostrane.1)
set(compressed_pages)
foreach(page ${manual_pages})
  get_filename_component(name ${page} NAME)
  bbs_compressed(${PROJECT_SOURCE_DIR}/${page} ${CMAKE_BINARY_DIR}/man/${name}.gz)
  list(APPEND compressed_pages ${CMAKE_BINARY_DIR}/man/${name}.gz)
endforeach()
configure_file(share/debian/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog.Debian @ONLY)
bbs_compressed(${CMAKE_BINARY_DIR}/debian/changelog.Debian
               ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/man)
add_custom_target(packaged_documents ALL
  DEPENDS ${compressed_pages} ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz)

install(FILES ${compressed_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/share/debian/copyright
              ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz
        DESTINATION ${BBS_DOC_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/share/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME ${CPACK_PACKAGE_NAME})

install(FILES
  ${PROJECT_SOURCE_DIR}/share/examples/ZORB.CNF
  ${PROJECT_SOURCE_DIR}/share/examples/bbs-file-catalog.timer
  ${PROJECT_SOURCE_DIR}/demo/area/VOSTRANE.PAR
  ${PROJECT_SOURCE_DIR}/demo/area/GHEADER.TXT
  ${PROJECT_SOURCE_DIR}/demo/area/GEND.TXT
  ${PROJECT_SOURCE_DIR}/demo/area/NHEADER.TXT
  ${PROJECT_SOURCE_DIR}/demo/area/NEND.TXT
  DESTINATION ${BBS_DOC_DIR}/examples)
# The service names the programs where this install puts them: the prefix is known only when
# the install runs (cpack installs under /usr, whatever the build's own prefix is), and two
# installs at once must not share a configured file.
install(CODE "
  set(BBS_INSTALL_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  set(service \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${BBS_DOC_DIR}/examples/bbs-file-catalog.service\")
  message(STATUS \"Installing: \${service}\")
  configure_file(\"${PROJECT_SOURCE_DIR}/share/examples/bbs-file-catalog.service.in\" \"\${service}\" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${service}\")")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${BBS_DEBIAN_REVISION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "catalogue and file lists of a packet-radio BBS file area")
set(CPACK_PACKAGE_DESCRIPTION [[kolvar builds the catalogue ZORB#.DAT of the directories named in ZORB.CNF,
listing each with belkun and keeping the program information typed for every
unchanged file; vostrane publishes the full file list and the list of new files
for the users of the board.]])
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${BBS_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# The libraries the programs link are looked up in the local package database; where there is
# none, the C and C++ runtime libraries (and libarchive, when kolvar links it) are what they
# need.
find_program(BBS_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(BBS_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
elseif(LibArchive_FOUND)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1, libarchive13")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
endif()
include(CPack)
