# Installation and the Debian package.
#
# Everything of the program goes under <prefix>/lib/tevora, laid out as the program expects its
# folders: programa/ (tevora, tevora-cli and the pristine data folder DADOS/) and, beside it, the
# transmitter Tramix<ano>/Tramix<ano>. Nobody can write there, so each user's data live in the
# user's data folder (base/LocalInstalacao.h). <prefix>/bin links to the two programs; the menu
# entry, the icon, the manual pages and the help pages go where the desktop looks for them.
# The package installs under /usr (cmake --install uses CMAKE_INSTALL_PREFIX, /usr/local by
# default).

set(TEVORA_ANO_BASE ${PROJECT_VERSION_MAJOR})
set(TEVORA_LIB lib/tevora)
set(TEVORA_PROGRAMA ${TEVORA_LIB}/programa)
set(TEVORA_TRAMIX Tramix${TEVORA_ANO_BASE})

install(TARGETS tevora tevora-cli RUNTIME DESTINATION ${TEVORA_PROGRAMA})
install(TARGETS tramix RUNTIME DESTINATION ${TEVORA_LIB}/${TEVORA_TRAMIX})
# The mark of the package's folder: no folder under it is a data folder, not even for root.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/PACOTE DESTINATION ${TEVORA_LIB})
# The pristine copy, not the build's DADOS/ (which holds whatever was keyed in while trying the
# build) and never its lock or marks.
install(DIRECTORY ${CMAKE_BINARY_DIR}/dados-instalacao/ DESTINATION ${TEVORA_PROGRAMA}/DADOS
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        PATTERN ".*" EXCLUDE PATTERN "TEVORA.LCK" EXCLUDE)

# The commands in the PATH, as relative links into the program's folder.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/instalacao/bin)
foreach(programa tevora tevora-cli)
    file(CREATE_LINK ../lib/tevora/programa/${programa} ${CMAKE_BINARY_DIR}/instalacao/bin/${programa} SYMBOLIC)
    install(FILES ${CMAKE_BINARY_DIR}/instalacao/bin/${programa} DESTINATION bin)
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/packaging/tevora.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/src/shell/ui/icones/tevora.svg DESTINATION share/icons/hicolor/scalable/apps)

# Manual pages and the Debian changelog compressed as Debian wants them (no time stamp).
find_program(GZIP gzip REQUIRED)
set(TEVORA_COMPRIMIDOS)
foreach(pagina tevora.1 tevora-cli.1)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/instalacao/${pagina}.gz
        COMMAND ${GZIP} -n -9 -c ${CMAKE_SOURCE_DIR}/packaging/${pagina} > ${CMAKE_BINARY_DIR}/instalacao/${pagina}.gz
        DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${pagina})
    list(APPEND TEVORA_COMPRIMIDOS ${CMAKE_BINARY_DIR}/instalacao/${pagina}.gz)
    install(FILES ${CMAKE_BINARY_DIR}/instalacao/${pagina}.gz DESTINATION share/man/man1)
endforeach()
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/instalacao/changelog.gz
    COMMAND ${GZIP} -n -9 -c ${CMAKE_SOURCE_DIR}/packaging/changelog > ${CMAKE_BINARY_DIR}/instalacao/changelog.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog)
list(APPEND TEVORA_COMPRIMIDOS ${CMAKE_BINARY_DIR}/instalacao/changelog.gz)

# The help pages, also readable outside the program.
add_executable(gera-ajuda tools/gera-ajuda/main.cpp)
target_link_libraries(gera-ajuda PRIVATE tevora_core)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/instalacao/ajuda/index.html
    COMMAND gera-ajuda ${CMAKE_BINARY_DIR}/instalacao/ajuda
    DEPENDS gera-ajuda)
add_custom_target(instalacao ALL DEPENDS ${TEVORA_COMPRIMIDOS} ${CMAKE_BINARY_DIR}/instalacao/ajuda/index.html)
install(DIRECTORY ${CMAKE_BINARY_DIR}/instalacao/ajuda DESTINATION share/doc/tevora)
install(FILES ${CMAKE_BINARY_DIR}/instalacao/changelog.gz ${CMAKE_SOURCE_DIR}/packaging/copyright
        DESTINATION share/doc/tevora)

# The Debian package: tevora_<versão>_amd64.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tevora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# No address of the team's is published yet; .invalid marks the placeholder as one.
set(CPACK_PACKAGE_CONTACT "Equipe TEVORA <tevora@tevora.invalid>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "declaração KIVO do ano-base ${TEVORA_ANO_BASE}")
# CPack puts the summary first and indents these lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "O TEVORA é o programa com que o empregador digita, verifica, grava,
imprime e entrega a declaração KIVO do ano-base ${TEVORA_ANO_BASE}: os estabelecimentos
e os vínculos empregatícios de cada um. O tevora-cli faz as mesmas verificações
na linha de comando.")
# The libraries the programs link come from dpkg-shlibdeps; what Qt loads at run time does not:
# the platform plugins (in libqt6gui6), the SVG plugins that draw the icons, and the fonts of
# the screens and reports.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, qt6-translations-l10n, fonts-dejavu-core, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme")
include(CPack)
