# Planner: vocabulary, item records, payload, row and the item editor.
list(APPEND CORVANE_DESIGN_SOURCES
  planner/include/corvanedesign/cv_planner_draft.h
  planner/include/corvanedesign/cv_planner_editor_intent.h
  planner/include/corvanedesign/cv_planner_editor_options.h
  planner/include/corvanedesign/cv_planner_editor_result.h
  planner/include/corvanedesign/cv_planner_provenance.h
  planner/include/corvanedesign/cv_planner_row_state.h
  planner/include/corvanedesign/cv_planner_task.h
  planner/include/corvanedesign/cv_planner_vocabulary.h
  planner/src/cv_planner_day.cpp
  planner/src/cv_planner_editor_result.cpp
  planner/src/cv_planner_payload.cpp
  planner/src/cv_planner_position.cpp
  planner/src/cv_planner_provenance.cpp
  planner/src/cv_planner_row_state.cpp
  planner/src/cv_planner_task.cpp
  planner/src/cv_planner_vocabulary.cpp)

list(APPEND CORVANE_DESIGN_QML
  planner/qml/CVPlannerRow.qml)

# The item editor: its state and requests (controller), the task rows and the form's view decisions.
list(APPEND CORVANE_DESIGN_SOURCES
  planner/include/corvanedesign/cv_planner_editor_controller.h
  planner/include/corvanedesign/cv_planner_editor_form.h
  planner/include/corvanedesign/cv_planner_editor_state.h
  planner/include/corvanedesign/cv_planner_task_edits.h
  planner/include/corvanedesign/cv_planner_task_list_model.h
  planner/src/cv_planner_editor_controller.cpp
  planner/src/cv_planner_editor_form.cpp
  planner/src/cv_planner_editor_form_sections.cpp
  planner/src/cv_planner_editor_state.cpp
  planner/src/cv_planner_task_edits.cpp
  planner/src/cv_planner_task_list_model.cpp)

list(APPEND CORVANE_DESIGN_QML
  planner/qml/CVPlannerAIWorkSection.qml
  planner/qml/CVPlannerClassificationSection.qml
  planner/qml/CVPlannerConfirmation.qml
  planner/qml/CVPlannerDatePicker.qml
  planner/qml/CVPlannerEditor.qml
  planner/qml/CVPlannerEditorBar.qml
  planner/qml/CVPlannerEditorSection.qml
  planner/qml/CVPlannerIndicatorLabel.qml
  planner/qml/CVPlannerItemSection.qml
  planner/qml/CVPlannerLinkButton.qml
  planner/qml/CVPlannerNoteSection.qml
  planner/qml/CVPlannerPickerRow.qml
  planner/qml/CVPlannerPostSection.qml
  planner/qml/CVPlannerProductSection.qml
  planner/qml/CVPlannerReleaseSection.qml
  planner/qml/CVPlannerScheduleSection.qml
  planner/qml/CVPlannerSegmentedPicker.qml
  planner/qml/CVPlannerSwitch.qml
  planner/qml/CVPlannerSourceSection.qml
  planner/qml/CVPlannerTaskRow.qml
  planner/qml/CVPlannerTasksSection.qml
  planner/qml/CVPlannerTextArea.qml
  planner/qml/CVPlannerTrashSection.qml
  planner/qml/CVPlannerValueRow.qml)
