# One client add-on feature: the static library brelmx_<name> with its QML module
# BrelmX.<Module> (plugin class BrelmX<Module>Plugin, files at qrc:/qt/qml/BrelmX/<Module>/),
# linked with the core, the kit and the messages, and added to brelmx_features, which the app's
# QML module links so that the program and the screen tests carry every feature.
#
#   brelmx_add_feature(<name> MODULE <Module>
#     SOURCES <C++ files>  QML_FILES <QML files, any folder>  ICONS <names under client/assets/icons>
#     LIBS <more libraries, e.g. another feature's target>  TYPED)
#
# QML files sit at the module's root whatever folder holds them, and the messages they read are
# checked against the catalogue. ICONS lists only the icons the UI kit does not already carry.
# TYPED: the module's screens name their controllers' QML types, so qmllint can check every
# property and call; with warnings as errors its lint is then part of the build.
function(brelmx_add_feature name)
  cmake_parse_arguments(F "TYPED" "MODULE" "SOURCES;QML_FILES;ICONS;LIBS" ${ARGN})
  if(NOT F_MODULE)
    message(FATAL_ERROR "brelmx_add_feature(${name}): MODULE is required")
  endif()
  set(target brelmx_${name})
  foreach(file IN LISTS F_QML_FILES)
    get_filename_component(file_name ${file} NAME)
    set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${file_name})
  endforeach()
  qt_add_library(${target} STATIC)
  qt_add_qml_module(${target}
    URI BrelmX.${F_MODULE}
    VERSION 1.0
    CLASS_NAME BrelmX${F_MODULE}Plugin
    RESOURCE_PREFIX /qt/qml
    OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/client/qml/BrelmX/${F_MODULE}
    DEPENDENCIES QtQuick BrelmX.Ui BrelmX.L10n BrelmX.App
    IMPORT_PATH ${PROJECT_BINARY_DIR}/client/presentation/qml ${PROJECT_BINARY_DIR}/client/l10n/qml
    # The generated ahead-of-time code does not build with our warnings.
    NO_CACHEGEN
    SOURCES ${F_SOURCES}
    QML_FILES ${F_QML_FILES})
  if(F_ICONS)
    list(TRANSFORM F_ICONS PREPEND ${PROJECT_SOURCE_DIR}/client/assets/icons/)
    list(TRANSFORM F_ICONS APPEND .svg)
    qt_add_resources(${target} ${target}_icons PREFIX / BASE ${PROJECT_SOURCE_DIR}/client FILES ${F_ICONS})
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/client)
  target_link_libraries(${target} PUBLIC brelmx_lib brelmx_ui brelmx_l10n Qt6::Quick ${F_LIBS})
  brelm_target_warnings(${target})
  brelmx_l10n_check_qml(${target} ${F_QML_FILES})
  if(F_TYPED AND BRELM_WERROR)
    add_custom_target(${target}_lint ALL)
    add_dependencies(${target}_lint ${target}_qmllint)
  endif()
  # On Qt 6.4 the backing library goes next to its plugin, or its resources are dropped.
  target_link_libraries(brelmx_features INTERFACE ${target} ${target}plugin)
endfunction()
