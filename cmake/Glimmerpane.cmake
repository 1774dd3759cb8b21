# Build helpers shared by every subsystem.

# A logic target must never reach QtWidgets. Every QtWidgets header includes
# <QtWidgets/qtwidgetsglobal.h>; a guard folder placed first on the include path
# answers that include with an #error, so a widget include in logic code fails
# to compile even though the Qt include root is on the path.
set(GLIM_WIDGETS_GUARD_DIR ${CMAKE_BINARY_DIR}/widgets-guard)
file(WRITE ${GLIM_WIDGETS_GUARD_DIR}/QtWidgets/qtwidgetsglobal.h
  "#error \"Logic code must not include QtWidgets: move this file to the windows library.\"\n")

function(glim_forbid_widgets target)
  target_include_directories(${target} BEFORE PRIVATE ${GLIM_WIDGETS_GUARD_DIR})
endfunction()

# glim_sources(LOGIC a.cpp b.cpp WINDOWS c.cpp d.cpp) inside src/<subsystem>/.
# Each source's header of the same name is listed with it, so that automoc sees every
# header with a Q_OBJECT as soon as it is added (not only after a fresh configure).
function(glim_add_with_header target file)
  set(path ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  target_sources(${target} PRIVATE ${path})
  get_filename_component(ext ${path} EXT)
  if(ext STREQUAL ".cpp")
    string(REGEX REPLACE "\\.cpp$" ".h" header ${path})
    if(EXISTS ${header})
      target_sources(${target} PRIVATE ${header})
    endif()
  endif()
endfunction()

function(glim_sources)
  cmake_parse_arguments(ARG "" "" "LOGIC;WINDOWS" ${ARGN})
  foreach(f IN LISTS ARG_LOGIC)
    glim_add_with_header(glimmerpane_logic ${f})
  endforeach()
  if(TARGET glimmerpane_windows)
    foreach(f IN LISTS ARG_WINDOWS)
      glim_add_with_header(glimmerpane_windows ${f})
    endforeach()
  endif()
endfunction()

# Qt's and the test framework's headers are most of what every file compiles: each target
# parses them once into a precompiled header. Logic targets never see QtWidgets here.
option(GLIM_PCH "Precompile the Qt and test framework headers" ON)
set(GLIM_PCH_LOGIC
  <functional> <memory> <optional> <vector>
  <QtCore/QByteArray> <QtCore/QDir> <QtCore/QFile> <QtCore/QFileInfo> <QtCore/QHash>
  <QtCore/QList> <QtCore/QObject> <QtCore/QPointer> <QtCore/QString> <QtCore/QStringList>
  <QtCore/QTimer> <QtGui/QColor> <QtGui/QImage> <QtGui/QPainter> <QtGui/QPixmap>)
set(GLIM_PCH_WINDOWS ${GLIM_PCH_LOGIC}
  <QtWidgets/QApplication> <QtWidgets/QCheckBox> <QtWidgets/QDialog> <QtWidgets/QLabel>
  <QtWidgets/QMainWindow> <QtWidgets/QMenu> <QtWidgets/QPushButton> <QtWidgets/QWidget>)

# glim_pch(<target> logic|windows [TESTS])
function(glim_pch target kind)
  if(NOT GLIM_PCH)
    return()
  endif()
  if(kind STREQUAL "windows")
    set(headers ${GLIM_PCH_WINDOWS})
  else()
    set(headers ${GLIM_PCH_LOGIC})
  endif()
  if("TESTS" IN_LIST ARGN)
    list(APPEND headers <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# glim_subsystem_uses(<window subsystem> ...) in src/<subsystem>/CMakeLists.txt: the other
# window subsystems this one includes or names windows of, one a line; a subsystem that uses
# this one in turn gets its reason in a comment on the same line. cmake/CheckLayers.cmake
# reads these declarations from the files and holds the sources to them on every build.
function(glim_subsystem_uses)
endfunction()
