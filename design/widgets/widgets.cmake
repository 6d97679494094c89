# Design widgets: the reusable views the application itself does not show.
