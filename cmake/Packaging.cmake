# `cpack -G DEB` in the build folder: a Debian package of the installed files, under /usr as
# Debian's own programs are. Configure with -DCMAKE_INSTALL_PREFIX=/usr for Debian's library
# folder (lib/<multiarch>) too; the programs find their module relative to their own folder
# either way.
set(CPACK_PACKAGE_NAME zuviver)
set(CPACK_PACKAGE_VENDOR "Zuviver")
# The Maintainer field; a packager names themselves with -DZUVIVER_PACKAGE_CONTACT=...
set(ZUVIVER_PACKAGE_CONTACT "Zuviver maintainers <maintainers@zuviver.invalid>"
  CACHE STRING "Maintainer of the Debian package")
set(CPACK_PACKAGE_CONTACT ${ZUVIVER_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drawing editor for LaTeX picture-mode figures")
# Lines of the Description field, each shorter than Debian's 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Zuviver draws figures for LaTeX's picture environment: lines and vectors at"
  "the slopes picture mode can draw, circles, discs, texts and framed boxes on a"
  "grid. Figures are kept in the program's own binary .fig files and converted"
  "into LaTeX source scaled to a width in millimetres, ready for pLaTeX. The"
  "interface is in Japanese."
  "."
  "zuviver-tex converts figure files from the command line exactly as the"
  "editor does.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries from the programs themselves (dpkg-shlibdeps); the label font, which the texts
# are measured and shown in, named here because it is found through fontconfig at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-mincho | fonts-noto-cjk")
# The typeset preview renders its page with Poppler's Qt binding; dpkg-shlibdeps finds it as well,
# named here so that the package says so whatever the build machine had.
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libpoppler-qt6-3")
# pLaTeX and dvipdfmx typeset the converted figures; Qt's own buttons speak Japanese with its
# translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "texlive-lang-japanese, texlive-latex-base, qt6-translations-l10n")

include(CPack)
