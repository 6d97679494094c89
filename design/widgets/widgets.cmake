# Design widgets: the reusable views the application itself does not show.

# Freshness, metric tiles and their flow layout, usage pace, glance row and meter.
set(corvane_widgets_metrics_sources
  widgets/include/corvanedesign/cv_date.h
  widgets/include/corvanedesign/cv_flow_layout.h
  widgets/include/corvanedesign/cv_flow_layout_item.h
  widgets/include/corvanedesign/cv_freshness_model.h
  widgets/include/corvanedesign/cv_freshness_state.h
  widgets/include/corvanedesign/cv_metric.h
  widgets/include/corvanedesign/cv_metric_model.h
  widgets/include/corvanedesign/cv_usage_glance_row.h
  widgets/include/corvanedesign/cv_usage_glance_row_model.h
  widgets/include/corvanedesign/cv_usage_glance_wording.h
  widgets/include/corvanedesign/cv_usage_meter.h
  widgets/include/corvanedesign/cv_usage_meter_model.h
  widgets/include/corvanedesign/cv_usage_pace.h
  widgets/include/corvanedesign/cv_usage_pace_model.h
  widgets/src/clamped_share.h
  widgets/src/cv_date.cpp
  widgets/src/cv_flow_layout.cpp
  widgets/src/cv_flow_layout_item.cpp
  widgets/src/cv_freshness_model.cpp
  widgets/src/cv_freshness_state.cpp
  widgets/src/cv_metric.cpp
  widgets/src/cv_metric_model.cpp
  widgets/src/cv_usage_glance_row.cpp
  widgets/src/cv_usage_glance_row_model.cpp
  widgets/src/cv_usage_glance_wording.cpp
  widgets/src/cv_usage_meter.cpp
  widgets/src/cv_usage_meter_model.cpp
  widgets/src/cv_usage_pace.cpp
  widgets/src/cv_usage_pace_model.cpp
  widgets/src/name_collator.cpp
  widgets/src/name_collator.h
  widgets/src/variant_number.cpp
  widgets/src/variant_number.h
  widgets/src/whole_number.cpp
  widgets/src/whole_number.h)
list(APPEND CORVANE_DESIGN_SOURCES ${corvane_widgets_metrics_sources})
# GCC's -fsanitize=undefined leaves out float-to-integer overflow, the very fault these widgets guard against.
if(CMAKE_CXX_FLAGS MATCHES "sanitize=[^ ]*undefined")
  set_source_files_properties(${corvane_widgets_metrics_sources} PROPERTIES COMPILE_OPTIONS
    -fsanitize=float-cast-overflow)
endif()

list(APPEND CORVANE_DESIGN_QML
  widgets/qml/CVFreshness.qml
  widgets/qml/CVMetric.qml
  widgets/qml/CVMetricGroup.qml
  widgets/qml/CVUsageGlanceRow.qml
  widgets/qml/CVUsageMeter.qml)

# App switcher, choice cards and interview step, console, next-up row, wins and streak.
list(APPEND CORVANE_DESIGN_SOURCES
  widgets/include/corvanedesign/cv_accessibility_label.h
  widgets/include/corvanedesign/cv_app_switcher_announcement.h
  widgets/include/corvanedesign/cv_app_switcher_app.h
  widgets/include/corvanedesign/cv_app_switcher_chip_model.h
  widgets/include/corvanedesign/cv_app_switcher_order.h
  widgets/include/corvanedesign/cv_app_switcher_sheet_content.h
  widgets/include/corvanedesign/cv_app_switcher_sheet_model.h
  widgets/include/corvanedesign/cv_app_switcher_store.h
  widgets/include/corvanedesign/cv_choice.h
  widgets/include/corvanedesign/cv_choice_selection_state.h
  widgets/include/corvanedesign/cv_console.h
  widgets/include/corvanedesign/cv_interview_step_model.h
  widgets/include/corvanedesign/cv_key_value_store.h
  widgets/include/corvanedesign/cv_map_list_model.h
  widgets/include/corvanedesign/cv_next_up_row.h
  widgets/include/corvanedesign/cv_widget_texts.h
  widgets/include/corvanedesign/cv_spring.h
  widgets/include/corvanedesign/cv_wins.h
  widgets/src/cv_accessibility_label.cpp
  widgets/src/cv_app_switcher_announcement.cpp
  widgets/src/cv_app_switcher_app.cpp
  widgets/src/cv_app_switcher_chip_model.cpp
  widgets/src/cv_app_switcher_order.cpp
  widgets/src/cv_app_switcher_sheet_content.cpp
  widgets/src/cv_app_switcher_sheet_model.cpp
  widgets/src/cv_app_switcher_store.cpp
  widgets/src/cv_choice.cpp
  widgets/src/cv_choice_selection_state.cpp
  widgets/src/cv_console_layout.cpp
  widgets/src/cv_interview_step_model.cpp
  widgets/src/cv_key_value_store.cpp
  widgets/src/cv_map_list_model.cpp
  widgets/src/cv_next_up_row.cpp
  widgets/src/cv_widget_texts.cpp
  widgets/src/cv_spring.cpp
  widgets/src/cv_wins.cpp)

list(APPEND CORVANE_DESIGN_QML
  widgets/qml/CVAppSwitcherChip.qml
  widgets/qml/CVAppSwitcherRow.qml
  widgets/qml/CVAppSwitcherSheet.qml
  widgets/qml/CVChoiceCard.qml
  widgets/qml/CVConsole.qml
  widgets/qml/CVInterviewStep.qml
  widgets/qml/CVNextUpRow.qml
  widgets/qml/CVStreak.qml
  widgets/qml/CVWinRow.qml)
