# What an install holds beyond the programs and their manual pages, the sample data files under
# share/doc/bbs-file-catalog/examples, and the Debian package of it all:
#   cd build/default && cpack -G DEB
set(CPACK_PACKAGE_NAME bbs-file-catalog)

install(FILES
  ${PROJECT_SOURCE_DIR}/share/examples/ZORB.CNF
  ${PROJECT_SOURCE_DIR}/demo/area/VOSTRANE.PAR
  ${PROJECT_SOURCE_DIR}/demo/area/GHEADER.TXT
  ${PROJECT_SOURCE_DIR}/demo/area/GEND.TXT
  ${PROJECT_SOURCE_DIR}/demo/area/NHEADER.TXT
  ${PROJECT_SOURCE_DIR}/demo/area/NEND.TXT
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_PACKAGE_NAME}/examples)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "catalogue and file lists of a packet-radio BBS file area")
set(CPACK_PACKAGE_DESCRIPTION [[kolvar builds the catalogue ZORB#.DAT of the directories named in ZORB.CNF,
listing each with belkun and keeping the program information typed for every
unchanged file; vostrane publishes the full file list and the list of new files
for the users of the board.]])
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "BBS file catalogue maintainers <sysop@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# The libraries the programs link are looked up in the local package database; where there is
# none, the C and C++ runtime libraries are what they need.
find_program(BBS_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(BBS_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")
endif()
include(CPack)
