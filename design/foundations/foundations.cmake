# Design foundations: palette, tokens, status, rows, banners, app icon, symbols.
list(APPEND CORVANE_DESIGN_SOURCES
  foundations/include/corvanedesign/design_library.h
  foundations/src/design_library.cpp
  foundations/include/corvanedesign/corvane_palette.h
  foundations/src/corvane_palette.cpp
  foundations/include/corvanedesign/color_pair.h
  foundations/src/color_pair.cpp
  foundations/include/corvanedesign/desktop_settings.h
  foundations/src/linux/portal_desktop_settings.cpp
  foundations/include/corvanedesign/cv_appearance.h
  foundations/src/cv_appearance.cpp
  foundations/include/corvanedesign/cv_color.h
  foundations/src/cv_color.cpp
  foundations/include/corvanedesign/cv_font.h
  foundations/src/cv_font.cpp
  foundations/include/corvanedesign/cv_spacing.h
  foundations/include/corvanedesign/qml_optional.h
  foundations/src/qml_optional.cpp
  foundations/include/corvanedesign/cv_counted_label.h
  foundations/src/cv_counted_label.cpp
  foundations/include/corvanedesign/cv_chart_palette.h
  foundations/src/cv_chart_palette.cpp
  foundations/include/corvanedesign/cv_symbols.h
  foundations/src/cv_symbols.cpp
  foundations/include/corvanedesign/cv_status.h
  foundations/src/cv_status.cpp
  foundations/include/corvanedesign/cv_row_rules.h
  foundations/src/cv_row_rules.cpp
  foundations/include/corvanedesign/cv_message_rules.h
  foundations/src/cv_message_rules.cpp
  foundations/include/corvanedesign/cv_app_icon_rules.h
  foundations/src/cv_app_icon_rules.cpp
  foundations/include/corvanedesign/cv_rounded_image.h
  foundations/src/cv_rounded_image.cpp
  foundations/src/regular_file.h
  foundations/src/linux/regular_file_linux.cpp
  foundations/include/corvanedesign/qml_warning_counter.h
  foundations/src/qml_warning_counter.cpp)

list(APPEND CORVANE_DESIGN_QML
  foundations/qml/CVSymbolImage.qml
  foundations/qml/CVRunningDot.qml
  foundations/qml/CVStatusDot.qml
  foundations/qml/CVStatusText.qml
  foundations/qml/CVRunningText.qml
  foundations/qml/CVRowValue.qml
  foundations/qml/CVRow.qml
  foundations/qml/CVSectionHeader.qml
  foundations/qml/CVActionButton.qml
  foundations/qml/CVDecisionBanner.qml
  foundations/qml/CVEmptyState.qml
  foundations/qml/CVPlatformUpdateNote.qml
  foundations/qml/CVAppIcon.qml
  foundations/qml/CVGlassPanel.qml
  foundations/qml/CVWindowPlate.qml)

file(GLOB corvane_design_symbols RELATIVE ${CMAKE_CURRENT_LIST_DIR}/.. CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/symbols/*.svg)
list(APPEND CORVANE_DESIGN_RESOURCES ${corvane_design_symbols})

# Inter with tabular figures, a family of its own ("Inter Tabular"), made at build time from Debian's Inter:
# Qt 6.4 cannot switch the `tnum` feature on, and the views that need digits of equal width load this copy.
find_program(CORVANE_FONT_PYTHON python3 HINTS /usr/bin)  # Debian's python3, which python3-fonttools serves
execute_process(COMMAND ${CORVANE_FONT_PYTHON} -c "import fontTools" RESULT_VARIABLE corvane_fonttools_missing
  OUTPUT_QUIET ERROR_QUIET)
if(NOT CORVANE_FONT_PYTHON OR corvane_fonttools_missing)
  message(FATAL_ERROR "fontTools is missing: the design library makes its equal-digit font with it. "
    "Install Debian's python3-fonttools (scripts/packages.txt lists it) for ${CORVANE_FONT_PYTHON}.")
endif()
set(CORVANE_DESIGN_FONT_DIR ${CMAKE_CURRENT_BINARY_DIR}/fonts)
foreach(weight Regular SemiBold Bold)
  find_file(CORVANE_INTER_${weight} Inter-${weight}.otf PATHS /usr/share/fonts/opentype/inter NO_DEFAULT_PATH)
  if(NOT CORVANE_INTER_${weight})
    message(FATAL_ERROR "Inter-${weight}.otf is missing: install fonts-inter (scripts/packages.txt lists it).")
  endif()
  set(out ${CORVANE_DESIGN_FONT_DIR}/InterTabular-${weight}.otf)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CORVANE_DESIGN_FONT_DIR}
    COMMAND ${CORVANE_FONT_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/fonts/make_tabular_font.py
      ${CORVANE_INTER_${weight}} "Inter Tabular" ${out}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/fonts/make_tabular_font.py ${CORVANE_INTER_${weight}}
    COMMENT "Making Inter Tabular ${weight}"
    VERBATIM)
  list(APPEND CORVANE_DESIGN_FONTS ${out})
endforeach()
