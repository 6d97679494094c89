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

# Qt 6.4's type registration includes each QML type's header by its bare file name.
include_directories(${CMAKE_CURRENT_LIST_DIR}/include/corvanedesign)
