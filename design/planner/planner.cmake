# Planner: vocabulary, item records, payload, row and the item editor.
