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
function(glim_sources)
  cmake_parse_arguments(ARG "" "" "LOGIC;WINDOWS" ${ARGN})
  foreach(f IN LISTS ARG_LOGIC)
    target_sources(glimmerpane_logic PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/${f})
  endforeach()
  foreach(f IN LISTS ARG_WINDOWS)
    target_sources(glimmerpane_windows PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/${f})
  endforeach()
endfunction()
