# Debian packages from CPack: brelmvpn-service (component "service") and brelmx ("client").
# scripts/package builds them in the release preset. Library dependencies come from
# dpkg-shlibdeps; the lists below add what the programs run or load at run time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_VENDOR "BrelmVPN")
set(CPACK_PACKAGE_CONTACT "BrelmVPN <support@brelmvpn.com>")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "${BRELM_PACKAGE_PREFIX}")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL service)
if(BRELM_BUILD_CLIENT)
  list(APPEND CPACK_COMPONENTS_ALL client)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${BRELM_MAKER_URL}")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_SERVICE_PACKAGE_NAME brelmvpn-service)
set(CPACK_COMPONENT_SERVICE_DESCRIPTION "BrelmVPN system service
The root service of BrelmVPN: it owns the tunnel device, routes, DNS and the
firewall kill switch, and runs WireGuard, VLESS, BrelmConnect and SSH tunnels.
Members of the group brelmvpn may reach it over its Unix socket.")
# ip, iptables/ip6tables, wireguard-go and wg are run by the service; addgroup and
# deb-systemd-helper by the maintainer scripts.
set(CPACK_DEBIAN_SERVICE_PACKAGE_DEPENDS
    "adduser, init-system-helpers (>= 1.54~), iproute2, iptables, wireguard-go, wireguard-tools")
set(CPACK_DEBIAN_SERVICE_PACKAGE_SUGGESTS "resolvconf")
# No polkit action: the socket's group is the access rule and nothing asks polkit.
set(CPACK_DEBIAN_SERVICE_PACKAGE_CONTROL_EXTRA
    "${PROJECT_SOURCE_DIR}/packaging/debian/brelmvpn-service/postinst"
    "${PROJECT_SOURCE_DIR}/packaging/debian/brelmvpn-service/prerm"
    "${PROJECT_SOURCE_DIR}/packaging/debian/brelmvpn-service/postrm")
set(CPACK_DEBIAN_SERVICE_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_CLIENT_PACKAGE_NAME brelmx)
set(CPACK_DEBIAN_CLIENT_PACKAGE_SECTION net)
set(CPACK_COMPONENT_CLIENT_DESCRIPTION "BrelmVPN desktop client
The windowed client of BrelmVPN: sign-in, the server list, Smart Connect and
the connection settings. It opens brelmvpn: links and drives the tunnel
through the brelmvpn-service system service.")
# The QML modules the interface imports and the image-format plugins are loaded at run time,
# so shlibdeps cannot see them: libqt6svg6 draws every icon and the logo (SVG images and
# icons); the media backend (FFmpeg) is part of libqt6multimedia6, which shlibdeps finds. The
# Noto families cover the scripts the brand fonts (built in) do not.
set(CPACK_DEBIAN_CLIENT_PACKAGE_DEPENDS
    "brelmvpn-service (= ${PROJECT_VERSION}), libqt6svg6, qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-templates, qml6-module-qtquick-window, qml6-module-qtqml, qml6-module-qtqml-models, qml6-module-qtqml-workerscript, qml6-module-qt5compat-graphicaleffects, qml6-module-qtmultimedia, fonts-noto-core, fonts-noto-color-emoji")
# The owner settings file: an owner's changes survive upgrades.
set(CPACK_DEBIAN_CLIENT_PACKAGE_CONTROL_EXTRA "${PROJECT_SOURCE_DIR}/packaging/debian/brelmx/conffiles")
set(CPACK_DEBIAN_CLIENT_PACKAGE_RECOMMENDS "fonts-noto-cjk, fonts-noto-extra, gnome-keyring")

# Each package carries the copyright file and the compressed changelog Debian asks for.
find_program(BRELM_GZIP gzip REQUIRED)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging)
# The changelog's newest entry is the release being packaged.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^brelmvpn \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/debian/changelog starts with '${changelog_head}': its newest entry must be version ${PROJECT_VERSION}, the project's")
endif()
execute_process(COMMAND ${BRELM_GZIP} -9nc ${PROJECT_SOURCE_DIR}/packaging/debian/changelog
                OUTPUT_FILE ${PROJECT_BINARY_DIR}/packaging/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog)
# The manual pages name the project's version.
foreach(page brelmvpn-service.8 brelmx.1)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/man/${page} ${PROJECT_BINARY_DIR}/packaging/${page} @ONLY)
  execute_process(COMMAND ${BRELM_GZIP} -9nc ${PROJECT_BINARY_DIR}/packaging/${page}
                  OUTPUT_FILE ${PROJECT_BINARY_DIR}/packaging/${page}.gz COMMAND_ERROR_IS_FATAL ANY)
endforeach()
install(FILES ${PROJECT_BINARY_DIR}/packaging/brelmvpn-service.8.gz DESTINATION share/man/man8 COMPONENT service)
if(BRELM_BUILD_CLIENT)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/brelmx.1.gz DESTINATION share/man/man1 COMPONENT client)
endif()
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER ${component} upper)
  set(doc share/doc/${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
          DESTINATION ${doc} COMPONENT ${component})
endforeach()

include(CPack)
